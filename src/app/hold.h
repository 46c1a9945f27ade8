// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/sweep_plan.h"

namespace kx {
struct App;
// Click event of chkHold: the limit controls and the sweep memory buttons
// follow the box; a hold drops an open connection to the analyser and idles
// it, a release resumes the sweep.
void OnHoldClick(App& app);
// What taking a sweep brought, applied to the window: the link's faults
// shown, then, after no answer (or a port that will not open), Hold set
// through its click, which drops the connection and idles the analyser.
void ActOnSweep(App& app, SweepResult result);
}  // namespace kx
