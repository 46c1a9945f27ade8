#include "measure/filter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kx {

double FloorDb(const Calibration& cal, size_t i) {
  return std::min(LevelOf(cal, 0, i, true), LevelOf(cal, kAdcTop, i, true));
}

FilterAnswers AnalyseFilter(const Result& result, const Calibration& cal) {
  FilterAnswers out;
  out.throughHeld = !cal.loopCal.empty();
  const Trace t = TraceOf(result, [](const ResultPoint& p) { return p.level; });
  if (t.Size() < 3) {
    const Answer a = Answer::None(
        t.Size() == 0
            ? "No value: no sweep has been measured in this mode"
            : "No value: the sweep has fewer than three measured points");
    out.il = out.f0 = out.shape = a;
    out.bw3 = out.bw6 = out.bw40 = {a, a, a, {}, {}};
    return out;
  }
  size_t peak = 0;
  for (size_t k = 1; k < t.Size(); ++k)
    if (t.value[k] > t.value[peak]) peak = k;
  const double top = t.value[peak];
  out.il = Answer::Of(-top);
  out.bw3 = EdgesOf(t, peak, top - 3, false, "-3 dB");
  out.bw6 = EdgesOf(t, peak, top - 6, false, "-6 dB");
  out.bw40 = EdgesOf(t, peak, top - 40, false, "-40 dB");
  out.f0 = out.bw3.width.Found()
               ? Answer::Of((out.bw3.lo.value + out.bw3.hi.value) / 2)
               : out.bw3.width;
  // Both -40 dB edges must stand clear of the floor at the points that hold
  // them: near it a reading is the converter's end, not the filter. A side
  // without an edge that ran into the floor has the floor for its reason
  // too: the trace may well fall further than the converter can tell.
  const double level = top - 40;
  const std::string floorWhy =
      "No value: the -40 dB level lies within 3 dB of the detector's floor, "
      "where no reading can be told from no signal; the peak must stand at "
      "least 43 dB above the floor";
  auto nearFloor = [&](size_t k) {
    return level < FloorDb(cal, t.index[k]) + kFloorMarginDb;
  };
  for (const Crossing* c : {&out.bw40.loCross, &out.bw40.hiCross}) {
    bool floor = false;
    if (c->found) {
      floor = nearFloor(c->before) || nearFloor(c->after);
    } else {
      const bool lower = c == &out.bw40.loCross;
      const int dir = lower == t.Ascending() ? -1 : 1;
      for (long k = static_cast<long>(peak);
           k >= 0 && static_cast<size_t>(k) < t.Size() && !floor; k += dir)
        floor = t.value[static_cast<size_t>(k)] <
                FloorDb(cal, t.index[static_cast<size_t>(k)]) + kFloorMarginDb;
    }
    if (floor) {
      out.shape = Answer::None(floorWhy);
      return out;
    }
  }
  if (!out.bw40.width.Found()) {
    out.shape = out.bw40.width;
    return out;
  }
  if (!out.bw6.width.Found() || out.bw6.width.value == 0) {
    out.shape = out.bw6.width.Found()
                    ? Answer::None("No value: the -6 dB bandwidth is zero")
                    : out.bw6.width;
    return out;
  }
  out.shape = Answer::Of(out.bw40.width.value / out.bw6.width.value);
  return out;
}

}  // namespace kx
