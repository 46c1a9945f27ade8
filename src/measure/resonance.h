// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
struct Result;
void BestSearchReset(App& app);  // start of the tick
// After the sweep: BestIndex and BestMag over the points it measured.
void BestSearch(App& app, const Result& result);

// The span between markers 1 and 2, Hz, and the Q of its centre.
struct BandQ {
  double bandwidth = 0, q = 0;
};
// Between markers at f1 and f2, Hz.
BandQ BandwidthQ(double f1, double f2);
}  // namespace kx
