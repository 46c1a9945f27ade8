// SPDX-License-Identifier: GPL-3.0-or-later
// One measured sweep behind every number: what is shown, written and kept
// comes from the sweep the analyser measured, in the mode it was measured
// in, at the frequencies its tuning words made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/s1p_file.h"
#include "app/sweep_files.h"
#include "app/tick.h"
#include "core/control.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"
#include "measure/trace_memory.h"
#include "sim/rf_model.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::TempDir;

const char* const kReadouts[] = {"txtMkr1SWR", "txtMkr1Z",  "txtMkr1RL",
                                 "txtMkr1PH",  "txtMkr1RS", "txtMkr1XS"};

// The program on the virtual analyser, either port, Load event done.
struct Virtual {
  Settings s;
  sim::SimConfig config;
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<sim::VirtualSerial> serial;
  std::unique_ptr<sim::VirtualBus> bus;
  std::unique_ptr<test::LoadedRig> rig;

  Virtual(int16_t port, float start, float stop, bool noise = false,
          int16_t step = 1) {
    s = test::WorkingSettings();
    s.Port_type = port;
    s.Step = step;
    if (!noise) config.noise = 0;
    serial = std::make_unique<sim::VirtualSerial>(s, config, clock);
    bus = std::make_unique<sim::VirtualBus>(s, config);
    rig = std::make_unique<test::LoadedRig>(
        Ports{bus.get(), serial.get(), &clock, &dialogs, Locale{}}, s, start,
        stop);
    App& a = app();
    SetCheck(a.form.chkCal, 0);
  }
  App& app() { return **rig; }
  MainForm& form() { return app().form; }
  void Sweep(int ticks = 2) {
    SetCheck(form().chkHold, 0);
    for (int k = 0; k < ticks; ++k) test::TickThrough(app());
  }
  std::string Box(const char* name) { return form().Find(name)->caption; }
};

// Every readout of marker 1 says "---" and nothing is drawn.
void ExpectNothingShown(Virtual& v) {
  for (const char* name : kReadouts) EXPECT_EQ(v.Box(name), "---") << name;
  EXPECT_EQ(v.form().lblMkr1Freq.caption, "---");
  EXPECT_TRUE(v.form().picGraph1.drawing.empty());
}

TEST(OneTruth, BeforeAnySweepNothingIsShownOrSaved) {
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(port);
    Virtual v(port, 100000, 60000000);
    SetCheck(v.form().chkHold, 1);
    for (int k = 0; k < 3; ++k) test::TickThrough(v.app());
    ExpectNothingShown(v);

    // Nothing to keep and nothing to write, with the usual warning.
    OnMemory(v.app());
    EXPECT_EQ(v.form().cmdMemory.caption, "Memory");
    TempDir dir;
    for (auto save : {&OnSaveS1p, &OnSaveCsv, &OnSaveVec}) {
      const std::string file = (dir.path() / "x").string();
      v.dialogs.messages.clear();
      v.dialogs.fileAnswers.push_back(file);
      save(v.app());
      ASSERT_EQ(v.dialogs.messages.size(), 1u);
      EXPECT_NE(v.dialogs.messages[0].text.find("There is no sweep to save"),
                std::string::npos)
          << v.dialogs.messages[0].text;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(OneTruth, ASweepOfAnotherModeIsNotShownAsThisOnes) {
  Virtual v(2, 100000, 60000000);
  SelectMode(v.app(), "Transmission");
  v.Sweep();
  ASSERT_NE(v.Box("txtMkr1RL"), "---");
  SelectMode(v.app(), "Generator");
  test::TickThrough(v.app());
  SelectMode(v.app(), "Reflection");
  for (int k = 0; k < 2; ++k)
    test::TickThrough(v.app());  // on Hold, as Generator left it
  ASSERT_TRUE(v.form().chkHold.Checked());
  ExpectNothingShown(v);
  // A reflection sweep shows again.
  v.Sweep(3);
  EXPECT_NE(v.Box("txtMkr1RL"), "---");
  EXPECT_FALSE(v.form().picGraph1.drawing.empty());
}

// An opened file holds raw readings, read in the mode of the moment: a mode
// click shows it anew, where a measured sweep of another mode is not shown.
TEST(OneTruth, AnOpenedSweepIsReadInTheModeOfTheMoment) {
  Virtual v(2, 100000, 60000000);
  v.Sweep(3);
  TempDir dir;
  const std::string path = (dir.path() / "s.vec").string();
  v.dialogs.fileAnswers.push_back(path);
  OnSaveVec(v.app());
  v.dialogs.fileAnswers.push_back(path);
  OnOpen(v.app());
  ASSERT_TRUE(v.dialogs.messages.empty()) << v.dialogs.messages[0].text;
  for (const char* mode : {"Cable Length", "Cable Loss", "Xtal", "Transmission",
                           "Generator", "Reflection"}) {
    SCOPED_TRACE(mode);
    SelectMode(v.app(), mode);
    for (int k = 0; k < 2; ++k) test::TickThrough(v.app());
    ASSERT_TRUE(v.form().chkHold.Checked());
    if (v.app().modeState.mode == Mode::Generator) continue;
    EXPECT_TRUE(ShownResult(v.app()).Any());
    EXPECT_EQ(v.form().txtFileName.caption, path);
    for (const char* name : kReadouts) EXPECT_NE(v.Box(name), "---") << name;
    // Cable Loss switches every trace off.
    if (std::string(mode) != "Cable Loss") {
      EXPECT_FALSE(v.form().picGraph1.drawing.empty());
    }
  }
}

// The virtual antenna's best point, marker 3, on either port: the same
// frequency within half a step, at the frequency the model's minimum has.
TEST(OneTruth, BothPortsFindTheAntennaAtTheSameFrequency) {
  double found[2] = {};
  double step = 0;
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    Virtual v(port, 100000, 60000000);
    SetCheck(v.form().chkMinSWR, 1);
    v.Sweep(3);
    const std::optional<double> f3 =
        ParseLocale(v.form().lblMkr3Freq.caption, v.app().io.locale);
    ASSERT_TRUE(f3) << v.form().lblMkr3Freq.caption;
    found[port - 1] = *f3;
    step = v.app().limits.FreqStep;
    // The best point is a point the sweep measured.
    ASSERT_TRUE(v.app().sweep->Measured(v.app().markers.Mkr3Point));
    const sim::RfModel model(v.config);
    EXPECT_NEAR(*f3, model.SwrMinimumFrequency(100000, 60000000), step);
  }
  EXPECT_NEAR(found[0], found[1], step / 2);
}

TEST(OneTruth, SerialPointsStandWhereTheirWordsPutThem) {
  Virtual v(2, 100000, 60000000);
  v.Sweep(1);
  const App& a = v.app();
  ASSERT_NE(a.sweep, nullptr);
  // Point 0 is never measured on the serial path, and so never drawn.
  EXPECT_FALSE(a.sweep->Measured(0));
  for (const Segment& seg : a.form.picGraph1.drawing) {
    EXPECT_GT(seg.x1, 0);
    EXPECT_GT(seg.x2, 0);
  }
  // Each point at the frequency its words make, not start + k x the exact
  // step: the analyser steps by the rounded step word.
  const double unit =
      double{a.settings.DDS_CLOCK} * a.settings.DDS_PLL / 4294967296.0;
  const int64_t step =
      std::llround(a.limits.FreqStep / unit);  // the step word sent
  const int64_t start =
      std::llround(a.limits.SweepStart / unit);  // the start word
  for (int k = 1; k <= a.settings.Champ; ++k) {
    ASSERT_TRUE(a.sweep->Measured(k)) << k;
    EXPECT_DOUBLE_EQ(a.sweep->freq[k],
                     static_cast<double>(start + k * step) * unit)
        << k;
  }
}

TEST(OneTruth, LimitsTypedOnHoldDoNotRelabelTheHeldSweep) {
  Virtual v(2, 100000, 60000000);
  v.Sweep(3);
  SetCheck(v.form().chkHold, 1);
  test::TickThrough(v.app());
  const std::string freq = v.form().lblMkr1Freq.caption;
  const std::string level = v.Box("txtMkr1RL");
  v.form().txtStart.caption = "20";
  v.form().txtStop.caption = "30";
  for (int k = 0; k < 2; ++k) test::TickThrough(v.app());
  EXPECT_EQ(v.form().lblMkr1Freq.caption, freq);
  EXPECT_EQ(v.Box("txtMkr1RL"), level);
  // The axis names the held sweep's limits.
  EXPECT_EQ(v.form().lblFreq[0].caption, "0.1");

  // The files list the frequencies it was swept at.
  TempDir dir;
  const std::string s1p = (dir.path() / "held.s1p").string();
  v.dialogs.fileAnswers.push_back(s1p);
  OnSaveS1p(v.app());
  ASSERT_TRUE(v.dialogs.messages.empty()) << v.dialogs.messages[0].text;
  const std::string text = TempDir::Read(s1p);
  EXPECT_NE(text.find("Sweep: 100000 Hz to 60000000 Hz"), std::string::npos)
      << text.substr(0, 400);
  const size_t option = text.find("\n# HZ");
  ASSERT_NE(option, std::string::npos);
  const size_t data = text.find('\n', option + 1);
  ASSERT_NE(data, std::string::npos);
  // Point 1 of 0.1 to 60 MHz, not of 20 to 30 MHz.
  EXPECT_NEAR(std::stod(text.substr(data + 1)), 100000 + 119800, 1)
      << text.substr(data + 1, 40);

  const std::string vec = (dir.path() / "held.vec").string();
  v.dialogs.fileAnswers.push_back(vec);
  OnSaveVec(v.app());
  ASSERT_TRUE(v.dialogs.messages.empty()) << v.dialogs.messages[0].text;
  const std::string bytes = TempDir::Read(vec);
  float start = 0, stop = 0;
  std::memcpy(&start, bytes.data() + bytes.size() - 8, 4);
  std::memcpy(&stop, bytes.data() + bytes.size() - 4, 4);
  EXPECT_FLOAT_EQ(start, 0.1f);
  EXPECT_FLOAT_EQ(stop, 60);
}

TEST(OneTruth, ExportsHoldOnlyMeasuredPoints) {
  // Parallel port, Step 10: one point in ten is measured.
  Virtual v(1, 1000000, 30000000, false, 10);
  v.Sweep(2);
  TempDir dir;
  const std::string csv = (dir.path() / "s.csv").string();
  v.dialogs.fileAnswers.push_back(csv);
  OnSaveCsv(v.app());
  ASSERT_TRUE(v.dialogs.messages.empty()) << v.dialogs.messages[0].text;
  const std::string text = TempDir::Read(csv);
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;
       at += 2)
    ++lines;
  // Header, points 0, 10, ..., 500, then the limits line.
  EXPECT_EQ(lines, 1u + 51u + 1u);
  EXPECT_EQ(text.find("\r\n0,"), std::string::npos) << "no empty point";
}

TEST(OneTruth, TouchstoneReferenceImpedanceIsPositiveAndExact) {
  struct Case {
    float z;
    double exact;
    bool written;
    const char* option;
  } cases[] = {
      {0, 0, false, nullptr},
      {-50, -50, false, nullptr},
      {75.123456789f, 75.123456789, true, "# HZ S DB R 75.123456789\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exact);
    Virtual v(2, 1000000, 30000000);
    v.Sweep(2);
    v.app().settings.Z_value = c.z;
    v.app().settings.Z_valueExact = c.exact;
    TempDir dir;
    const std::string file = (dir.path() / "z.s1p").string();
    v.dialogs.fileAnswers.push_back(file);
    OnSaveS1p(v.app());
    if (!c.written) {
      ASSERT_EQ(v.dialogs.messages.size(), 1u);
      EXPECT_EQ(v.dialogs.messages[0].title, "Warning");
      EXPECT_NE(v.dialogs.messages[0].text.find("Z_value"), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    ASSERT_TRUE(v.dialogs.messages.empty()) << v.dialogs.messages[0].text;
    EXPECT_NE(TempDir::Read(file).find(c.option), std::string::npos);
  }
}

}  // namespace
}  // namespace kx
