// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_link.h"

#include "core/problem_boxes.h"
#include "model/app.h"

namespace kx {

// Keeps one analyser link in the app, built on first use, replaced at each new choice, and asked
// for its faults.
void ChooseLink(App& app) {
  app.link = MakeLink(app.settings,
                      LinkPorts{app.io.lpt, app.io.serial, app.io.clock});
}

AnalyserLink& Link(App& app) {
  if (!app.link) ChooseLink(app);
  return *app.link;
}

void ShowLinkFaults(App& app) {
  // Through Link, so app.link is never dereferenced while unset.
  ShowProblems(app.io.dialogs, Link(app).TakeFaults());
}

}  // namespace kx
