#pragma once

namespace kx {
struct App;
struct Control;
void OnSaveSweep(App& app);
void OnRecallSweep(App& app);
void OnZoomSweep(App& app);
void OnFullSweep(App& app);
// Click of a band preset option (optA1..optA10, optB1..optB3, opt70cm,
// opt23cm, opt13cm).
void OnBandPreset(App& app, const Control& option);
void OnBandsClick(App& app);
void OnHFband(App& app);
void OnVHFband(App& app);
void OnUHFband(App& app);
}  // namespace kx
