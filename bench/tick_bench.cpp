// The program's own work per sweep cycle on the parallel path: the whole
// tick (limits, readouts, the bit-by-bit synthesiser loads and converter
// reads, the best point, the reflection arithmetic and the drawing onto the
// chart surface) against a port that answers at once and a clock that never
// waits, so only our own code is measured. "per_point" is the time per
// sweep point; it stays flat from 500 to 32766 points when the cost grows
// linearly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/form_load.h"
#include "chart/chart.h"
#include "measure/reflection.h"
#include "measure/tick.h"

namespace {

using namespace kx;

// Every status read returns the same byte: both converter bits toggle with
// nothing behind them.
class InstantPort : public PortIo {
 public:
  void Out(uint16_t, uint8_t value) override { last_ = value; }
  uint8_t In(uint16_t) override { return last_ & 8 ? 0x30 : 0x10; }

 private:
  uint8_t last_ = 0;
};

class NoWaitClock : public Clock {
 public:
  void SleepMs(int) override {}
  uint32_t TickCountMs() override { return ++ticks_; }
  double Seconds() override { return 0; }

 private:
  uint32_t ticks_ = 0;
};

class NoSerial : public SerialPort {
 public:
  void SetCommPort(int) override {}
  bool Open(std::string&) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void Output(const std::string&) override {}
  int InBufferCount() override { return 0; }
  void ClearInput() override {}
  std::string Input() override { return {}; }
  std::string DeviceName() const override { return "none"; }
};

class NoDialogs : public Dialogs {
 public:
  void Message(const std::string&, const std::string&, MsgIcon) override {}
  std::optional<std::string> SaveFile(const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<int32_t> Color() override { return std::nullopt; }
  void Beep() override {}
};

Settings ParallelSettings(int32_t champ) {
  Settings s;
  s.DDS_PLL = 1;
  s.DDS_CLOCK = 180000000;
  s.Port_type = 1;
  s.LPT_Address = 888;
  s.VNA_type = 0;
  s.Champ = champ;
  s.Step = 1;
  s.InputVelFactor = 0.66f;
  s.colorS1 = 65535;
  s.colorS2 = 65280;
  s.colorS3 = 16711935;
  s.colorS4 = 16776960;
  s.colorS5 = 33023;
  s.colorS6 = 255;
  s.RL_a = 1;
  s.PH_a = 1;
  s.Z_value = 50;
  s.Adc_phres = 180.0f / 1024;
  s.Adc_magres = 60.0f / 1024;
  s.R2d = 57.29578f;
  return s;
}

// A loaded main window sweeping 1..30 MHz with every trace shown.
struct Bench {
  InstantPort port;
  NoWaitClock clock;
  NoSerial serial;
  NoDialogs dialogs;
  std::unique_ptr<App> app;

  explicit Bench(int32_t champ) {
    app = std::make_unique<App>(Ports{&port, &serial, &clock, &dialogs, {}});
    app->settings = ParallelSettings(champ);
    app->SweepStart = app->FullStart = 1000000;
    app->SweepStop = app->FullStop = 30000000;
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

void PerPoint(benchmark::State& state, int64_t points) {
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(points),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

void BM_TickParallel(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  Bench b(champ);
  for (auto _ : state) {
    Tick(*b.app);
    benchmark::DoNotOptimize(b.app->form.picGraph1.drawing.data());
  }
  PerPoint(state, champ + 1);
}
BENCHMARK(BM_TickParallel)->Arg(500)->Arg(32766)->Unit(benchmark::kMicrosecond);

// The part of the tick that is this module's: clearing and drawing the
// level and phase traces, then the reflection arithmetic and the impedance
// traces, over the readings the sweep left.
void BM_ComputeAndDraw(benchmark::State& state) {
  const auto champ = static_cast<int32_t>(state.range(0));
  Bench b(champ);
  for (auto _ : state) {
    DrawLevelAndPhase(*b.app);
    ImpedancePass(*b.app);
    benchmark::DoNotOptimize(b.app->form.picGraph1.drawing.data());
  }
  PerPoint(state, champ + 1);
}
BENCHMARK(BM_ComputeAndDraw)
    ->Arg(500)
    ->Arg(32766)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
