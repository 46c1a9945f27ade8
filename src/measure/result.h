// SPDX-License-Identifier: GPL-3.0-or-later
// The derived result of one sweep: every reader's level, phase, reflection
// coefficient, SWR, Rs, |Xs| and |Z| per point, from one mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "core/outside_interfaces.h"
#include "measure/reflection.h"
#include "model/settings.h"
#include "model/sweep.h"

namespace kx {

struct BridgeCorrection;

// What shapes a reading into a level and a phase: the detector constants,
// the offsets of the boxes and the mode, the loop calibration. The tick reads
// it once; readers never look at a box themselves.
struct Calibration {
  float Adc_magres = 0, RL_a = 0, RL_b = 0;
  float Adc_phres = 0, PH_a = 0, PH_b = 0, R2d = 0;
  float Z_value = 0;
  int16_t VNA_type = 0;
  float MagOffset = 0;
  int16_t MagSign = 0;
  // The operator's box plus the mode's offset, dB, before the trip through
  // text that every offset sum takes.
  double offsetDb = 0;
  std::vector<float> loopCal;  // dB per point; empty when none is held
  Locale locale;
  // The bridge calibration in force; null when none is on.
  std::shared_ptr<const BridgeCorrection> bridge;
  bool operator==(const Calibration&) const = default;
};

// The detector's part of a calibration: the constants of the settings and
// of the detector variant, without an offset or a loop calibration.
Calibration DetectorCalibration(const Settings& s, float magOffset,
                                int16_t magSign, const Locale& loc);
// The detector variant's constants (MagOffset, MagSign) for VNA_type; false
// for a type the program knows none of, which leaves them as they were.
struct DetectorSign {
  float magOffset = 0;
  int16_t magSign = 0;
};
bool DetectorSignOf(int16_t vnaType, DetectorSign& sign);
// The offset a mode adds to the operator's, dB: the settings' reflection or
// transmission offset, after the trip through the box's text form.
float ModeOffsetDb(const Settings& s, Mode mode, const Locale& loc);
// The calibration of a sweep in `mode` with the operator's offset at 0 and
// no loop calibration, as the window has it on entering the mode.
Calibration ModeCalibration(const Settings& s, Mode mode, const Locale& loc);
// The loop calibration's levels as a calibration holds them: none at all
// while every one is 0.
std::vector<float> HeldLoopCal(const std::vector<float>& loopCal);

// The one mapping from readings to level and phase.
double OffsetDb(const Calibration& cal, size_t i, bool withLoopCal);
double LevelOf(const Calibration& cal, float mag, size_t i, bool withLoopCal);
double PhaseRadOf(const Calibration& cal, float ph);
float PhaseDegOf(const Calibration& cal, float ph);
// Rs, |Xs|, SWR and |Z| of a point, from its level without the loop
// calibration and its phase.
PointResult PointOf(const Calibration& cal, double levelRaw, float ph);

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct ResultPoint {
  bool valid = false;      // measured in this sweep
  double freq = kNaN;      // Hz, where the reading was taken
  float mag = 0, ph = 0;   // the raw readings
  double level = kNaN;     // dB with the loop calibration (as shown)
  double levelRaw = kNaN;  // dB without it (impedance, files' loss)
  float phaseDeg = std::numeric_limits<float>::quiet_NaN();
  PointResult z;  // from levelRaw and the phase
};

struct Result {
  std::shared_ptr<const Sweep> sweep;  // what was measured
  std::vector<ResultPoint> points;     // indexes 0..champ
  // Corrected by the bridge calibration: a point is valid where its sign
  // is established, and keeps its frequency where it is not.
  bool corrected = false;

  bool Any() const { return sweep != nullptr && sweep->Any(); }
  // The point at index i when it was measured, else null.
  const ResultPoint* At(long i) const {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return nullptr;
    const ResultPoint& p = points[static_cast<size_t>(i)];
    return p.valid ? &p : nullptr;
  }
};

// The result of a sweep under a calibration. A null sweep gives an empty
// result: nothing to draw, "---" everywhere. With a bridge calibration that
// covers the sweep, the raw result is then corrected (Corrected); the
// results below take nothing from `before` then, whose points are no raw
// ones.
Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal);
// The same, taking from `before` (a result under the same calibration) every
// point whose readings are those it was made of, bit for bit: a sweep that
// grows by a few points a look measures those alone.
Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal,
               const Result& before);
// The same, taking `before`'s points over instead of copying them.
Result Measure(std::shared_ptr<const Sweep> sweep, const Calibration& cal,
               Result&& before);

// `sweep` when it was measured in `mode`, else null: a sweep of another mode
// is not this mode's measurement.
std::shared_ptr<const Sweep> SweepInMode(std::shared_ptr<const Sweep> sweep,
                                         Mode mode);

}  // namespace kx
