// SPDX-License-Identifier: GPL-3.0-or-later
// The handler table: every control's Click event wired to its handler.
#pragma once

namespace kx {
struct App;
// Wires every Click of the main window to its handler. Run once on a new
// App before any event reaches it.
void WireHandlers(App& app);
}  // namespace kx
