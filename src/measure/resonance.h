#pragma once

namespace kx {
struct App;
void BestSearchReset(App& app);  // start of the tick
void BestSearch(App& app);       // after the sweep, moves linM3 unless on Hold
void BandwidthQ(App& app);
}  // namespace kx
