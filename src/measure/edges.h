// SPDX-License-Identifier: GPL-3.0-or-later
// Where a trace crosses a level on either side of a point, interpolated
// between the measured points: the edges of the SWR and pass-band answers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "measure/result.h"

namespace kx {

// The measured points of a result in index order: frequency, and the index
// each came from.
struct Trace {
  std::vector<double> freq, value;
  std::vector<size_t> index;
  size_t Size() const { return freq.size(); }
  // Whether the frequency grows with the index (a start above the stop
  // sweeps downwards).
  bool Ascending() const { return Size() < 2 || freq.back() >= freq.front(); }
};

// The points of `result` that were measured, with `value(point)` each.
template <class F>
Trace TraceOf(const Result& result, F value) {
  Trace t;
  for (size_t i = 0; i < result.points.size(); ++i) {
    const ResultPoint* p = result.At(static_cast<long>(i));
    if (p == nullptr) continue;
    t.freq.push_back(p->freq);
    t.value.push_back(value(*p));
    t.index.push_back(i);
  }
  return t;
}

// A value found, or why there is none.
struct Answer {
  double value = kNaN;
  std::string why;  // empty when found
  bool Found() const { return why.empty(); }
  static Answer Of(double v) { return {v, {}}; }
  static Answer None(std::string reason) { return {kNaN, std::move(reason)}; }
};

// The crossing of `level` walking from point `from` of `t` by `dir` (+1 or
// -1 in index order): the first point at or beyond the level (above it when
// `rising`, below it otherwise), interpolated linearly with the point before.
// `found` is false when the trace never gets there inside the sweep.
struct Crossing {
  bool found = false;
  double freq = kNaN;
  size_t before = 0, after = 0;  // the points either side, in `t`
};
Crossing CrossingOf(const Trace& t, size_t from, int dir, double level,
                    bool rising);

// The lower and upper edges (by frequency) of the region round `from` where
// the trace stays on the near side of `level`; `what` names the level in the
// reasons ("SWR 2.0", "-3 dB").
struct Edges {
  Answer lo, hi, width;
  Crossing loCross, hiCross;
};
Edges EdgesOf(const Trace& t, size_t from, double level, bool rising,
              const std::string& what);

}  // namespace kx
