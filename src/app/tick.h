// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
struct Result;
// The Timer1 event: one whole cycle. Does nothing when a tick is already
// running (a modal box inside a tick runs a nested event loop).
void Tick(App& app);
// After a handler: the readouts of the sweep on show follow what it changed
// (a marker moved, a trace switched, an offset applied) at once rather than
// at the next tick, which shows the same. Nothing while a tick runs.
void RefreshReadouts(App& app);
// Sweep limits read back from the boxes and corrected; FreqStep derived.
void ReadSweepLimits(App& app);
// The drawing of a swept tick: the memory and every trace of `result`, the
// cable frames' marker rule, the frequency axis of what was drawn.
void DrawSweep(App& app, const Result& result);
// One sweep of the limits in place, taken whole while the caller waits and
// acted on as the tick acts on one (the link's faults shown, Hold set after
// no answer); true when it brought readings.
bool TakeSweepWhole(App& app);
}  // namespace kx
