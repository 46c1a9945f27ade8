// One sweep over the parallel port: load each point's word, let the
// analyser settle, read both converters.
#include "link/lpt_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "link/lpt_bus.h"
#include "link/tuning_word.h"
#include "model/app.h"

namespace kx {

namespace {

void Sleep(App& app, int32_t ms) {
  if (app.io.clock != nullptr) app.io.clock->SleepMs(ms);
}

// What of the pause under way fits before `until`; true when it is over.
bool Pause(App& app, LptRun& run, double until) {
  if (!run.pausing) return true;
  if (std::isinf(until) || app.io.clock == nullptr) {
    Sleep(app, run.pauseLeft);
    run.pausing = false;
    return true;
  }
  if (run.pauseLeft > 0) {
    const double room = (until - app.io.clock->Seconds()) * 1000;
    const auto ms = static_cast<int32_t>(
        std::clamp(std::floor(room), 0.0, static_cast<double>(run.pauseLeft)));
    if (ms > 0) Sleep(app, ms);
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
void ReadLoaded(App& app, LptRun& run) {
  run.loaded = false;
  if (!run.measure) return;
  const int32_t i = run.next;
  AdcRead(app, static_cast<int16_t>(i));
  const auto at = static_cast<size_t>(i);
  Sweep& out = run.sweep;
  if (at >= out.Size() || at >= app.Adc_mag.size() || at >= app.Adc_ph.size())
    return;
  out.measured[at] = kRead;
  out.freq[at] = WordFrequency(run.settings, static_cast<double>(run.word));
  out.word[at] = run.quotient;
  out.mag[at] = app.Adc_mag[at];
  out.ph[at] = app.Adc_ph[at];
}

}  // namespace

double LptRun::Share() const {
  if (!active || champ <= 0) return 0;
  return std::clamp(static_cast<double>(next) / (champ + 1), 0.0, 1.0);
}

double LptRun::PauseSeconds() const { return LptPauseMs(settings) / 1000; }

double LptPauseMs(const Settings& s) {
  if (s.Step < 1) return 0;
  const int32_t champ = std::clamp<int32_t>(s.Champ, 0, INT16_MAX);
  const double points = champ / s.Step + 1;
  return std::max(0, s.START_PAUSE) + points * std::max(0, s.STEP_PAUSE);
}

bool LptRunStart(App& app, bool measure, const Sweep& frame, LptRun& run) {
  run = LptRun{};
  const Settings& s = app.settings;
  // Settings are checked when read; this only keeps a bad record from
  // looping forever. Array elements are written only where they exist.
  if (s.Step < 1) return false;
  run.settings = s;
  run.sweepStart = static_cast<double>(app.limits.SweepStart);
  run.freqStep = app.limits.FreqStep;
  run.step = s.Step;
  // Point indexes travel as 16-bit values to AdcRead.
  run.champ = std::min<int32_t>(s.Champ, INT16_MAX);
  run.measure = measure;
  run.sweep = frame;
  run.sweep.Reset(s.Champ);
  run.active = true;

  // The start quotient is kept in element 1 (not 0); point 1, when visited,
  // overwrites it. Saved sweep files carry it.
  const double start = TuningQuotient(s, run.sweepStart);
  if (app.DdsWord.size() > 1) app.DdsWord[1] = start;
  if (run.sweep.Size() > 1) run.sweep.word[1] = start;
  const int64_t startWord = RoundWord(start);
  if (startWord < kWordLimit) DdsLoad(app, startWord);
  StartPause(run, s.START_PAUSE);
  return true;
}

bool LptRunOn(App& app, LptRun& run, double until) {
  const bool sliced = !std::isinf(until) && app.io.clock != nullptr;
  if (!Pause(app, run, until)) return false;
  if (run.loaded) {
    ReadLoaded(app, run);
    run.next += run.step;
  }
  // champ and step are at most 2^15 - 1, so next never overflows.
  for (; run.next <= run.champ; run.next += run.step) {
    if (sliced && app.io.clock->Seconds() >= until) return false;
    const int32_t i = run.next;
    const double q = TuningQuotient(
        run.settings, static_cast<double>(i) * run.freqStep + run.sweepStart);
    if (static_cast<size_t>(i) < app.DdsWord.size())
      app.DdsWord[static_cast<size_t>(i)] = q;
    const int64_t word = RoundWord(q);
    if (word >= kWordLimit) {
      if (static_cast<size_t>(i) < run.sweep.Size())
        run.sweep.measured[static_cast<size_t>(i)] = kCannotMake;
      continue;
    }
    DdsLoad(app, word);
    run.word = word;
    run.quotient = q;
    run.loaded = true;
    StartPause(run, run.settings.STEP_PAUSE);
    if (!Pause(app, run, until)) return false;
    ReadLoaded(app, run);
  }
  run.active = false;
  return true;
}

void LptSweep(App& app, bool measure, Sweep& out) {
  LptRun run;
  if (!LptRunStart(app, measure, out, run)) return;
  LptRunOn(app, run);
  out = std::move(run.sweep);
}

}  // namespace kx
