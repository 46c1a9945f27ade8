// The frequencies the synthesiser can make: its tuning word
// 2^32 * f / (DDS_PLL * DDS_CLOCK), rounded to nearest with ties to even,
// must stay below 2^31. Above that the word folds back and the analyser
// measures a mirror frequency instead.
#pragma once

namespace kx {

// Whether the word of `f` stays below 2^31 (false without a valid clock).
bool SynthCanMake(double pll, double clock, double f);

// The highest frequency in whole kHz, as Hz, whose word stays below 2^31;
// 0 when there is none (a clock or factor of 0 or less, or a clock so low
// that not even 1 kHz fits).
double SynthHighestHz(double pll, double clock);

}  // namespace kx
