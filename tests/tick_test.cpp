// SPDX-License-Identifier: GPL-3.0-or-later
// The Timer1 event: the order of its steps as the form shows them, the
// corrections of the limit and operator boxes, the cycle time and the hold
// behaviour.
#include "app/tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/mode_select.h"
#include "fakes.h"
#include "model/app.h"
#include "sim/rf_model.h"
#include "sim/sim_config.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

using test::LoadedRig;

constexpr int kChamp = 10;

// A loaded main window (the Load event has run) with a 10-point sweep of
// 1..30 MHz. On the serial link the Load event leaves Hold checked.
struct TickRig : LoadedRig {
  explicit TickRig(int16_t port = 2, Locale loc = {})
      : LoadedRig(Small(port), loc) {}
  static Settings Small(int16_t port) {
    Settings s = test::WorkingSettings();
    s.Champ = kChamp;
    s.Port_type = port;
    return s;
  }
  MainForm& Form() { return app->form; }
  // A segment that only an earlier sweep can have left.
  void OldPicture() { DrawSegment(Form().picGraph1, 1, 2, 3, 4, 5); }
  bool OldPictureKept() {
    const auto& d = Form().picGraph1.drawing;
    return d.size() == 1 && d[0] == Segment{1, 2, 3, 4, 5};
  }
  // The far end of the serial link: each four-line command is answered with
  // one group per point, magnitude `mag` and phase 0, before `before` runs.
  void Analyser(int mag, std::function<void()> before = {}) {
    using test::ScriptedSerial;
    serial.AnswerCommands(
        [mag, before](const ScriptedSerial::Command& command) {
          if (before) before();
          std::string reply;
          for (int k = 0; k < ScriptedSerial::Points(command); ++k)
            reply += ScriptedSerial::Group(0, mag);
          return reply;
        });
  }
};

TEST(Tick, LimitCorrections) {
  // Full range 1..30 MHz; the synthesiser limit is 81.017999 MHz, which as a
  // float is 81.018 MHz.
  struct Case {
    const char *start, *stop;
    float wantStart, wantStop;
    const char *startBox, *stopBox;
  } cases[] = {
      {"10", "10", 1e6f, 30e6f, "1", "30"},        // one frequency: full range
      {"", "30.0", 1e6f, 30e6f, "1", "30.0"},      // empty start
      {"1.0", "100", 1e6f, 30e6f, "1.0", "30"},    // stop above the limit
      {"100", "20", 30e6f, 20e6f, "30", "20"},     // downwards from FullStop
      {"100", "200", 1e6f, 30e6f, "1", "30"},      // both above: full range
      {"abc", "5", 1e6f, 5e6f, "1", "5"},          // no number reads as 0
      {"1", "81.017999", 1e6f, 30e6f, "1", "30"},  // at the float limit
      {"1", "81.01799", 1e6f, 81017992.0f, "1", "81.01799"},
      {"1", "1e400", 1e6f, 30e6f, "1", "30"},  // beyond the float range
  };
  for (const Case& c : cases) {
    TickRig rig;
    App& app = *rig;
    ASSERT_DOUBLE_EQ(app.gen.GenFreqMax, 81017999);
    rig.Form().txtStart.caption = c.start;
    rig.Form().txtStop.caption = c.stop;
    ReadSweepLimits(app);
    const std::string at = std::string(c.start) + "/" + c.stop;
    EXPECT_EQ(app.limits.SweepStart, c.wantStart) << at;
    EXPECT_EQ(app.limits.SweepStop, c.wantStop) << at;
    EXPECT_EQ(rig.Form().txtStart.caption, c.startBox) << at;
    EXPECT_EQ(rig.Form().txtStop.caption, c.stopBox) << at;
    EXPECT_DOUBLE_EQ(app.limits.FreqStep,
                     (double{c.wantStop} - double{c.wantStart}) / kChamp)
        << at;
  }
}

TEST(Tick, LimitWrittenUnderADecimalCommaReadsBackWhole) {
  // ParseDot takes the locale's own separator too, so 144,5 reads back as
  // 144.5 MHz; under a decimal point the comma ends the number.
  struct Case {
    char decimal;
    const char* box;
    float start;
  } cases[] = {{',', "144,5", 144.5e6f}, {'.', "144.5", 144.5e6f}};
  for (const Case& c : cases) {
    TickRig rig(2, Locale{c.decimal, c.decimal == ',' ? '.' : ','});
    App& app = *rig;
    app.gen.GenFreqMax = 1e9;
    app.limits.FullStart = 144.5e6f;
    app.limits.FullStop = 146e6f;
    rig.Form().txtStart.caption = "10";
    rig.Form().txtStop.caption = "10";
    ReadSweepLimits(app);
    EXPECT_EQ(rig.Form().txtStart.caption, c.box);
    app.limits.SweepStart = 0;
    ReadSweepLimits(app);
    EXPECT_EQ(app.limits.SweepStart, c.start) << c.decimal;
  }
  TickRig rig;
  rig->gen.GenFreqMax = 1e9;
  rig.Form().txtStart.caption = "144,5";
  rig.Form().txtStop.caption = "146";
  ReadSweepLimits(*rig);
  EXPECT_EQ(rig->limits.SweepStart, 144e6f);
}

TEST(Tick, OperatorBoxesAreKeptInRange) {
  struct Case {
    char decimal;
    const char *offset, *vf;
    const char *wantOffset, *wantVf;
  } cases[] = {
      {'.', "95", "1.2", "0", "0.66"},   {'.', "-80", "-0.1", "-80", "0.66"},
      {'.', "80", "1", "80", "1"},       {'.', "-80.5", "0.8", "0", "0.8"},
      {',', "80,5", "1,2", "0", "0,66"},
  };
  for (const Case& c : cases) {
    TickRig rig(2, Locale{c.decimal, c.decimal == ',' ? '.' : ','});
    rig.Form().txtRLoffset.caption = c.offset;
    rig.Form().txt_VF.caption = c.vf;
    Tick(*rig);
    EXPECT_EQ(rig.Form().txtRLoffset.caption, c.wantOffset) << c.offset;
    EXPECT_EQ(rig.Form().txt_VF.caption, c.wantVf) << c.vf;
  }
}

// The loop-cable prompt (step 7) opens a modal box in the middle of the
// tick; what the form holds at that moment shows which steps came before.
struct PromptRig : TickRig {
  PromptRig() : TickRig(1) {
    MainForm& f = Form();
    f.chkCal.value = 0;
    UserToggle(f.chkCal);  // the operator's request, not yet served
    app->loopCal.LoopCalServed = 0;
    f.txtStart.caption = "10";
    f.txtStop.caption = "10";
    f.txtRLoffset.caption = "95";
    f.txt_VF.caption = "1.2";
    f.txtDisplay.caption.clear();
    f.txtSpeed.caption = "old";
    f.chkRLx2.value = 1;
    EXPECT_EQ(f.lbl10dB.caption, "-10 dB");
    OldPicture();
    lpt.log.clear();
  }
};

TEST(Tick, StepsBeforeTheCalibrationPromptHaveRunAndLaterOnesNot) {
  PromptRig rig;
  App& app = *rig;
  MainForm& f = rig.Form();
  bool prompted = false;
  rig.dialogs.onMessage = [&] {
    prompted = true;
    // Path line first (data 0, then control 1 for the reflection path).
    ASSERT_GE(rig.lpt.log.size(), 2u);
    EXPECT_EQ(rig.lpt.log[0], (test::RecordingPort::Access{true, 888, 0}));
    EXPECT_EQ(rig.lpt.log[1], (test::RecordingPort::Access{true, 890, 1}));
    EXPECT_EQ(rig.lpt.log.size(), 2u);            // nothing swept yet
    EXPECT_EQ(f.txtDisplay.caption, "10000000");  // generator controls
    EXPECT_EQ(f.txtStart.caption, "1");           // limits
    EXPECT_EQ(f.txtStop.caption, "30");
    EXPECT_EQ(f.txtRLoffset.caption, "0");  // operator boxes
    EXPECT_EQ(f.txt_VF.caption, "0.66");
    EXPECT_EQ(f.lbl10dB.caption, "-10 dB");  // level scale: later
    EXPECT_TRUE(rig.OldPictureKept());       // chart: later
    EXPECT_EQ(f.txtSpeed.caption, "old");
  };
  Tick(app);
  EXPECT_TRUE(prompted);
  EXPECT_EQ(f.lbl10dB.caption, "20dB");
  EXPECT_NE(f.txtSpeed.caption, "old");
  EXPECT_FALSE(rig.OldPictureKept());
  EXPECT_FALSE(f.picGraph1.drawing.empty());
  EXPECT_FALSE(app.session.inTick);
}

TEST(Tick, TickFromANestedEventLoopReturnsAtOnce) {
  PromptRig rig;
  App& app = *rig;
  MainForm& f = rig.Form();
  size_t accesses = 0;
  rig.dialogs.onMessage = [&] {
    EXPECT_TRUE(app.session.inTick);
    accesses = rig.lpt.log.size();
    f.txtStart.caption = "10";
    f.txtStop.caption = "10";
    Tick(app);  // the timer firing while the box is open
    EXPECT_EQ(rig.lpt.log.size(), accesses);
    EXPECT_EQ(f.txtStart.caption, "10");
    EXPECT_EQ(f.lbl10dB.caption, "-10 dB");
    EXPECT_TRUE(rig.OldPictureKept());
    EXPECT_TRUE(app.session.inTick);
  };
  Tick(app);
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_FALSE(app.session.inTick);
  EXPECT_EQ(f.lbl10dB.caption, "20dB");
  Tick(app);  // and the next tick from the timer runs again
  EXPECT_EQ(f.txtStart.caption, "1");
}

TEST(Tick, ReadoutsBeforeTheSweepAndTheChartAfterIt) {
  // The marker readouts come from the arrays of the previous sweep; the
  // chart from the sweep this tick takes.
  TickRig rig;
  App& app = *rig;
  MainForm& f = rig.Form();
  f.chkHold.value = 0;  // sweeping, without the Hold handler's exchange
  f.chkCal.value = 0;   // no loop-cable request pending
  f.chkPH.value = 0;
  f.chkRL.value = 1;
  for (Control* c : {&f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR}) c->value = 0;
  f.chkRLx2.value = 0;
  f.txtSpeed.caption = "old";
  rig.OldPicture();
  std::vector<std::string> seen;  // txtMkr1RL when each sweep starts
  rig.Analyser(768, [&] {
    seen.push_back(f.txtMkr1RL.caption);
    EXPECT_EQ(f.lbl10dB.caption, "10dB");  // level scale before the sweep
    EXPECT_EQ(f.txtSpeed.caption, "old");  // cycle time after it
    EXPECT_TRUE(rig.OldPictureKept());     // and the chart
  });
  test::TickThrough(app);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(f.txtMkr1RL.caption, seen[0]);  // not refreshed after the sweep
  EXPECT_NE(f.txtSpeed.caption, "old");
  // The level trace shows the new readings (768 counts at index 1..10, the
  // points the serial sweep measured): a chain of nine segments.
  const auto& d = f.picGraph1.drawing;
  ASSERT_EQ(d.size(), kChamp - 1u);
  const float H = f.picGraph1.height;
  EXPECT_FLOAT_EQ(d[5].y2, H - H * 768 / 512);

  f.txtSpeed.caption = "old";
  ClearPicture(f.picGraph1);
  rig.OldPicture();
  test::TickThrough(app);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1], seen[0]);  // the second tick shows the first sweep
}

TEST(Tick, GeneratorModeEndsTheTickAfterTheOutput) {
  TickRig rig;
  App& app = *rig;
  MainForm& f = rig.Form();
  app.modeState.GeneratorMode = 1;
  f.txtStart.caption = "10";
  f.txtStop.caption = "10";
  f.txtSpeed.caption = "old";
  f.txtFileName.caption = "kept.vec";
  rig.OldPicture();
  Tick(app);
  EXPECT_EQ(f.txtStart.caption, "1");  // the limits are read in every mode
  EXPECT_EQ(f.txtSpeed.caption, "old");
  EXPECT_EQ(f.txtFileName.caption, "kept.vec");
  EXPECT_TRUE(rig.OldPictureKept());
}

// The window's calibration is read once a tick, whatever the tick does: on
// Hold, sweeping over the ticks of a reply, prompting for and taking a
// calibration sweep, serving the sign check's second sweep, in the
// generator with its level meter.
TEST(Tick, ReadsTheWindowsCalibrationOnce) {
  const auto sweeping = [](TickRig& r) {
    r->form.chkHold.value = 0;
    r->form.chkCal.value = 0;
    r.Analyser(500);
  };
  struct Case {
    const char* what;
    int16_t port;
    std::function<void(TickRig&)> setUp;
  } cases[] = {
      {"on Hold", 2, [](TickRig&) {}},
      {"sweeping", 2, sweeping},
      {"calibrating", 1,
       [](TickRig& r) {
         SelectMode(*r, "Transmission");
         r->form.chkCal.value = 0;
         UserToggle(r->form.chkCal);  // the operator's request
       }},
      {"sign check", 2,
       [&](TickRig& r) {
         sweeping(r);
         r->windows.signForm.txtSignC.caption = "100";
         r->windows.signForm.cmdSignA.click();
         test::TickThrough(*r);
         test::TickThrough(*r);
         r->windows.signForm.cmdSignB.click();
       }},
      {"generator", 2,
       [](TickRig& r) {
         SelectMode(*r, "Generator");
         r->form.cmdStart.click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TickRig rig(c.port);
    App& app = *rig;
    c.setUp(rig);
    const uint64_t before = CalibrationReads();
    uint64_t ticks = 0;
    for (int k = 0; k < 3; ++k) {
      do {
        app.io.clock->SleepMs(10);
        Tick(app);
        ++ticks;
      } while (Link(app).SweepUnderWay());
    }
    EXPECT_EQ(CalibrationReads() - before, ticks);
  }
  // The cases did what they are named for.
  TickRig calibrated(1);
  cases[2].setUp(calibrated);
  Tick(*calibrated);
  EXPECT_EQ(calibrated.dialogs.messages.size(), 1u);
  TickRig signChecked(2);
  cases[3].setUp(signChecked);
  test::TickThrough(*signChecked);
  test::TickThrough(*signChecked);
  EXPECT_TRUE(signChecked->signCheck.signedSweep.Held());
}

TEST(Tick, NoFrequencyStepLeavesTheOldPicture) {
  TickRig rig;
  App& app = *rig;
  MainForm& f = rig.Form();
  app.limits.FullStart = app.limits.FullStop = 5e6f;
  f.txtStart.caption = "5";
  f.txtStop.caption = "5";
  f.txtSpeed.caption = "old";
  rig.OldPicture();
  const uint64_t gen = f.picGraph1.drawingGeneration;
  Tick(app);
  EXPECT_EQ(app.limits.FreqStep, 0);
  EXPECT_TRUE(rig.OldPictureKept());
  EXPECT_EQ(f.picGraph1.drawingGeneration, gen);
  EXPECT_EQ(f.txtSpeed.caption, "old");
}

TEST(Tick, CycleTimeIsTheDistanceBetweenTicksAcrossTheWrap) {
  TickRig rig;  // serial link on Hold: the sweep takes no time
  App& app = *rig;
  MainForm& f = rig.Form();
  // The clock reads 0x100 now; the previous tick read 0x100 ms before the
  // wrap.
  rig.clock.tickBase = 0x100u - static_cast<uint32_t>(rig.clock.now * 1000);
  ASSERT_EQ(rig.clock.TickCountMs(), 0x100u);
  app.session.TickLast = 0xFFFFFF00u;
  Tick(app);
  EXPECT_EQ(f.txtSpeed.caption, "512");
  EXPECT_EQ(app.session.TickLast, 0x100u);
  rig.clock.now += 0.075;
  Tick(app);
  EXPECT_EQ(f.txtSpeed.caption, "75");
}

TEST(Tick, FileNameAndMinimumMarkerFollowHold) {
  struct Case {
    int hold, minSwr;
    const char* file;
    bool opened;  // the sweep on show came from the file
    const char* shown;
    int wantMinSwr;
    bool minSwrFrame, minMkrFrame;
  } cases[] = {
      // A file's name on show unchecks "Minimum" and hides its box. The
      // best-point row of a sweep measured and saved stays (it used to go
      // too, and the antenna answers with it); an opened sweep has none.
      {1, 1, "sweep.vec", false, "sweep.vec", 0, true, false},
      {1, 1, "sweep.vec", true, "sweep.vec", 0, false, false},
      {1, 1, "", false, "", 1, true, true},  // held, but no file
      {0, 1, "sweep.vec", false, "", 1, true, true},
      {0, 0, "sweep.vec", false, "", 0, false, true},
  };
  for (const Case& c : cases) {
    TickRig rig(1);  // the parallel port skips the reads while held
    App& app = *rig;
    MainForm& f = rig.Form();
    f.chkHold.value = c.hold;
    f.chkMinSWR.value = c.minSwr;
    f.CommonDialog1.FileName = c.file;
    f.chkPH.value = 1;
    Buffers(app).Adc_ph.assign(kChamp + 1, 512);
    if (c.hold) test::ShowArrays(app);  // the sweep held on show
    if (c.opened) {
      auto opened = std::make_shared<Sweep>(*app.sweep);
      opened->source = SweepSource::File;
      app.sweep = std::move(opened);
    }
    Tick(app);
    const std::string at =
        std::to_string(c.hold) + c.file + (c.opened ? " opened" : "");
    EXPECT_EQ(f.txtFileName.caption, c.shown) << at;
    EXPECT_EQ(f.CommonDialog1.FileName, c.hold ? c.file : "") << at;
    EXPECT_EQ(f.chkMinSWR.value, c.wantMinSwr) << at;
    EXPECT_EQ(f.fraMinSWR.visible, c.minSwrFrame) << at;
    EXPECT_EQ(f.fraMinMkr.visible, c.minMkrFrame) << at;
    if (c.hold) {
      // The stored sweep is drawn again: the phase trace at 90 degrees.
      ASSERT_FALSE(f.picGraph1.drawing.empty()) << at;
      EXPECT_FLOAT_EQ(f.picGraph1.drawing[0].y2, f.picGraph1.height / 2);
    }
  }
}

// One tick against the virtual analyser's antenna (noise off), 10 to 20 MHz
// over 500 points on either port: the SWR trace the tick draws dips where
// the model puts the SWR minimum.
TEST(Tick, SwrTraceDipsAtTheAntennaMinimumOnTheVirtualAnalyser) {
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(port == 2 ? "serial" : "parallel");
    Settings s = test::WorkingSettings();
    s.Port_type = port;
    sim::SimConfig config;
    config.noise = 0;
    test::VirtualClock clock;
    sim::VirtualSerial serial(s, config, clock);
    sim::VirtualBus bus(s, config);
    LoadedRig rig(Ports{&bus, &serial, &clock, nullptr, Locale{}}, s, 10e6f,
                  20e6f);
    App& app = *rig;
    MainForm& f = app.form;
    SetCheck(f.chkCal, 0);
    SetCheck(f.chkHold, 0);
    test::TickThrough(app);
    ASSERT_FALSE(f.chkHold.Checked());  // the analyser answered

    // The lowest SWR is the largest y; quantised readings may make a flat
    // bottom of a few points, whose middle counts.
    const int32_t swrColour = App::Colour(s.colorS6);
    float bottom = -1;
    std::vector<int> at;
    for (const Segment& seg : f.picGraph1.drawing) {
      if (seg.color != swrColour) continue;
      // Each segment ends on the point whose value it shows.
      const int i =
          static_cast<int>(std::lround(seg.x2 / app.chart.PointWidth));
      if (seg.y2 > bottom) {
        bottom = seg.y2;
        at.clear();
      }
      if (seg.y2 == bottom) at.push_back(i);
    }
    ASSERT_FALSE(at.empty());
    const double middle = (at.front() + at.back()) / 2.0;
    const sim::RfModel model(config);
    const double fMin = model.SwrMinimumFrequency(10e6, 20e6);
    const double want = (fMin - app.limits.SweepStart) / app.limits.FreqStep;
    EXPECT_NEAR(middle, want, 1.0) << at.front() << ".." << at.back();
    // And the trace there shows the model's SWR.
    const double shown = 10 * (1 - bottom / f.picGraph1.height);
    EXPECT_NEAR(shown, model.Swr(fMin), 0.03 * model.Swr(fMin));
  }
}

}  // namespace
}  // namespace kx
