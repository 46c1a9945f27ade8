// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/edges.h"

#include <cmath>

#include "core/tr.h"

namespace kx {

// Tests the neighbours of `from` outwards, one by one; the reading at `from` itself is never
// tested and only serves as the first `prev` to interpolate from. Rising to level 2 with 1.5 at
// 100 Hz and 2.5 at 102 Hz, `frac` is 0.5 and the crossing 101 Hz.
Crossing CrossingOf(const Trace& t, size_t from, int dir, double level,
                    bool rising) {
  Crossing c;
  // Negating both sides lets one `>=` serve both directions: falling to -3, a reading of -4 passes
  // as 4 >= 3.
  const double s = rising ? 1 : -1;
  size_t prev = from;
  // The index is signed so that stepping down from point 0 gives -1 and ends the walk.
  for (long j = static_cast<long>(from) + dir;
       j >= 0 && static_cast<size_t>(j) < t.Size(); j += dir) {
    const size_t k = static_cast<size_t>(j);
    if (s * t.value[k] >= s * level) {
      const double v0 = t.value[prev], v1 = t.value[k];
      // An infinite reading (a reflection of exactly 1) puts the edge at the
      // last finite point.
      double frac =
          std::isfinite(v1) && v1 != v0 ? (level - v0) / (v1 - v0) : 0;
      // Where `from` already lies beyond the level, the line through the two points meets it
      // outside their interval; clamping keeps the edge between them.
      if (frac < 0) frac = 0;
      if (frac > 1) frac = 1;
      c.found = true;
      c.freq = t.freq[prev] + frac * (t.freq[k] - t.freq[prev]);
      c.before = prev;
      c.after = k;
      return c;
    }
    prev = k;
  }
  return c;
}

Edges EdgesOf(const Trace& t, size_t from, double level, bool rising,
              const std::string& what) {
  Edges e;
  const bool up = t.Ascending();
  // Index order to frequency order.
  e.loCross = CrossingOf(t, from, up ? -1 : 1, level, rising);
  // In a downward sweep the higher frequencies have the lower indices, hence the reversed steps.
  e.hiCross = CrossingOf(t, from, up ? 1 : -1, level, rising);
  e.lo = e.loCross.found
             ? Answer::Of(e.loCross.freq)
             : Answer::None(Fill(
                   rising ? Tr("Answers",
                               "No value: the trace stays below %1 down to the "
                               "sweep's lowest frequency; the edge lies below "
                               "the sweep")
                          : Tr("Answers",
                               "No value: the trace stays above %1 down to the "
                               "sweep's lowest frequency; the edge lies below "
                               "the sweep"),
                   {what}));
  e.hi = e.hiCross.found
             ? Answer::Of(e.hiCross.freq)
             : Answer::None(Fill(
                   rising ? Tr("Answers",
                               "No value: the trace stays below %1 up to the "
                               "sweep's highest frequency; the edge lies above "
                               "the sweep")
                          : Tr("Answers",
                               "No value: the trace stays above %1 up to the "
                               "sweep's highest frequency; the edge lies above "
                               "the sweep"),
                   {what}));
  // With both edges missing, the width carries the lower edge's reason.
  if (e.lo.Found() && e.hi.Found())
    e.width = Answer::Of(e.hi.value - e.lo.value);
  else
    e.width = Answer::None(e.lo.Found() ? e.hi.why : e.lo.why);
  return e;
}

}  // namespace kx
