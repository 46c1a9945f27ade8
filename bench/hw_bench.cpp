// Software cost of the hardware link: a parallel-port sweep against the
// in-process virtual bus, per port access, and the decoding of a serial
// sweep reply.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "hw/lpt_sweep.h"
#include "hw/serial_link.h"
#include "sim/firmware.h"
#include "sim/virtual_bus.h"

namespace {

// Sleeping costs nothing here: only the software is measured.
class NoClock : public kx::Clock {
 public:
  void SleepMs(int) override {}
  uint32_t TickCountMs() override { return 0; }
  double Seconds() override { return 0; }
};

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

kx::Settings BenchSettings(int16_t portType) {
  kx::Settings s;
  s.DDS_PLL = 1;
  s.DDS_CLOCK = 180000000;
  s.Port_type = portType;
  s.LPT_Address = 888;
  s.Champ = 500;
  s.Step = 1;
  s.START_PAUSE = 0;
  s.STEP_PAUSE = 0;
  s.RL_OFFSET_Transmission = 10;
  s.RL_a = 1;
  s.PH_a = 1;
  s.Z_value = 50;
  s.Adc_phres = 180.0f / 1024;
  s.Adc_magres = 60.0f / 1024;
  s.R2d = 57.29578f;
  return s;
}

std::unique_ptr<kx::App> MakeApp(const kx::Settings& s, kx::PortIo* lpt,
                                 kx::Clock* clock) {
  auto app =
      std::make_unique<kx::App>(kx::Ports{lpt, nullptr, clock, nullptr, {}});
  app->settings = s;
  app->Adc_mag.assign(s.Champ + 1, 0);
  app->Adc_ph.assign(s.Champ + 1, 0);
  app->DdsWord.assign(s.Champ + 1, 0);
  app->SweepStart = 1000000;
  app->SweepStop = 30000000;
  app->FreqStep = (app->SweepStop - app->SweepStart) / s.Champ;
  return app;
}

void BM_LptSweep500(benchmark::State& state) {
  const kx::Settings s = BenchSettings(1);
  kx::sim::SimConfig config;  // the shipped antenna, with detector noise
  kx::sim::VirtualBus bus(s, config);
  NoClock clock;

  // One counted sweep first: the number of accesses a sweep makes.
  CountingPort counter(bus);
  auto counted = MakeApp(s, &counter, &clock);
  kx::LptSweep(*counted);
  const double perSweep = static_cast<double>(counter.accesses);

  auto app = MakeApp(s, &bus, &clock);
  for (auto _ : state) {
    kx::LptSweep(*app);
    benchmark::DoNotOptimize(app->Adc_mag.data());
  }
  state.counters["accesses"] = perSweep;
  // Seconds per access, shown with an SI prefix (n = nanoseconds).
  state.counters["per_access"] = benchmark::Counter(
      perSweep, benchmark::Counter::kIsIterationInvariantRate |
                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_LptSweep500)->Unit(benchmark::kMicrosecond);

void BM_DecodeSerialReply500(benchmark::State& state) {
  const kx::Settings s = BenchSettings(2);
  kx::sim::SerialFirmware firmware(s, kx::sim::SimConfig{});
  const std::string reply = firmware.Feed(" 0\r 23860929\r 500\r 1383934\r");
  auto app = MakeApp(s, nullptr, nullptr);
  for (auto _ : state) {
    kx::DecodeReply(*app, reply, 500);
    benchmark::DoNotOptimize(app->Adc_mag.data());
  }
  state.counters["bytes"] = static_cast<double>(reply.size());
}
BENCHMARK(BM_DecodeSerialReply500)->Unit(benchmark::kMicrosecond);

}  // namespace
