// SPDX-License-Identifier: GPL-3.0-or-later
// Xtal mode end to end on the virtual analyser: a through reference on the
// virtual through, the virtual crystal switched in from the Virtual analyser
// menu, the whole tick and link, and the crystal frame's boxes read back
// against the known part. Then the reference's lifetime and the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/result_frames.h"
#include "app/simulator_menu.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "readouts/crystal_readouts.h"
#include "sim/sim_switch.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

constexpr double kPi = std::numbers::pi;

struct Crystal {
  double fs, rm, cm, c0;
  double Lm() const { return 1 / (std::pow(2 * kPi * fs, 2) * cm); }
};

// The virtual analyser (shipped noise) for one port type, built before the
// program's Load event talks to it. Its own dialogs keep what the Load event
// shows.
struct CrystalPorts {
  Settings s;
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  sim::VirtualBus bus;
  sim::VirtualSerial serial;
  sim::SimSwitch simSwitch;

  CrystalPorts(int16_t port, const Crystal& x, double noise)
      : s(Make(port)),
        bus(s, Config(x, noise)),
        serial(s, Config(x, noise), clock) {
    simSwitch.Attach(port == 1 ? bus.analyser() : serial.firmware().analyser());
  }
  static Settings Make(int16_t port) {
    Settings s = test::WorkingSettings();
    s.Port_type = port;
    s.LPT_Device = "simulator";
    return s;
  }
  static sim::SimConfig Config(const Crystal& x, double noise) {
    sim::SimConfig c;  // through cable
    c.noise = noise;
    c.crystalFreq = x.fs;
    c.crystalR = x.rm;
    c.crystalCm = x.cm;
    c.crystalC0 = x.c0;
    return c;
  }
};

// The program after its Load event on that analyser.
struct CrystalRig : CrystalPorts, test::LoadedRig {
  using CrystalPorts::clock;
  using CrystalPorts::dialogs;
  using CrystalPorts::serial;

  CrystalRig(int16_t port, const Crystal& x,
             double noise = sim::SimConfig{}.noise)
      : CrystalPorts(port, x, noise),
        LoadedRig(Ports{&bus, &serial, &clock, &dialogs, Locale{}, &simSwitch},
                  s) {
    // The start-up tick: on the parallel port it serves the loop-cable
    // request (a prompt and a sweep), which Xtal mode then drops.
    test::TickThrough(*app);
  }
  App& operator*() { return *app; }
  MainForm& Form() { return app->form; }
  void Menu(const std::string& entry) {
    for (MenuEntry& e : Form().FindMenu("mnuSimulator")->entries)
      if (e.name == entry) e.click();
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) test::TickThrough(*app);
  }
};

// "10,000,012 Hz", "25.02 Ω", "10.13 mH", "6.012 pF" read back.
std::optional<double> Shown(const Control& box) {
  const std::string& t = box.caption;
  const size_t blank = t.find(' ');
  const auto number = ParseLocale(t.substr(0, blank), Locale{});
  if (!number) return std::nullopt;
  if (blank == std::string::npos) return number;
  const std::string unit = t.substr(blank + 1);
  static const struct {
    const char* prefix;
    double scale;
  } kPrefixes[] = {{"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9}, {"\u00b5", 1e-6},
                   {"m", 1e-3},  {"k", 1e3},   {"M", 1e6}};
  for (const auto& p : kPrefixes)
    if (unit.rfind(p.prefix, 0) == 0) return *number * p.scale;
  return number;
}

TEST(XtalMode, KnownCrystalsReadBackThroughTheWholeProgram) {
  struct Case {
    const char* what;
    int16_t port;
    Crystal x;
    const char *start, *stop;  // MHz, holding fs and fp
  } cases[] = {
      {"10 MHz, parallel port",
       1,
       {10e6, 25, 25e-15, 6e-12},
       "9.995",
       "10.045"},
      {"14.318 MHz, parallel port",
       1,
       {14.318e6, 15, 12e-15, 4e-12},
       "14.313",
       "14.363"},
      {"7.2 MHz, serial link", 2, {7.2e6, 40, 18e-15, 7e-12}, "7.197", "7.222"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrystalRig rig(c.port, c.x);
    App& app = *rig;
    MainForm& f = rig.Form();
    f.toolbar[3].click();  // Xtal
    ASSERT_TRUE(f.fraXtal.visible);
    if (f.chkHold.Checked()) UserToggle(f.chkHold);
    f.txtStart.caption = c.start;
    f.txtStop.caption = c.stop;

    // The fixture bridged by the virtual through: the reference.
    rig.Menu("mnuSimThroughCable");
    rig.Ticks(2);
    f.cmdXtalRef.click();
    ASSERT_TRUE(app.crystal.reference.Held());
    rig.Ticks(1);
    // A through has no peak: nothing is made up.
    EXPECT_EQ(f.txtXtalFs.caption, "---");
    EXPECT_NE(f.txtXtalFs.tooltip.find("no transmission peak"),
              std::string::npos)
        << f.txtXtalFs.tooltip;

    rig.Menu("mnuSimThroughCrystal");
    rig.Ticks(2);
    EXPECT_TRUE(rig.dialogs.messages.size() <= 1);  // the start-up prompt only
    ASSERT_FALSE(f.chkHold.Checked());

    // Both ports read every point at its own frequency (the serial link's
    // readings once came from one step below their points).
    const double lag = 0;
    const Crystal& x = c.x;
    const double fp = x.fs * std::sqrt(1 + x.cm / x.c0);
    const auto fs = Shown(f.txtXtalFs), rm = Shown(f.txtXtalRm),
               lm = Shown(f.txtXtalLm), cm = Shown(f.txtXtalCm),
               c0 = Shown(f.txtXtalC0), fpShown = Shown(f.txtXtalFp),
               q = Shown(f.txtXtalQ);
    ASSERT_TRUE(fs && rm && lm && cm && c0 && fpShown && q)
        << f.txtXtalFs.caption << " | " << f.txtXtalRm.caption << " | "
        << f.txtXtalLm.caption << " | " << f.txtXtalCm.caption << " | "
        << f.txtXtalFp.caption << " | " << f.txtXtalC0.caption << " | "
        << f.txtXtalQ.caption << " | " << f.txtXtalFs.tooltip;
    EXPECT_NEAR(*fs, x.fs + lag, 20);
    EXPECT_NEAR(*lm / x.Lm(), 1, 0.03);
    EXPECT_NEAR(*cm / x.cm, 1, 0.03);
    EXPECT_NEAR(*rm / x.rm, 1, 0.10);
    EXPECT_NEAR(*c0 / x.c0, 1, 0.10);
    EXPECT_NEAR(*fpShown, fp + lag, 0.1 * (fp - x.fs));
    EXPECT_NEAR(*q / (2 * kPi * x.fs * x.Lm() / x.rm), 1, 0.13);
    EXPECT_NE(f.txtXtalLm.tooltip.find("through reference)"),
              std::string::npos);
  }
}

// Without noise the two ports measure the virtual crystal alike, so they
// must read the same fs: a serial point filed a step away from where it was
// read shows as a whole step (100 Hz here) between them.
TEST(XtalMode, TenMegahertzCrystalReadsTheSameFsOnBothPorts) {
  double fs[2] = {};
  for (int16_t port : {int16_t{1}, int16_t{2}}) {
    SCOPED_TRACE(port);
    CrystalRig rig(port, {10e6, 25, 25e-15, 6e-12}, 0);
    MainForm& f = rig.Form();
    f.toolbar[3].click();  // Xtal
    if (f.chkHold.Checked()) UserToggle(f.chkHold);
    f.txtStart.caption = "9.995";
    f.txtStop.caption = "10.045";
    rig.Menu("mnuSimThroughCable");
    rig.Ticks(2);
    f.cmdXtalRef.click();
    rig.Menu("mnuSimThroughCrystal");
    rig.Ticks(3);
    const auto shown = Shown(f.txtXtalFs);
    ASSERT_TRUE(shown) << f.txtXtalFs.caption << " | " << f.txtXtalFs.tooltip;
    fs[port - 1] = *shown;
  }
  EXPECT_NEAR(fs[0], 10e6, 20);
  EXPECT_NEAR(fs[1], fs[0], 2) << "serial " << fs[1] << ", parallel " << fs[0];
}

TEST(XtalMode, ReferenceStaysOffTheReadoutsAndGoesWithTheLimits) {
  CrystalRig rig(1, {10e6, 25, 25e-15, 6e-12});
  App& app = *rig;
  MainForm& f = rig.Form();
  f.toolbar[3].click();
  f.txtStart.caption = "9.995";
  f.txtStop.caption = "10.045";
  rig.Menu("mnuSimThroughCrystal");
  rig.Ticks(2);
  // Without a reference the level as shown counts, and the tooltips say so.
  ASSERT_NE(f.txtXtalRm.caption, "---");
  EXPECT_NE(f.txtXtalRm.tooltip.find("no through reference"),
            std::string::npos);
  const std::string rmBare = f.txtXtalRm.caption;

  // A reference taken on the crystal itself, with the sweep on hold: the
  // level readouts and the trace do not move, only the frame does (the
  // crystal against itself is flat).
  SetCheck(f.chkHold, 1);
  rig.Ticks(1);
  const std::string level = f.txtMkr1RL.caption;
  const auto drawing = f.picGraph1.drawing;
  f.cmdXtalRef.click();
  EXPECT_EQ(f.cmdXtalRef.backColor, kBrightGreen);
  rig.Ticks(2);
  EXPECT_EQ(f.txtMkr1RL.caption, level);
  EXPECT_EQ(f.picGraph1.drawing, drawing);
  EXPECT_EQ(f.txtXtalRm.caption, "---");

  // New limits drop it: the bare levels count again.
  SetCheck(f.chkHold, 0);
  f.txtStop.caption = "10.046";
  rig.Ticks(1);
  EXPECT_FALSE(app.crystal.reference.Held());
  EXPECT_EQ(f.cmdXtalRef.backColor, kButtonFace);
  f.txtStop.caption = "10.045";
  rig.Ticks(2);
  EXPECT_NE(f.txtXtalRm.caption, "---");
  EXPECT_NEAR(*Shown(f.txtXtalRm),
              *ParseLocale(rmBare.substr(0, rmBare.find(' ')), Locale{}), 2.5);

  // So does another point count.
  f.cmdXtalRef.click();
  ASSERT_TRUE(app.crystal.reference.Held());
  app.settings.Champ = 400;
  DropStaleCrystalRef(app);
  EXPECT_FALSE(app.crystal.reference.Held());
}

TEST(XtalMode, FrameOnlyInXtalModeAndOutOfTheMarkerThreeRow) {
  CrystalRig rig(1, {10e6, 25, 25e-15, 6e-12});
  MainForm& f = rig.Form();
  EXPECT_FALSE(f.fraXtal.visible);
  for (size_t m = 0; m < f.toolbar.size(); ++m) {
    f.toolbar[m].click();
    rig.Ticks(1);
    EXPECT_EQ(f.fraXtal.visible, f.toolbar[m].key == "Xtal")
        << f.toolbar[m].key;
  }
  f.toolbar[3].click();
  rig.Ticks(1);
  ASSERT_TRUE(f.fraXtal.visible);
  SetCheck(f.chkMinSWR, 1);
  rig.Ticks(1);
  EXPECT_TRUE(f.fraMinSWR.visible);
  EXPECT_FALSE(f.fraXtal.visible);
  SetCheck(f.chkMinSWR, 0);
  rig.Ticks(1);
  EXPECT_TRUE(f.fraXtal.visible);
}

TEST(SimulatorMenu, ShownWhileTheVirtualAnalyserIsInUseAndChecksItsChoice) {
  CrystalRig rig(1, {10e6, 25, 25e-15, 6e-12});
  App& app = *rig;
  Menu* menu = rig.Form().FindMenu("mnuSimulator");
  ASSERT_NE(menu, nullptr);
  auto checked = [&] {
    std::string on;
    for (const MenuEntry& e : menu->entries)
      if (e.checked) on += e.name + " ";
    return on;
  };
  EXPECT_TRUE(menu->visible);
  EXPECT_EQ(checked(), "mnuSimLoadAntenna mnuSimThroughCable ");
  // Every built-in device is a choice the analyser takes (the file devices
  // and the series capacitor have tests of their own).
  for (MenuEntry& e : menu->entries) {
    if (e.name.ends_with("File") || e.name == "mnuSimSeriesC") continue;
    e.click();
    EXPECT_TRUE(e.checked) << e.name;
  }
  EXPECT_EQ(rig.simSwitch.Load(), "cable");
  EXPECT_EQ(rig.simSwitch.Through(), "crystal");
  EXPECT_EQ(rig.bus.analyser().model().config().load,
            sim::ReflectionLoad::OpenCable);
  EXPECT_EQ(checked(), "mnuSimLoadCable mnuSimThroughCrystal ");

  // A port that is not the virtual analyser: no menu, and its entries do
  // nothing.
  rig.simSwitch.inUse = [] { return false; };
  test::TickThrough(app);
  EXPECT_FALSE(menu->visible);
  menu->entries[0].click();
  EXPECT_EQ(rig.simSwitch.Load(), "cable");
  // No switch at all (real hardware): no menu either.
  app.io.simulator = nullptr;
  SyncSimulatorMenu(app);
  EXPECT_FALSE(menu->visible);
}

TEST(XtalMode, EngineeringUnitsInTheLocalesForm) {
  const Locale comma{',', '.'};
  struct Case {
    double v;
    const char *unit, *dot, *commaText;
  } cases[] = {
      {0.01013, "H", "10.13 mH", "10,13 mH"},
      {25e-15, "F", "25.00 fF", "25,00 fF"},
      {6.0123e-12, "F", "6.012 pF", "6,012 pF"},
      {25.018, "ohm", "25.02 ohm", "25,02 ohm"},
      {1234.4, "ohm", "1.234 kohm", "1,234 kohm"},
      {999.96e-6, "H", "1.000 mH", "1,000 mH"},
      {0, "F", "---", "---"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatEngineering(c.v, c.unit, Locale{}), c.dot);
    EXPECT_EQ(FormatEngineering(c.v, c.unit, comma), c.commaText);
  }
}

}  // namespace
}  // namespace kx
