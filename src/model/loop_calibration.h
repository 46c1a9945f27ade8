// SPDX-License-Identifier: GPL-3.0-or-later
// The loop-cable (through) calibration: the levels of the calibration sweep
// and where the operator's request for one stands.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

struct LoopCalibration {
  // dB per point, indexes 0..Champ; all zeros while none is held.
  std::vector<float> LoopCal;
  // 1 once the request of a checked chkCal was served (a sweep taken, or
  // passed over on Hold).
  uint8_t LoopCalServed = 0;
  // 1 while LoopCal is known to be all zeros.
  uint8_t LoopCalCleared = 0;
  // FreqStep of the last calibration sweep: a sweep at another step cancels
  // the calibration.
  double LoopCalStep = 0;
  // The operator checked chkCal (only shown in Transmission mode) and no
  // tick has served it yet. The window's checked box at start-up is no such
  // request: it is passed over, and nothing is calibrated unasked.
  bool LoopCalAsked = false;
};

}  // namespace kx
