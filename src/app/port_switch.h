// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the analyser's port while the program runs.
#pragma once

#include <cstdint>

#include "core/outside_interfaces.h"

namespace kx {
struct App;

// From now on the program reaches the analyser through `lpt` and `serial`
// on the path `portType` (1 parallel, 2 serial): LeavePort, then EnterPort.
// The caller may destroy the old ports once this returns.
void UsePort(App& app, int16_t portType, PortIo* lpt, SerialPort* serial);

// The sweep goes on Hold and the generator output off; the port in use is
// parked and let go as at exit. Its objects may be destroyed afterwards
// (before the next port is opened, when both are the same device).
void LeavePort(App& app);
// Takes the new ports and starts them as the Load event starts a port; the
// next exchange uses them.
void EnterPort(App& app, int16_t portType, PortIo* lpt, SerialPort* serial);

}  // namespace kx
