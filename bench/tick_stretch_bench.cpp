// SPDX-License-Identifier: GPL-3.0-or-later
// How long one tick holds the window on the parallel path, on the wall
// clock: the whole program sweeping the virtual analyser's bus at the
// shipped pauses, the ticks paced as the window's timer paces them (1 ms
// apart while a sweep runs in slices, 50 ms otherwise). `port_us` is the
// time each register access takes: 0 is the virtual bus itself, 1 a model
// of a real port (about a microsecond an access), for which a 32766-point
// sweep is some 4.9 s of port time. "longest_tick_ms" is the longest tick
// over whole sweeps, "sweep_ms" the time from one sweep filed to the next.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "bench_support.h"
#include "core/control.h"
#include "model/app.h"
#include "platform/steady_clock.h"
#include "sim/virtual_bus.h"

namespace {

using namespace kx;
using Steady = std::chrono::steady_clock;

// The bus behind a port whose every access takes `us` microseconds.
class TimedPort : public PortIo {
 public:
  TimedPort(PortIo& inner, double us) : inner_(inner), us_(us) {}
  void Out(uint16_t a, uint8_t v) override {
    Spend();
    inner_.Out(a, v);
  }
  uint8_t In(uint16_t a) override {
    Spend();
    return inner_.In(a);
  }

 private:
  void Spend() {
    if (us_ <= 0) return;
    const auto end =
        Steady::now() + std::chrono::duration<double, std::micro>(us_);
    while (Steady::now() < end) {
    }
  }
  PortIo& inner_;
  double us_;
};

void BM_TickStretchParallel(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  const double us = static_cast<double>(state.range(1));
  Settings s = test::WorkingSettings();  // START_PAUSE 10, STEP_PAUSE 0
  s.Champ = champ;
  s.Port_type = 1;
  sim::SimConfig quiet;
  quiet.noise = 0;
  sim::VirtualBus bus(s, quiet);
  TimedPort port(bus, us);
  SteadyClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  App app(Ports{&port, &serial, &clock, &dialogs, {}});
  WireHandlers(app);
  app.settings = s;
  app.limits.SweepStart = app.limits.FullStart = 1000000;
  app.limits.SweepStop = app.limits.FullStop = 30000000;
  FormLoad(app);
  app.form.chkCal.value = 0;  // no loop-cable prompt
  for (Control* c : {&app.form.chkPH, &app.form.chkRL, &app.form.chkSWR})
    c->value = 1;

  // Whole sweeps after the first: 3, or 1 of the longest on a real port.
  const int sweeps = champ > 5000 && us > 0 ? 1 : 3;
  double longest = 0, firstFiled = -1, lastFiled = -1;
  int filed = 0, ticks = 0;
  std::shared_ptr<const Sweep> last = app.sweep;
  const auto t0 = Steady::now();
  const auto since = [&](Steady::time_point t) {
    return std::chrono::duration<double, std::milli>(t - t0).count();
  };
  for (auto _ : state) {
    while (filed <= sweeps) {
      const auto a = Steady::now();
      Tick(app);
      const auto b = Steady::now();
      ++ticks;
      if (app.sweep != last) {
        last = app.sweep;
        if (filed == 0) firstFiled = since(b);
        lastFiled = since(b);
        ++filed;
      }
      // The first sweep may have started before the limits settled.
      if (filed > 0)
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(b - a).count());
      const AnalyserLink& link = Link(app);
      std::this_thread::sleep_for(std::chrono::milliseconds(
          link.SweepInSlices()   ? 1
          : link.SweepUnderWay() ? 10
                                 : app.form.Timer1.interval));
    }
  }
  state.counters["longest_tick_ms"] = longest;
  state.counters["sweep_ms"] = (lastFiled - firstFiled) / sweeps;
  state.counters["ticks"] = ticks;
  state.counters["boxes_shown"] = static_cast<double>(dialogs.messages.size());
}
BENCHMARK(BM_TickStretchParallel)
    ->ArgNames({"points", "port_us"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({32766, 0})
    ->Args({32766, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
