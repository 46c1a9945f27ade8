// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmarks share: a clock that never waits, a port that answers
// at once, the settings of the usual analyser and a main window with its
// arrays in place.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/form_load.h"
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

// The replies of AnswerSweeps held back and handed over `part` bytes a
// look, or an eighth of each reply a look for a `part` of 0.
inline void AnswerSweepsInParts(test::ScriptedSerial& serial, size_t part) {
  auto reply = std::make_shared<std::string>();
  auto size = std::make_shared<size_t>(part);
  test::ScriptedSerial answers;
  AnswerSweeps(answers);
  serial.device = [answers, reply, size, part](
                      test::ScriptedSerial&, const std::string& bytes) mutable {
    answers.inbox.clear();
    answers.device(answers, bytes);
    *reply += answers.inbox;
    if (part == 0 && !answers.inbox.empty())
      *size = answers.inbox.size() / 8 + 1;
  };
  serial.onLook = [reply, size](test::ScriptedSerial& s) {
    const size_t n = std::min(*size, reply->size());
    s.inbox += reply->substr(0, n);
    reply->erase(0, n);
  };
}

// Time passes only when the benchmark says so.
class SteppedClock : public Clock {
 public:
  double now = 1000;
  void SleepMs(int ms) override { now += ms / 1000.0; }
  uint32_t TickCountMs() override { return static_cast<uint32_t>(now * 1000); }
  double Seconds() override { return now; }
};

// The Load event for settings `s` and limits of 1..30 MHz, then sweeping
// (not on Hold, no loop-cable request) with every trace shown.
inline void LoadSweeping(App& app, const Settings& s) {
  app.settings = s;
  app.limits.SweepStart = app.limits.FullStart = 1000000;
  app.limits.SweepStop = app.limits.FullStop = 30000000;
  FormLoad(app);
  MainForm& f = app.form;
  f.chkCal.value = 0;
  f.chkHold.value = 0;
  for (Control* c :
       {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR})
    c->value = 1;
}

// A loaded main window on the parallel path that has swept 1..30 MHz with
// every trace shown.
struct SweptApp {
  BarePort port;
  NoWaitClock clock;
  test::ScriptedSerial serial;
  test::ScriptedDialogs dialogs;
  std::unique_ptr<App> app;

  explicit SweptApp(int32_t champ) {
    app = std::make_unique<App>(Ports{&port, &serial, &clock, &dialogs, {}});
    LoadSweeping(*app, BenchSettings(champ, 1));
    Tick(*app);
    Tick(*app);
  }
};

// Time per iteration divided by `per` units, shown as seconds per unit.
inline benchmark::Counter PerUnit(double per) {
  return benchmark::Counter(per, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
}

}  // namespace kx::bench
