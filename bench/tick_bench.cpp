// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own work per sweep cycle on the parallel path: the whole
// tick (limits, readouts, the bit-by-bit synthesiser loads and converter
// reads, the best point, the reflection arithmetic and the drawing onto the
// chart surface) against a port that answers at once and a clock that never
// waits, so only our own code is measured. "per_point" is the time per
// sweep point; it stays flat from 500 to 32766 points when the cost grows
// linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/take_sweep.h"
#include "app/tick.h"
#include "bench_support.h"
#include "chart/chart.h"
#include "measure/reflection.h"
#include "measure/result.h"
#include "model/app.h"

namespace {

using namespace kx;
using namespace kx::bench;

// A loaded main window sweeping 1..30 MHz with every trace shown.
struct Bench {
  BarePort port;
  NoWaitClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<App> app;

  explicit Bench(int32_t champ, int16_t portType = 1) {
    app = std::make_unique<App>(Ports{&port, &serial, &clock, &dialogs, {}});
    WireHandlers(*app);
    app->settings = BenchSettings(champ, portType);
    if (portType == 2) AnswerSweeps(serial);
    app->limits.SweepStart = app->limits.FullStart = 1000000;
    app->limits.SweepStop = app->limits.FullStop = 30000000;
    FormLoad(*app);
    MainForm& f = app->form;
    f.chkCal.value = 0;  // no loop-cable prompt
    f.chkHold.value = 0;
    for (Control* c :
         {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR})
      c->value = 1;
    Tick(*app);  // settle the limits once
  }
};

void BM_TickParallel(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  Bench b(champ);
  for (auto _ : state) {
    Tick(*b.app);
    benchmark::DoNotOptimize(b.app->form.picGraph1.drawing.Points().data());
  }
  state.counters["per_point"] = PerUnit(champ + 1);
}
BENCHMARK(BM_TickParallel)->Arg(500)->Arg(32766)->Unit(benchmark::kMicrosecond);

// The part of the tick after the sweep: the result of the sweep taken (the
// one mapping, every point), then clearing and drawing every trace.
void BM_ComputeAndDraw(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  Bench b(champ);
  TakeSweepWhole(*b.app);
  for (auto _ : state) {
    DrawSweep(*b.app, ShownResult(*b.app));
    benchmark::DoNotOptimize(b.app->form.picGraph1.drawing.Points().data());
  }
  state.counters["per_point"] = PerUnit(champ + 1);
}
BENCHMARK(BM_ComputeAndDraw)
    ->Arg(500)
    ->Arg(32766)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A tick on Hold on the serial path (the parallel path still clocks every
// word out on Hold), a sweep of every trace held: nothing it reads has
// changed, so nothing is computed or drawn again.
void BM_TickHold(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  Bench b(champ, 2);
  Tick(*b.app);
  SetCheck(b.app->form.chkHold, 1);
  for (auto _ : state) {
    Tick(*b.app);
    benchmark::DoNotOptimize(b.app->form.picGraph1.drawing.Points().data());
  }
}
BENCHMARK(BM_TickHold)->Arg(32766)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A 32766-point sweep on the serial path with its reply arriving at the
// wire's pace, 288 points (4 bytes each at 115200 bit/s) every 0.1 s, over
// the sweep before it: every tick draws the sweep line anew. "per_line" is
// such a tick; "measure_all" what measuring the whole line costs, as each
// line did before, beside it.
void BM_SweepLine(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  BarePort port;
  SteppedClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  App app(Ports{&port, &serial, &clock, &dialogs, {}});
  WireHandlers(app);
  AnswerSweepsInParts(serial, 288 * 4);
  LoadSweeping(app, BenchSettings(champ, 2));
  MainForm& f = app.form;
  // One whole sweep on show, and the next one's reply under way.
  while (!app.sweep) {
    clock.now += 0.1;
    Tick(app);
  }
  uint64_t lines = 0;
  for (auto _ : state) {
    clock.now += 0.1;
    const uint64_t drawn = f.picGraph1.drawingGeneration;
    Tick(app);
    lines += f.picGraph1.drawingGeneration != drawn;
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["new_points"] = 288;
  // The whole line measured, as every line was before.
  Sweep line;
  Link(app).SweepSoFar(line);
  const auto whole = std::make_shared<const Sweep>(std::move(line));
  const Calibration cal = ReadCalibration(app);
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int k = 0; k < kRounds; ++k) {
    const Result r = Measure(whole, cal);
    benchmark::DoNotOptimize(r.points.data());
  }
  state.counters["measure_all_us"] = std::chrono::duration<double, std::micro>(
                                         std::chrono::steady_clock::now() - t0)
                                         .count() /
                                     kRounds;
}
BENCHMARK(BM_SweepLine)->Arg(32766)->Unit(benchmark::kMicrosecond);

}  // namespace
