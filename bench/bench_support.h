// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: a clock that never waits, a port that answers
// at once, the settings of the usual analyser and a main window with its
// arrays in place.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/handlers.h"
#include "fakes.h"
#include "model/app.h"

namespace kx::bench {

// Sleeping costs nothing: only the program's own work is measured.
class NoWaitClock : public Clock {
 public:
  void SleepMs(int) override {}
  uint32_t TickCountMs() override { return ++ticks_; }
  double Seconds() override { return 0; }

 private:
  uint32_t ticks_ = 0;
};

// Writes go nowhere; status reads toggle both converter bits with the clock
// line, so every bit read takes the same path as on a live analyser.
class BarePort : public PortIo {
 public:
  long accesses = 0;
  void Out(uint16_t, uint8_t value) override {
    ++accesses;
    last_ = value;
  }
  uint8_t In(uint16_t) override {
    ++accesses;
    return last_ & 8 ? 0x30 : 0x10;
  }

 private:
  uint8_t last_ = 0;
};

// The sample file's analyser with no settling pauses.
inline Settings BenchSettings(int32_t champ, int16_t portType) {
  Settings s = test::WorkingSettings();
  s.Champ = champ;
  s.Port_type = portType;
  s.START_PAUSE = 0;
  s.STEP_PAUSE = 0;
  return s;
}

// A window sweeping 1..30 MHz with its per-point arrays, without the Load
// event.
inline std::unique_ptr<App> MakeSweepApp(const Settings& s, PortIo* lpt,
                                         Clock* clock) {
  auto app = std::make_unique<App>(Ports{lpt, nullptr, clock, nullptr, {}});
  WireHandlers(*app);
  app->settings = s;
  const auto points = static_cast<size_t>(s.Champ) + 1;
  LinkBuffers& b = Buffers(*app);
  b.Adc_mag.assign(points, 0);
  b.Adc_ph.assign(points, 0);
  b.DdsWord.assign(points, 0);
  app->limits.SweepStart = 1000000;
  app->limits.SweepStop = 30000000;
  app->limits.FreqStep =
      (app->limits.SweepStop - app->limits.SweepStart) / s.Champ;
  return app;
}

// A serial analyser that answers every sweep at once with a reading that
// changes from point to point, so every trace has a shape to draw.
inline void AnswerSweeps(test::ScriptedSerial& serial) {
  using test::ScriptedSerial;
  serial.AnswerCommands([](const ScriptedSerial::Command& command) {
    std::string reply;
    const int points = ScriptedSerial::Points(command);
    for (int k = 0; k < points; ++k)
      reply += ScriptedSerial::Group(k % 1024, 200 + k % 700);
    return reply;
  });
}

// Time per iteration divided by `per` units, shown as seconds per unit.
inline benchmark::Counter PerUnit(double per) {
  return benchmark::Counter(per, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
}

}  // namespace kx::bench
