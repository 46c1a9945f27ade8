#pragma once

#include <cstdint>

namespace kx {
struct App;

// One-way cable loss at markers 1 and 2 and their mean, dB.
struct CableLoss {
  float m1 = 0, m2 = 0, avg = 0;
};

CableLoss CableLossAtMarkers(App& app);
// The cable length, metres, for a marker span of one phase period.
double CableLengthMetres(double spanHz, float velFactor, int16_t pll);
}  // namespace kx
