#pragma once

namespace kx {
struct App;
void LoopCalState(App& app);
void OnCalClick(App& app);
// Drops a held calibration (mode changes): zeros, chkCal cleared.
void DiscardLoopCal(App& app);
}  // namespace kx
