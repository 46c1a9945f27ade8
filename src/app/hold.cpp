// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/hold.h"

#include "core/control.h"
#include "link/analyser_link.h"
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
    // Each release is the user trying again: a port that still will not
    // open is news to them, though a tick's retry never is.
    app.serialOpenReported = false;
    link.Resume(app);
  } else {
    // Closed and reopened, dropping any partial reply, then idled. A reply
    // under way ends at once, even on a port that went away under it.
    const bool connected = link.Connected(app);
    if (connected || link.SweepUnderWay()) link.Park(app);
    if (connected) link.Idle(app);
  }
}

}  // namespace kx
