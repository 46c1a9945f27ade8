// SPDX-License-Identifier: GPL-3.0-or-later
// The frequencies the synthesiser can make: its tuning word
// 2^32 * f / (DDS_PLL * DDS_CLOCK), rounded to nearest with ties to even,
// must stay below 2^31. Above that the word folds back and the analyser
// measures a mirror frequency instead.
#pragma once

namespace kx {

// Whether the word of `f` stays below 2^31 (false without a valid clock).
bool SynthCanMake(double pll, double clock, double f);

// The highest frequency the source may be set to: 0.4501 of the clock
// behind the PLL, less 1 Hz, with the product taken in single precision.
// Above it the synthesiser's output is no longer usable, and a little
// higher its word folds back.
double SynthCeilingHz(float pll, float clock);

// The ceiling rounded down to whole kHz, as Hz; 0 when there is none (a
// clock or factor of 0 or less, or a clock so low that not even 1 kHz fits).
double SynthHighestHz(float pll, float clock);

}  // namespace kx
