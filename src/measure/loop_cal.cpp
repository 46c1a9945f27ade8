// SPDX-License-Identifier: GPL-3.0-or-later
// Loop-cable (through) calibration: the per-tick state machine, the Click
// event of chkCal and the discard on a mode change.
#include "measure/loop_cal.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/control.h"
#include "measure/average.h"
#include "measure/reflection.h"
#include "measure/result.h"
#include "measure/take_sweep.h"
#include "model/app.h"

namespace kx {

namespace {

void ZeroLoopCal(App& app) {
  std::fill(app.LoopCal.begin(), app.LoopCal.end(), 0.0f);
}

// The levels of the calibration sweep at the points it measured; a point it
// did not measure gets no correction.
void StoreCalibration(App& app) {
  ZeroLoopCal(app);
  if (!app.sweep) return;
  const Calibration cal = ReadCalibration(app);
  const Sweep& s = *app.sweep;
  for (size_t n = 0; n < app.LoopCal.size() && n < s.Size(); ++n)
    if (s.Measured(n))
      app.LoopCal[n] = StoreFloat(LevelOf(cal, s.mag[n], n, false));
}

}  // namespace

SweepResult LoopCalState(App& app) {
  MainForm& f = app.form;

  if (app.LoopCalServed == 1 && app.LoopCalStep != app.limits.FreqStep) {
    SetCheck(f.chkCal, 0);
    ZeroLoopCal(app);
    app.LoopCalServed = 0;
    app.LoopCalCleared = 1;
  }

  if (!f.chkCal.Checked()) {
    app.LoopCalServed = 0;
    if (app.LoopCalCleared == 0) {
      ZeroLoopCal(app);
      app.LoopCalCleared = 1;
    }
  }

  if (f.chkCal.Checked() && app.LoopCalServed == 0) {
    const bool asked = app.LoopCalAsked;
    app.LoopCalAsked = false;
    if (asked && !f.chkHold.Checked()) {
      app.io.dialogs->Message("Connect LOOP cable a then press OK", "",
                              MsgIcon::Information);
      // The through is another device than the sweeps before and after it:
      // it joins no mean of theirs.
      RestartAverage(app);
      const SweepResult taken = TakeSweep(app, PlanOf(app), false);
      if (taken != SweepResult::Read) {
        // No answer: the arrays hold the last sweep, not the through. Keep
        // the levels uncalibrated and show the request as not served.
        SetCheck(f.chkCal, 0);
        return taken;
      }
      app.LoopCalStep = app.limits.FreqStep;
      app.LoopCalCleared = 0;
      StoreCalibration(app);
      RestartAverage(app);
    } else {
      // Passed over (on hold, or the box checked at start-up): no sweep
      // recorded a step, so the next tick must cancel the request whatever
      // FreqStep is (NaN equals nothing).
      app.LoopCalStep = std::numeric_limits<double>::quiet_NaN();
    }
    f.chkCal.backColor = kBrightGreen;
    app.LoopCalServed = 1;
  }
  return SweepResult::Nothing;
}

void OnCalClick(App& app) {
  MainForm& f = app.form;
  f.chkCal.backColor = f.chkCal.Checked() ? kButtonFace : kRed;
  // Code only ever unchecks the box: a check is the operator's request.
  app.LoopCalAsked = f.chkCal.Checked();
  // No calibration can be requested while on hold.
  if (f.chkHold.Checked() && f.chkCal.Checked()) SetCheck(f.chkCal, 0);
}

void DiscardLoopCal(App& app) {
  // A request not yet served was made for Transmission mode only.
  app.LoopCalAsked = false;
  if (app.LoopCalServed != 1) return;
  ZeroLoopCal(app);
  SetCheck(app.form.chkCal, 0);
  app.LoopCalCleared = 1;
  app.LoopCalServed = 0;
}

}  // namespace kx
