// SPDX-License-Identifier: GPL-3.0-or-later
// Where the crystal results frame of Xtal mode is on show.
#pragma once

namespace kx {
struct App;

// fraXtal shares the row of the marker-3 readouts and gives way to them;
// cmdXtalRef is there all through Xtal mode.
void UpdateXtalFrame(App& app);
// Empties the frame's boxes (on entering Xtal mode, before a sweep is
// fitted).
void ClearCrystal(App& app);

}  // namespace kx
