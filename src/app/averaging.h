// SPDX-License-Identifier: GPL-3.0-or-later
// The Average menu and the restarts of the mean, on the window.
#pragma once

namespace kx {
struct App;
// A count of the menu (anything else is ignored): the mean starts again and
// the menu shows the choice.
void SetAverageCount(App& app, int count);
// The next sweep starts a new mean.
void RestartAverage(App& app);
}  // namespace kx
