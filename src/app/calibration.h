// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration the window's boxes and settings make, and the result of
// the sweep on show under it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "measure/result.h"

namespace kx {
struct App;

// The calibration of the window as it stands: settings, detector constants,
// txtRLoffset + RLOffset, the loop calibration and the bridge calibration
// while it is on.
Calibration ReadCalibration(const App& app);
// The same with `offsetText` in txtRLoffset's place.
Calibration ReadCalibration(const App& app, const std::string& offsetText);
// How often ReadCalibration has run in this process: the tick reads the
// window's calibration once.
uint64_t CalibrationReads();

// The sweep on show when it was measured in the mode the window is in; null
// otherwise (a sweep of another mode is not this mode's measurement).
std::shared_ptr<const Sweep> ShownSweep(const App& app);
// Its result under the window's calibration; an empty one without it.
Result ShownResult(const App& app);

}  // namespace kx
