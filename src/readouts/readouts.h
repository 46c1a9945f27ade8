#pragma once

namespace kx {
struct App;
void MarkerIndexes(App& app);
// Every readout from the phase on, with the cable, bandwidth and Q results
// at their places, then the visibility of the readout groups.
void UpdateReadouts(App& app);
// The parts of UpdateReadouts that show the cable and resonance results,
// each with the value it keeps: CableLossM1/M2, MkrBandwidth, and the
// velocity factor read from its box.
void CableLossReadouts(App& app);
void BandwidthQReadouts(App& app);
void CableLengthReadout(App& app);  // after BandwidthQReadouts
}  // namespace kx
