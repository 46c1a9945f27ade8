// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/filter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "core/tr.h"

namespace kx {

double FloorDb(const Calibration& cal, size_t i) {
  return std::min(LevelOf(cal, 0, i, true), LevelOf(cal, kAdcTop, i, true));
}

namespace {

// The peak of the trace smoothed over `half` Hz either side of each point:
// on a flat top the highest single reading is the noise's highest, which
// made the loss read 0.07 dB low (even a gain) and the bandwidths 1 % narrow.
// A twentieth of the -3 dB width lowers a rounded peak by a hundredth of a
// dB. Returns the index of the peak in `t` and its level.
std::pair<size_t, double> SmoothedPeak(const Trace& t, double half) {
  const size_t n = t.Size();
  size_t best = 0;
  double top = -std::numeric_limits<double>::infinity();
  size_t lo = 0, hi = 0;  // the window [lo, hi) round point k
  double sum = 0;
  for (size_t k = 0; k < n; ++k) {
    while (hi < n && std::fabs(t.freq[hi] - t.freq[k]) <= half)
      sum += t.value[hi++];
    while (std::fabs(t.freq[lo] - t.freq[k]) > half) sum -= t.value[lo++];
    const double mean = sum / static_cast<double>(hi - lo);
    if (mean > top) {
      top = mean;
      best = k;
    }
  }
  return {best, top};
}

// Both edges at `level` must stand clear of the floor at the points that
// hold them: near it a reading is the converter's end, not the filter. A
// side without an edge that ran into the floor has the floor for its reason
// too: the trace may well fall further than the converter can tell.
bool AtFloor(const Trace& t, const Calibration& cal, const Edges& e,
             size_t peak, double level) {
  auto nearFloor = [&](size_t k) {
    return level < FloorDb(cal, t.index[k]) + kFloorMarginDb;
  };
  for (const Crossing* c : {&e.loCross, &e.hiCross}) {
    if (c->found) {
      if (nearFloor(c->before) || nearFloor(c->after)) return true;
      continue;
    }
    const bool lower = c == &e.loCross;
    const int dir = lower == t.Ascending() ? -1 : 1;
    for (long k = static_cast<long>(peak);
         k >= 0 && static_cast<size_t>(k) < t.Size(); k += dir) {
      const auto i = static_cast<size_t>(k);
      if (t.value[i] < FloorDb(cal, t.index[i]) + kFloorMarginDb) return true;
    }
  }
  return false;
}

}  // namespace

FilterAnswers AnalyseFilter(const Result& result, const Calibration& cal) {
  FilterAnswers out;
  out.throughHeld = !cal.loopCal.empty();
  const Trace t = TraceOf(result, [](const ResultPoint& p) { return p.level; });
  if (t.Size() < 3) {
    const Answer a = Answer::None(
        t.Size() == 0
            ? Tr("Answers", "No value: no sweep has been measured in this mode")
            : Tr("Answers",
                 "No value: the sweep has fewer than three measured points"));
    out.il = out.f0 = out.shape = a;
    out.bw3 = out.bw6 = out.bw40 = {a, a, a, {}, {}};
    return out;
  }
  size_t peak = 0;
  for (size_t k = 1; k < t.Size(); ++k)
    if (t.value[k] > t.value[peak]) peak = k;
  double top = t.value[peak];
  // Nothing above the floor: the loss is more than the detector can tell,
  // and the trace's shape is the converter's end.
  if (top < FloorDb(cal, t.index[peak]) + kFloorMarginDb) {
    const Answer a = Answer::None(
        Fill(Tr("Answers",
                "No value: even the highest reading lies at the detector's "
                "floor, where no signal can be told from none; the loss "
                "exceeds %1 dB here"),
             {std::to_string(static_cast<int>(std::floor(-top)))}));
    out.il = out.f0 = out.shape = a;
    out.bw3 = out.bw6 = out.bw40 = {a, a, a, {}, {}};
    return out;
  }
  const Edges first = EdgesOf(t, peak, top - 3, false, "-3 dB");
  const bool finite = std::all_of(t.value.begin(), t.value.end(),
                                  [](double v) { return std::isfinite(v); });
  if (first.width.Found() && finite)
    std::tie(peak, top) = SmoothedPeak(t, first.width.value / 20);
  out.il = Answer::Of(-top);
  out.bw3 = EdgesOf(t, peak, top - 3, false, "-3 dB");
  out.bw6 = EdgesOf(t, peak, top - 6, false, "-6 dB");
  out.bw40 = EdgesOf(t, peak, top - 40, false, "-40 dB");
  // A peak less than 3 or 6 dB above the floor finds its edge where the
  // trace meets the floor, or none: that is the converter's end, not the
  // filter's.
  for (auto [edges, below] : {std::pair{&out.bw3, 3}, std::pair{&out.bw6, 6}})
    if (AtFloor(t, cal, *edges, peak, top - below))
      edges->lo = edges->hi = edges->width = Answer::None(
          Fill(Tr("Answers",
                  "No value: the -%1 dB level lies within 3 dB of the "
                  "detector's floor, where no reading can be told from no "
                  "signal"),
               {std::to_string(below)}));
  out.f0 = out.bw3.width.Found()
               ? Answer::Of((out.bw3.lo.value + out.bw3.hi.value) / 2)
               : out.bw3.width;
  if (AtFloor(t, cal, out.bw40, peak, top - 40)) {
    out.shape = Answer::None(
        Tr("Answers",
           "No value: the -40 dB level lies within 3 dB of the detector's "
           "floor, where no reading can be told from no signal; the peak must "
           "stand at least 43 dB above the floor"));
    return out;
  }
  if (!out.bw40.width.Found()) {
    out.shape = out.bw40.width;
    return out;
  }
  if (!out.bw6.width.Found() || out.bw6.width.value == 0) {
    out.shape = out.bw6.width.Found()
                    ? Answer::None(Tr("Answers",
                                      "No value: the -6 dB bandwidth is zero"))
                    : out.bw6.width;
    return out;
  }
  out.shape = Answer::Of(out.bw40.width.value / out.bw6.width.value);
  return out;
}

}  // namespace kx
