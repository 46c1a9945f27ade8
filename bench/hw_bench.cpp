// SPDX-License-Identifier: GPL-3.0-or-later
// Software cost of the hardware link: a parallel-port sweep against the
// in-process virtual bus, per port access, and the decoding of a serial
// sweep reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/take_sweep.h"
#include "bench_support.h"
#include "link/lpt_sweep.h"
#include "link/serial_link.h"
#include "model/app.h"
#include "sim/firmware.h"
#include "sim/virtual_bus.h"

namespace {

using kx::bench::BenchSettings;
using kx::bench::MakeSweepApp;
using kx::bench::NoWaitClock;

// Counts the accesses of one sweep, passing them on.
class CountingPort : public kx::PortIo {
 public:
  explicit CountingPort(kx::PortIo& inner) : inner_(inner) {}
  long accesses = 0;
  void Out(uint16_t a, uint8_t v) override {
    ++accesses;
    inner_.Out(a, v);
  }
  uint8_t In(uint16_t a) override {
    ++accesses;
    return inner_.In(a);
  }

 private:
  kx::PortIo& inner_;
};

void BM_LptSweep500(benchmark::State& state) {
  const kx::Settings s = BenchSettings(500, 1);
  kx::sim::SimConfig config;  // the shipped antenna, with detector noise
  kx::sim::VirtualBus bus(s, config);
  NoWaitClock clock;

  // One counted sweep first: the number of accesses a sweep makes.
  CountingPort counter(bus);
  auto counted = MakeSweepApp(s, &counter, &clock);
  kx::TakeSweepWhole(*counted);
  const double perSweep = static_cast<double>(counter.accesses);

  auto app = MakeSweepApp(s, &bus, &clock);
  for (auto _ : state) {
    kx::TakeSweepWhole(*app);
    benchmark::DoNotOptimize(Buffers(*app).Adc_mag.data());
  }
  state.counters["accesses"] = perSweep;
  // Seconds per access, shown with an SI prefix (n = nanoseconds).
  state.counters["per_access"] = kx::bench::PerUnit(perSweep);
}
BENCHMARK(BM_LptSweep500)->Unit(benchmark::kMicrosecond);

void BM_DecodeSerialReply500(benchmark::State& state) {
  const kx::Settings s = BenchSettings(500, 2);
  kx::sim::SerialFirmware firmware(s, kx::sim::SimConfig{});
  const std::string reply = firmware.Feed(" 0\r 23860929\r 500\r 1383934\r");
  auto app = MakeSweepApp(s, nullptr, nullptr);
  for (auto _ : state) {
    kx::DecodeReply(Buffers(*app), reply, 500);
    benchmark::DoNotOptimize(Buffers(*app).Adc_mag.data());
  }
  state.counters["bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_DecodeSerialReply500)->Unit(benchmark::kMicrosecond);

}  // namespace
