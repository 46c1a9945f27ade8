// SPDX-License-Identifier: GPL-3.0-or-later
// The trace switches: All, None and the nine colour buttons.
#pragma once

namespace kx {
struct App;
struct Control;
void OnAllTraces(App& app);
void OnNoTraces(App& app);
// Click of any of the nine colour buttons.
void ApplyTraceColour(App& app, const Control& button);
}  // namespace kx
