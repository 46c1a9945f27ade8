// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mode_select.h"

#include "app/loop_cal.h"
#include "app/window_link.h"
#include "core/control.h"
#include "model/app.h"
#include "modes/modes.h"

namespace kx {

void SelectMode(App& app, const std::string& key) {
  // The generator runs on Hold, whose handler idles a serial analyser
  // before the generator parks the link.
  if (key == "Generator") SetCheck(app.form.chkHold, 1);
  ArrangeMode(app, key);
  if (key == "Generator") {
    // The Hold idled a serial analyser; its port closes. The synthesiser of
    // the parallel path gets the idle load.
    Link(app).Park();
  } else {
    // A port that will not open has been reported by the link; an idle
    // exchange on it could only add a no-answer box.
    Link(app).Idle(app.limits.SweepStart);
    ShowLinkFaults(app);
  }
  // A calibration is Transmission mode's own.
  if (key != "Transmission") DiscardLoopCal(app);
}

}  // namespace kx
