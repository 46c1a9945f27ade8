// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/synth_range.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace kx {

namespace {

// Tests a frequency by its rounded tuning word, and derives the highest settable one from the
// clock product alone.
constexpr double kTwo32 = 4294967296.0, kTwo31 = 2147483648.0;

bool Fits(double f, double clock) {
  // At f = clock / 2 the word is exactly 2^31, so that frequency already fails.
  return RoundEven(kTwo32 * f / clock) < kTwo31;
}

}  // namespace

bool SynthCanMake(double pll, double clock, double f) {
  const double c = pll * clock;
  // Written as !(x > 0) so that NaN is refused too.
  if (!(pll > 0) || !(clock > 0) || !std::isfinite(c)) return false;
  return Fits(f, c);
}

double SynthCeilingHz(float pll, float clock) {
  return static_cast<double>(pll * clock) * 0.4501 - 1;
}

double SynthHighestHz(float pll, float clock) {
  const double ceiling = SynthCeilingHz(pll, clock);
  if (!(pll > 0) || !(clock > 0) || !std::isfinite(ceiling)) return 0;
  // A ceiling of -0.5 floors to -1000, which max lifts to 0.
  return std::max(0.0, std::floor(ceiling / 1000) * 1000);
}

}  // namespace kx
