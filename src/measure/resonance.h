#pragma once

namespace kx {
struct App;
void BestSearchReset(App& app);  // start of the tick
void BestSearch(App& app);       // after the sweep: BestIndex and BestMag

// The span between markers 1 and 2, Hz, and the Q of its centre.
struct BandQ {
  double bandwidth = 0, q = 0;
};
BandQ BandwidthQ(const App& app);
}  // namespace kx
