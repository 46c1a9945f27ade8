// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/sweep_plan.h"

#include "link/tuning_word.h"

namespace kx {

// Turns limits and settings into the plan a link carries out, gives its readings a frame, and
// sizes the buffers. The plan holds values only, so later changes of settings leave it as it was.
Sweep SweepPlan::Frame() const {
  Sweep out;
  out.start = start;
  out.stop = stop;
  out.path = path;
  out.mode = mode;
  out.source = source;
  out.champ = champ;
  return out;
}

SweepPlan PlanOf(const SweepLimits& limits, const Settings& settings,
                 int16_t path, Mode mode) {
  SweepPlan p;
  p.start = limits.SweepStart;
  p.stop = limits.SweepStop;
  p.path = path;
  p.mode = mode;
  p.source = PathOf(settings) == PortPath::Parallel ? SweepSource::Parallel
                                                    : SweepSource::Serial;
  p.champ = settings.Champ;
  p.every = settings.Step;
  p.step = limits.FreqStep;
  p.wordClock = WordClock(settings);
  // Neither word is checked here: a zero clock gives kWordLimit, which SerialSweepStart turns away
  // through WordFits.
  p.startWord = TuningWord(settings, static_cast<double>(limits.SweepStart));
  p.stepWord = TuningWord(settings, limits.FreqStep);
  p.startPause = settings.START_PAUSE;
  p.stepPause = settings.STEP_PAUSE;
  return p;
}

LinkBuffers LinkBuffers::For(int32_t champ) {
  // Index 0 has its own element, so champ 100 gives 101; zero or less still gives one.
  const size_t points = champ > 0 ? static_cast<size_t>(champ) + 1 : size_t{1};
  LinkBuffers b;
  b.Adc_mag.assign(points, 0.0f);
  b.Adc_ph.assign(points, 0.0f);
  b.DdsWord.assign(points, 0.0);
  return b;
}

void LinkBuffers::Fit(int32_t champ) {
  const size_t points = champ > 0 ? static_cast<size_t>(champ) + 1 : size_t{1};
  Adc_mag.resize(points, 0.0f);
  Adc_ph.resize(points, 0.0f);
  DdsWord.resize(points, 0.0);
}

}  // namespace kx
