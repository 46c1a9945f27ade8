// SPDX-License-Identifier: GPL-3.0-or-later
// The link's own costs at both ends of the sweep size, for setting them
// against the physical limits (a real port access of about 1 us, a reply's
// transfer at 115200 bit/s) and for seeing how they grow:
//
// - BM_LptBusLayer: a parallel-port sweep against a port that does nothing
//   but answer (no device model behind it, unlike BM_LptSweep500), so only
//   the bus layer and the sweep loop are timed; "per_access" is the time
//   per register access.
// - BM_DecodeSerialReply32766: the largest reply, to set beside
//   BM_DecodeSerialReply500.
//
// "per_point" stays flat when the cost grows linearly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/take_sweep.h"
#include "bench_support.h"
#include "link/lpt_sweep.h"
#include "link/serial_link.h"
#include "model/app.h"

namespace {

using namespace kx;
using namespace kx::bench;

void BM_LptBusLayer(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  BarePort port;
  NoWaitClock clock;
  auto app = MakeSweepApp(BenchSettings(champ, 1), &port, &clock);
  TakeSweepWhole(*app);
  const auto perSweep = static_cast<double>(port.accesses);
  for (auto _ : state) {
    TakeSweepWhole(*app);
    benchmark::DoNotOptimize(Buffers(*app).Adc_mag.data());
  }
  state.counters["accesses"] = perSweep;
  state.counters["per_access"] = PerUnit(perSweep);
  state.counters["per_point"] = PerUnit(champ + 1);
}
BENCHMARK(BM_LptBusLayer)->Arg(500)->Arg(32766)->Unit(benchmark::kMicrosecond);

// A reply as the analyser sends it: N groups of phase and magnitude, each
// reading 0..1023.
std::string Reply(int32_t groups) {
  std::string r;
  r.reserve(static_cast<size_t>(groups) * 4);
  for (int32_t k = 0; k < groups; ++k) {
    const int ph = (k * 7) % 1024, mag = (k * 13 + 5) % 1024;
    r += static_cast<char>(ph & 0xFF);
    r += static_cast<char>(ph >> 8);
    r += static_cast<char>(mag & 0xFF);
    r += static_cast<char>(mag >> 8);
  }
  return r;
}

void BM_DecodeSerialReply32766(benchmark::State& state) {
  constexpr int32_t kChamp = 32766;
  auto app = MakeSweepApp(BenchSettings(kChamp, 2), nullptr, nullptr);
  const std::string reply = Reply(kChamp);
  for (auto _ : state) {
    DecodeReply(Buffers(*app), reply, kChamp);
    benchmark::DoNotOptimize(Buffers(*app).Adc_mag.data());
  }
  state.counters["bytes"] = static_cast<double>(reply.size());
  state.counters["per_point"] = PerUnit(kChamp);
}
BENCHMARK(BM_DecodeSerialReply32766)->Unit(benchmark::kMicrosecond);

}  // namespace
