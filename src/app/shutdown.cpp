// SPDX-License-Identifier: GPL-3.0-or-later
// Exit and the main window's unload: park the hardware, then end.
#include "app/shutdown.h"

#include "link/analyser_link.h"
#include "model/app.h"

namespace kx {

void OnExit(App& app) {
  if (app.ended) return;
  AnalyserLink& link = Link(app);
  link.Release(app);
  // A port that cannot be opened has been reported by the link; the idle
  // exchange is skipped and the program still ends.
  link.Idle(app);
  OnUnload(app);
}

void OnUnload(App& app) {
  // The view may deliver the close of the window after Exit has already
  // unloaded: park the hardware once only.
  if (app.ended) return;
  AnalyserLink& link = Link(app);
  link.Park(app);
  link.Release(app);
  app.form.Timer1.enabled = false;
  // The view closes every window (the About box included) and quits.
  app.ended = true;
}

}  // namespace kx
