#include "app/simulator_menu.h"

#include "model/app.h"

namespace kx {

namespace {

constexpr const char* kMenu = "mnuSimulator";
constexpr std::string_view kLoadPrefix = "mnuSimLoad";
constexpr std::string_view kThroughPrefix = "mnuSimThrough";

bool Starts(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool SimulatorInUse(const App& app) {
  return app.io.simulator && app.io.simulator->InUse();
}

void SyncSimulatorMenu(App& app) {
  Menu* menu = app.form.FindMenu(kMenu);
  if (!menu) return;
  menu->visible = SimulatorInUse(app);
  const std::string load = app.io.simulator ? app.io.simulator->Load() : "";
  const std::string through =
      app.io.simulator ? app.io.simulator->Through() : "";
  for (MenuEntry& e : menu->entries) {
    if (Starts(e.name, kLoadPrefix)) e.checked = e.caption == load;
    if (Starts(e.name, kThroughPrefix)) e.checked = e.caption == through;
  }
}

void OnSimulatorEntry(App& app, const std::string& entryName) {
  Menu* menu = app.form.FindMenu(kMenu);
  if (!menu || !SimulatorInUse(app)) return;
  for (const MenuEntry& e : menu->entries) {
    if (e.name != entryName) continue;
    if (Starts(e.name, kLoadPrefix)) app.io.simulator->SetLoad(e.caption);
    if (Starts(e.name, kThroughPrefix)) app.io.simulator->SetThrough(e.caption);
  }
  SyncSimulatorMenu(app);
}

}  // namespace kx
