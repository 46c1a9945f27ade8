// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
void LoopCalState(App& app);
void OnCalClick(App& app);
// Leaving Transmission mode: drops a held calibration (zeros, chkCal
// cleared) and a request not yet served.
void DiscardLoopCal(App& app);
}  // namespace kx
