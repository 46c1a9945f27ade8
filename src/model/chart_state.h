// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart draws beside the sweep on show and how: the level scale,
// the user's choices, the kept sweep and the reference traces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/sweep.h"

namespace kx {

// A sweep kept for comparison (cmdMemory). It stays valid only for the same
// limits and point count.
struct TraceMemory {
  bool held = false;
  std::shared_ptr<const Sweep> sweep;
  float start = 0, stop = 0;  // SweepStart and SweepStop
  int32_t points = 0;         // Champ
};

// How the user has the chart drawn (View menu).
struct ChartChoices {
  // The top of the SWR scale: 10 (the designed scale, 0 to 10), or 3 or 2
  // (1 at the bottom edge, the top value at the top edge).
  int swrTop = 10;
  bool legend = true;
};

// A trace read from a file to compare with (File > Open Reference...). Not a
// measurement of any sweep: it stays until the user drops it.
struct ReferenceTrace {
  std::string name;                 // the file's name, for the legend
  std::vector<double> freq, level;  // Hz, dB
  bool reflection = true;           // an SWR can be drawn from it
  bool operator==(const ReferenceTrace&) const = default;
};

// The reference traces in the order they were opened, with a stamp that
// names what they hold: every change takes a stamp never given before, so
// a drawing of them tells by the stamp alone whether they changed.
class ReferenceTraces {
 public:
  size_t size() const { return traces_.size(); }
  bool empty() const { return traces_.empty(); }
  const ReferenceTrace& operator[](size_t k) const { return traces_[k]; }
  const std::vector<ReferenceTrace>& all() const { return traces_; }
  void push_back(ReferenceTrace trace);
  void clear();
  uint64_t stamp() const { return stamp_; }

 private:
  std::vector<ReferenceTrace> traces_;
  uint64_t stamp_ = 0;  // 0: none held, ever
};

struct ChartState {
  // The level scale: 1 for 30 dB over the height, 2 for 60 dB (chkRLx2).
  uint8_t RLScale = 1;
  // The values one sweep's traces hand to the next.
  float LastPhY = 0, LastRLY = 0;
  float LastZY = 0, LastXsY = 0, LastRsY = 0, LastSwrY = 0;
  // The chart's width for one point, set by the Load event.
  float PointWidth = 0;
  ChartChoices choices;
  // The points the group delay's slope is fitted over, as txtGDAperture
  // last gave them.
  int gdAperture = 5;
  TraceMemory memory;
  ReferenceTraces references;  // at most kMaxReferences
};

}  // namespace kx
