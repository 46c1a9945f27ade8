// The best point of a sweep (marker 3) and bandwidth and Q between markers 1
// and 2.
#include "measure/resonance.h"

#include <cmath>
#include <cstdint>

#include "measure/reflection.h"
#include "model/app.h"

namespace kx {

void BestSearchReset(App& app) {
  // The start value is one no reading of the detector variant can lose to;
  // an unknown variant keeps whatever was there.
  if (app.settings.VNA_type == 0) app.BestMag = 1000;
  if (app.settings.VNA_type == 1) app.BestMag = 0;
  app.BestIndex = 0;
}

void BestSearch(App& app) {
  const Settings& s = app.settings;
  // Point 0 is never searched. A wide counter keeps i + Step from
  // overflowing, and a Step below 1 from looping for ever.
  const int64_t by = s.Step < 1 ? 1 : s.Step;
  for (int64_t i = 1; i <= s.Champ; i += by) {
    // A point the synthesiser cannot make holds no reading of its own.
    if (!PointInRange(app, static_cast<int>(i))) continue;
    const float v = PointValue(app.Adc_mag, static_cast<int>(i));
    // Strict comparisons: among equal readings the first one wins.
    const bool better = (s.VNA_type == 0 && app.BestMag > v) ||
                        (s.VNA_type == 1 && app.BestMag < v);
    if (better) {
      app.BestIndex = static_cast<float>(i);
      app.BestMag = v;
    }
  }
}

BandQ BandwidthQ(const App& app) {
  const double f1 = app.Mkr1Point * app.FreqStep + app.SweepStart;
  const double f2 = app.Mkr2Point * app.FreqStep + app.SweepStart;
  BandQ r;
  r.bandwidth = std::fabs(f1 - f2);
  // The 0.0001 Hz keeps two markers on one point from dividing by zero.
  r.q = std::fabs((f1 + f2) / 2 / (r.bandwidth + 0.0001));
  return r;
}

}  // namespace kx
