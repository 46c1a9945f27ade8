// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
// Click event of chkHold: the limit controls and the sweep memory buttons
// follow the box; a hold drops an open connection to the analyser and idles
// it, a release resumes the sweep.
void OnHoldClick(App& app);
}  // namespace kx
