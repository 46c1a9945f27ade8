// Placeholder until this module is written.
#include "ui/limits.h"

#include "app/app.h"

namespace kx {

void OnSaveSweep(App&) {}
void OnRecallSweep(App&) {}
void OnZoomSweep(App&) {}
void OnFullSweep(App&) {}
void OnBandPreset(App&, const Control&) {}
void OnBandsClick(App&) {}
void OnHFband(App&) {}
void OnVHFband(App&) {}
void OnUHFband(App&) {}

}  // namespace kx
