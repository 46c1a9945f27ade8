// SPDX-License-Identifier: GPL-3.0-or-later
// Exit and the main window's unload: park the hardware, then end.
#include "app/shutdown.h"

#include "app/window_link.h"
#include "core/tr.h"
#include "model/app.h"

namespace kx {

void OnExit(App& app) {
  if (app.session.ended) return;
  AnalyserLink& link = Link(app);
  // Asked again while the analyser finishes its reply: the user will not
  // wait, and the program ends at once, the analyser left as it is.
  if (app.session.exiting) {
    OnUnload(app);
    return;
  }
  link.Release();
  if (!link.Quiet()) {
    // An analyser still sending hears no idle command: a reply under way
    // ends here, its rest is given its time on the wire (a drain already
    // under way goes on listening), and the ticks go on meanwhile until
    // ExitWhenQuiet idles the analyser and ends the program.
    if (link.SweepUnderWay()) link.Park();
    app.session.exiting = true;
    app.form.SweepStatus(
        Tr("Status",
           "Closing once the analyser has sent the rest of its reply"),
        Tr("Status",
           "The analyser hears no command until its reply is through. Close "
           "again to end at once, leaving its output on."));
    return;
  }
  // A port that cannot be opened is reported; the idle exchange is skipped
  // and the program still ends.
  link.Idle(app.limits.SweepStart);
  ShowLinkFaults(app);
  OnUnload(app);
}

bool ExitWhenQuiet(App& app) {
  if (!app.session.exiting || app.session.ended) return app.session.ended;
  AnalyserLink& link = Link(app);
  if (!link.Quiet()) return false;
  link.Idle(app.limits.SweepStart);
  ShowLinkFaults(app);
  OnUnload(app);
  return true;
}

void OnUnload(App& app) {
  // The view may deliver the close of the window after Exit has already
  // unloaded: park the hardware once only.
  if (app.session.ended) return;
  AnalyserLink& link = Link(app);
  link.Park();
  link.Release();
  app.form.Timer1.enabled = false;
  // The view closes every window (the About box included) and quits.
  app.session.ended = true;
}

}  // namespace kx
