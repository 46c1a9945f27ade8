// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/rf_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx::sim {

namespace {

// Works out complex coefficients against 50 ohm for the simulated loads and through devices. The
// constructor derives the L and C of the two resonators once; the setters change none of the
// values they come from, so they stay valid. Reflection takes the bare load and adds the series
// capacitor, and AtBridge passes that through the bridge's error box, while Impedance and Swr
// start from Reflection and so leave the bridge out.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kNeperPerDb = 1 / 8.685889638065035;  // 20 / ln 10

// Below 1 Hz the reactances of the models run away; a word of 0 is no
// signal anyway.
double Usable(double f) { return std::max(f, 1.0); }

}  // namespace

Complex GammaOf(Complex z) { return (z - kZ0) / (z + kZ0); }

// The antenna's L follows from Q = w0 L / R and its C from resonance: 50 ohm and Q 10 at 10 MHz
// give about 7.96 uH and 31.8 pF. The crystal starts from its motional C instead and derives L.
RfModel::RfModel(const SimConfig& config) : config_(config) {
  const double w0 = kTwoPi * config_.antennaFreq;
  antL_ = config_.antennaQ * config_.antennaR / w0;
  antC_ = 1 / (w0 * w0 * antL_);
  const double ws = kTwoPi * config_.crystalFreq;
  crystalC_ = config_.crystalCm;
  crystalL_ = 1 / (ws * ws * crystalC_);
}

Complex RfModel::Line(double f, double length) const {
  // The loss is given in dB per 100 m at 10 MHz and grows with the root of frequency: 2 dB there
  // becomes 4 dB at 40 MHz.
  const double alpha =
      config_.cableLossDb / 100 * kNeperPerDb * std::sqrt(f / 10e6);  // Np/m
  const double beta = kTwoPi * f / (config_.cableVf * kLight);        // rad/m
  return std::exp(-Complex(alpha, beta) * length);
}

Complex RfModel::AntennaImpedance(double f) const {
  const double w = kTwoPi * f;
  return {config_.antennaR, w * antL_ - 1 / (w * antC_)};
}

Complex RfModel::CrystalImpedance(double f) const {
  const double w = kTwoPi * f;
  const Complex motional(config_.crystalR, w * crystalL_ - 1 / (w * crystalC_));
  const Complex holder(0, -1 / (w * config_.crystalC0));
  return motional * holder / (motional + holder);
}

Complex RfModel::LoadReflection(double f) const {
  switch (config_.load) {
    case ReflectionLoad::Ohm50:
      return 0;
    case ReflectionLoad::Open:
      return 1;
    case ReflectionLoad::Short:
      return -1;
    case ReflectionLoad::OpenCable: {
      // The wave passes the cable twice, out and back, hence the square.
      const Complex t = Line(f, config_.cableLength);
      return t * t;
    }
    case ReflectionLoad::File:
      return config_.loadFile ? config_.loadFile->At(f, 1.0) : 1.0;
    case ReflectionLoad::Antenna:
      break;
  }
  const Complex t = Line(f, config_.cableLength);
  return GammaOf(AntennaImpedance(f)) * t * t;
}

Complex RfModel::Reflection(double f) const {
  f = Usable(f);
  const Complex g = LoadReflection(f);
  if (config_.seriesC <= 0) return g;
  // Z + Zc against 50 ohm, written in gamma so that an open stays an open:
  // (2 Z0 g + Zc (1 - g)) / (2 Z0 + Zc (1 - g)).
  const Complex zc(0, -1 / (kTwoPi * f * config_.seriesC));
  // With g = 1 the zc terms vanish and the result is 1, where going through an impedance would
  // divide by zero.
  return (2 * kZ0 * g + zc * (1.0 - g)) / (2 * kZ0 + zc * (1.0 - g));
}

Complex RfModel::AtBridge(double f) const {
  const Complex g = Reflection(f);
  if (config_.bridge != Bridge::File || !config_.bridgeFile) return g;
  return config_.bridgeFile->Reading(Usable(f), g);
}

Complex RfModel::Transmission(double f) const {
  f = Usable(f);
  // A series impedance between two 50 ohm ends: 0 ohm passes everything, 100 ohm passes half.
  if (config_.through == ThroughLoad::Crystal)
    return 2 * kZ0 / (2 * kZ0 + CrystalImpedance(f));
  if (config_.through == ThroughLoad::File)
    return config_.throughFile ? config_.throughFile->At(f, 0.0) : 0.0;
  return Line(f, config_.throughLength);
}

Complex RfModel::Impedance(double f) const {
  const Complex g = Reflection(f);
  return kZ0 * (1.0 + g) / (1.0 - g);
}

double RfModel::Swr(double f) const {
  const double g = std::abs(Reflection(f));
  // Total reflection would divide by zero, and rounding just above 1 would turn the ratio
  // negative.
  return g >= 1 ? INFINITY : (1 + g) / (1 - g);
}

double RfModel::SwrMinimumFrequency(double lo, double hi) const {
  constexpr int kScan = 4000;
  const double step = (hi - lo) / kScan;
  int best = 0;
  for (int k = 1; k <= kScan; ++k)
    if (Swr(lo + k * step) < Swr(lo + best * step)) best = k;
  // Golden-section refinement inside the neighbouring scan steps.
  double a = lo + std::max(best - 1, 0) * step;
  double b = lo + std::min(best + 1, kScan) * step;
  // Each pass keeps about 61.8 % of the interval. This needs a single dip inside it, which is why
  // the scan comes first.
  const double r = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < 100 && b - a > 1e-3; ++k) {
    const double c = b - r * (b - a), d = a + r * (b - a);
    if (Swr(c) < Swr(d))
      b = d;
    else
      a = c;
  }
  return (a + b) / 2;
}

double RfModel::CablePhasePeriod() const {
  // The round trip is twice the length: 10 m at a velocity factor of 0.66 gives about 9.89 MHz.
  return config_.cableVf * kLight / (2 * config_.cableLength);
}

}  // namespace kx::sim
