#pragma once

namespace kx {
struct App;
void MarkerIndexes(App& app);
// Every readout from the phase on, with the cable, bandwidth and Q results
// at their places, then the visibility of the readout groups.
void UpdateReadouts(App& app);
}  // namespace kx
