// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep beside the window, on the virtual analyser behind its timed
// serial wire: the tick sends the command, later ticks look at the reply a
// poll interval apart, and the sweep is filed whole when it is complete.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/shutdown.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

constexpr int32_t kChamp = 2000;  // 8000 reply bytes, 0.69 s on the wire

sim::SimConfig Quiet(double noise = 0) {
  sim::SimConfig c;
  c.noise = noise;
  return c;
}

// The program on the serial path after its Load event, Hold released.
struct AsyncRig {
  Settings s;
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial;
  std::unique_ptr<App> app;

  explicit AsyncRig(int32_t champ = kChamp, double noise = 0)
      : s(Make(champ)), serial(s, Quiet(noise), clock) {
    app =
        std::make_unique<App>(Ports{&lpt, &serial, &clock, &dialogs, Locale{}});
    WireHandlers(*app);
    app->settings = s;
    app->limits.SweepStart = app->limits.FullStart = 1000000;
    app->limits.SweepStop = app->limits.FullStop = 30000000;
    FormLoad(*app);
    app->form.chkCal.value = 0;  // no loop-cable prompt
    test::ReleaseHold(*app);
  }
  static Settings Make(int32_t champ) {
    Settings s = test::WorkingSettings();
    s.Champ = champ;
    s.Port_type = 2;
    return s;
  }
  App& operator*() { return *app; }
  bool UnderWay() { return Link(*app).SweepUnderWay(); }
  // One poll interval, then the timer's tick.
  void Look() {
    clock.SleepMs(10);
    Tick(*app);
  }
  // Looks until the reply under way is filed or its wait ends.
  int Finish() {
    int looks = 0;
    while (UnderWay() && looks < 10000) {
      Look();
      ++looks;
    }
    return looks;
  }
  long Commands() { return serial.firmware().Commands(); }
  const sim::SerialFirmware::Command& Last() {
    return serial.firmware().LastMeasuring();
  }
};

TEST(AsyncSweep, FiledWholeWithTheLimitsItsCommandCarried) {
  AsyncRig rig;
  App& app = *rig;
  Tick(app);  // sends the first command
  ASSERT_TRUE(rig.UnderWay());
  const auto before = app.sweep;
  // The limits change under way: this reply is still filed as asked for.
  for (int k = 0; k < 20; ++k) rig.Look();
  app.form.txtStart.caption = "5";
  const double share = Link(app).SweepShare();
  EXPECT_GT(share, 0.1);
  EXPECT_LT(share, 0.9);
  while (rig.UnderWay()) {
    EXPECT_EQ(app.sweep, before);  // nothing is filed in parts
    rig.Look();
  }
  ASSERT_NE(app.sweep, before);
  EXPECT_FLOAT_EQ(app.sweep->start, 1e6f);
  EXPECT_EQ(app.sweep->champ, kChamp);
  EXPECT_TRUE(app.sweep->Measured(kChamp));
  EXPECT_TRUE(rig.dialogs.messages.empty());
  // The next command carries the new start.
  const int64_t oldStart = rig.Last().start;
  Tick(app);
  ASSERT_TRUE(rig.UnderWay());
  rig.Finish();
  EXPECT_GT(rig.Last().start, oldStart);
  EXPECT_FLOAT_EQ(app.sweep->start, 5e6f);
}

TEST(AsyncSweep, ReadoutsLagOneSweepAndTheChartFollowsTheFiledOne) {
  AsyncRig rig;
  App& app = *rig;
  MainForm& f = app.form;
  test::TickThrough(app);
  const auto first = app.sweep;
  ASSERT_NE(first, nullptr);
  f.txtRLoffset.caption = "6";  // every level moves by 6 dB
  Tick(app);                    // sends the next command
  ASSERT_TRUE(rig.UnderWay());
  // While the reply comes, the readouts and the chart show the first sweep
  // under the new offset, as a tick on Hold would.
  const std::string readout = f.txtMkr1RL.caption;
  const Drawing drawn = f.picGraph1.drawing;
  rig.Look();
  EXPECT_EQ(app.sweep, first);
  EXPECT_EQ(f.txtMkr1RL.caption, readout);
  EXPECT_EQ(f.picGraph1.drawing, drawn);
  rig.Finish();
  EXPECT_NE(app.sweep, first);
}

TEST(AsyncSweep, ModeSwitchedUnderWayFilesTheSweepInItsOwnMode) {
  AsyncRig rig;
  App& app = *rig;
  Tick(app);
  EXPECT_TRUE(rig.UnderWay());
  for (int k = 0; k < 10; ++k) rig.Look();
  EXPECT_TRUE(rig.UnderWay());
  SelectMode(app, "Transmission");
  EXPECT_TRUE(rig.UnderWay());
  rig.Finish();
  EXPECT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages[0].text;
  ASSERT_NE(app.sweep, nullptr);
  EXPECT_EQ(app.sweep->mode, Mode::Reflection);
  EXPECT_EQ(app.sweep->path, 0);
  EXPECT_FALSE(ShownResult(app).Any());  // not this mode's measurement
  EXPECT_EQ(rig.Last().path, 0);
  test::TickThrough(app);
  EXPECT_EQ(rig.Last().path, 1);  // the next command takes the new path
  EXPECT_EQ(app.sweep->mode, Mode::Transmission);
}

TEST(AsyncSweep, HoldEndsTheReplyAtOnceAndIdlesWhenTheAnalyserIsQuiet) {
  AsyncRig rig;
  App& app = *rig;
  test::TickThrough(app);
  const auto held = app.sweep;
  Tick(app);
  for (int k = 0; k < 20; ++k) rig.Look();  // 0.2 s of 0.69 s
  const long commands = rig.Commands();
  UserToggle(app.form.chkHold);
  EXPECT_FALSE(rig.UnderWay());
  EXPECT_FALSE(rig.serial.IsOpen());  // what had come is dropped
  // The analyser still sends the rest: nothing goes to it meanwhile.
  for (int k = 0; k < 40; ++k) rig.Look();
  EXPECT_EQ(rig.Commands(), commands);
  // Then it is idled, as a hold between sweeps does at once.
  for (int k = 0; k < 60; ++k) rig.Look();
  EXPECT_EQ(rig.Commands(), commands + 1);
  EXPECT_EQ(rig.Last().count, 1);
  EXPECT_TRUE(rig.dialogs.messages.empty());
  EXPECT_EQ(app.sweep, held);
  // Released, the analyser sweeps again.
  UserToggle(app.form.chkHold);
  test::TickThrough(app);
  EXPECT_NE(app.sweep, held);
  EXPECT_TRUE(rig.dialogs.messages.empty());
}

// Exit during a reply used to close the port at once, without the idle
// exchange, and left the analyser on its last frequency. Now the rest of the
// reply has its time on the wire (the bar shows it passing), the ticks go on
// meanwhile, and then the analyser is idled and the program ends.
TEST(AsyncSweep, ExitUnderWayIdlesOnceTheRestOfTheReplyIsThrough) {
  AsyncRig rig;  // 0.69 s on the wire
  App& app = *rig;
  const MainForm& f = app.form;
  Tick(app);
  for (int k = 0; k < 20; ++k) rig.Look();
  ASSERT_TRUE(rig.UnderWay());
  const long commands = rig.Commands();
  const double exitAt = rig.clock.now;
  OnExit(app);
  EXPECT_FALSE(app.session.ended);
  EXPECT_FALSE(rig.UnderWay());
  EXPECT_TRUE(f.lblSweepStatus.visible);
  EXPECT_NE(f.lblSweepStatus.caption.find("Closing"), std::string::npos);
  bool barShown = false;
  while (!app.session.ended && rig.clock.now - exitAt < 2) {
    rig.Look();
    barShown = barShown || f.prgSweep.visible;
    if (!app.session.ended) {
      EXPECT_EQ(rig.Commands(), commands) << "nothing meanwhile";
    }
  }
  ASSERT_TRUE(app.session.ended);
  // The rest (about 0.49 s) and the quiet margin, then the idle exchange.
  EXPECT_GT(rig.clock.now - exitAt, 0.45);
  EXPECT_LT(rig.clock.now - exitAt, 0.75);
  EXPECT_TRUE(barShown);
  EXPECT_EQ(rig.Commands(), commands + 1);
  EXPECT_EQ(rig.Last().count, 1);
  EXPECT_FALSE(rig.serial.firmware().OutputOn()) << "the analyser is parked";
  EXPECT_TRUE(rig.dialogs.messages.empty());
  EXPECT_FALSE(rig.serial.IsOpen());
}

// A second close while the analyser finishes its reply: the user will not
// wait, and the program ends at once, as Exit during a reply used to.
TEST(AsyncSweep, SecondExitWhileTheReplyEndsEndsAtOnce) {
  AsyncRig rig;
  App& app = *rig;
  Tick(app);
  for (int k = 0; k < 20; ++k) rig.Look();
  const long commands = rig.Commands();
  OnExit(app);
  rig.Look();
  ASSERT_FALSE(app.session.ended);
  OnExit(app);
  EXPECT_TRUE(app.session.ended);
  EXPECT_EQ(rig.Commands(), commands);
  EXPECT_FALSE(rig.serial.IsOpen());
  EXPECT_TRUE(rig.dialogs.messages.empty());
}

// Every way a sweep's reply can fail gives one box, which says that
// releasing Hold tries again, and the Hold it sets still idles the analyser.
// That idle exchange used to give a second no-answer box of a single exchange
// after a second wait of 1 to 1.5 s, which froze the window, for the same
// fault; so did an Exit after it.
TEST(AsyncSweep, OneFaultOneBoxAndReleasingHoldTriesAgain) {
  struct Case {
    const char* name;
    sim::SerialFaults faults;
  } cases[] = {
      {"silent", {.silent = true}},
      {"short reply", {.shortReply = true}},
      {"long reply", {.longReply = true}},
      {"stray bytes", {.stray = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AsyncRig rig(500);
    App& app = *rig;
    test::TickThrough(app);
    const auto held = app.sweep;
    double shownAt = 0;
    rig.dialogs.onMessage = [&] { shownAt = rig.clock.now; };
    rig.serial.faults() = c.faults;
    const long commands = rig.Commands();
    test::TickThrough(app);
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    const std::string& text = rig.dialogs.messages[0].text;
    // It says that Hold is on and that releasing it tries again.
    EXPECT_NE(text.find("Hold is now on: release it to try again"),
              std::string::npos)
        << text;
    EXPECT_TRUE(app.form.chkHold.Checked());
    EXPECT_EQ(app.sweep, held);
    // Parked all the same, and without a wait that freezes the window.
    EXPECT_EQ(rig.Commands(), commands + 2);
    EXPECT_EQ(rig.Last().count, 1);
    EXPECT_FALSE(rig.serial.firmware().OutputOn());
    EXPECT_LT(rig.clock.now - shownAt, 0.2);
    // Leaving the analyser modes and coming back idles it again, quietly.
    SelectMode(app, "Generator");
    SelectMode(app, "Reflection");
    EXPECT_EQ(rig.dialogs.messages.size(), 1u);

    // The analyser comes right: released, Hold is the next try.
    rig.serial.faults() = {};
    UserToggle(app.form.chkHold);
    for (int k = 0; k < 300 && app.sweep == held; ++k) rig.Look();
    EXPECT_EQ(rig.dialogs.messages.size(), 1u)
        << rig.dialogs.messages.back().text;
    EXPECT_FALSE(app.form.chkHold.Checked());
    ASSERT_NE(app.sweep, held);
    EXPECT_TRUE(app.sweep->Measured(500));
  }
}

// A fault that has not been reported yet still is: Exit on a silent
// analyser that no sweep has found out gives the idle exchange's box.
TEST(AsyncSweep, ExitAfterAFaultEndsWithoutASecondBox) {
  for (const bool faultFirst : {true, false}) {
    SCOPED_TRACE(faultFirst);
    AsyncRig rig(500);
    App& app = *rig;
    test::TickThrough(app);
    rig.serial.faults().silent = true;
    if (faultFirst) test::TickThrough(app);
    EXPECT_EQ(rig.dialogs.messages.size(), faultFirst ? 1u : 0u);
    OnExit(app);
    EXPECT_TRUE(app.session.ended);
    EXPECT_EQ(rig.dialogs.messages.size(), 1u) << "one box either way";
  }
}

TEST(AsyncSweep, ProgressOfALongSweepOnly) {
  {
    AsyncRig rig;  // 0.69 s on the wire
    const Control& bar = rig.app->form.prgSweep;
    EXPECT_FALSE(bar.visible);
    Tick(*rig);
    int last = -1;
    bool grew = false;
    while (rig.UnderWay()) {
      EXPECT_TRUE(bar.visible);
      EXPECT_GE(bar.value, last);
      grew = grew || (last > 0 && bar.value > last);
      last = bar.value;
      rig.Look();
    }
    EXPECT_TRUE(grew);
    EXPECT_GT(last, 900);
    EXPECT_FALSE(bar.visible);
  }
  {
    AsyncRig rig(500);  // 0.17 s on the wire
    Tick(*rig);
    ASSERT_TRUE(rig.UnderWay());
    while (rig.UnderWay()) {
      EXPECT_FALSE(rig.app->form.prgSweep.visible);
      rig.Look();
    }
  }
}

// The rest of a reply ended by Hold still comes down the wire, and nothing
// goes to the analyser until it is through: the bar shows that wait too, if
// it lasts longer than half a second.
TEST(AsyncSweep, TheRestOfAnEndedReplyShowsItsProgressUntilTheAnalyserListens) {
  for (const int looksBeforeHold : {5, 40}) {  // 0.64 s left, 0.29 s left
    SCOPED_TRACE(looksBeforeHold);
    AsyncRig rig;
    App& app = *rig;
    const Control& bar = app.form.prgSweep;
    Tick(app);
    for (int k = 0; k < looksBeforeHold; ++k) rig.Look();
    ASSERT_TRUE(rig.UnderWay());
    const long commands = rig.Commands();
    UserToggle(app.form.chkHold);
    const bool shows = looksBeforeHold == 5;
    int last = -1;
    for (int looks = 1; looks <= 200; ++looks) {
      rig.Look();
      if (rig.Commands() != commands) break;  // the idle exchange went out
      if (!shows) {
        EXPECT_FALSE(bar.visible) << looks;
        continue;
      }
      if (!bar.visible) continue;  // through; the idle exchange follows
      EXPECT_GE(bar.value, last);
      EXPECT_NE(bar.tooltip.find("finishes the reply"), std::string::npos);
      last = bar.value;
    }
    EXPECT_EQ(rig.Commands(), commands + 1);  // idled once the line is quiet
    EXPECT_FALSE(bar.visible);
    EXPECT_EQ(bar.tooltip, "");
    if (shows) {
      EXPECT_GT(last, 800);
    }
  }
}

// The chart draws the reply's readings as they come, at most every 100 ms:
// exactly the new points up to the newest one and the last sweep's beyond.
TEST(AsyncSweep, SweepLineOverTheLastSweepAtMostEveryTenthOfASecond) {
  AsyncRig rig(kChamp, 3.0);  // noisy: each sweep reads a little apart
  App& app = *rig;
  MainForm& f = app.form;
  test::TickThrough(app);
  const auto last = app.sweep;
  const Drawing lastDrawing = f.picGraph1.drawing;
  Tick(app);
  int redraws = 0, checked = 0;
  for (int k = 0; k < 40; ++k) {
    const uint64_t generation = f.picGraph1.drawingGeneration;
    rig.Look();
    if (f.picGraph1.drawingGeneration == generation) continue;
    ++redraws;
    Sweep line;
    const int32_t newest = Link(app).SweepSoFar(line);
    ASSERT_GE(newest, 0);
    for (size_t i = static_cast<size_t>(newest) + 1; i < line.Size(); ++i) {
      line.measured[i] = last->measured[i];
      line.freq[i] = last->freq[i];
      line.mag[i] = last->mag[i];
      line.ph[i] = last->ph[i];
      line.word[i] = last->word[i];
    }
    // Drawn as one sweep, the traces would join the newest reading to the
    // old sweep's next point; the line leaves that one segment out of each.
    Control joined = f.picGraph1;
    DrawTraces(
        joined, ViewOf(app),
        Measure(std::make_shared<const Sweep>(line), ReadCalibration(app)),
        nullptr);
    line.joinedAt = newest + 1;
    Control pic = f.picGraph1;
    const Result want = Measure(std::make_shared<const Sweep>(std::move(line)),
                                ReadCalibration(app));
    DrawTraces(pic, ViewOf(app), want, nullptr);
    EXPECT_EQ(f.picGraph1.drawing, pic.drawing);
    if (newest + 1 < kChamp) {
      const size_t traces = f.chkRL.Checked() + f.chkSWR.Checked() +
                            f.chkPH.Checked() + f.chkZ.Checked() +
                            f.chkXS.Checked() + f.chkRS.Checked();
      EXPECT_EQ(joined.drawing.size() - f.picGraph1.drawing.size(), traces);
    }
    if (newest > 100) {
      EXPECT_NE(f.picGraph1.drawing, lastDrawing);
      ++checked;
    }
  }
  // 0.4 s of looks: a new line every 0.1 s.
  EXPECT_GE(redraws, 3);
  EXPECT_LE(redraws, 5);
  EXPECT_GT(checked, 0);
  EXPECT_EQ(app.sweep, last);  // the readouts keep the last sweep
}

// A sweep over new limits under way leaves the chart, its axis and the
// readouts on the sweep on show until it is whole: a marker never stands on
// one sweep's axis while its readout reads another's.
TEST(AsyncSweep, NewLimitsShowOnlyOnceTheirSweepIsWhole) {
  AsyncRig rig;
  App& app = *rig;
  MainForm& f = app.form;
  test::TickThrough(app);
  test::TickThrough(app);
  const auto last = app.sweep;
  const Drawing lastDrawing = f.picGraph1.drawing;
  const std::string axisEnd = f.lblFreq[MainForm::kFreqDivisions].caption;
  const std::string marker = f.lblMkr1Freq.caption;
  f.txtStop.caption = "60";
  int looks = 0;
  Tick(app);
  ASSERT_TRUE(rig.UnderWay());
  while (rig.UnderWay()) {
    EXPECT_EQ(f.picGraph1.drawing, lastDrawing);
    EXPECT_EQ(f.lblFreq[MainForm::kFreqDivisions].caption, axisEnd);
    EXPECT_EQ(f.lblMkr1Freq.caption, marker);
    EXPECT_TRUE(f.prgSweep.visible);
    rig.Look();
    ASSERT_LT(++looks, 1000);
  }
  ASSERT_NE(app.sweep, last);
  EXPECT_FLOAT_EQ(app.sweep->stop, 60e6f);
  EXPECT_NE(f.lblFreq[MainForm::kFreqDivisions].caption, axisEnd);
  EXPECT_NE(f.picGraph1.drawing, lastDrawing);
}

// Zoom while a sweep over newly applied limits is under way: the markers
// stand on the sweep on show, whose axis and readouts stay until the new
// one is whole, so Zoom takes their frequencies from it. (It used to take
// them from the new limits: 12.6 to 18.4 MHz came out as 13.9 to 15.1.)
TEST(AsyncSweep, ZoomUnderWayTakesTheMarkersFromTheSweepOnShow) {
  AsyncRig rig;
  App& app = *rig;
  MainForm& f = app.form;
  f.txtStart.caption = "10";
  f.txtStop.caption = "20";
  test::TickThrough(app);
  const float w = f.picGraph1.width;
  PlaceMarker(app.form, 1, w * 0.26f);
  PlaceMarker(app.form, 2, w * 0.84f);
  test::TickThrough(app);
  const std::string m1 = f.lblMkr1Freq.caption, m2 = f.lblMkr2Freq.caption;

  f.txtStart.caption = "13";
  f.txtStop.caption = "16";
  Tick(app);
  ASSERT_TRUE(rig.UnderWay());
  rig.Look();
  ASSERT_TRUE(rig.UnderWay());
  ASSERT_EQ(f.lblMkr1Freq.caption, m1);
  f.cmdZoomSweep.click();

  // Within a tenth of a step of the frequencies the markers read.
  const double step = 10e6 / kChamp;
  auto hz = [](const Control& c) {
    return ParseLocale(c.caption, Locale{}).value_or(0);
  };
  EXPECT_NEAR(ParseDot(f.txtStart.caption, Locale{}) * 1e6, hz(f.lblMkr1Freq),
              step / 10)
      << f.txtStart.caption << " for " << m1;
  EXPECT_NEAR(ParseDot(f.txtStop.caption, Locale{}) * 1e6, hz(f.lblMkr2Freq),
              step / 10)
      << f.txtStop.caption << " for " << m2;
  EXPECT_NEAR(hz(f.lblMkr1Freq), 12.6e6, 2 * step);
  EXPECT_NEAR(hz(f.lblMkr2Freq), 18.4e6, 2 * step);
}

}  // namespace
}  // namespace kx
