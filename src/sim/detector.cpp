// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/detector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx::sim {

namespace {

constexpr double kFloorDb = -120;  // what "no signal" reads as

uint16_t Clip(double count) {
  if (std::isnan(count)) return 0;
  return static_cast<uint16_t>(std::clamp(std::round(count), 0.0, 1023.0));
}

}  // namespace

Detector::Detector(const Settings& settings, double noise, uint32_t seed)
    : s_(settings), noise_(noise), rng_(seed) {
  // The program's constants of the two detector variants.
  if (s_.VNA_type == 1) {
    magOffset_ = -9.84;
    magSign_ = -1;
  }
}

double Detector::LevelDb(Complex c) {
  return 20 * std::log10(std::max(std::abs(c), 1e-9));
}

double Detector::PhaseDeg(Complex c) {
  return std::abs(std::arg(c)) * 180 / std::numbers::pi;
}

// The program shows (Adc_magres * n * RL_a + RL_b - 30 - MagOffset) *
// MagSign minus the mode's offset; solved for n. The operator's own offset
// box is taken as 0: what it adds is the operator's business.
double Detector::MagCount(double levelDb, Path path) const {
  const double offset = path == Path::Reflection ? s_.RL_OFFSET_Reflection
                                                 : s_.RL_OFFSET_Transmission;
  const double raw = (levelDb + offset) * magSign_;
  return (raw + 30 + magOffset_ - s_.RL_b) / (double{s_.Adc_magres} * s_.RL_a);
}

// The program takes the angle of its reflection coefficient as
// (Adc_phres * n * PH_a + PH_b) / R2d radians; solved for n, so that its
// resistance and reactance come out right even where R2d is not exactly
// 180/pi.
double Detector::PhaseCount(double phaseDeg) const {
  const double rad = phaseDeg * std::numbers::pi / 180;
  return (rad * s_.R2d - s_.PH_b) / (double{s_.Adc_phres} * s_.PH_a);
}

Reading Detector::Counts(double levelDb, double phaseDeg, Path path) const {
  return {Clip(PhaseCount(phaseDeg)), Clip(MagCount(levelDb, path))};
}

double Detector::Gauss() {
  // Box-Muller on the raw engine output, so that a seed gives the same
  // sequence with every standard library.
  auto uniform = [this] { return ((rng_() >> 8) + 0.5) / 16777216.0; };
  const double u1 = uniform(), u2 = uniform();
  return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

uint16_t Detector::Quantise(double count) {
  if (noise_ > 0) count += noise_ * Gauss();
  return Clip(count);
}

Reading Detector::Read(Complex c, Path path) {
  const double ph = PhaseCount(PhaseDeg(c));
  const double mag = MagCount(LevelDb(c), path);
  return {Quantise(ph), Quantise(mag)};
}

Reading Detector::Off() {
  return {Quantise(PhaseCount(90)),
          Quantise(MagCount(kFloorDb, Path::Reflection))};
}

}  // namespace kx::sim
