// SPDX-License-Identifier: GPL-3.0-or-later
// The loop-cable calibration: the state machine run once per tick, the
// Click event of chkCal, and what a held calibration does to the levels.
#include "app/loop_cal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/reflection.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

// The prompt says where the cable goes and what OK does (it used to read
// "Connect LOOP cable a then press OK").
constexpr const char* kLoopPrompt =
    "Connect the loop cable from the analyser's output to its input, then "
    "press OK: the next sweep becomes the through calibration (0 dB).";

using test::LevelDB;

using test::LoadedRig;
using test::Rig;

constexpr int kChamp = 10;
constexpr double kStep = 100000;

// The far end of the serial link: every four-line command is answered with
// one group per requested point, magnitude mag(k) for point k and phase 0.
void Analyser(test::ScriptedSerial& s, std::function<int(int)> mag) {
  using test::ScriptedSerial;
  s.AnswerCommands([mag](const ScriptedSerial::Command& command) {
    std::string reply;
    for (int k = 1; k <= ScriptedSerial::Points(command); ++k)
      reply += ScriptedSerial::Group(0, mag(k));
    return reply;
  });
}

// Serial link, port open, sweeping (not on hold), transmission offset 10 dB
// and 1 dB in the operator box; the operator has just checked chkCal.
struct CalRig : LoadedRig {
  CalRig() : LoadedRig(Small()) {
    App& a = *app;
    Buffers(a).Adc_mag[0] = 100;  // the serial link never writes index 0
    a.limits.FreqStep = kStep;
    a.modeState.RLOffset = 10;
    a.modeState.TransmissionPath = 1;
    a.form.txtRLoffset.caption = "1";
    a.form.chkHold.value = 0;
    a.form.chkCal.value = 0;
    a.loopCal.LoopCalServed = 0;
    a.loopCal.LoopCalCleared = 1;
    UserToggle(a.form.chkCal);
    serial.open = true;
    Analyser(serial, [](int k) { return 200 + k; });
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = kChamp;
    return s;
  }
  // The level formula on its own: 60/1024 dB per count, 30 dB less, minus
  // the operator box and the mode offset.
  static float Level(float mag, double offsets) {
    return static_cast<float>(60.0 / 1024 * mag - 30 - offsets);
  }
  int Sweeps() const { return static_cast<int>(serial.Lines().size() / 4); }
};

TEST(LoopCal, RequestShowsThePromptThenSweepsAndStoresEveryPoint) {
  CalRig rig;
  App& app = *rig;
  bool sweptBeforePrompt = true;
  rig.dialogs.onMessage = [&] { sweptBeforePrompt = !rig.serial.sent.empty(); };
  LoopCalState(app, ReadCalibration(app));

  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].text, kLoopPrompt);
  EXPECT_EQ(rig.dialogs.messages[0].title, "");
  EXPECT_EQ(rig.dialogs.messages[0].icon, MsgIcon::Information);
  EXPECT_FALSE(sweptBeforePrompt);
  ASSERT_EQ(rig.Sweeps(), 1);
  EXPECT_EQ(rig.serial.Lines()[2], " 10");

  // Point 0 is not measured on the serial path: it gets no correction.
  EXPECT_EQ(app.loopCal.LoopCal[0], 0);
  for (int n = 1; n <= kChamp; ++n)
    EXPECT_NEAR(app.loopCal.LoopCal[n], CalRig::Level(200 + n, 11), 1e-4) << n;
  EXPECT_EQ(app.form.chkCal.value, 1);
  EXPECT_EQ(app.form.chkCal.backColor, kBrightGreen);
  EXPECT_EQ(app.loopCal.LoopCalServed, 1);
  EXPECT_EQ(app.loopCal.LoopCalCleared, 0);
  EXPECT_EQ(app.loopCal.LoopCalStep, kStep);

  // Served: later ticks neither prompt nor sweep.
  const std::vector<float> stored = app.loopCal.LoopCal;
  LoopCalState(app, ReadCalibration(app));
  LoopCalState(app, ReadCalibration(app));
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.Sweeps(), 1);
  EXPECT_EQ(app.loopCal.LoopCal, stored);
}

TEST(LoopCal, HeldCalibrationIsSubtractedFromTheLevels) {
  CalRig rig;
  App& app = *rig;
  LoopCalState(app, ReadCalibration(app));
  // The same through still connected reads 0 dB at every measured point.
  for (int n = 1; n <= kChamp; ++n)
    EXPECT_NEAR(LevelDB(app, n, true), 0, 1e-4) << n;
  // A 3 dB change in the offset box moves every transmission reading by 3 dB.
  app.form.txtRLoffset.caption = "4";
  for (int n = 1; n <= kChamp; ++n)
    EXPECT_NEAR(LevelDB(app, n, true), -3, 1e-4) << n;
  // Impedance results ignore the calibration.
  EXPECT_NEAR(LevelDB(app, 5, false), CalRig::Level(205, 14), 1e-4);
  // A device 6 dB below the through reads -6 dB.
  app.form.txtRLoffset.caption = "1";
  Buffers(app).Adc_mag[5] -= 1024.0f / 60 * 6;
  EXPECT_NEAR(LevelDB(app, 5, true), -6, 1e-3);
}

TEST(LoopCal, WhatEndsOrKeepsAHeldCalibration) {
  struct Case {
    const char* name;
    std::function<void(App&)> change;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"stop moved", [](App& a) { a.limits.FreqStep = kStep * 1.5; }, false},
      {"both limits moved by 1 MHz",
       [](App& a) {
         a.limits.SweepStart += 1000000;
         a.limits.SweepStop += 1000000;
       },
       true},
      {"box unchecked", [](App& a) { UserToggle(a.form.chkCal); }, false},
      {"Hold checked", [](App& a) { a.form.chkHold.value = 1; }, true},
  };
  for (const Case& c : cases) {
    CalRig rig;
    App& app = *rig;
    LoopCalState(app, ReadCalibration(app));
    const std::vector<float> stored = app.loopCal.LoopCal;
    c.change(app);
    LoopCalState(app, ReadCalibration(app));
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_EQ(rig.Sweeps(), 1);
    EXPECT_EQ(app.form.chkCal.value, c.kept ? 1 : 0);
    EXPECT_EQ(app.form.chkCal.backColor, c.kept ? kBrightGreen : kRed);
    EXPECT_EQ(app.loopCal.LoopCalServed, c.kept ? 1 : 0);
    EXPECT_EQ(app.loopCal.LoopCalCleared, c.kept ? 0 : 1);
    EXPECT_EQ(app.loopCal.LoopCal,
              c.kept ? stored : std::vector<float>(kChamp + 1, 0.0f));
  }
}

TEST(LoopCal, CheckingAgainCalibratesAtTheNewStep) {
  CalRig rig;
  App& app = *rig;
  LoopCalState(app, ReadCalibration(app));
  app.limits.FreqStep = 2 * kStep;
  LoopCalState(app, ReadCalibration(app));  // cancelled
  ASSERT_EQ(app.form.chkCal.value, 0);
  UserToggle(app.form.chkCal);
  EXPECT_EQ(app.form.chkCal.backColor, kButtonFace);
  LoopCalState(app, ReadCalibration(app));
  EXPECT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_EQ(rig.Sweeps(), 2);
  EXPECT_EQ(app.loopCal.LoopCalStep, 2 * kStep);
  EXPECT_EQ(app.form.chkCal.backColor, kBrightGreen);
}

TEST(LoopCal, RequestServedOnHoldIsCancelledOnTheNextTick) {
  // `earlier`: a calibration at the same step was taken and dropped before;
  // the request served on hold must not inherit its step.
  for (bool earlier : {false, true}) {
    CalRig rig;
    App& app = *rig;
    if (earlier) {
      LoopCalState(app, ReadCalibration(app));
      UserToggle(app.form.chkCal);
      LoopCalState(app, ReadCalibration(app));
      UserToggle(app.form.chkCal);  // requested again, not on hold
    }
    const size_t prompts = rig.dialogs.messages.size();
    const int sweeps = rig.Sweeps();
    app.form.chkHold.value = 1;
    LoopCalState(app, ReadCalibration(app));
    SCOPED_TRACE(earlier);
    EXPECT_EQ(rig.dialogs.messages.size(), prompts);
    EXPECT_EQ(rig.Sweeps(), sweeps);
    EXPECT_EQ(app.form.chkCal.backColor, kBrightGreen);
    EXPECT_EQ(app.loopCal.LoopCalServed, 1);
    EXPECT_EQ(app.loopCal.LoopCalCleared, 1);
    EXPECT_EQ(app.loopCal.LoopCal, std::vector<float>(kChamp + 1, 0.0f));

    LoopCalState(app, ReadCalibration(app));
    EXPECT_EQ(app.form.chkCal.value, 0);
    EXPECT_EQ(app.form.chkCal.backColor, kRed);
    EXPECT_EQ(app.loopCal.LoopCalServed, 0);
    LoopCalState(app, ReadCalibration(app));
    EXPECT_EQ(app.form.chkCal.value, 0);
    EXPECT_EQ(rig.dialogs.messages.size(), prompts);
  }
}

TEST(LoopCal, ClickColoursAndRefusesARequestOnHold) {
  struct Case {
    int hold, before;
    int after;
    int32_t colour;
  };
  for (const Case& c : {Case{0, 0, 1, kButtonFace}, Case{0, 1, 0, kRed},
                        Case{1, 0, 0, kRed}, Case{1, 1, 0, kRed}}) {
    CalRig rig;
    MainForm& f = rig->form;
    f.chkHold.value = c.hold;
    f.chkCal.value = c.before;
    f.chkCal.backColor = kBrightGreen;
    UserToggle(f.chkCal);
    EXPECT_EQ(f.chkCal.value, c.after) << c.hold << c.before;
    EXPECT_EQ(f.chkCal.backColor, c.colour) << c.hold << c.before;
  }
}

TEST(LoopCal, ParallelSweepWithStepFourStoresTheMeasuredPointsOnly) {
  CalRig rig;
  App& app = *rig;
  app.settings.Port_type = 1;
  app.settings.Step = 4;
  ChooseLink(app);  // as the Load event would for the parallel port
  for (int n = 0; n <= kChamp; ++n) Buffers(app).Adc_mag[n] = 300 + n;
  rig.lpt.reader = [](uint16_t) { return uint8_t{0}; };
  LoopCalState(app, ReadCalibration(app));
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_FALSE(rig.lpt.log.empty());
  EXPECT_TRUE(rig.serial.sent.empty());
  for (int n = 0; n <= kChamp; ++n) {
    // Points between the measured ones hold old readings, which are no
    // calibration: they get none.
    if (n % 4 != 0) {
      EXPECT_EQ(Buffers(app).Adc_mag[n], 300 + n) << n;
      EXPECT_EQ(app.loopCal.LoopCal[n], 0) << n;
      continue;
    }
    EXPECT_NEAR(app.loopCal.LoopCal[n],
                CalRig::Level(Buffers(app).Adc_mag[n], 11), 1e-4)
        << n;
  }
}

TEST(LoopCal, LeavingTheModeDropsACalibrationAndAPendingRequest) {
  {
    SCOPED_TRACE("requested, not served");
    CalRig rig;
    App& app = *rig;
    DiscardLoopCal(app);
    EXPECT_EQ(app.form.chkCal.value, 1);
    LoopCalState(app,
                 ReadCalibration(app));  // passed over: no prompt, no sweep
    EXPECT_TRUE(rig.dialogs.messages.empty());
    EXPECT_EQ(rig.Sweeps(), 0);
    EXPECT_EQ(app.loopCal.LoopCal, std::vector<float>(kChamp + 1, 0.0f));
  }
  {
    SCOPED_TRACE("served");
    CalRig rig;
    App& app = *rig;
    LoopCalState(app, ReadCalibration(app));
    DiscardLoopCal(app);
    EXPECT_EQ(app.form.chkCal.value, 0);
    EXPECT_EQ(app.form.chkCal.backColor, kRed);
    EXPECT_EQ(app.loopCal.LoopCalServed, 0);
    EXPECT_EQ(app.loopCal.LoopCalCleared, 1);
    EXPECT_EQ(app.loopCal.LoopCal, std::vector<float>(kChamp + 1, 0.0f));
  }
}

TEST(LoopCal, CalibrationSweepWithoutAnAnswerStoresNothing) {
  CalRig rig;
  App& app = *rig;
  // The analyser answers the sweep with one byte short, then nothing.
  rig.serial.device = [](test::ScriptedSerial& port, const std::string&) {
    if (port.outputs.size() == 4) port.inbox = std::string(4 * kChamp - 1, 1);
  };
  LoopCalState(app, ReadCalibration(app));
  // The prompt and the sweep's box; the idle exchange of the Hold that
  // follows no longer reports the same fault again.
  ASSERT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_NE(rig.dialogs.messages[1].text.find("release it to try again"),
            std::string::npos);
  EXPECT_EQ(app.form.chkHold.value, 1);
  EXPECT_EQ(app.form.chkCal.value, 0);
  EXPECT_EQ(app.form.chkCal.backColor, kRed);
  EXPECT_EQ(app.loopCal.LoopCalServed, 0);
  EXPECT_EQ(app.loopCal.LoopCalCleared, 1);
  EXPECT_EQ(app.loopCal.LoopCal, std::vector<float>(kChamp + 1, 0.0f));
  // Nothing left to serve or cancel later.
  LoopCalState(app, ReadCalibration(app));
  EXPECT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_EQ(app.form.chkCal.value, 0);
}

Settings OnPort(int16_t portType) {
  Settings s = test::WorkingSettings();
  s.Port_type = portType;
  return s;
}

// Start-up: the window's chkCal is checked, but no one asked for a
// calibration. On either port the first tick passes it over and the next
// drops it; nothing is prompted or stored.
TEST(LoopCalStartUp, WindowsCheckedBoxIsPassedOverThenDroppedOnBothPorts) {
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(port == 2 ? "serial" : "parallel");
    Rig rig(OnPort(port));
    App& app = *rig;
    rig.lpt.reader = [](uint16_t) { return uint8_t{0x55}; };
    FormLoad(app);
    ASSERT_EQ(app.form.chkHold.value, port == 2 ? 1 : 0);
    test::TickThrough(app);
    EXPECT_EQ(app.form.chkCal.value, 1);
    EXPECT_EQ(app.form.chkCal.backColor, kBrightGreen);
    EXPECT_EQ(app.loopCal.LoopCalServed, 1);
    EXPECT_EQ(app.loopCal.LoopCalCleared, 1);
    test::TickThrough(app);
    EXPECT_EQ(app.form.chkCal.value, 0);
    EXPECT_EQ(app.form.chkCal.backColor, kRed);
    EXPECT_EQ(app.loopCal.LoopCalServed, 0);
    EXPECT_TRUE(rig.dialogs.messages.empty());
    EXPECT_EQ(app.loopCal.LoopCal,
              std::vector<float>(app.loopCal.LoopCal.size(), 0.0f));
    EXPECT_TRUE(rig.serial.sent.empty());
  }
}

// A parallel-port window in Transmission mode after the start-up ticks;
// `calibrate`: the operator checks T.L.Cal and one tick serves it.
struct ParallelTransmission {
  explicit ParallelTransmission(bool calibrate) : rig(OnPort(1)) {
    App& app = *rig;
    rig.lpt.reader = [](uint16_t) { return uint8_t{0}; };
    FormLoad(app);
    test::TickThrough(app);
    test::TickThrough(app);
    SelectMode(app, "Transmission");
    if (calibrate) UserToggle(app.form.chkCal);
    test::TickThrough(app);
    // Only the level trace on the chart.
    for (Control* c : {&app.form.chkSWR, &app.form.chkZ, &app.form.chkPH,
                       &app.form.chkRS, &app.form.chkXS})
      SetCheck(*c, 0);
    SetCheck(app.form.chkRL, 1);
  }
  Rig rig;
};

TEST(LoopCalParallel, LevelTraceAndReadoutsSubtractTheCalibration) {
  ParallelTransmission calibrated(true), plain(false), shifted(false);
  App& a = *calibrated.rig;
  ASSERT_EQ(calibrated.rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(calibrated.rig.dialogs.messages[0].text, kLoopPrompt);
  EXPECT_TRUE(plain.rig.dialogs.messages.empty());
  // Every point read the same, so the calibration is one level c.
  const float c = a.loopCal.LoopCal[0];
  for (float v : a.loopCal.LoopCal) ASSERT_EQ(v, c);
  ASSERT_NE(c, 0.0f);
  // The same c typed into the offset box must move the trace the same way.
  shifted.rig->form.txtRLoffset.caption =
      FormatLocale(static_cast<double>(c), shifted.rig->io.locale);
  ParallelTransmission* all[] = {&calibrated, &plain, &shifted};
  for (ParallelTransmission* s : all) test::TickThrough(*s->rig);
  const auto& drawn = a.form.picGraph1.drawing;
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn, shifted.rig->form.picGraph1.drawing);
  EXPECT_NE(drawn, plain.rig->form.picGraph1.drawing);
  // The marker readouts of the same through read 0 dB.
  EXPECT_EQ(a.form.txtMkr1RL.caption, "0");
  EXPECT_EQ(shifted.rig->form.txtMkr1RL.caption, "0");
  EXPECT_NE(plain.rig->form.txtMkr1RL.caption, "0");
}

// The virtual analyser on the serial link, in Transmission mode and
// sweeping, with marker 2 on as well. The analyser's own through response
// sits 6 dB above what the program's settings assume, and a 30 m through
// cable adds a loss that grows with frequency: a calibration has something
// to take out.
struct VirtualThrough {
  Settings analyser = Analyser();
  sim::SimConfig cfg = Config();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{analyser, cfg, clock};
  sim::VirtualBus bus{analyser, cfg};

  static Settings Analyser() {
    Settings s = test::WorkingSettings();
    s.RL_OFFSET_Transmission = 10;
    return s;
  }
  static Settings Program() {
    Settings s = Analyser();
    s.RL_OFFSET_Transmission = 4;
    return s;
  }
  static sim::SimConfig Config() {
    sim::SimConfig c;
    c.through = sim::ThroughLoad::Cable;
    c.throughLength = 30;
    return c;
  }
};

struct ThroughOnTheVirtualAnalyser : VirtualThrough, test::LoadedRig {
  using VirtualThrough::clock;
  using VirtualThrough::dialogs;
  using VirtualThrough::serial;
  App& app;  // the loaded program, under the name the tests use

  ThroughOnTheVirtualAnalyser()
      : LoadedRig(Ports{&bus, &serial, &clock, &dialogs, Locale{}}, Program()),
        app(*LoadedRig::app) {
    test::TickThrough(app);  // on hold: the window's checked box is passed over
    test::TickThrough(app);  // and dropped
    EXPECT_EQ(app.form.chkCal.value, 0);
    SelectMode(app, "Transmission");
    UserToggle(app.form.chkHold);  // release Hold: sweeping starts
    PlaceMarker(app.form, 2, 6480);
    test::TickThrough(app);
    test::TickThrough(app);  // readouts of the first sweep
  }
  double Shown(const Control& box) {
    std::optional<double> v = ParseLocale(box.caption, app.io.locale);
    EXPECT_TRUE(v.has_value()) << box.name << " " << box.caption;
    return v.value_or(1e9);
  }
  double Through(int32_t point) {
    const double f = point * app.limits.FreqStep + app.limits.SweepStart;
    return sim::Detector::LevelDb(bus.analyser().model().Transmission(f));
  }
};

TEST(LoopCalOnTheVirtualAnalyser, ThroughReadsZeroAfterCalibratingOnIt) {
  ThroughOnTheVirtualAnalyser rig;
  App& app = rig.app;
  const double before1 = rig.Shown(app.form.txtMkr1RL);
  const double before2 = rig.Shown(app.form.txtMkr2RL);
  EXPECT_NEAR(before1, rig.Through(app.markers.Mkr1Point) + 6, 0.2);
  EXPECT_NEAR(before2, rig.Through(app.markers.Mkr2Point) + 6, 0.2);
  EXPECT_LT(rig.Through(app.markers.Mkr2Point),
            rig.Through(app.markers.Mkr1Point) - 0.3);

  UserToggle(app.form.chkCal);  // request a calibration
  test::TickThrough(app);       // prompt, calibration sweep, sweep
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].text, kLoopPrompt);
  EXPECT_EQ(app.form.chkCal.backColor, kBrightGreen);
  test::TickThrough(app);
  const double after1 = rig.Shown(app.form.txtMkr1RL);
  const double after2 = rig.Shown(app.form.txtMkr2RL);
  EXPECT_NEAR(after1, 0, 0.15);
  EXPECT_NEAR(after2, 0, 0.15);
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  RecordProperty("uncalibrated_dB",
                 std::to_string(before1) + " / " + std::to_string(before2));
  RecordProperty("calibrated_dB",
                 std::to_string(after1) + " / " + std::to_string(after2));
}

// The analyser does not answer the calibration sweep, then comes back: the
// levels read as before, not off by whatever the old arrays held.
TEST(LoopCalOnTheVirtualAnalyser,
     CalibrationWithoutAnAnswerLeavesItUncalibrated) {
  ThroughOnTheVirtualAnalyser rig;
  App& app = rig.app;
  const double before1 = rig.Shown(app.form.txtMkr1RL);
  const double before2 = rig.Shown(app.form.txtMkr2RL);

  rig.serial.faults().silent = true;
  UserToggle(app.form.chkCal);
  test::TickThrough(app);
  // The prompt and the sweep's box; the idle exchange of the Hold that
  // follows no longer reports the same fault again.
  ASSERT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_NE(rig.dialogs.messages[1].text.find("release it to try again"),
            std::string::npos);
  EXPECT_EQ(app.form.chkCal.value, 0);
  EXPECT_EQ(app.form.chkCal.backColor, kRed);
  EXPECT_EQ(app.form.chkHold.value, 1);

  rig.serial.faults().silent = false;
  UserToggle(app.form.chkHold);
  test::TickThrough(app);
  test::TickThrough(app);
  EXPECT_EQ(rig.dialogs.messages.size(), 2u);
  EXPECT_EQ(app.form.chkCal.value, 0);
  EXPECT_EQ(app.loopCal.LoopCal,
            std::vector<float>(app.loopCal.LoopCal.size(), 0.0f));
  EXPECT_NEAR(rig.Shown(app.form.txtMkr1RL), before1, 0.2);
  EXPECT_NEAR(rig.Shown(app.form.txtMkr2RL), before2, 0.2);
}

}  // namespace
}  // namespace kx
