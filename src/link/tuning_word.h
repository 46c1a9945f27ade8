// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesiser tuning words: the frequency as a fraction of the reference
// clock, in units of 2^-32, the same on both ports.
#pragma once

#include <cstdint>

#include "model/settings.h"

namespace kx {

// Any word at or above this is never loaded or sent.
constexpr int64_t kWordLimit = int64_t{1} << 31;

// The clock the words divide, DDS_PLL * DDS_CLOCK, Hz.
double WordClock(const Settings& s);
// The unrounded quotient 2^32 * f / (DDS_PLL * DDS_CLOCK).
double TuningQuotient(const Settings& s, double f);
double TuningQuotient(double wordClock, double f);
// The quotient rounded to nearest, ties to even. A quotient that is not
// finite (a zero PLL factor or clock) or lies outside the 64-bit range comes
// back as kWordLimit, so that it counts as out of range everywhere.
int64_t TuningWord(const Settings& s, double f);
// The rounding TuningWord applies to a quotient already computed.
int64_t RoundWord(double quotient);
// The frequency, Hz, that the synthesiser makes from a word.
double WordFrequency(const Settings& s, double word);
double WordFrequency(double wordClock, double word);
// Whether a rounded word may reach the hardware as a signed 32-bit value.
inline bool WordFits(int64_t w) { return w < kWordLimit && w >= -kWordLimit; }

}  // namespace kx
