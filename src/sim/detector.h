// SPDX-License-Identifier: GPL-3.0-or-later
// The two detectors and their 10-bit converters. The detector measures the
// ratio of the returned to the reference signal: its level 20 log10 |c| in
// dB (negative for any passive device, so a good match reads low) and its
// phase without sign, 0 to 180 degrees. The counts are those that the
// program's own formulas, with the settings' calibration constants, turn
// back into that level and phase.
#pragma once

#include <cstdint>
#include <random>

#include "model/settings.h"
#include "sim/rf_model.h"

namespace kx::sim {

struct Reading {
  uint16_t ph = 0, mag = 0;
  bool operator==(const Reading&) const = default;
};

class Detector {
 public:
  // `noise`: standard deviation in counts added to both converters.
  Detector(const Settings& settings, double noise, uint32_t seed);

  // Counts for a coefficient on a path, with noise.
  Reading Read(Complex c, Path path);
  // No test signal (output off): the detector sits at the bottom of its
  // range.
  Reading Off();

  // Noise-free counts for the level (dB) and phase (degrees) the program is
  // to show on `path`, clipped to 0..1023.
  Reading Counts(double levelDb, double phaseDeg, Path path) const;
  // The same before rounding and clipping.
  double MagCount(double levelDb, Path path) const;
  double PhaseCount(double phaseDeg) const;

  static double LevelDb(Complex c);
  static double PhaseDeg(Complex c);

 private:
  double Gauss();
  uint16_t Quantise(double count);

  Settings s_;
  double magOffset_ = 0;
  int magSign_ = 1;
  double noise_;
  std::mt19937 rng_;
};

}  // namespace kx::sim
