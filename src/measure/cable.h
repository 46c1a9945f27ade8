// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace kx {
struct Result;

// One-way cable loss at markers 1 and 2 and their mean, dB.
struct CableLoss {
  float m1 = 0, m2 = 0, avg = 0;
};

// At the marker points m1 and m2 of a result; a point not measured has no
// loss.
CableLoss CableLossAt(const Result& result, long m1, long m2);
// The cable length, metres, for a marker span of one phase period.
double CableLengthMetres(double spanHz, float velFactor, int16_t pll);
}  // namespace kx
