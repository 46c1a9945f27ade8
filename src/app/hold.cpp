// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hold.h"

#include "app/window_link.h"
#include "core/control.h"
#include "model/app.h"

namespace kx {

void OnHoldClick(App& app) {
  MainForm& f = app.form;
  const bool held = f.chkHold.Checked();
  f.chkHold.backColor = held ? kRed : kButtonFace;
  for (Control* c : {&f.txtStart, &f.txtStop, &f.chkBands, &f.fraHFAmateur,
                     &f.fraVHFAmateur, &f.fraUHFAmateur})
    c->enabled = true;
  for (Control* c :
       {&f.cmdSaveSweep, &f.cmdRecallSweep, &f.cmdZoomSweep, &f.cmdFullSweep})
    c->visible = !held;

  AnalyserLink& link = Link(app);
  if (!held) {
    // Each release is the user trying again.
    link.Resume();
  } else {
    // Closed and reopened, dropping any partial reply, then idled. A reply
    // under way ends at once, even on a port that went away under it.
    const bool connected = link.Connected();
    if (connected || link.SweepUnderWay()) link.Park();
    if (connected) link.Idle(app.limits.SweepStart);
  }
  ShowLinkFaults(app);
}

void ActOnSweep(App& app, SweepResult result) {
  ShowLinkFaults(app);
  if (result == SweepResult::NoAnswer) SetCheck(app.form.chkHold, 1);
}

}  // namespace kx
