// SPDX-License-Identifier: GPL-3.0-or-later
// The point count from the window: txtPoints sets the Champ the next sweep
// takes; the sweep on show keeps the count it was taken with.
#pragma once

#include <cstdint>

namespace kx {
struct App;

// The count the next sweep takes, within 2 .. 32766 and with the parallel
// stride still counting in 16 bits; everything sized by it follows, and a
// loop calibration of another count goes. The box shows what was taken.
void SetPointCount(App& app, int32_t champ);
// txtPoints as the settings' count stands, its range included.
void ShowPointBox(App& app);
// txtPoints put in use (Enter): its number as the next sweep's count.
void OnPointsApplied(App& app);
// The count of the sweep on show (its Champ), or the next sweep's while
// none is on show: what the markers and the best point stand on.
int32_t ShownChamp(const App& app);
// lblPoints: the count of the sweep on show.
void ShowPointCount(App& app);

}  // namespace kx
