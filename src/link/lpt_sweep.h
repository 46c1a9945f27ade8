// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

#include "link/lpt_bus.h"
#include "link/sweep_plan.h"
#include "model/sweep.h"

namespace kx {

// What a parallel sweep runs on: the bus, the clock of its pauses and the
// link's buffers.
struct LptLine {
  LptBus bus;
  Clock* clock = nullptr;
  LinkBuffers buffers;
};

// One whole sweep of `plan` over the parallel port into the buffers, and
// into `out` the points read, at the frequencies their words make; with
// `measure` false the words are loaded but nothing is read.
void LptSweep(LptLine& line, const SweepPlan& plan, bool measure, Sweep& out);

// The same sweep in slices, so that the window runs between them. The run
// keeps its plan, so that later changes take effect from the next sweep; its
// pauses are split between slices (each is a least settling time, and
// nothing touches the bus between slices).
struct LptRun {
  bool active = false;
  SweepPlan plan;
  int32_t champ = 0, step = 1;
  bool measure = false;
  int32_t next = 0;       // the point to load, or the one loaded
  bool loaded = false;    // `next` is loaded and waits out its pause
  bool pausing = false;   // a pause (start or step) is under way
  int32_t pauseLeft = 0;  // of it, ms
  int64_t word = 0;       // the loaded point's word and quotient
  double quotient = 0;
  Sweep sweep;  // the readings so far, in the plan's frame

  // Share of the points passed, 0..1.
  double Share() const;
  // The pauses of the whole sweep, seconds.
  double PauseSeconds() const;
};

// The whole sweep's pauses, ms.
double LptPauseMs(const SweepPlan& plan);
// Loads the start word. False when the plan allows no sweep.
bool LptRunStart(LptLine& line, const SweepPlan& plan, bool measure,
                 LptRun& run);
// Runs points until the clock reaches `until` (seconds) or the sweep ends;
// true when it ended. A pause is slept whole when `until` is infinite.
bool LptRunOn(LptLine& line, LptRun& run,
              double until = std::numeric_limits<double>::infinity());
}  // namespace kx
