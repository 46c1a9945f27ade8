#pragma once

namespace kx {
struct App;
void CableLossReadouts(App& app);   // after the marker frequencies
void CableLengthReadout(App& app);  // after bandwidth and Q
}  // namespace kx
