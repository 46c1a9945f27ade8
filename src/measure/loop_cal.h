// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/sweep_plan.h"

namespace kx {
struct App;
// Once a tick: serves a calibration request with a sweep of its own, and
// returns what that sweep brought (Nothing when none was taken), for the
// caller to act on as on any sweep.
SweepResult LoopCalState(App& app);
void OnCalClick(App& app);
// Leaving Transmission mode: drops a held calibration (zeros, chkCal
// cleared) and a request not yet served.
void DiscardLoopCal(App& app);
}  // namespace kx
