// SPDX-License-Identifier: GPL-3.0-or-later
// The pass-band answers of a transmission sweep: insertion loss at the
// highest peak, the centre, the -3 dB and -6 dB bandwidths and the shape
// factor.
#pragma once

#include "measure/edges.h"
#include "measure/result.h"

namespace kx {

// How far above the detector's floor a -40 dB edge must lie to be told from
// no signal.
inline constexpr double kFloorMarginDb = 3;
// The converter's last count: the floor is at one end of 0..kAdcTop.
inline constexpr float kAdcTop = 1023;

struct FilterAnswers {
  Answer il, f0;
  Edges bw3, bw6, bw40;
  Answer shape;
  bool throughHeld = false;  // the levels are against a through calibration
};

// The level (with the loop calibration) a reading at the converter's floor
// gives at point i: nothing weaker can be seen there.
double FloorDb(const Calibration& cal, size_t i);

FilterAnswers AnalyseFilter(const Result& result, const Calibration& cal);

}  // namespace kx
