#include "app/simulator_menu.h"

#include "core/shown_text.h"
#include "model/app.h"

namespace kx {

namespace {

constexpr const char* kMenu = "mnuSimulator";
constexpr std::string_view kLoadPrefix = "mnuSimLoad";
constexpr std::string_view kThroughPrefix = "mnuSimThrough";
constexpr const char* kLoadFile = "mnuSimLoadFile";
constexpr const char* kThroughFile = "mnuSimThroughFile";
constexpr const char* kSeriesC = "mnuSimSeriesC";
constexpr const char* kLoadFilter = "Touchstone 1-port (*.s1p)|*.s1p|";
constexpr const char* kThroughFilter = "Touchstone (*.s2p *.s1p)|*.s2p;*.s1p|";

bool Starts(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The file dialog, then the file read; a file that cannot be read leaves
// what was connected and says why.
void ChooseFile(App& app, bool through) {
  SimulatorControl& sim = *app.io.simulator;
  const std::optional<std::string> chosen =
      app.io.dialogs->OpenFile(through ? kThroughFilter : kLoadFilter,
                               through ? sim.ThroughFile() : sim.LoadFile());
  if (!chosen || chosen->empty()) return;
  std::string message;
  const bool read = through ? sim.SetThroughFile(*chosen, message)
                            : sim.SetLoadFile(*chosen, message);
  if (read) {
    // Only the file's own range is what it says: beyond it the load reads
    // as an open (the through passes nothing), which a sweep wider than the
    // file would otherwise show without a word.
    app.io.dialogs->Message(
        std::string("The virtual analyser's ") +
            (through ? "through" : "reflection load") + " is now read from " +
            message +
            (through ? ".\n\nOutside that range nothing passes."
                     : ".\n\nOutside that range it reads as an open."),
        "Virtual analyser", MsgIcon::Information);
    return;
  }
  app.io.dialogs->Message(std::string("The virtual analyser's ") +
                              (through ? "through" : "reflection load") +
                              " could not be read from\n" + ShownText(*chosen) +
                              "\n\n" + message,
                          "Warning", MsgIcon::Exclamation);
}

}  // namespace

bool SimulatorInUse(const App& app) {
  return app.io.simulator && app.io.simulator->InUse();
}

void SyncSimulatorMenu(App& app) {
  Menu* menu = app.form.FindMenu(kMenu);
  if (!menu) return;
  menu->visible = SimulatorInUse(app);
  const SimulatorControl* sim = app.io.simulator;
  const std::string load = sim ? sim->Load() : "";
  const std::string through = sim ? sim->Through() : "";
  for (MenuEntry& e : menu->entries) {
    if (e.name == kLoadFile)
      e.checked = load == "file";
    else if (e.name == kThroughFile)
      e.checked = through == "file";
    else if (e.name == kSeriesC)
      e.checked = sim && sim->SeriesCapacitorIn();
    else if (Starts(e.name, kLoadPrefix))
      e.checked = e.caption == load;
    else if (Starts(e.name, kThroughPrefix))
      e.checked = e.caption == through;
  }
}

void SetSeriesCapacitorPf(App& app, double pF) {
  if (app.io.simulator) app.io.simulator->SetSeriesCapacitorPf(pF);
}

void OnSimulatorEntry(App& app, const std::string& entryName) {
  Menu* menu = app.form.FindMenu(kMenu);
  if (!menu || !SimulatorInUse(app)) return;
  SimulatorControl& sim = *app.io.simulator;
  for (const MenuEntry& e : menu->entries) {
    if (e.name != entryName) continue;
    if (e.name == kLoadFile)
      ChooseFile(app, false);
    else if (e.name == kThroughFile)
      ChooseFile(app, true);
    else if (e.name == kSeriesC)
      sim.InsertSeriesCapacitor(!sim.SeriesCapacitorIn());
    else if (Starts(e.name, kLoadPrefix))
      sim.SetLoad(e.caption);
    else if (Starts(e.name, kThroughPrefix))
      sim.SetThrough(e.caption);
  }
  SyncSimulatorMenu(app);
}

}  // namespace kx
