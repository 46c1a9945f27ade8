// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kx {
struct App;
// What ButtonClick of Toolbar1 does to the window for the clicked button's
// key, but for the boxes whose Click runs a handler and for the analyser:
// the caller checks Hold before the Generator is entered, then parks or
// idles the link and drops the loop calibration.
void ArrangeMode(App& app, const std::string& key);
// The marker table's row in the analyser modes while mnuMarkerTable is
// checked, and the window's height with or without it.
void FitMarkerTable(App& app);
}  // namespace kx
