// SPDX-License-Identifier: GPL-3.0-or-later
// How well the crystal frame reads crystals it was not tuned to, through the
// real tick on the virtual analyser with its shipped noise, on both ports:
// one sweep of 30 peak widths round fs (the mean of several where one
// sweep's noise cannot give the figure), the through reference held, the
// level and the phase both read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "sim/rf_model.h"
#include "sim/sim_switch.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

constexpr double kPi = std::numbers::pi;

struct Part {
  double fs, rm, cm, c0;
  int sweeps = 1;  // averaged, reference and crystal alike
  double Lm() const { return 1 / (std::pow(2 * kPi * fs, 2) * cm); }
};

struct Parts {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<sim::VirtualSerial> serial;
  std::unique_ptr<sim::VirtualBus> bus;
  sim::SimSwitch simSwitch;
  // `phase`: false for a detector without a phase reading (every point
  // reads 0 degrees), so that only the levels tell.
  Parts(int16_t port, const sim::SimConfig& c, bool phase) {
    s.Port_type = port;
    if (!phase) s.Adc_phres = 0;
    s.LPT_Device = "simulator";
    serial = std::make_unique<sim::VirtualSerial>(s, c, clock);
    bus = std::make_unique<sim::VirtualBus>(s, c);
    simSwitch.Attach(port == 1 ? bus->analyser()
                               : serial->firmware().analyser());
  }
};

Ports PortsOf(Parts& p) {
  Ports io;
  io.lpt = p.bus.get();
  io.serial = p.serial.get();
  io.clock = &p.clock;
  io.dialogs = &p.dialogs;
  io.simulator = &p.simSwitch;
  return io;
}

struct Rig : Parts, test::LoadedRig {
  Rig(int16_t port, const sim::SimConfig& c, bool phase = true)
      : Parts(port, c, phase), LoadedRig(PortsOf(*this), s) {
    test::TickThrough(*app);
  }
  void Menu(const char* entry) {
    for (MenuEntry& e : app->form.FindMenu("mnuSimulator")->entries)
      if (e.name == entry) e.click();
  }
};

sim::SimConfig ConfigOf(const Part& x, uint32_t seed = 1) {
  sim::SimConfig c;
  c.crystalFreq = x.fs;
  c.crystalR = x.rm;
  c.crystalCm = x.cm;
  c.crystalC0 = x.c0;
  // The fixture bridged by a short wire where the crystal goes: a through
  // of no length, so that the reference holds no cable loss the crystal's
  // path does not have.
  c.throughLength = 0;
  c.seed = seed;
  return c;
}

// Xtal mode over 30 peak widths round fs, Hold off, the part's sweeps
// averaged: the through reference taken, then the crystal read.
void ReadCrystal(Rig& rig, const Part& x) {
  App& app = *rig.app;
  MainForm& f = app.form;
  SelectMode(app, "Xtal");
  if (f.chkHold.Checked()) UserToggle(f.chkHold);
  const double width = (100 + x.rm) / (2 * kPi * x.Lm());
  f.txtStart.caption = FormatLocale((x.fs - 15 * width) / 1e6, Locale{});
  f.txtStop.caption = FormatLocale((x.fs + 15 * width) / 1e6, Locale{});
  f.FindMenuEntry("mnuAvg" + std::to_string(x.sweeps))->click();
  // The mean restarts with the through; one sweep more than it holds is
  // sure to leave it whole.
  rig.Menu("mnuSimThroughCable");
  for (int k = 0; k <= x.sweeps; ++k) test::TickThrough(app);
  f.cmdXtalRef.click();
  rig.Menu("mnuSimThroughCrystal");
  for (int k = 0; k <= x.sweeps; ++k) test::TickThrough(app);
}

// "8,000,012 Hz", "12.03 ohm", "21.99 mH", "18.01 fF", "25,140" read back.
std::optional<double> Shown(const Control& box) {
  const std::string& t = box.caption;
  const size_t blank = t.find(' ');
  const auto number = ParseLocale(t.substr(0, blank), Locale{});
  if (!number || blank == std::string::npos) return number;
  const std::string unit = t.substr(blank + 1);
  if (unit == "ohm" || unit == "Hz") return number;
  static const struct {
    const char* prefix;
    double scale;
  } kPrefixes[] = {{"f", 1e-15},     {"p", 1e-12}, {"n", 1e-9},
                   {"\u00b5", 1e-6}, {"m", 1e-3},  {"k", 1e3}};
  for (const auto& p : kPrefixes)
    if (unit.rfind(p.prefix, 0) == 0) return *number * p.scale;
  return number;
}

// On a peak some 30 kHz wide one sweep of 500 points leaves fs uncertain by
// 10 to 14 Hz rms even with the phase, whatever fits it: the noise of level
// and phase allows no better, and one sweep in ten misses 20 Hz. Those parts
// are read as the mean of 4 sweeps.
const Part kTable[] = {
    {3.5795e6, 80, 12e-15, 3.5e-12},
    {6.144e6, 35, 22e-15, 5.5e-12},
    {8.867e6, 12, 18e-15, 4.2e-12},
    {12.288e6, 20, 9e-15, 2.7e-12},
    {18.432e6, 45, 26e-15, 6.8e-12},
    {24.576e6, 8, 5.5e-15, 2.2e-12},
    {30e6, 100, 5e-15, 2e-12},
    {29.5e6, 95, 29e-15, 6.2e-12, 4},
    {30e6, 100, 30e-15, 7e-12, 4},
    // Rm of 5 ohm moves the peak by 0.02 dB a per cent: the level alone
    // reads it within about 6 % from one sweep, with the phase within 4 %.
    {3.5e6, 5, 30e-15, 7e-12},
};

// One part of the table on one port; each is a case of its own, so that
// the table's reads run side by side.
class TableOfCrystals
    : public ::testing::TestWithParam<std::tuple<int16_t, size_t>> {};

TEST_P(TableOfCrystals, ReadWithinTheGoalOnEachPort) {
  const auto [port, index] = GetParam();
  const Part& x = kTable[index];
  char what[80];
  std::snprintf(what, sizeof what, "%s, %.4f MHz, %g ohm, %d sweeps",
                port == 1 ? "parallel" : "serial", x.fs / 1e6, x.rm, x.sweeps);
  SCOPED_TRACE(what);
  Rig rig(port, ConfigOf(x));
  App& app = *rig.app;
  MainForm& f = app.form;
  ReadCrystal(rig, x);
  ASSERT_TRUE(app.crystal.reference.Held());
  ASSERT_EQ(app.crystal.reference.phase.size(),
            app.crystal.reference.level.size());
  ASSERT_EQ(f.lblAverage.caption, "");
  const double q = 2 * kPi * x.fs * x.Lm() / x.rm;
  struct Want {
    Control& box;
    double value, tolerance;  // relative, or Hz for fs
  } wants[] = {
      {f.txtXtalFs, x.fs, 20},   {f.txtXtalLm, x.Lm(), 0.03},
      {f.txtXtalCm, x.cm, 0.03}, {f.txtXtalC0, x.c0, 0.03},
      {f.txtXtalRm, x.rm, 0.05}, {f.txtXtalQ, q, 0.05},
  };
  for (const Want& w : wants) {
    const auto v = Shown(w.box);
    ASSERT_TRUE(v) << w.box.name << " " << w.box.caption << " "
                   << w.box.tooltip;
    if (&w.box == &f.txtXtalFs)
      EXPECT_NEAR(*v, w.value, w.tolerance) << w.box.caption;
    else
      EXPECT_NEAR(*v / w.value, 1, w.tolerance)
          << w.box.name << " " << w.box.caption;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CrystalAccuracy, TableOfCrystals,
    ::testing::Combine(::testing::Values(int16_t{1}, int16_t{2}),
                       ::testing::Range(size_t{0}, std::size(kTable))),
    [](const ::testing::TestParamInfo<std::tuple<int16_t, size_t>>& info) {
      const int16_t port = std::get<0>(info.param);
      const size_t index = std::get<1>(info.param);
      const Part& x = kTable[index];
      char name[64];
      std::snprintf(name, sizeof name, "%s_%zu_%.0fkHz_%gohm",
                    port == 1 ? "Parallel" : "Serial", index, x.fs / 1e3, x.rm);
      return std::string(name);
    });

TEST(CrystalAccuracy, PhaseNarrowsTheWidestPeaksFs) {
  // The widest part, one sweep on each port, the same noise read with and
  // without the detector's phase (a detector without one reads 0 degrees
  // everywhere): the levels alone leave fs some 25 Hz rms over both ports,
  // the phase as well some 14.
  const Part x{30e6, 100, 30e-15, 7e-12};
  double levels = 0, both = 0;
  int reads = 0;
  for (int16_t port : {int16_t{1}, int16_t{2}})
    for (uint32_t seed = 1; seed <= 8; ++seed, ++reads)
      for (bool phase : {false, true}) {
        SCOPED_TRACE(testing::Message() << "port " << port << ", seed " << seed
                                        << (phase ? ", phase" : ""));
        Rig rig(port, ConfigOf(x, seed), phase);
        ReadCrystal(rig, x);
        const auto fs = Shown(rig.app->form.txtXtalFs);
        ASSERT_TRUE(fs) << rig.app->form.txtXtalFs.tooltip;
        (phase ? both : levels) += std::pow(*fs - x.fs, 2);
      }
  levels = std::sqrt(levels / reads);
  both = std::sqrt(both / reads);
  EXPECT_GT(levels, 18);
  EXPECT_LT(both, 0.7 * levels) << both << " Hz rms against " << levels;
}

TEST(CrystalAccuracy, ReferenceHoldsTheThroughsPhaseAsItsSmoothCurve) {
  // A through of 1 m turns the phase by some 50 degrees at 30 MHz: the
  // reference holds it, smoothed, within a third of one reading's noise
  // (0.12 degree). A wire reads the converter's floor and its noise cut
  // off there: the reference takes it as no phase at all.
  const Part x{30e6, 100, 30e-15, 7e-12};
  for (int16_t port : {int16_t{1}, int16_t{2}})
    for (double length : {0.0, 1.0}) {
      SCOPED_TRACE(testing::Message()
                   << "port " << port << ", " << length << " m");
      sim::SimConfig c = ConfigOf(x);
      c.throughLength = length;
      Rig rig(port, c);
      ReadCrystal(rig, x);
      const CrystalReference& ref = rig.app->crystal.reference;
      const Sweep& sweep = *rig.app->sweep;
      ASSERT_TRUE(ref.Held());
      ASSERT_EQ(ref.phase.size(), sweep.Size());
      const sim::RfModel model(c);
      double worst = 0;
      int points = 0;
      for (size_t i = 0; i < sweep.Size(); ++i) {
        if (!sweep.Measured(i)) continue;
        const double truth =
            std::fabs(std::arg(model.Transmission(sweep.freq[i]))) * 180 / kPi;
        worst = std::max(worst, std::fabs(ref.phase[i] - truth));
        ++points;
      }
      EXPECT_GT(points, 400);
      if (length == 0)
        EXPECT_EQ(worst, 0);
      else
        EXPECT_LT(worst, 0.04);  // a third of one reading's noise
    }
}

}  // namespace
}  // namespace kx
