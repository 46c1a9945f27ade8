// SPDX-License-Identifier: GPL-3.0-or-later
// A reflection sweep whose reactance carries its sign, found by the sign
// check's two sweeps: per point the frequency, R + jX and how sure the sign
// is. Held until the limits, the point count, the mode or the port change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "model/sweep.h"

namespace kx {

enum class SignState : uint8_t {
  Sure,    // the second sweep matched one outcome clearly
  Unsure,  // the outcomes lie within the noise, or R changed
  Real,    // |X| within the noise of 0: shown as a resistance
};

struct SignedPoint {
  bool valid = false;  // measured in both sweeps
  double freq = std::numeric_limits<double>::quiet_NaN();
  double r = std::numeric_limits<double>::quiet_NaN();
  // Signed; 0 for a Real point. An Unsure point keeps the likelier sign.
  double x = std::numeric_limits<double>::quiet_NaN();
  SignState state = SignState::Unsure;
};

struct SignedSweep {
  float start = 0, stop = 0;  // the limits both sweeps were taken over
  int32_t champ = 0;
  double seriesPf = 0;  // the capacitor the check used
  double z0 = 0;        // the reference R and X are taken against
  // Sweep A, the load as it is: what the signed values describe; and sweep
  // B, behind the capacitor, from which a calibration signs A again.
  std::shared_ptr<const Sweep> a, b;
  // Corrected by the bridge calibration: only established points are
  // valid, each Sure.
  bool corrected = false;
  std::vector<SignedPoint> points;  // indexes 0..champ

  // Of the valid points: how many were sure, unsure and real.
  int sure = 0, unsure = 0, real = 0;
  // Why points were unsure or what looked wrong: the capacitor changed |X|
  // by less than the noise, R moved, or neither outcome matched.
  int noChange = 0, rChanged = 0, noMatch = 0;

  bool Held() const { return !points.empty(); }
  const SignedPoint* At(long i) const {
    if (i < 0 || static_cast<size_t>(i) >= points.size()) return nullptr;
    const SignedPoint& p = points[static_cast<size_t>(i)];
    return p.valid ? &p : nullptr;
  }
};

// The guided check between its two steps.
struct SignCheckRun {
  // Remove: the check is done, and the live sweeps show whether the
  // capacitor has been taken out again.
  enum class Step : uint8_t { Idle, WaitA, HaveA, WaitB, Remove };
  Step step = Step::Idle;
  // The sweep on show when a Measure button was pressed: the step takes the
  // next one, a sweep begun after the press.
  std::shared_ptr<const Sweep> before;
  std::shared_ptr<const Sweep> a;  // the load as it is
  std::shared_ptr<const Sweep> b;  // behind the capacitor
  double seriesPf = 0;             // the box when Measure A was pressed
};

// The sign check: the run between its two steps, and the signed sweep it
// made.
struct SignCheck {
  SignCheckRun run;
  SignedSweep signedSweep;
};

}  // namespace kx
