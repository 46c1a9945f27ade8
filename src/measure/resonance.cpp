// SPDX-License-Identifier: GPL-3.0-or-later
// The best point of a sweep (marker 3) and bandwidth and Q between markers 1
// and 2.
#include "measure/resonance.h"

#include <cmath>
#include <cstdint>

#include "measure/result.h"
#include "model/app.h"

namespace kx {

void BestSearchReset(App& app) {
  // The start value is one no reading of the detector variant can lose to;
  // an unknown variant keeps whatever was there.
  if (app.settings.VNA_type == 0) app.BestMag = 1000;
  if (app.settings.VNA_type == 1) app.BestMag = 0;
  app.BestIndex = 0;
}

void BestSearch(App& app, const Result& result) {
  const Settings& s = app.settings;
  // Only points this sweep measured take part: a point it did not read
  // holds no reading of its own. The first measured point of a known variant
  // is taken whatever it reads, so that the best point never stays on an
  // unmeasured point 0 when every reading is beyond the start value.
  bool first = s.VNA_type == 0 || s.VNA_type == 1;
  for (size_t i = 0; i < result.points.size(); ++i) {
    const ResultPoint* p = result.At(static_cast<long>(i));
    if (p == nullptr) continue;
    const float v = p->mag;
    // Strict comparisons: among equal readings the first one wins.
    const bool better = first || (s.VNA_type == 0 && app.BestMag > v) ||
                        (s.VNA_type == 1 && app.BestMag < v);
    first = false;
    if (better) {
      app.BestIndex = static_cast<float>(i);
      app.BestMag = v;
    }
  }
}

BandQ BandwidthQ(double f1, double f2) {
  BandQ r;
  r.bandwidth = std::fabs(f1 - f2);
  // The 0.0001 Hz keeps two markers on one point from dividing by zero.
  r.q = std::fabs((f1 + f2) / 2 / (r.bandwidth + 0.0001));
  return r;
}

}  // namespace kx
