// SPDX-License-Identifier: GPL-3.0-or-later
// The best point of a sweep (marker 3) and bandwidth and Q between markers 1
// and 2.
#include "measure/resonance.h"

#include <cmath>
#include <cstdint>

#include "measure/result.h"

namespace kx {

BestPoint BestSearchStart(int16_t vnaType, float kept) {
  BestPoint b{kept, 0};
  if (vnaType == 0) b.mag = 1000;
  if (vnaType == 1) b.mag = 0;
  return b;
}

BestPoint BestSearch(const Result& result, int16_t vnaType, BestPoint start) {
  BestPoint best = start;
  // Only points this sweep measured take part: a point it did not read
  // holds no reading of its own. The first measured point of a known variant
  // is taken whatever it reads, so that the best point never stays on an
  // unmeasured point 0 when every reading is beyond the start value.
  bool first = vnaType == 0 || vnaType == 1;
  for (size_t i = 0; i < result.points.size(); ++i) {
    const ResultPoint* p = result.At(static_cast<long>(i));
    if (p == nullptr) continue;
    const float v = p->mag;
    // Strict comparisons: among equal readings the first one wins.
    const bool better = first || (vnaType == 0 && best.mag > v) ||
                        (vnaType == 1 && best.mag < v);
    first = false;
    if (better) {
      best.index = static_cast<float>(i);
      best.mag = v;
    }
  }
  return best;
}

BandQ BandwidthQ(double f1, double f2) {
  BandQ r;
  r.bandwidth = std::fabs(f1 - f2);
  // The 0.0001 Hz keeps two markers on one point from dividing by zero.
  r.q = std::fabs((f1 + f2) / 2 / (r.bandwidth + 0.0001));
  return r;
}

}  // namespace kx
