// SPDX-License-Identifier: GPL-3.0-or-later
// The Memory and Clear buttons beside the trace colours: a sweep kept on the
// chart to compare the live one with, while it still stands for the same
// frequencies.
#pragma once

namespace kx {
struct App;

void OnMemory(App& app);       // cmdMemory: keep the sweep on show
void OnMemoryClear(App& app);  // cmdMemoryClear
void DropMemory(App& app);
// Drops the memory once the limits or the point count are no longer those
// it was taken with; run by the tick after it has read the limits.
void DropStaleMemory(App& app);

}  // namespace kx
