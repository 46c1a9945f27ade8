// SPDX-License-Identifier: GPL-3.0-or-later
// The Port menu and the port the program starts on: switching between the
// virtual analyser's two paths and onto the real serial back end through a
// pseudo-terminal, the choice remembered, and what overrides the settings
// file at start.
#include "qt/port_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "fakes.h"
#include "platform/user_state.h"
#include "pty_check.h"
#include "qt/form_view.h"
#include "qt/port_keeper.h"
#include "qt_app.h"
#include "sim/pty_server.h"
#include "sim/sim_switch.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

constexpr const char kSimIni[] = "[SIMULATOR]\nNoise=0\n";

sim::SimConfig Quiet(sim::ReflectionLoad load = sim::ReflectionLoad::Antenna) {
  sim::SimConfig c;
  c.load = load;
  c.noise = 0;
  return c;
}

Settings OnVirtual(int16_t type) {
  Settings s = test::WorkingSettings();
  s.Champ = 100;
  s.START_PAUSE = 0;
  s.Port_type = type;
  s.RS_Device = s.LPT_Device = "simulator";
  return s;
}

void Limits(App& a) {
  a.limits.SweepStart = a.limits.FullStart = 1000000;
  a.limits.SweepStop = a.limits.FullStop = 30000000;
}

// One sweep of a program started on the virtual analyser of `type` and run
// to its first readings: what a switched program must read too.
std::vector<float> ReferenceSweep(
    int16_t type, sim::ReflectionLoad load = sim::ReflectionLoad::Antenna) {
  const Settings s = OnVirtual(type);
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  sim::VirtualBus bus(s, Quiet(load));
  sim::VirtualSerial serial(s, Quiet(load), clock);
  App a(Ports{&bus, &serial, &clock, &dialogs, Locale{}});
  WireHandlers(a);
  a.settings = s;
  Limits(a);
  FormLoad(a);
  SetCheck(a.form.chkHold, 0);
  test::TickThrough(a);
  std::vector<float> out(Buffers(a).Adc_mag.begin() + 1,
                         Buffers(a).Adc_mag.end());
  out.insert(out.end(), Buffers(a).Adc_ph.begin() + 1, Buffers(a).Adc_ph.end());
  return out;
}

// The real window and Port menu on a keeper of real back ends.
struct MenuRig {
  test::TempDir dir;
  std::string ini;
  QString statePath =
      QString::fromStdString((dir.path() / "state.ini").string());
  test::ScriptedDialogs dialogs;
  sim::SimSwitch simSwitch;
  std::unique_ptr<UserState> state = std::make_unique<UserState>(statePath);
  std::unique_ptr<PortKeeper> keeper;
  std::unique_ptr<App> app;
  std::unique_ptr<FormView> view;
  QMenu* menu = nullptr;

  MenuRig(const Settings& s, Clock& clock,
          const std::string& iniText = kSimIni) {
    test::EnsureQtApp();
    ini = dir.Write("Korvex.ini", iniText);
    keeper = std::make_unique<PortKeeper>(ini, clock, dialogs, state.get(),
                                          &simSwitch);
    simSwitch.inUse = [this] { return keeper->VirtualInUse(); };
    app = std::make_unique<App>(Ports{keeper->FirstLpt(), keeper->FirstSerial(),
                                      &clock, &dialogs, Locale{}, &simSwitch});
    keeper->Attach(*app);
    WireHandlers(*app);
    app->settings = s;
    Limits(*app);
    FormLoad(*app);
    view = std::make_unique<FormView>(*app);
    menu = AddPortMenu(*view, *keeper);
  }
  ~MenuRig() {
    view.reset();
    app.reset();
    keeper.reset();
  }
  // The entries as the menu shows them when it opens.
  QList<QAction*> Entries() {
    emit menu->aboutToShow();
    QList<QAction*> out;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a;
    return out;
  }
  QAction* Entry(const QString& text) {
    for (QAction* a : Entries())
      if (a->text() == text) return a;
    return nullptr;
  }
  // The warnings and port problems shown, one per line.
  std::string Problems() const {
    std::string out;
    for (const auto& m : dialogs.messages)
      if (m.title == "Warning" || m.title == "Problem?") out += m.text + "\n";
    return out;
  }
  // The Virtual analyser menu, as the model has it.
  bool SimulatorMenuShown() {
    return app->form.FindMenu("mnuSimulator")->visible;
  }
  bool HoldShown() const {
    return view->findChild<QCheckBox*>("chkHold")->isChecked();
  }
  std::vector<float> Sweep() {
    view->RunHandler([this] { SetCheck(app->form.chkHold, 0); });
    // The tick that sends the command, then one per look at the reply.
    view->RunTick();
    while (Link(*app).SweepUnderWay() || Link(*app).Busy()) {
      app->io.clock->SleepMs(10);
      view->RunTick();
    }
    std::vector<float> out(Buffers(*app).Adc_mag.begin() + 1,
                           Buffers(*app).Adc_mag.end());
    out.insert(out.end(), Buffers(*app).Adc_ph.begin() + 1,
               Buffers(*app).Adc_ph.end());
    return out;
  }
};

TEST(PortMenu, ListsTheVirtualAnalyserLastAndChecksThePortInUse) {
  test::VirtualClock clock;
  MenuRig r(OnVirtual(2), clock);
  ASSERT_EQ(r.view->findChild<QMenu*>("mnuPort"), r.menu);
  // File, Edit, View, Port, the virtual analyser's, Average, Help (which
  // took the About box's place at the end).
  QStringList titles;
  for (QAction* a : r.view->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Port",
                                 "Virtual analyser", "Average", "&Help"}));

  const QList<QAction*> entries = r.Entries();
  ASSERT_GE(entries.size(), 2);
  EXPECT_EQ(entries[entries.size() - 2]->text(), "Virtual analyser (serial)");
  EXPECT_EQ(entries.last()->text(), "Virtual analyser (parallel)");
  int checked = 0;
  for (QAction* a : entries) checked += a->isChecked();
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(entries[entries.size() - 2]->isChecked());
}

TEST(PortMenu, SwitchesBetweenTheVirtualAnalysersTwoPaths) {
  const std::vector<float> serialSweep = ReferenceSweep(2);
  const std::vector<float> parallelCable =
      ReferenceSweep(1, sim::ReflectionLoad::OpenCable);
  const std::vector<float> serialCable =
      ReferenceSweep(2, sim::ReflectionLoad::OpenCable);
  // Both paths read points 1 to Champ at the same frequencies; the loads
  // read differently.
  ASSERT_EQ(serialCable, parallelCable);
  ASSERT_NE(serialSweep, serialCable);
  test::VirtualClock clock;
  MenuRig r(OnVirtual(2), clock);
  EXPECT_EQ(r.Sweep(), serialSweep);
  EXPECT_TRUE(r.SimulatorMenuShown());
  r.app->io.simulator->SetLoad("cable");

  r.Entry("Virtual analyser (parallel)")->trigger();
  EXPECT_EQ(r.app->settings.Port_type, 1);
  EXPECT_TRUE(r.app->form.chkHold.Checked());
  EXPECT_TRUE(r.HoldShown());
  EXPECT_TRUE(r.Entry("Virtual analyser (parallel)")->isChecked());
  EXPECT_FALSE(r.Entry("Virtual analyser (serial)")->isChecked());
  // The new analyser has what was connected to the old one.
  EXPECT_TRUE(r.SimulatorMenuShown());
  EXPECT_EQ(r.app->io.simulator->Load(), "cable");
  EXPECT_EQ(r.Sweep(), parallelCable);

  r.Entry("Virtual analyser (serial)")->trigger();
  EXPECT_EQ(r.app->settings.Port_type, 2);
  EXPECT_TRUE(r.HoldShown());
  EXPECT_EQ(r.Sweep(), serialCable);
  EXPECT_EQ(r.Problems(), "");

  // Remembered for the next start, in the user's store only.
  const std::optional<PortChoice> kept = UserState(r.statePath).Port();
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, (PortChoice{2, "simulator"}));
  EXPECT_EQ(test::TempDir::Read(r.ini), kSimIni);
}

using test::FastClock;

TEST(PortMenu, SwitchesOntoARealSerialPort) {
  KX_SKIP_WITHOUT_PTY();
  const std::vector<float> serialSweep = ReferenceSweep(2);
  Settings s = OnVirtual(1);
  sim::PtyServer server(s, Quiet());
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  std::atomic<bool> stop{false};
  std::thread serving([&] { server.Serve(stop); });

  FastClock clock;
  {
    MenuRig r(s, clock);
    r.Sweep();
    r.view->RunHandler([&] {
      r.keeper->Use(PortChoice{2, server.DevicePath()});
    });
    r.keeper->ShowPending();
    EXPECT_EQ(r.app->settings.Port_type, 2);
    EXPECT_EQ(r.app->settings.RS_Device, server.DevicePath());
    EXPECT_TRUE(r.HoldShown());
    EXPECT_FALSE(r.app->io.serial->IsOpen());
    EXPECT_FALSE(r.SimulatorMenuShown());
    EXPECT_EQ(r.Sweep(), serialSweep);
    EXPECT_EQ(r.Problems(), "");
    EXPECT_TRUE(r.app->io.serial->IsOpen());

    // Back to the virtual analyser: the real port is let go.
    r.Entry("Virtual analyser (parallel)")->trigger();
    EXPECT_EQ(r.app->settings.Port_type, 1);
    EXPECT_TRUE(r.SimulatorMenuShown());
  }
  stop = true;
  serving.join();
}

TEST(PortMenu, APortThatCannotBeHadIsReportedOnceTheWindowShowsTheSwitch) {
  test::VirtualClock clock;
  MenuRig r(OnVirtual(2), clock);
  r.Sweep();
  r.dialogs.messages.clear();
  bool heldWhenShown = false;
  r.dialogs.onMessage = [&] { heldWhenShown = r.HoldShown(); };
  ChoosePort(*r.view, *r.keeper, PortChoice{1, "/dev/korvex-no-parport"});
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
  EXPECT_NE(r.dialogs.messages[0].text.find("/dev/korvex-no-parport"),
            std::string::npos);
  EXPECT_NE(r.dialogs.messages[0].text.find("Port menu"), std::string::npos);
  EXPECT_TRUE(heldWhenShown);
  EXPECT_EQ(r.app->settings.Port_type, 1);
  // Nothing more on the next ticks: the bus is an unconnected port.
  r.view->RunTick();
  EXPECT_EQ(r.dialogs.messages.size(), 1u);
}

// A start of the program on these settings and this store, up to the
// choice of its port (the keeper's, over the settings file and the store).
struct Start {
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  PortKeeper keeper;
  App app;
  Start(const test::TempDir& dir, UserState& state, const Settings& file,
        const std::string& option)
      : keeper((dir.path() / "Korvex.ini").string(), clock, dialogs, &state),
        app(Ports{keeper.FirstLpt(), keeper.FirstSerial(), &clock, &dialogs,
                  Locale{}}) {
    keeper.Attach(app);
    app.settings = file;
    keeper.ChooseAtStart(option);
  }
};

TEST(PortMenu, StartChoiceOverridesTheSettingsFile) {
  Settings file = test::WorkingSettings();
  file.RS_Device = "/dev/ttyUSB3";
  const std::string keys = PortKeysOf(file);
  Settings older = file;
  older.RS_Device = "/dev/ttyUSB0";
  const std::string olderKeys = PortKeysOf(older);
  ASSERT_NE(keys, olderKeys);
  struct Case {
    const char* what;
    const char* remembered;  // in the store, or empty
    std::string keys;        // the file's port keys stored with it
    const char* option;      // --port, or empty
    PortChoice want;
    bool warned;
    const char* status;
    bool kept;  // the remembered choice is still in the store
  } cases[] = {
      {"nothing",
       "",
       "",
       "",
       {2, "/dev/ttyUSB3"},
       false,
       "The serial port /dev/ttyUSB3, from Korvex.ini",
       false},
      {"remembered",
       "parallel:simulator",
       keys,
       "",
       {1, "simulator"},
       false,
       "The virtual analyser (parallel), chosen in the Port menu",
       true},
      // The file was edited after the choice: the file wins, the choice
      // goes.
      {"file edited since",
       "parallel:simulator",
       olderKeys,
       "",
       {2, "/dev/ttyUSB3"},
       false,
       "The serial port /dev/ttyUSB3, from Korvex.ini",
       false},
      // Stored by an older version, without keys: it stands, and the keys
      // of this file are stored with it.
      {"remembered without keys",
       "parallel:simulator",
       "",
       "",
       {1, "simulator"},
       false,
       "The virtual analyser (parallel), chosen in the Port menu",
       true},
      {"remembered but gone",
       "serial:/dev/korvex-gone",
       keys,
       "",
       {2, "/dev/ttyUSB3"},
       true,
       "The serial port /dev/ttyUSB3, from Korvex.ini",
       true},
      {"option over remembered",
       "parallel:simulator",
       keys,
       "/dev/ttyACM3",
       {2, "/dev/ttyACM3"},
       false,
       "The serial port /dev/ttyACM3, from --port",
       true},
      {"option over a gone port",
       "serial:/dev/korvex-gone",
       keys,
       "simulator",
       {2, "simulator"},
       false,
       "The virtual analyser (serial), from --port",
       true},
      {"parallel option",
       "",
       "",
       "/dev/parport1",
       {1, "/dev/parport1"},
       false,
       "The parallel port /dev/parport1, from --port",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    UserState state(QString::fromStdString((dir.path() / "s.ini").string()));
    if (auto choice = DecodePortChoice(c.remembered))
      state.SetPort(*choice, c.keys);
    Start start(dir, state, file, c.option);
    const PortKeeper& keeper = start.keeper;
    const App& app = start.app;
    const test::ScriptedDialogs& dialogs = start.dialogs;
    EXPECT_EQ(keeper.Current(), c.want);
    EXPECT_EQ(app.form.lblPortStatus.caption, c.status);
    EXPECT_EQ(state.Port().has_value(), c.kept);
    if (c.kept) {
      EXPECT_EQ(state.PortKeys(), keys);
    }
    ASSERT_EQ(dialogs.messages.size(), c.warned ? 1u : 0u);
    if (c.warned) {
      EXPECT_EQ(dialogs.messages[0].title, "Warning");
      EXPECT_NE(dialogs.messages[0].text.find("/dev/korvex-gone"),
                std::string::npos);
      EXPECT_NE(dialogs.messages[0].text.find("/dev/ttyUSB3"),
                std::string::npos);
    }
  }
}

// A choice made in the menu carries the keys of the file as read at start,
// not as the choice has overridden them: an edit after it wins next time.
TEST(PortMenu, AMenuChoiceLastsUntilTheFilesPortKeysAreEdited) {
  test::VirtualClock clock;
  test::TempDir dir;
  const QString path = QString::fromStdString((dir.path() / "s.ini").string());
  auto start = [&](const Settings& file) {
    UserState state(path);
    test::ScriptedDialogs dialogs;
    PortKeeper keeper((dir.path() / "Korvex.ini").string(), clock, dialogs,
                      &state);
    auto app = std::make_unique<App>(Ports{
        keeper.FirstLpt(), keeper.FirstSerial(), &clock, &dialogs, Locale{}});
    keeper.Attach(*app);
    WireHandlers(*app);
    app->settings = file;
    keeper.ChooseAtStart("");
    return std::pair{keeper.Current(), app->form.lblPortStatus.caption};
  };
  const Settings file = OnVirtual(2);
  {
    UserState state(path);
    test::ScriptedDialogs dialogs;
    PortKeeper keeper((dir.path() / "Korvex.ini").string(), clock, dialogs,
                      &state);
    App app(Ports{keeper.FirstLpt(), keeper.FirstSerial(), &clock, &dialogs,
                  Locale{}});
    keeper.Attach(app);
    WireHandlers(app);
    app.settings = file;
    Limits(app);
    FormLoad(app);
    keeper.ChooseAtStart("");
    EXPECT_EQ(app.form.lblPortStatus.caption,
              "The virtual analyser (serial), from Korvex.ini");
    keeper.Use(PortChoice{1, "simulator"});
    EXPECT_EQ(app.form.lblPortStatus.caption,
              "The virtual analyser (parallel), chosen in the Port menu");
  }
  EXPECT_EQ(start(file).first, (PortChoice{1, "simulator"}));
  EXPECT_EQ(start(file).first, (PortChoice{1, "simulator"}));
  Settings edited = file;
  edited.RS_Device = "/dev/ttyUSB1";
  EXPECT_EQ(start(edited),
            (std::pair<PortChoice, std::string>{
                {2, "/dev/ttyUSB1"},
                "The serial port /dev/ttyUSB1, from Korvex.ini"}));
  EXPECT_FALSE(UserState(path).Port());
  // Changing it back does not bring the dropped choice back.
  EXPECT_EQ(start(file).first, (PortChoice{2, "simulator"}));
}

// Every port key counts, whichever path the file is on: an edit of any of
// them since the choice was made lets the file win. (An edit of LPT_Device
// under Port_type 2 used to go unnoticed.) A choice stored before every key
// counted holds its path's keys only; those are judged, and the choice is
// stored again with all of them.
TEST(PortMenu, AnEditOfAnyPortKeyWinsOverTheChoice) {
  Settings file = test::WorkingSettings();
  file.RS_Device = "/dev/ttyUSB3";
  file.LPT_Device = "/dev/parport0";
  const std::string pathKeys = "Port_type=2\nRS_Device=/dev/ttyUSB3";
  struct Case {
    const char* what;
    std::function<void(Settings&)> edit;
    std::string stored;  // the keys stored with the choice; empty: today's
    bool fileWins;
  } cases[] = {
      {"nothing edited", [](Settings&) {}, "", false},
      {"Port_type", [](Settings& s) { s.Port_type = 1; }, "", true},
      {"RS_Address", [](Settings& s) { s.RS_Address = 2; }, "", true},
      {"RS_Device", [](Settings& s) { s.RS_Device = "/dev/ttyACM0"; }, "",
       true},
      {"LPT_Address", [](Settings& s) { s.LPT_Address = 632; }, "", true},
      {"LPT_Device", [](Settings& s) { s.LPT_Device = "/dev/parport1"; }, "",
       true},
      {"stored with the path's keys", [](Settings&) {}, pathKeys, false},
      {"stored with the path's keys, RS_Device edited",
       [](Settings& s) { s.RS_Device = "/dev/ttyACM0"; }, pathKeys, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    UserState state(QString::fromStdString((dir.path() / "s.ini").string()));
    state.SetPort(PortChoice{1, "simulator"},
                  c.stored.empty() ? PortKeysOf(file) : c.stored);
    Settings edited = file;
    c.edit(edited);
    Start start(dir, state, edited, "");
    const std::string& status = start.app.form.lblPortStatus.caption;
    if (c.fileWins) {
      EXPECT_EQ(start.keeper.Current(), PortChoiceOf(edited));
      EXPECT_NE(status.find(", from Korvex.ini"), std::string::npos) << status;
      EXPECT_FALSE(state.Port());
    } else {
      EXPECT_EQ(start.keeper.Current(), (PortChoice{1, "simulator"}));
      EXPECT_EQ(status,
                "The virtual analyser (parallel), chosen in the Port menu");
      EXPECT_EQ(state.PortKeys(), PortKeysOf(file));
    }
  }
}

// Whatever chose the port, the menu lists it and checks it: here ports the
// system does not list (a pseudo-terminal given with --port, an adapter
// that is gone, a parallel port known only by its address).
TEST(PortMenu, ThePortInUseIsAlwaysListedAndChecked) {
  const struct {
    const char* what;
    int16_t type;
    const char* device;  // the settings' device key
    const char* option;  // --port
    QString entry;
  } cases[] = {
      {"--port", 2, "simulator", "/dev/pts/77", "/dev/pts/77"},
      {"gone", 2, "/dev/korvex-gone", "", "/dev/korvex-gone"},
      {"by address", 1, "", "", "Parallel port at LPT_Address 888"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::VirtualClock clock;
    Settings s = OnVirtual(c.type);
    (c.type == 1 ? s.LPT_Device : s.RS_Device) = c.device;
    s.LPT_Address = 888;
    MenuRig r(s, clock);
    r.keeper->ChooseAtStart(c.option);
    const QList<QAction*> entries = r.Entries();
    QStringList checked;
    for (QAction* a : entries)
      if (a->isChecked()) checked << a->text();
    if (c.type == 1 && checked.size() == 1 && checked[0] != c.entry)
      continue;  // this machine has a parallel port at 0x378 itself
    EXPECT_EQ(checked, QStringList{c.entry});
    // Before the virtual analysers.
    EXPECT_EQ(entries[entries.size() - 2]->text(), "Virtual analyser (serial)");
    // Choosing it again changes nothing.
    const PortChoice before = r.keeper->Current();
    r.Entry(c.entry)->trigger();
    EXPECT_EQ(r.keeper->Current(), before);
    EXPECT_EQ(r.Problems(), "");
  }
}

// The status bar at the window's bottom edge holds lblPortStatus, and it
// follows the port.
TEST(PortMenu, TheStatusBarSaysWhichPortIsInUseAndWhy) {
  test::VirtualClock clock;
  MenuRig r(OnVirtual(2), clock);
  r.keeper->ChooseAtStart("");
  r.view->Sync();
  r.view->show();
  auto* label = r.view->findChild<QLabel*>("lblPortStatus");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->parentWidget(), r.view->statusBar());
  EXPECT_EQ(label->text(), "The virtual analyser (serial), from Korvex.ini");
  EXPECT_TRUE(label->isVisible());
  // Along the bottom edge, below the client area, as wide as the window.
  const QStatusBar* bar = r.view->statusBar();
  EXPECT_EQ(bar->geometry().bottom(), r.view->rect().bottom());
  EXPECT_EQ(bar->width(), r.view->width());
  EXPECT_GE(bar->y(), r.view->centralWidget()->geometry().bottom());
  EXPECT_TRUE(bar->rect().contains(label->geometry()));

  r.Entry("Virtual analyser (parallel)")->trigger();
  EXPECT_EQ(label->text(),
            "The virtual analyser (parallel), chosen in the Port menu");
  // Ticks and handlers leave it as it is.
  r.Sweep();
  r.view->RunTick();
  EXPECT_EQ(label->text(),
            "The virtual analyser (parallel), chosen in the Port menu");
}

// A Touchstone load named in the settings file: no box at start, since the
// file is what was asked for. The status bar names the file and its range,
// and warns only while the sweep leaves that range.
TEST(PortMenu, AFileLoadIsNamedInTheStatusBarAndWarnedOfOnlyBeyondItsRange) {
  test::VirtualClock clock;
  test::TempDir files;
  const std::string s1p =
      files.Write("load.s1p", "# MHz S RI R 50\n0.5 0.2 0.1\n40 0.3 -0.1\n");
  MenuRig r(OnVirtual(2), clock,
            "[SIMULATOR]\nNoise=0\nLoad=file\nLoadFile=" + s1p + "\n");
  r.keeper->ChooseAtStart("");
  r.view->show();
  r.Sweep();
  EXPECT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
  auto* file = r.view->findChild<QLabel*>("lblSimFile");
  auto* port = r.view->findChild<QLabel*>("lblPortStatus");
  ASSERT_TRUE(file && port);
  const std::string note = "Reflection load: load.s1p, 500 kHz to 40 MHz";
  const std::string warning =
      "The sweep leaves load.s1p (500 kHz to 40 MHz): it reads as an open "
      "there";
  EXPECT_EQ(file->text().toStdString(), note);
  EXPECT_TRUE(file->isVisible());
  EXPECT_FALSE(port->isVisible());
  EXPECT_NE(file->toolTip().indexOf("from Korvex.ini"), -1);

  struct Case {
    const char *start, *stop;
    std::string want;
  } cases[] = {
      {"0.2", "30", warning}, {"1", "30", note}, {"1", "45", warning},
      {"0.5", "40", note},    {"2", "20", note},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " to " + c.stop);
    r.view->RunHandler([&] {
      r.app->form.txtStart.caption = c.start;
      r.app->form.txtStop.caption = c.stop;
    });
    r.view->RunTick();
    EXPECT_EQ(file->text().toStdString(), c.want);
    EXPECT_EQ(file->autoFillBackground(), c.want == warning);
  }
  EXPECT_TRUE(r.dialogs.messages.empty());

  // The transmission path reads the built-in through: the port's line again.
  r.view->RunHandler([&] { SelectMode(*r.app, "Transmission"); });
  r.view->RunTick();
  EXPECT_FALSE(file->isVisible());
  EXPECT_TRUE(port->isVisible());
  EXPECT_EQ(port->text(), "The virtual analyser (serial), from Korvex.ini");
}

}  // namespace
}  // namespace kx
