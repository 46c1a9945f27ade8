// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own hardware link against the virtual analyser: sweeps on
// both ports, the generator's one-point readings, the serial fault paths,
// and a whole tick cycle reading an antenna's true SWR.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "gen/level_meter.h"
#include "link/analyser_link.h"
#include "link/tuning_word.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx::sim {
namespace {

SimConfig Quiet(ReflectionLoad load = ReflectionLoad::OpenCable,
                ThroughLoad through = ThroughLoad::Crystal) {
  SimConfig c;
  c.load = load;
  c.through = through;
  c.noise = 0;
  return c;
}

// The link alone on the virtual analyser, both ports wired, started as the
// Load event starts it, with a plan of 1 to 30 MHz: no window, no form.
struct SimDevice {
  Settings s;
  test::VirtualClock clock;
  VirtualBus bus;
  VirtualSerial serial;
  SweepLimits limits;
  std::shared_ptr<AnalyserLink> link;

  SimDevice(int16_t portType, const SimConfig& config, int32_t champ = 100,
            int16_t step = 1)
      : s(Make(portType, champ, step)),
        bus(s, config),
        serial(s, config, clock),
        link(MakeLink(s, LinkPorts{&bus, &serial, &clock})) {
    link->Start();
    LinkBuffers& b = link->Buffers();
    b.Adc_mag.assign(champ + 1, -1);
    b.Adc_ph.assign(champ + 1, -1);
    limits.SweepStart = 1000000;
    limits.SweepStop = 30000000;
    limits.FreqStep = (limits.SweepStop - limits.SweepStart) / champ;
  }
  static Settings Make(int16_t portType, int32_t champ, int16_t step) {
    Settings s = test::WorkingSettings();
    s.Port_type = portType;
    s.Champ = champ;
    s.Step = step;
    s.START_PAUSE = 0;
    return s;
  }
  SweepPlan Plan(int16_t path = 0) const {
    return PlanOf(limits, s, path,
                  path == 1 ? Mode::Transmission : Mode::Reflection);
  }
  // What the analyser reads at point index i for the word it was sent.
  Reading Expected(int64_t word, Path path) {
    VirtualAnalyser& a = bus.analyser();
    return a.Expected(a.OutputFrequency(static_cast<uint32_t>(word)), path);
  }
  Reading At(int i) {
    const LinkBuffers& b = link->Buffers();
    return {static_cast<uint16_t>(b.Adc_ph[i]),
            static_cast<uint16_t>(b.Adc_mag[i])};
  }
};

// The program on that link: the window's state with its handlers.
struct SimApp : SimDevice {
  test::ScriptedDialogs dialogs;
  std::unique_ptr<App> app;

  SimApp(int16_t portType, const SimConfig& config, int32_t champ = 100,
         int16_t step = 1)
      : SimDevice(portType, config, champ, step) {
    app =
        std::make_unique<App>(Ports{&bus, &serial, &clock, &dialogs, Locale{}});
    WireHandlers(*app);
    App& a = *app;
    a.settings = s;
    a.link = link;
    a.loopCal.LoopCal.assign(champ + 1, 0);
    a.limits = limits;
    a.detector.MagSign = 1;
    a.form.chkHold.value = 0;
  }
  App& operator*() { return *app; }
};

// A plan in, a sweep out, on each path: the device alone carries a whole
// sweep, and every point read holds the analyser's reading at the frequency
// its words make.
TEST(SimLink, APlanBecomesASweepOnBothPaths) {
  for (int16_t port : {1, 2}) {
    SCOPED_TRACE(port == 1 ? "parallel" : "serial");
    SimDevice d(port, Quiet(), 50);
    const SweepPlan plan = d.Plan();
    const SweepOutcome o = d.link->RunSweep(plan, false);
    ASSERT_EQ(o.result, SweepResult::Read);
    EXPECT_TRUE(d.link->TakeFaults().empty());
    const Sweep& sw = o.sweep;
    EXPECT_FLOAT_EQ(sw.start, 1e6f);
    EXPECT_FLOAT_EQ(sw.stop, 30e6f);
    EXPECT_EQ(sw.champ, 50);
    EXPECT_EQ(sw.mode, Mode::Reflection);
    EXPECT_EQ(sw.source,
              port == 1 ? SweepSource::Parallel : SweepSource::Serial);
    ASSERT_EQ(sw.Size(), 51u);
    // The serial analyser steps before its first reading: point 0 is not
    // read there.
    for (size_t i = port == 1 ? 0 : 1; i < sw.Size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_TRUE(sw.Measured(i));
      const int64_t word =
          port == 1
              ? TuningWord(d.s, d.limits.SweepStart +
                                    static_cast<double>(i) * d.limits.FreqStep)
              : plan.startWord + static_cast<int64_t>(i) * plan.stepWord;
      EXPECT_DOUBLE_EQ(sw.freq[i],
                       WordFrequency(d.s, static_cast<double>(word)));
      const Reading want = d.Expected(word, Path::Reflection);
      EXPECT_EQ(sw.mag[i], want.mag);
      EXPECT_EQ(sw.ph[i], want.ph);
    }
    EXPECT_EQ(sw.Measured(0), port == 1);
    // On Hold the same plan reads nothing.
    EXPECT_EQ(d.link->RunSweep(plan, true).result, SweepResult::Nothing);
  }
}

TEST(SimLink, ParallelSweepReadingsLandAtTheirFrequencies) {
  struct Case {
    int16_t step;
    int16_t path;
  } cases[] = {{1, 0}, {3, 0}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("Step " + std::to_string(c.step) + ", path " +
                 std::to_string(c.path));
    SimDevice r(1, Quiet(), 100, c.step);
    std::vector<uint32_t> latched;
    r.bus.onLatch = [&](uint32_t w, uint8_t ctl, int bits) {
      EXPECT_EQ(ctl, 1);
      EXPECT_EQ(bits, 40);
      latched.push_back(w);
    };
    r.link->SelectPath(c.path);
    r.link->RunSweep(r.Plan(c.path), false);
    const Path path = c.path ? Path::Transmission : Path::Reflection;
    EXPECT_EQ(r.bus.path(), path);
    // The pre-load, then every visited point once.
    ASSERT_EQ(latched.size(), 1u + 100 / c.step + 1);
    int changes = 0;
    for (int i = 0; i <= 100; ++i) {
      if (i % c.step != 0) {
        EXPECT_EQ(r.link->Buffers().Adc_mag[i], -1) << i;  // not touched
        continue;
      }
      const int64_t word =
          TuningWord(r.s, r.limits.SweepStart + i * r.limits.FreqStep);
      EXPECT_EQ(latched[1 + i / c.step], word);
      EXPECT_NEAR(r.bus.analyser().FrequencyOf(static_cast<uint32_t>(word)),
                  r.limits.SweepStart + i * r.limits.FreqStep, 0.05);
      EXPECT_EQ(r.At(i), r.Expected(word, path)) << i;
      if (i >= c.step && !(r.At(i) == r.At(i - c.step))) ++changes;
    }
    // The readings differ from point to point, so a reading one index off
    // would not pass.
    EXPECT_GT(changes, 100 / c.step - 5);
  }
}

TEST(SimLink, SerialSweepReadingsLandAtTheirFrequencies) {
  SimDevice r(2, Quiet(), 200);
  std::string reason;
  ASSERT_TRUE(r.serial.Open(reason));
  const double t0 = r.clock.Seconds();
  const SweepOutcome o = r.link->RunSweep(r.Plan(), false);
  EXPECT_TRUE(r.link->TakeFaults().empty());
  // 800 bytes take 69 ms at 115200 bit/s; the program polls every 10 ms.
  EXPECT_NEAR(r.clock.Seconds() - t0, 0.08, 0.015);
  // The analyser steps from SweepStart's word before each reading: group i
  // is measured at point i's frequency.
  const int64_t start = TuningWord(r.s, r.limits.SweepStart);
  const int64_t step = TuningWord(r.s, r.limits.FreqStep);
  EXPECT_EQ(r.link->Buffers().Adc_mag[0], -1);  // index 0 is never written
  for (int i = 1; i <= 200; ++i) {
    EXPECT_EQ(r.At(i), r.Expected(start + i * step, Path::Reflection)) << i;
    // Within the step word's rounding, at most half a word per step.
    EXPECT_NEAR(o.sweep.freq[i], r.limits.SweepStart + i * r.limits.FreqStep,
                0.03 * (i + 1))
        << i;
  }
}

TEST(SimLink, GeneratorReadsTheTransmissionLoadOnBothPorts) {
  // The crystal at its series resonance: about 2 dB down.
  for (int16_t port : {1, 2}) {
    SCOPED_TRACE(port);
    SimApp r(port, Quiet(), 10);
    App& app = *r;
    app.gen.GenFreq = 10000000;
    app.modeState.TransmissionPath = 1;
    const int64_t word = TuningWord(app.settings, app.gen.GenFreq);
    if (port == 1) {
      r.link->SelectPath(1);
      r.link->Point(word, true);
      r.link->ReadPoint();
    } else {
      std::string reason;
      ASSERT_TRUE(r.serial.Open(reason));
      r.link->Point(word, true);
      EXPECT_TRUE(r.link->TakeFaults().empty());
    }
    EXPECT_EQ(r.At(1), r.Expected(word, Path::Transmission));
    // The level meter shows it in dBm: 6.5 dB above the level, as its
    // constant is 23.5 where the level's is 30.
    app.gen.GeneratorOn = 1;
    app.modeState.GeneratorMode = 1;
    app.form.txtRLoffset.caption = "0";
    if (port == 1) r.link->Buffers().Adc_mag[1] = -1;  // the meter reads it
    LevelMeter(app, Link(app));
    const auto dbm = ParseLocale(app.form.lblvol.caption, Locale{});
    ASSERT_TRUE(dbm) << app.form.lblvol.caption;
    EXPECT_NEAR(*dbm, 6.5 + 20 * std::log10(100.0 / 125), 0.06);
  }
}

TEST(SimLink, FaultyAnalyserTakesTheNoAnswerPath) {
  struct Case {
    const char* what;
    void (*set)(SerialFaults&);
    // The sweep's box alone: the idle exchange of the Hold it sets no longer
    // reports the same fault with a second no-answer box of a single exchange.
    int messages;
  } cases[] = {
      {"silent", [](SerialFaults& f) { f.silent = true; }, 1},
      {"stray bytes", [](SerialFaults& f) { f.stray = true; }, 1},
      {"short reply", [](SerialFaults& f) { f.shortReply = true; }, 1},
      {"long reply", [](SerialFaults& f) { f.longReply = true; }, 1},
      {"unplugged", [](SerialFaults& f) { f.vanished = true; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimApp r(2, Quiet(), 50);
    App& app = *r;
    std::string reason;
    ASSERT_TRUE(r.serial.Open(reason));
    c.set(r.serial.faults());
    const double t0 = r.clock.Seconds();
    TakeSweepWhole(app);
    EXPECT_TRUE(app.form.chkHold.Checked());
    EXPECT_LT(r.clock.Seconds() - t0, 6.0);  // bounded by the time-outs
    for (int i = 0; i <= 50; ++i)
      ASSERT_EQ(r.link->Buffers().Adc_mag[i], -1) << i;
    if (c.messages == 0) {
      // The open that the Hold handler tries fails: reported, not waited on.
      ASSERT_FALSE(r.dialogs.messages.empty());
      EXPECT_NE(r.dialogs.messages.back().text.find("simulator"),
                std::string::npos);
      continue;
    }
    ASSERT_EQ(r.dialogs.messages.size(), size_t(c.messages));
    EXPECT_EQ(r.dialogs.messages[0].title, "Problem?");
    EXPECT_NE(r.dialogs.messages[0].text.find("release it to try again"),
              std::string::npos);
  }
}

TEST(SimLink, HighByteLeavesOnlyThatReading) {
  SimDevice r(2, Quiet(), 20);
  std::string reason;
  ASSERT_TRUE(r.serial.Open(reason));
  r.serial.faults().highByte = true;
  const SweepOutcome o = r.link->RunSweep(r.Plan(), false);
  EXPECT_TRUE(r.link->TakeFaults().empty());
  const LinkBuffers& b = r.link->Buffers();
  EXPECT_EQ(b.Adc_ph[1], -1);
  const int64_t point1 =
      TuningWord(r.s, r.limits.SweepStart) + TuningWord(r.s, r.limits.FreqStep);
  EXPECT_EQ(b.Adc_mag[1], r.Expected(point1, Path::Reflection).mag);
  EXPECT_NE(b.Adc_ph[2], -1);
  // A point with a reading it could not store is no measurement.
  EXPECT_FALSE(o.sweep.Measured(1));
  EXPECT_TRUE(o.sweep.Measured(2));
}

TEST(SimLink, WholeProgramFindsTheAntennasBestMatch) {
  Settings s = test::WorkingSettings();
  SimConfig cfg = Quiet(ReflectionLoad::Antenna);
  cfg.noise = 0.7;  // as shipped
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  test::RecordingPort lpt;
  VirtualSerial serial(s, cfg, clock);
  App app(Ports{&lpt, &serial, &clock, &dialogs, Locale{}});
  WireHandlers(app);
  app.settings = s;
  app.limits.SweepStart = app.limits.FullStart = 1000000;
  app.limits.SweepStop = app.limits.FullStop = 30000000;
  FormLoad(app);
  test::TickThrough(app);
  // Released Hold, as a user does after start-up; then a few sweeps.
  UserToggle(app.form.chkHold);
  SetCheck(app.form.chkMinSWR, 1);
  for (int k = 0; k < 3; ++k) test::TickThrough(app);
  EXPECT_TRUE(dialogs.messages.empty())
      << (dialogs.messages.empty() ? "" : dialogs.messages[0].text);
  EXPECT_FALSE(app.form.chkHold.Checked());

  const RfModel model(cfg);
  const double best = model.SwrMinimumFrequency(1e6, 30e6);
  // Marker 3 sits on the best point, within a few steps of 58 kHz (the
  // serial reading of index i comes from one step below).
  const auto shownF = ParseLocale(app.form.lblMkr3Freq.caption, Locale{});
  ASSERT_TRUE(shownF) << app.form.lblMkr3Freq.caption;
  EXPECT_NEAR(*shownF, best, 3 * 58000.0);
  const auto swr = ParseLocale(app.form.txtMkr3SWR.caption, Locale{});
  ASSERT_TRUE(swr) << app.form.txtMkr3SWR.caption;
  EXPECT_NEAR(*swr, model.Swr(best), 0.04 * model.Swr(best));
  const auto rs = ParseLocale(app.form.txtMkr3RS.caption, Locale{});
  ASSERT_TRUE(rs) << app.form.txtMkr3RS.caption;
  EXPECT_NEAR(*rs, model.Impedance(best).real(),
              0.05 * model.Impedance(best).real());
}

// Sweeps whose reply needs longer on the wire than the 4 s wait alone, and
// far more than the port's input buffer holds, through the whole program.
TEST(SimLink, LongSerialSweepsAreAnsweredThroughTheWholeProgram) {
  for (int32_t champ : {12000, 32766}) {
    SCOPED_TRACE(champ);
    Settings s = test::WorkingSettings();
    s.Champ = champ;
    test::VirtualClock clock;
    test::ScriptedDialogs dialogs;
    test::RecordingPort lpt;
    VirtualSerial serial(s, Quiet(), clock);
    VirtualAnalyser reference(s, Quiet());
    App app(Ports{&lpt, &serial, &clock, &dialogs, Locale{}});
    WireHandlers(app);
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 1000000;
    app.limits.SweepStop = app.limits.FullStop = 30000000;
    FormLoad(app);
    test::TickThrough(app);
    test::ReleaseHold(app);
    const double t0 = clock.Seconds();
    test::TickThrough(app);
    const double took = clock.Seconds() - t0;
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    EXPECT_FALSE(app.form.chkHold.Checked());
    const double wire = champ * 4 * kByteSeconds;
    EXPECT_GT(took, wire);
    EXPECT_LT(took, wire + 0.1);
    const int64_t start = TuningWord(app.settings, app.limits.SweepStart);
    const int64_t step = TuningWord(app.settings, app.limits.FreqStep);
    for (int i : {1, champ / 2, champ}) {
      const auto word = static_cast<uint32_t>(start + i * step);
      const Reading want =
          reference.Expected(reference.FrequencyOf(word), Path::Reflection);
      EXPECT_EQ(Buffers(app).Adc_ph[i], want.ph) << i;
      EXPECT_EQ(Buffers(app).Adc_mag[i], want.mag) << i;
    }
  }
}

}  // namespace
}  // namespace kx::sim
