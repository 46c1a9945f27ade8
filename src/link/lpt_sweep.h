// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

#include "model/settings.h"
#include "model/sweep.h"

namespace kx {
struct App;
// One whole sweep over the parallel port into Adc_mag / Adc_ph, and into
// `out` the points read, at the frequencies their words make; with `measure`
// false the words are loaded but nothing is read.
void LptSweep(App& app, bool measure, Sweep& out);

// The same sweep in slices, so that the window runs between them. The run
// keeps the settings, start and step it began with, so that later changes
// take effect from the next sweep; its pauses are split between slices
// (each is a least settling time, and nothing touches the bus between
// slices).
struct LptRun {
  bool active = false;
  Settings settings;
  double sweepStart = 0, freqStep = 0;
  int32_t champ = 0, step = 1;
  bool measure = false;
  int32_t next = 0;       // the point to load, or the one loaded
  bool loaded = false;    // `next` is loaded and waits out its pause
  bool pausing = false;   // a pause (start or step) is under way
  int32_t pauseLeft = 0;  // of it, ms
  int64_t word = 0;       // the loaded point's word and quotient
  double quotient = 0;
  Sweep sweep;  // the readings so far, in the caller's frame

  // Share of the points passed, 0..1.
  double Share() const;
  // The pauses of the whole sweep, seconds.
  double PauseSeconds() const;
};

// The whole sweep's pauses, ms, for the current settings.
double LptPauseMs(const Settings& s);
// Loads the start word; `frame` carries the limits, path and mode the
// sweep is filed with. False when the settings allow no sweep.
bool LptRunStart(App& app, bool measure, const Sweep& frame, LptRun& run);
// Runs points until the clock reaches `until` (seconds) or the sweep ends;
// true when it ended. A pause is slept whole when `until` is infinite.
bool LptRunOn(App& app, LptRun& run,
              double until = std::numeric_limits<double>::infinity());
}  // namespace kx
