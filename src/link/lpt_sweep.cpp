// One sweep over the parallel port: load each point's word, let the
// analyser settle, read both converters.
#include "link/lpt_sweep.h"

#include <algorithm>
#include <cstdint>

#include "link/lpt_bus.h"
#include "link/tuning_word.h"
#include "model/app.h"

namespace kx {

namespace {

void Sleep(App& app, int32_t ms) {
  if (app.io.clock != nullptr) app.io.clock->SleepMs(ms);
}

}  // namespace

void LptSweep(App& app, bool measure, Sweep& out) {
  const Settings& s = app.settings;
  const int32_t step = s.Step;
  // Point indexes travel as 16-bit values to AdcRead.
  const int32_t champ = std::min<int32_t>(s.Champ, INT16_MAX);
  // Settings are checked when read; this only keeps a bad record from
  // looping forever. Array elements are written only where they exist.
  if (step < 1) return;
  out.Reset(s.Champ);

  // The start quotient is kept in element 1 (not 0); point 1, when visited,
  // overwrites it. Saved sweep files carry it.
  const double start = TuningQuotient(s, static_cast<double>(app.SweepStart));
  if (app.DdsWord.size() > 1) app.DdsWord[1] = start;
  if (out.Size() > 1) out.word[1] = start;
  const int64_t startWord = RoundWord(start);
  if (startWord < kWordLimit) DdsLoad(app, startWord);
  Sleep(app, s.START_PAUSE);

  // champ and step are at most 2^15 - 1, so i never overflows.
  for (int32_t i = 0; i <= champ; i += step) {
    const double q = TuningQuotient(s, static_cast<double>(i) * app.FreqStep +
                                           static_cast<double>(app.SweepStart));
    if (static_cast<size_t>(i) < app.DdsWord.size())
      app.DdsWord[static_cast<size_t>(i)] = q;
    const int64_t word = RoundWord(q);
    if (word >= kWordLimit) {
      if (static_cast<size_t>(i) < out.Size())
        out.measured[static_cast<size_t>(i)] = kCannotMake;
      continue;
    }
    DdsLoad(app, word);
    Sleep(app, s.STEP_PAUSE);
    if (!measure) continue;
    AdcRead(app, static_cast<int16_t>(i));
    const auto at = static_cast<size_t>(i);
    if (at >= out.Size() || at >= app.Adc_mag.size() || at >= app.Adc_ph.size())
      continue;
    out.measured[at] = kRead;
    out.freq[at] = WordFrequency(s, static_cast<double>(word));
    out.word[at] = q;
    out.mag[at] = app.Adc_mag[at];
    out.ph[at] = app.Adc_ph[at];
  }
}

}  // namespace kx
