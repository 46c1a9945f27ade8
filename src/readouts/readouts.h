// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
struct Result;
void MarkerIndexes(App& app);
// Every readout from the phase on, with the cable, bandwidth and Q results
// at their places, then the visibility of the readout groups; the values
// come from `result` (the sweep before this tick's, as the window shows
// it), "---" where it measured nothing.
void UpdateReadouts(App& app, const Result& result);
// The parts of UpdateReadouts that show the cable and resonance results,
// each with the value it keeps: CableLossM1/M2, MkrBandwidth, and the
// velocity factor read from its box.
void CableLossReadouts(App& app, const Result& result);
void BandwidthQReadouts(App& app, const Result& result);
void CableLengthReadout(App& app);  // after BandwidthQReadouts
}  // namespace kx
