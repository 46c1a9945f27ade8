#include "core/synth_range.h"

#include <cmath>

#include "core/numbers.h"

namespace kx {

namespace {

constexpr double kTwo32 = 4294967296.0, kTwo31 = 2147483648.0;

bool Fits(double f, double clock) {
  return RoundEven(kTwo32 * f / clock) < kTwo31;
}

}  // namespace

bool SynthCanMake(double pll, double clock, double f) {
  const double c = pll * clock;
  if (!(pll > 0) || !(clock > 0) || !std::isfinite(c)) return false;
  return Fits(f, c);
}

double SynthHighestHz(double pll, double clock) {
  const double c = pll * clock;
  if (!(pll > 0) || !(clock > 0) || !std::isfinite(c)) return 0;
  // The edge lies at half the clock; the rounding of the word may take the
  // last kHz below it out as well.
  double khz = std::floor(c / 2 / 1000);
  while (khz > 0 && !Fits(khz * 1000, c)) --khz;
  return khz * 1000;
}

}  // namespace kx
