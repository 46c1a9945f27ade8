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
// A click on one of the menu's entries.
void OnSimulatorEntry(App& app, const std::string& entryName);

}  // namespace kx
