// SPDX-License-Identifier: GPL-3.0-or-later
// The frames that read the sweep on show as a whole, on the window: the
// answers frames and Xtal mode's crystal results with their reference.
#pragma once

#include <functional>

#include "readouts/answers.h"

namespace kx {
struct App;
struct CrystalFit;

// Shows the answers frame of the mode and writes its boxes, asking only the
// frame on show for them.
void ShowAnswers(App& app, const std::function<AntennaBoxes()>& antenna,
                 const std::function<FilterBoxes()>& filter);
// Writes the boxes of fraXtal from a fit of the sweep on show, and keeps the
// values "Add" appends.
void ShowCrystal(App& app, const CrystalFit& fit);
// cmdXtalRef: the sweep on show, measured in this mode, becomes the through
// reference.
void OnCrystalRef(App& app);
// A reference taken at other limits or another point count is dropped.
void DropStaleCrystalRef(App& app);

}  // namespace kx
