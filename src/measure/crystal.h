// SPDX-License-Identifier: GPL-3.0-or-later
// The equivalent circuit of a quartz crystal from one transmission sweep:
// the crystal in series between a source and a load of Z0.
#pragma once

#include <limits>
#include <span>
#include <vector>

namespace kx {

// Why a value could not be found.
enum class CrystalWhy {
  Found,
  TooFewPoints,  // fewer than three measured points
  NoPeak,        // the level never falls 3 dB below its highest point
  PeakOnEdge,    // the 3 dB peak runs off an end of the sweep
  NarrowPeak,    // fewer than three points within 3 dB of the peak
  BadFit,        // the fitted parabola opens downwards or misses the peak
  AboveThrough,  // the peak reads above the through: no resistance fits
  NoImpedance,   // the reference impedance is not positive
  NoParallel,    // no transmission minimum above fs inside the sweep
  NotClear,      // the peak stands no clear way above the trace's noise, or
                 // no crystal's curve fits it
};

struct CrystalValue {
  double value = std::numeric_limits<double>::quiet_NaN();
  CrystalWhy why = CrystalWhy::TooFewPoints;
  bool Found() const { return why == CrystalWhy::Found; }
};

struct CrystalFit {
  CrystalValue fs;  // series resonance, Hz
  CrystalValue rm;  // motional resistance, ohm
  CrystalValue lm;  // motional inductance, H
  CrystalValue cm;  // motional capacitance, F
  CrystalValue fp;  // parallel resonance, Hz
  CrystalValue c0;  // holder capacitance, F
  CrystalValue q;   // unloaded Q
};

// `freqHz` and `s21Db` hold one point each, in sweep order (either
// direction); points with a non-finite level are left out. `z0` is the
// impedance of source and load, ohm.
//
// `phaseDeg`, where given, is the detector's phase reading of each point,
// degrees: |arg| of the path's coefficient, 0 to 180 (the detector gives no
// sign). `throughPhaseDeg` is the through reference's reading at each point
// (empty: a through of no phase). The fit then uses the phase as well as
// the level; a phase its curve cannot follow is left out and the levels
// alone give the values.
CrystalFit FitCrystal(std::span<const double> freqHz,
                      std::span<const double> s21Db, double z0,
                      std::span<const double> phaseDeg = {},
                      std::span<const double> throughPhaseDeg = {});

// The through reference (`levelDb` at `freqHz`, one per point; non-finite
// for a point not measured) as a smooth curve: a quadratic in f fitted to
// the levels, where it misses them by no more than their noise, else the
// levels as they are. A wire or a cable changes by hundredths of a dB over
// a crystal's sweep, while each point of one reading carries the
// detector's noise, which every reading of the crystal would carry again.
std::vector<double> SmoothThrough(std::span<const double> freqHz,
                                  std::span<const double> levelDb);
// The same for another reading, the through's phase in degrees, say: the
// curve may miss the readings by twice their noise and `stepAllowance`
// more, rms (the reading's step, where it shows no noise).
std::vector<double> SmoothThrough(std::span<const double> freqHz,
                                  std::span<const double> values,
                                  double stepAllowance);

}  // namespace kx
