// SPDX-License-Identifier: GPL-3.0-or-later
// What a sweep asks of the analyser, as a value: the caller turns its state
// into a plan, the link carries it out and knows nothing else of the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "model/settings.h"
#include "model/sweep.h"

namespace kx {

struct SweepPlan {
  // The frame the sweep is filed in: its limits (Hz), path and mode.
  float start = 0, stop = 0;
  int16_t path = 0;  // TransmissionPath
  Mode mode = Mode::Reflection;
  SweepSource source = SweepSource::Serial;
  // The index of the last point (Champ), the parallel path's stride between
  // points read (Step) and the frequency step between points (FreqStep).
  int32_t champ = 0;
  int32_t every = 1;
  double step = 0;
  // The words: the clock the tuning words divide (DDS_PLL x DDS_CLOCK, Hz)
  // and the serial command's start and step words.
  double wordClock = 0;
  int64_t startWord = 0, stepWord = 0;
  // The parallel path's settling pauses, ms (START_PAUSE, STEP_PAUSE).
  int32_t startPause = 0, stepPause = 0;

  // The frame as a sweep with no points yet (the link sizes it).
  Sweep Frame() const;
};

// The plan of a sweep over `limits` under `settings`, on `path` and filed in
// `mode`.
SweepPlan PlanOf(const SweepLimits& limits, const Settings& settings,
                 int16_t path, Mode mode);

// What a sweep brought: readings (`sweep` holds them: each point's frequency
// as its tuning words produced it and whether it was read); nothing (on
// Hold, no port to talk through, words the synthesiser cannot take); no
// answer, after which the caller holds the sweep and shows the link's faults;
// or, for a sweep taken in steps, a reply still under way.
enum class SweepResult { Read, Nothing, NoAnswer, Pending };

struct SweepOutcome {
  SweepResult result = SweepResult::Nothing;
  Sweep sweep;  // when Read
};

// The link's reading buffers, indexes 0..Champ: what the port last delivered
// at each index. Only the link writes them; the one-point reading of the
// generator comes from index 1.
struct LinkBuffers {
  std::vector<float> Adc_mag, Adc_ph;
  std::vector<double> DdsWord;
  // Buffers for indexes 0..champ (at least one element).
  static LinkBuffers For(int32_t champ);
  // Sized for a sweep of indexes 0..champ; what the indexes kept hold
  // stays.
  void Fit(int32_t champ);
};

// The detector's two readings at one point.
struct PointReading {
  float mag = 0, ph = 0;
};

}  // namespace kx
