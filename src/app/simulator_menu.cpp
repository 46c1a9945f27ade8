// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/simulator_menu.h"

#include <cctype>

#include "core/shown_text.h"
#include "core/tr.h"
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
constexpr int32_t kWarningBack = 0x80FFFF;  // light yellow, RGB 255, 255, 128

bool Starts(const std::string& s, std::string_view prefix) {
  // A name shorter than the prefix compares unequal, so it needs no length test.
  return s.compare(0, prefix.size(), prefix) == 0;
}

// The [SIMULATOR] value an entry stands for, from its name (mnuSimLoadOpen:
// "open"): the caption is in the window's language.
std::string ValueOf(const std::string& name, std::string_view prefix) {
  std::string v = name.substr(prefix.size());
  for (char& c : v)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return v;
}

enum class FileKind { Load, Through, Bridge };

// The file dialog, then the file read; a file that cannot be read leaves
// what was connected and says why.
void ChooseFile(App& app, FileKind kind) {
  SimulatorControl& sim = *app.io.simulator;
  struct Texts {
    std::string read, unread, filter, outside;
  };
  // Only the file's own range is what it says: beyond it the load reads as
  // an open, the through passes nothing and the bridge is ideal, which a
  // sweep wider than the file would otherwise show without a word.
  const Texts t =
      kind == FileKind::Load
          ? Texts{Tr("Simulator",
                     "The virtual analyser's reflection load is now read from "
                     "%1."),
                  Tr("Simulator",
                     "The virtual analyser's reflection load could not be "
                     "read from"),
                  Tr("Simulator", "Touchstone 1-port") + " (*.s1p)|*.s1p|",
                  Tr("Simulator", "Outside that range it reads as an open.")}
      : kind == FileKind::Through
          ? Texts{Tr("Simulator",
                     "The virtual analyser's through is now read from %1."),
                  Tr("Simulator",
                     "The virtual analyser's through could not be read from"),
                  Tr("Simulator", "Touchstone") + " (*.s2p *.s1p)|*.s2p;*.s1p|",
                  Tr("Simulator", "Outside that range nothing passes.")}
          : Texts{Tr("Simulator",
                     "The virtual analyser's bridge is now read from %1."),
                  Tr("Simulator",
                     "The virtual analyser's bridge could not be read from"),
                  Tr("Simulator", "Touchstone 2-port") + " (*.s2p)|*.s2p|",
                  Tr("Simulator", "Outside that range it is ideal.")};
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
    app.io.dialogs->Message(Fill(t.read, {message}) + "\n\n" + t.outside,
                            Tr("Menu", "Virtual analyser"),
                            MsgIcon::Information);
    return;
  }
  app.io.dialogs->Message(
      t.unread + "\n" + ShownText(*chosen) + "\n\n" + message,
      Tr("Messages", "Warning"), MsgIcon::Exclamation);
}

// A file name as the status bar shows it: a long one keeps its start and
// its end (the full path is in the tooltip).
std::string ShortName(const std::string& path) {
  constexpr size_t kMost = 24, kHead = 11;
  std::string name = path.substr(path.rfind('/') + 1);
  if (name.size() <= kMost) return name;
  return name.substr(0, kHead) + "\u2026" +
         name.substr(name.size() - (kMost - kHead - 1));
}

// Whether what is being swept reaches outside [lo, hi]: the limits in use,
// the generator's frequency, and the points of the sweep on show, whose
// words may land just beyond a limit.
bool ReachesOutside(const App& app, bool through, double lo, double hi) {
  const auto outside = [&](double f) { return f < lo || f > hi; };
  if (app.modeState.GeneratorMode != 0) return outside(app.gen.GenFreq);
  if (outside(app.limits.SweepStart) || outside(app.limits.SweepStop))
    return true;
  const Sweep* s = app.sweep.get();
  if (!s || s->source == SweepSource::File || (s->path != 0) != through)
    return false;
  for (size_t i = 0; i < s->Size(); ++i)
    if (s->Measured(i) && outside(s->freq[i])) return true;
  return false;
}

// The status bar names the file the virtual analyser reads on the path in
// use, and warns while the sweep reaches beyond it; the port's own line
// stands there otherwise.
void SyncSimulatorStatus(App& app) {
  MainForm& f = app.form;
  Control& l = f.lblSimFile;
  const bool through = app.modeState.TransmissionPath != 0;
  const std::optional<FileRange> file =
      SimulatorInUse(app) ? app.io.simulator->FileInUse(through) : std::nullopt;
  if (!file) {
    l.caption.clear();
    f.StatusLine();
    return;
  }
  const std::string name = ShortName(file->path);
  const bool outside =
      ReachesOutside(app, through, file->lowest, file->highest);
  l.caption =
      outside ? Fill(through ? Tr("Simulator",
                                  "The sweep leaves %1 (%2): nothing passes "
                                  "there")
                             : Tr("Simulator",
                                  "The sweep leaves %1 (%2): it reads as an "
                                  "open there"),
                     {name, file->span})
              : Fill(through ? Tr("Simulator", "Through: %1, %2")
                             : Tr("Simulator", "Reflection load: %1, %2"),
                     {name, file->span});
  l.transparent = !outside;
  l.backColor = kWarningBack;
  l.tooltip =
      f.lblPortStatus.caption + "\n" +
      Fill(through ? Tr("Simulator",
                        "Through from %1: %2; outside that range nothing "
                        "passes there.")
                   : Tr("Simulator",
                        "Reflection load from %1: %2; outside that range it "
                        "reads as an open there."),
           {file->path, file->text});
  f.StatusLine();
}

}  // namespace

bool SimulatorInUse(const App& app) {
  return app.io.simulator && app.io.simulator->InUse();
}

void SyncSimulatorMenu(App& app) {
  Menu* menu = app.form.FindMenu(kMenu);
  if (!menu) return;
  SyncSimulatorStatus(app);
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
      e.checked = ValueOf(e.name, kLoadPrefix) == load;
    else if (Starts(e.name, kThroughPrefix))
      e.checked = ValueOf(e.name, kThroughPrefix) == through;
  }
}

void SetSeriesCapacitorPf(App& app, double pF) {
  // Without a simulator the value is dropped, not kept for later.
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
      sim.SetLoad(ValueOf(e.name, kLoadPrefix));
    else if (Starts(e.name, kThroughPrefix))
      sim.SetThrough(ValueOf(e.name, kThroughPrefix));
  }
  SyncSimulatorMenu(app);
}

}  // namespace kx
