#pragma once

namespace kx {
struct App;
// The Timer1 event: one whole cycle. Does nothing when a tick is already
// running (a modal box inside a tick runs a nested event loop).
void Tick(App& app);
// Sweep limits read back from the boxes and corrected; FreqStep derived.
void ReadSweepLimits(App& app);
// Every point of the sweep through the reflection arithmetic onto the |Z|,
// Xs, Rs and SWR traces.
void ImpedancePass(App& app);
// The drawing of a swept tick: level and phase, the cable frames' marker
// rule, then the impedance traces.
void DrawSweep(App& app);
}  // namespace kx
