// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/tuning_word.h"

#include <cmath>

namespace kx {

// Turns a frequency into a tuning word and back; as the word is rounded between, the way back can
// miss the frequency asked for by up to half a word.
double WordClock(const Settings& s) {
  return static_cast<double>(s.DDS_PLL) * static_cast<double>(s.DDS_CLOCK);
}

double TuningQuotient(double wordClock, double f) {
  return 4294967296.0 * f / wordClock;
}

double TuningQuotient(const Settings& s, double f) {
  return TuningQuotient(WordClock(s), f);
}

int64_t RoundWord(double quotient) {
  if (!std::isfinite(quotient)) return kWordLimit;
  // Ties go to even in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
  const double r = std::nearbyint(quotient);
  // 2^63 is exactly representable; anything at or beyond it (either sign)
  // cannot be converted safely.
  constexpr double kInt64Edge = 9223372036854775808.0;
  // -2^63 itself still fits, hence the strict comparison on that side.
  if (r >= kInt64Edge || r < -kInt64Edge) return kWordLimit;
  return static_cast<int64_t>(r);
}

int64_t TuningWord(const Settings& s, double f) {
  return RoundWord(TuningQuotient(s, f));
}

double WordFrequency(double wordClock, double word) {
  return word * wordClock / 4294967296.0;
}

double WordFrequency(const Settings& s, double word) {
  return WordFrequency(WordClock(s), word);
}

}  // namespace kx
