// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep kept on the chart to compare the live one with (cmdMemory and
// cmdMemoryClear beside the trace colours), while it still stands for the
// same frequencies. Each function writes the memory and the Memory button's
// caption, which says whether one is held.
#pragma once

#include <cstdint>
#include <memory>

#include "model/chart_state.h"

namespace kx {
struct Control;

// Keeps `onShow`, when it is a measured sweep of `mode` and the window is
// not in the generator, which has no sweep to keep.
void KeepMemory(TraceMemory& m, Control& button,
                const std::shared_ptr<const Sweep>& onShow, Mode mode,
                bool generator);
void DropMemory(TraceMemory& m, Control& button);
// Drops the memory once the limits or the point count are no longer those
// it was taken with; run by the tick after it has read the limits.
void DropStaleMemory(TraceMemory& m, Control& button, float start, float stop,
                     int32_t champ);

}  // namespace kx
