// SPDX-License-Identifier: GPL-3.0-or-later
// The loop-cable calibration's decisions. Each step says what happened; the
// caller, which owns the window, unchecks chkCal where a step asks it to,
// through the box's own handler.
#pragma once

#include "model/loop_calibration.h"

namespace kx {
struct Calibration;
struct Sweep;

// A served calibration taken at another FreqStep than `freqStep` (or served
// on Hold, which recorded no step): it must go, and the box with it.
bool LoopCalStale(const LoopCalibration& c, double freqStep);
// Drops what is held: zeros, nothing served, known to be clear.
void ClearLoopCal(LoopCalibration& c);
// The box is unchecked: nothing is served, and a calibration still held
// is zeroed once.
void LoopCalBoxOff(LoopCalibration& c);
// A checked box not yet served: whether a calibration sweep is to be taken
// (the operator asked, not on Hold). Otherwise the request is passed over
// and the next tick cancels it whatever FreqStep is.
bool TakesThrough(LoopCalibration& c, bool hold);
// The calibration sweep `through` taken at `freqStep`: its levels under
// `cal` without any loop calibration, at the points it measured; a point it
// did not measure gets no correction.
void StoreLoopCal(LoopCalibration& c, const Sweep* through,
                  const Calibration& cal, double freqStep);
// Leaving Transmission mode: drops a request not yet served, and a held
// calibration; true when one was held, so the box must be unchecked.
bool LeaveLoopCal(LoopCalibration& c);

}  // namespace kx
