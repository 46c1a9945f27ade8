#include "app/simulator_menu.h"

#include "model/app.h"

namespace kx {

namespace {

constexpr const char* kMenu = "mnuSimulator";
constexpr std::string_view kLoadPrefix = "mnuSimLoad";
constexpr std::string_view kThroughPrefix = "mnuSimThrough";
constexpr const char* kLoadFile = "mnuSimLoadFile";
constexpr const char* kThroughFile = "mnuSimThroughFile";
constexpr const char* kBridgeFile = "mnuSimBridgeFile";
constexpr const char* kSeriesC = "mnuSimSeriesC";

bool Starts(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

enum class FileKind { Load, Through, Bridge };

// The file dialog, then the file read; a file that cannot be read leaves
// what was connected and says why.
void ChooseFile(App& app, FileKind kind) {
  SimulatorControl& sim = *app.io.simulator;
  struct Texts {
    const char *what, *filter, *outside;
  };
  // Only the file's own range is what it says: beyond it the load reads as
  // an open, the through passes nothing and the bridge is ideal, which a
  // sweep wider than the file would otherwise show without a word.
  const Texts t =
      kind == FileKind::Load
          ? Texts{"reflection load", "Touchstone 1-port (*.s1p)|*.s1p|",
                  "Outside that range it reads as an open."}
      : kind == FileKind::Through
          ? Texts{"through", "Touchstone (*.s2p *.s1p)|*.s2p;*.s1p|",
                  "Outside that range nothing passes."}
          : Texts{"bridge", "Touchstone 2-port (*.s2p)|*.s2p|",
                  "Outside that range it is ideal."};
  const std::string before = kind == FileKind::Load      ? sim.LoadFile()
                             : kind == FileKind::Through ? sim.ThroughFile()
                                                         : sim.BridgeFile();
  const std::optional<std::string> chosen =
      app.io.dialogs->OpenFile(t.filter, before);
  if (!chosen || chosen->empty()) return;
  std::string message;
  const bool read = kind == FileKind::Load ? sim.SetLoadFile(*chosen, message)
                    : kind == FileKind::Through
                        ? sim.SetThroughFile(*chosen, message)
                        : sim.SetBridgeFile(*chosen, message);
  if (read) {
    app.io.dialogs->Message(std::string("The virtual analyser's ") + t.what +
                                " is now read from " + message + ".\n\n" +
                                t.outside,
                            "Virtual analyser", MsgIcon::Information);
    return;
  }
  app.io.dialogs->Message(std::string("The virtual analyser's ") + t.what +
                              " could not be read from\n" + *chosen + "\n\n" +
                              message,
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
    else if (e.name == kBridgeFile)
      e.checked = sim && sim->Bridge() == "file";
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
      ChooseFile(app, FileKind::Load);
    else if (e.name == kThroughFile)
      ChooseFile(app, FileKind::Through);
    else if (e.name == kBridgeFile && sim.Bridge() == "file")
      sim.SetBridge("ideal");  // checked: a click takes the error box out
    else if (e.name == kBridgeFile)
      ChooseFile(app, FileKind::Bridge);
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
