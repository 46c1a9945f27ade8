// SPDX-License-Identifier: GPL-3.0-or-later
// A parallel sweep whose pauses would hold the window for long runs in
// slices, one a tick, on the virtual analyser's bus and a virtual clock:
// the bus sees what a blocking sweep makes it see, and the sweep is filed
// whole, in the frame it started with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/shutdown.h"
#include "app/take_sweep.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "core/control.h"
#include "fakes.h"
#include "link/lpt_sweep.h"
#include "model/app.h"
#include "sim/virtual_bus.h"

namespace kx {
namespace {

// The bus as the program drives it, every byte in and out in order. Each
// access may take time on a clock, as on a real port.
struct TappedBus : PortIo {
  sim::VirtualBus& bus;
  std::vector<uint32_t> log;  // out: address << 9 | 256 | value; in: ... | 0
  long ins = 0;               // status reads: 20 for each point read
  test::VirtualClock* clock = nullptr;
  double accessSeconds = 0;
  explicit TappedBus(sim::VirtualBus& b) : bus(b) {}
  void Out(uint16_t address, uint8_t value) override {
    Spend();
    log.push_back(uint32_t{address} << 9 | 256U | value);
    bus.Out(address, value);
  }
  uint8_t In(uint16_t address) override {
    Spend();
    const uint8_t v = bus.In(address);
    ++ins;
    log.push_back(uint32_t{address} << 9 | v);
    return v;
  }
  void Spend() {
    if (clock != nullptr) clock->now += accessSeconds;
  }
};

sim::SimConfig Quiet() {
  sim::SimConfig c;
  c.noise = 0;
  return c;
}

// The program on the parallel path after its Load event (not on Hold):
// 500 points with a 1 ms step pause, about 0.51 s of pauses a sweep.
struct SliceRig {
  Settings s;
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  test::ScriptedSerial serial;
  sim::VirtualBus bus;
  TappedBus tap{bus};
  std::unique_ptr<App> app;

  explicit SliceRig(int32_t stepPause = 1, int32_t champ = 500)
      : s(Make(stepPause, champ)), bus(s, Quiet()) {
    app = std::make_unique<App>(Ports{&tap, &serial, &clock, &dialogs, {}});
    WireHandlers(*app);
    app->settings = s;
    app->limits.SweepStart = app->limits.FullStart = 1000000;
    app->limits.SweepStop = app->limits.FullStop = 30000000;
    FormLoad(*app);
    app->form.chkCal.value = 0;  // no loop-cable prompt
    EXPECT_FALSE(app->form.chkHold.Checked());
  }
  static Settings Make(int32_t stepPause, int32_t champ) {
    Settings s = test::WorkingSettings();
    s.Champ = champ;
    s.Port_type = 1;
    s.STEP_PAUSE = stepPause;
    return s;
  }
  App& operator*() { return *app; }
  bool UnderWay() { return Link(*app).SweepUnderWay(); }
  // A tick, and the clock time it held the window, ms.
  double TimedTick() {
    const double t0 = clock.now;
    Tick(*app);
    return (clock.now - t0) * 1000;
  }
};

// The parallel link's own parts on `port` and `clock`.
LptLine LineOn(PortIo& port, Clock& clock, const Settings& s) {
  return LptLine{LptBus{&port, s.LPT_Address}, &clock,
                 LinkBuffers::For(s.Champ)};
}

// The sweep the blocking path files for the same settings and limits.
Sweep Blocking(const SliceRig& rig, float start, float stop) {
  test::VirtualClock clock;
  sim::VirtualBus bus(rig.s, Quiet());
  LptLine line = LineOn(bus, clock, rig.s);
  SweepLimits limits;
  limits.SweepStart = start;
  limits.SweepStop = stop;
  limits.FreqStep =
      (static_cast<double>(stop) - static_cast<double>(start)) / rig.s.Champ;
  Sweep out;
  LptSweep(line, PlanOf(limits, rig.s, 0, Mode::Reflection), true, out);
  return out;
}

void ExpectSameReadings(const Sweep& got, const Sweep& want) {
  ASSERT_EQ(got.Size(), want.Size());
  for (size_t i = 0; i < got.Size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(got.measured[i], want.measured[i]);
    EXPECT_EQ(got.freq[i], want.freq[i]);
    EXPECT_EQ(got.mag[i], want.mag[i]);
    EXPECT_EQ(got.ph[i], want.ph[i]);
    EXPECT_EQ(got.word[i], want.word[i]);
  }
}

TEST(LptSlices, LongSweepRunsOverTicksAndIsFiledWholeInItsFrame) {
  SliceRig rig;
  App& app = *rig;
  const auto before = app.sweep;
  const long ins = rig.tap.ins;
  int ticks = 0;
  int lastShare = -1;
  bool grew = false;
  double longest = rig.TimedTick();
  ++ticks;
  ASSERT_TRUE(rig.UnderWay());
  while (rig.UnderWay()) {
    EXPECT_EQ(app.sweep, before);  // nothing is filed in parts
    EXPECT_TRUE(app.form.prgSweep.visible);
    EXPECT_GE(app.form.prgSweep.value, lastShare);
    grew = grew || (lastShare > 0 && app.form.prgSweep.value > lastShare);
    lastShare = app.form.prgSweep.value;
    // The limits and the mode change under way: the sweep keeps its own.
    if (ticks == 3) {
      app.form.txtStart.caption = "5";
      SelectMode(app, "Transmission");
    }
    rig.clock.SleepMs(10);
    longest = std::max(longest, rig.TimedTick());
    ASSERT_LT(++ticks, 100);
  }
  // 0.51 s of pauses in slices of 15 ms (they were 50 ms).
  EXPECT_GE(ticks, 30);
  EXPECT_LE(longest, 15.001);
  EXPECT_TRUE(grew);
  EXPECT_FALSE(app.form.prgSweep.visible);
  EXPECT_TRUE(rig.dialogs.messages.empty());
  EXPECT_EQ(rig.tap.ins - ins, 501 * 20);

  ASSERT_NE(app.sweep, before);
  EXPECT_FLOAT_EQ(app.sweep->start, 1e6f);
  EXPECT_FLOAT_EQ(app.sweep->stop, 30e6f);
  EXPECT_EQ(app.sweep->champ, 500);
  EXPECT_EQ(app.sweep->mode, Mode::Reflection);
  EXPECT_EQ(app.sweep->path, 0);
  ExpectSameReadings(*app.sweep, Blocking(rig, 1e6f, 30e6f));

  // The next sweep takes the new limits and path.
  test::TickThrough(app);
  EXPECT_FLOAT_EQ(app.sweep->start, 5e6f);
  EXPECT_EQ(app.sweep->mode, Mode::Transmission);
  EXPECT_EQ(app.sweep->path, 1);
  EXPECT_EQ(rig.bus.path(), sim::Path::Transmission);
}

// In slices the bus sees exactly the bytes of the blocking sweep.
TEST(LptSlices, SlicesDriveTheBusByteForByteAsTheBlockingSweep) {
  for (const int step : {1, 3}) {
    SCOPED_TRACE("Step " + std::to_string(step));
    SliceRig rig;
    App& app = *rig;
    app.settings.Step = step;
    app.limits.FreqStep = (30e6 - 1e6) / 500;
    rig.tap.log.clear();
    LptLine line = LineOn(rig.tap, rig.clock, app.settings);
    const SweepPlan plan = PlanOf(app);
    Sweep blocking;
    LptSweep(line, plan, true, blocking);
    const std::vector<uint32_t> blockingLog = rig.tap.log;

    rig.tap.log.clear();
    LptRun run;
    ASSERT_TRUE(LptRunStart(line, plan, true, run));
    int slices = 1;
    while (!LptRunOn(line, run, rig.clock.now + 0.05)) ++slices;
    EXPECT_GT(slices, 3);
    EXPECT_EQ(rig.tap.log, blockingLog);
    ExpectSameReadings(run.sweep, blocking);
  }
}

TEST(LptSlices, HoldOrExitUnderWayEndsTheSweepWithNoFurtherRead) {
  for (const bool exit : {false, true}) {
    SCOPED_TRACE(exit ? "Exit" : "Hold");
    SliceRig rig;
    App& app = *rig;
    test::TickThrough(app);
    const auto last = app.sweep;
    ASSERT_NE(last, nullptr);
    for (int k = 0; k < 4; ++k) {
      rig.clock.SleepMs(10);
      Tick(app);
    }
    ASSERT_TRUE(rig.UnderWay());
    if (exit)
      OnExit(app);
    else
      UserToggle(app.form.chkHold);
    EXPECT_FALSE(rig.UnderWay());
    EXPECT_FALSE(rig.bus.OutputOn());  // the synthesiser got its idle load
    const long ins = rig.tap.ins;
    if (!exit) {
      for (int k = 0; k < 5; ++k) {
        rig.clock.SleepMs(10);
        Tick(app);
      }
    }
    EXPECT_EQ(rig.tap.ins, ins);
    EXPECT_EQ(app.sweep, last);  // none of the ended sweep is filed
    EXPECT_TRUE(rig.dialogs.messages.empty());
  }
}

// On Hold the words still go out with their pauses, in the same slices, and
// nothing is read; releasing Hold under way starts a measured sweep at once.
TEST(LptSlices, OnHoldTheWordsGoOutInSlicesUnread) {
  SliceRig rig;
  App& app = *rig;
  test::TickThrough(app);
  const auto last = app.sweep;
  UserToggle(app.form.chkHold);
  ASSERT_TRUE(app.form.chkHold.Checked());
  rig.tap.log.clear();
  const long ins = rig.tap.ins;
  double longest = rig.TimedTick();
  int ticks = 1;
  ASSERT_TRUE(rig.UnderWay());
  while (rig.UnderWay()) {
    EXPECT_FALSE(app.form.prgSweep.visible);  // nothing is being measured
    rig.clock.SleepMs(10);
    longest = std::max(longest, rig.TimedTick());
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_GE(ticks, 30);
  EXPECT_LE(longest, 15.001);
  EXPECT_EQ(rig.tap.ins, ins);
  EXPECT_EQ(app.sweep, last);
  // After the path the first tick selects, the bytes of the blocking sweep.
  const std::vector<uint32_t> sliced = rig.tap.log;
  rig.tap.log.clear();
  Sweep unread;
  LptLine line = LineOn(rig.tap, rig.clock, app.settings);
  LptSweep(line, PlanOf(app), false, unread);
  ASSERT_GE(sliced.size(), rig.tap.log.size());
  EXPECT_TRUE(std::equal(rig.tap.log.begin(), rig.tap.log.end(),
                         sliced.end() - static_cast<long>(rig.tap.log.size())));

  // Released in the middle of the next one.
  for (int k = 0; k < 3; ++k) {
    rig.clock.SleepMs(10);
    Tick(app);
  }
  ASSERT_TRUE(rig.UnderWay());
  UserToggle(app.form.chkHold);
  EXPECT_FALSE(rig.UnderWay());
  Tick(app);
  EXPECT_TRUE(app.form.prgSweep.visible);
  test::TickThrough(app);
  EXPECT_EQ(rig.tap.ins - ins, 501 * 20);
  ASSERT_NE(app.sweep, last);
  ExpectSameReadings(*app.sweep, Blocking(rig, 1e6f, 30e6f));
}

// The port's own time counts in a slice: at a microsecond an access a
// 500-point sweep is some 75 ms of port time and only its 10 ms start pause,
// which used to run whole in one tick.
TEST(LptSlices, ThePortsOwnTimeCountsInASlice) {
  SliceRig rig(0);
  App& app = *rig;
  rig.tap.clock = &rig.clock;
  rig.tap.accessSeconds = 1e-6;
  const auto before = app.sweep;
  double longest = rig.TimedTick();
  int ticks = 1;
  ASSERT_TRUE(rig.UnderWay());
  while (rig.UnderWay()) {
    rig.clock.SleepMs(10);
    longest = std::max(longest, rig.TimedTick());
    ASSERT_LT(++ticks, 100);
  }
  EXPECT_GE(ticks, 5);
  // A slice, and the point under way when it ran out (some 150 accesses).
  EXPECT_LE(longest, 15.2);
  ASSERT_NE(app.sweep, before);
  EXPECT_TRUE(rig.dialogs.messages.empty());
  ExpectSameReadings(*app.sweep, Blocking(rig, 1e6f, 30e6f));
}

// Every sweep runs in slices on the clock; one that ends within its first
// slice of 15 ms is read in the tick that starts it. (Only sweeps of more
// than 100 ms of pauses were sliced, in slices of 50 ms, and the time the
// port takes was not counted: a real port held the window for the whole
// sweep.)
TEST(LptSlices, SweepsLongerThanASliceRunOverTicks) {
  struct Case {
    int32_t stepPause, champ;
    bool sliced;
  } cases[] = {
      {0, 500, false},  // as shipped: the 10 ms start pause only
      {1, 3, false},    // 10 + 4 × 1 ms
      {1, 5, true},     // 10 + 6 × 1 ms
      {1, 89, true},    // 10 + 90 × 1 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stepPause) + " ms, " +
                 std::to_string(c.champ) + " points");
    SliceRig rig(c.stepPause, c.champ);
    App& app = *rig;
    const auto before = app.sweep;
    Tick(app);
    EXPECT_EQ(rig.UnderWay(), c.sliced);
    EXPECT_EQ(app.sweep == before, c.sliced);
    test::TickThrough(app);
    ASSERT_NE(app.sweep, before);
    ExpectSameReadings(*app.sweep, Blocking(rig, 1e6f, 30e6f));
  }
}

}  // namespace
}  // namespace kx
