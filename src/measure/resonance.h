// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kx {
struct Result;

// The best magnitude reading of a sweep and its point index.
struct BestPoint {
  float mag = 0, index = 0;
  bool operator==(const BestPoint&) const = default;
};
// Where the search starts, at the start of the tick: a reading no reading
// of the detector variant can lose to, at point 0; an unknown variant keeps
// the reading `kept` it had.
BestPoint BestSearchStart(int16_t vnaType, float kept);
// The best point from `start` over the points `result` measured: the
// lowest reading for variant 0, the highest for variant 1.
BestPoint BestSearch(const Result& result, int16_t vnaType, BestPoint start);

// The span between markers 1 and 2, Hz, and the Q of its centre.
struct BandQ {
  double bandwidth = 0, q = 0;
};
// Between markers at f1 and f2, Hz.
BandQ BandwidthQ(double f1, double f2);
}  // namespace kx
