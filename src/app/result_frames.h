// SPDX-License-Identifier: GPL-3.0-or-later
// The frames that read the sweep on show as a whole, on the window: the
// answers frames and Xtal mode's crystal results with their reference.
#pragma once

namespace kx {
struct App;
struct Calibration;
struct CrystalFit;
struct Result;

// Shows the answers frame of the mode and writes its boxes from `result`
// under the tick's calibration `cal`.
void ShowAnswers(App& app, const Result& result, const Calibration& cal);
// Writes the boxes of fraXtal from a fit of the sweep on show, and keeps the
// values "Add" appends.
void ShowCrystal(App& app, const CrystalFit& fit);
// cmdXtalRef: the sweep on show, measured in this mode, becomes the through
// reference.
void OnXtalRef(App& app);
// A reference taken at other limits or another point count is dropped.
void DropStaleXtalRef(App& app);

}  // namespace kx
