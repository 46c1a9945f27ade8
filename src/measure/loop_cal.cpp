// SPDX-License-Identifier: GPL-3.0-or-later
// Loop-cable (through) calibration: the state its per-tick steps, the
// Click event of chkCal and a mode change leave behind.
#include "measure/loop_cal.h"

#include <algorithm>
#include <limits>

#include "core/numbers.h"
#include "measure/result.h"

namespace kx {

namespace {

void Zero(LoopCalibration& c) {
  std::fill(c.LoopCal.begin(), c.LoopCal.end(), 0.0f);
}

}  // namespace

bool LoopCalStale(const LoopCalibration& c, double freqStep) {
  return c.LoopCalServed == 1 && c.LoopCalStep != freqStep;
}

void ClearLoopCal(LoopCalibration& c) {
  Zero(c);
  c.LoopCalServed = 0;
  c.LoopCalCleared = 1;
}

void LoopCalBoxOff(LoopCalibration& c) {
  c.LoopCalServed = 0;
  if (c.LoopCalCleared == 0) {
    Zero(c);
    c.LoopCalCleared = 1;
  }
}

bool TakesThrough(LoopCalibration& c, bool hold) {
  const bool asked = c.LoopCalAsked;
  c.LoopCalAsked = false;
  if (asked && !hold) return true;
  // No sweep recorded a step: NaN equals no FreqStep.
  c.LoopCalStep = std::numeric_limits<double>::quiet_NaN();
  return false;
}

void StoreLoopCal(LoopCalibration& c, const Sweep* through,
                  const Calibration& cal, double freqStep) {
  c.LoopCalStep = freqStep;
  c.LoopCalCleared = 0;
  Zero(c);
  if (through == nullptr) return;
  const Sweep& s = *through;
  for (size_t n = 0; n < c.LoopCal.size() && n < s.Size(); ++n)
    if (s.Measured(n))
      c.LoopCal[n] = StoreFloat(LevelOf(cal, s.mag[n], n, false));
}

bool LeaveLoopCal(LoopCalibration& c) {
  // A request not yet served was made for Transmission mode only.
  c.LoopCalAsked = false;
  if (c.LoopCalServed != 1) return false;
  ClearLoopCal(c);
  return true;
}

}  // namespace kx
