// SPDX-License-Identifier: GPL-3.0-or-later
// The loop-cable calibration on the window: the tick's step, the Click
// event of chkCal and the drop on leaving Transmission mode or the port.
#pragma once

namespace kx {
struct App;
struct Calibration;

// The per-tick state machine; `cal` is the tick's calibration, under which
// a calibration sweep's levels are stored.
void LoopCalState(App& app, const Calibration& cal);
void OnCalClick(App& app);
// Drops a held calibration (zeros, chkCal cleared) and a request not yet
// served.
void DiscardLoopCal(App& app);

}  // namespace kx
