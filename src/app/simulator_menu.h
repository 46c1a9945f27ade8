// SPDX-License-Identifier: GPL-3.0-or-later
// The Virtual analyser menu: what the virtual analyser has connected,
// switched at runtime. It is there only while the virtual analyser is the
// port in use.
#pragma once

#include <string>

namespace kx {
struct App;

bool SimulatorInUse(const App& app);
// The menu's visibility and check marks from the virtual analyser; cheap,
// so the tick runs it every time and a switch of the port shows at once.
void SyncSimulatorMenu(App& app);
// A click on one of the menu's entries. "Series capacitor" inserts the
// capacitor or takes it out again; so does "Bridge from file…" with a
// bridge's error box (chosen in a file dialog) and the ideal bridge.
void OnSimulatorEntry(App& app, const std::string& entryName);
// The value "Series capacitor" inserts, in pF (the [SIMULATOR] key SeriesC
// when set, else 100 pF until this is called); the sign check's capacitor
// box sets it. A capacitor already in takes the new value at once.
void SetSeriesCapacitorPf(App& app, double pF);

}  // namespace kx
