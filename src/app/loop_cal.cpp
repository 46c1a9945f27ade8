// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/loop_cal.h"

#include "app/averaging.h"
#include "app/hold.h"
#include "app/take_sweep.h"
#include "core/control.h"
#include "core/tr.h"
#include "measure/average.h"
#include "measure/loop_cal.h"
#include "model/app.h"

namespace kx {

void LoopCalState(App& app, const Calibration& cal) {
  MainForm& f = app.form;
  LoopCalibration& c = app.loopCal;
  if (LoopCalStale(c, app.limits.FreqStep)) {
    SetCheck(f.chkCal, 0);
    ClearLoopCal(c);
  }
  if (!f.chkCal.Checked()) LoopCalBoxOff(c);
  if (!f.chkCal.Checked() || c.LoopCalServed != 0) return;
  if (TakesThrough(c, f.chkHold.Checked())) {
    app.io.dialogs->Message(
        Tr("Messages",
           "Connect the loop cable from the analyser's output to its input, "
           "then press OK: the next sweep becomes the through calibration "
           "(0 dB)."),
        "", MsgIcon::Information);
    // The through is another device than the sweeps before and after it:
    // it joins no mean of theirs.
    RestartAverage(app);
    const SweepResult taken = TakeSweep(app, PlanOf(app), false);
    if (taken != SweepResult::Read) {
      // No answer: what is on show is the last sweep, not the through. The
      // window acts on it as on any sweep (the box, Hold); the levels stay
      // uncalibrated and the request shows as not served.
      ActOnSweep(app, taken);
      SetCheck(f.chkCal, 0);
      return;
    }
    StoreLoopCal(c, app.sweep.get(), cal, app.limits.FreqStep);
    RestartAverage(app);
  }
  f.chkCal.backColor = kBrightGreen;
  c.LoopCalServed = 1;
}

void OnCalClick(App& app) {
  MainForm& f = app.form;
  f.chkCal.backColor = f.chkCal.Checked() ? kButtonFace : kRed;
  // Code only ever unchecks the box: a check is the operator's request.
  app.loopCal.LoopCalAsked = f.chkCal.Checked();
  // No calibration can be requested while on hold.
  if (f.chkHold.Checked() && f.chkCal.Checked()) SetCheck(f.chkCal, 0);
}

void DiscardLoopCal(App& app) {
  if (LeaveLoopCal(app.loopCal)) SetCheck(app.form.chkCal, 0);
}

}  // namespace kx
