// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "link/sweep_plan.h"

namespace kx {
struct App;

// The plan of the next sweep: the window's limits, settings, path and mode.
SweepPlan PlanOf(const App& app);

// One sweep of `plan` through the window's link, read unless on Hold, and
// what it brought. A sweep read is the sweep on show (app.sweep), with the
// limits, path and mode it was taken at. No answer (or a port that will not
// open) is the caller's to act on: it shows the link's faults and puts the
// window on Hold.
SweepResult TakeSweep(App& app, const SweepPlan& plan, bool hold);

// The same sweep beside the window: the start sends the command (Pending on
// a link whose analyser answers; other links sweep at once), each
// continuation looks at the reply once. The sweep is filed whole, with the
// limits, path and mode of its start, when its reply is complete.
SweepResult StartTakingSweep(App& app, const SweepPlan& plan, bool hold);
SweepResult ContinueTakingSweep(App& app, bool hold);

// Replies that come whole but of which no group can be read (a reply shifted
// by a byte, high bytes above 3) keep the sweeps going: after two such
// sweeps in a row lblSweepStatus says so with this text, naming the bad
// groups of those sweeps, and the first point read clears it.
std::string UnreadableText(int64_t groups);
}  // namespace kx
