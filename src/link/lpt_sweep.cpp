// SPDX-License-Identifier: GPL-3.0-or-later
// One sweep over the parallel port: load each point's word, let the
// analyser settle, read both converters.
#include "link/lpt_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "link/lpt_bus.h"
#include "link/tuning_word.h"

namespace kx {

namespace {

void Sleep(LptLine& line, int32_t ms) {
  if (line.clock != nullptr) line.clock->SleepMs(ms);
}

// What of the pause under way fits before `until`; true when it is over.
bool Pause(LptLine& line, LptRun& run, double until) {
  if (!run.pausing) return true;
  if (std::isinf(until) || line.clock == nullptr) {
    Sleep(line, run.pauseLeft);
    run.pausing = false;
    return true;
  }
  if (run.pauseLeft > 0) {
    const double room = (until - line.clock->Seconds()) * 1000;
    const auto ms = static_cast<int32_t>(
        std::clamp(std::floor(room), 0.0, static_cast<double>(run.pauseLeft)));
    if (ms > 0) Sleep(line, ms);
    run.pauseLeft -= ms;
    if (run.pauseLeft > 0) return false;
  }
  run.pausing = false;
  return true;
}

void StartPause(LptRun& run, int32_t ms) {
  run.pausing = true;
  run.pauseLeft = ms;
}

// Reads the loaded point after its pause.
void ReadLoaded(LptLine& line, LptRun& run) {
  run.loaded = false;
  if (!run.measure) return;
  const int32_t i = run.next;
  LinkBuffers& b = line.buffers;
  AdcRead(line.bus, b, static_cast<int16_t>(i));
  const auto at = static_cast<size_t>(i);
  Sweep& out = run.sweep;
  if (at >= out.Size() || at >= b.Adc_mag.size() || at >= b.Adc_ph.size())
    return;
  out.measured[at] = kRead;
  out.freq[at] =
      WordFrequency(run.plan.wordClock, static_cast<double>(run.word));
  out.word[at] = run.quotient;
  out.mag[at] = b.Adc_mag[at];
  out.ph[at] = b.Adc_ph[at];
}

}  // namespace

double LptRun::Share() const {
  if (!active || champ <= 0) return 0;
  return std::clamp(static_cast<double>(next) / (champ + 1), 0.0, 1.0);
}

double LptRun::PauseSeconds() const { return LptPauseMs(plan) / 1000; }

double LptPauseMs(const SweepPlan& p) {
  if (p.every < 1) return 0;
  const int32_t champ = std::clamp<int32_t>(p.champ, 0, INT16_MAX);
  const double points = champ / p.every + 1;
  return std::max(0, p.startPause) + points * std::max(0, p.stepPause);
}

bool LptRunStart(LptLine& line, const SweepPlan& plan, bool measure,
                 LptRun& run) {
  run = LptRun{};
  // Settings are checked when read; this only keeps a bad record from
  // looping forever. Array elements are written only where they exist.
  if (plan.every < 1) return false;
  run.plan = plan;
  run.step = plan.every;
  // Point indexes travel as 16-bit values to AdcRead.
  run.champ = std::min<int32_t>(plan.champ, INT16_MAX);
  run.measure = measure;
  run.sweep = plan.Frame();
  run.sweep.Reset(plan.champ);
  run.active = true;

  // The start quotient is kept in element 1 (not 0); point 1, when visited,
  // overwrites it. Saved sweep files carry it.
  std::vector<double>& words = line.buffers.DdsWord;
  const double start =
      TuningQuotient(plan.wordClock, static_cast<double>(plan.start));
  if (words.size() > 1) words[1] = start;
  if (run.sweep.Size() > 1) run.sweep.word[1] = start;
  const int64_t startWord = RoundWord(start);
  if (startWord < kWordLimit) DdsLoad(line.bus, startWord);
  StartPause(run, plan.startPause);
  return true;
}

bool LptRunOn(LptLine& line, LptRun& run, double until) {
  const bool sliced = !std::isinf(until) && line.clock != nullptr;
  const SweepPlan& plan = run.plan;
  std::vector<double>& words = line.buffers.DdsWord;
  if (!Pause(line, run, until)) return false;
  if (run.loaded) {
    ReadLoaded(line, run);
    run.next += run.step;
  }
  // champ and step are at most 2^15 - 1, so next never overflows.
  for (; run.next <= run.champ; run.next += run.step) {
    if (sliced && line.clock->Seconds() >= until) return false;
    const int32_t i = run.next;
    const double q =
        TuningQuotient(plan.wordClock, static_cast<double>(i) * plan.step +
                                           static_cast<double>(plan.start));
    if (static_cast<size_t>(i) < words.size())
      words[static_cast<size_t>(i)] = q;
    const int64_t word = RoundWord(q);
    if (word >= kWordLimit) {
      if (static_cast<size_t>(i) < run.sweep.Size())
        run.sweep.measured[static_cast<size_t>(i)] = kCannotMake;
      continue;
    }
    DdsLoad(line.bus, word);
    run.word = word;
    run.quotient = q;
    run.loaded = true;
    StartPause(run, plan.stepPause);
    if (!Pause(line, run, until)) return false;
    ReadLoaded(line, run);
  }
  run.active = false;
  return true;
}

void LptSweep(LptLine& line, const SweepPlan& plan, bool measure, Sweep& out) {
  LptRun run;
  if (!LptRunStart(line, plan, measure, run)) return;
  LptRunOn(line, run);
  out = std::move(run.sweep);
}

}  // namespace kx
