// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep range: its limits saved and recalled, zoom, full range and the band
// presets.
#pragma once

#include <optional>

namespace kx {
struct App;
struct Control;
struct Locale;
struct MainForm;
struct Settings;
struct SweepLimits;
void OnSaveSweep(App& app);
void OnRecallSweep(App& app);
// Zoom's limits and marker places; the caller then releases Hold.
void OnZoomSweep(App& app);
void OnFullSweep(App& app);
// Click of a band preset option (optA1..optA10, optB1..optB3, opt70cm,
// opt23cm, opt13cm).
void OnBandPreset(App& app, const Control& option);
void OnBandsClick(App& app);
void OnHFband(App& app);
void OnVHFband(App& app);
void OnUHFband(App& app);

// The band a preset's caption names, Hz.
struct BandEdges {
  double low = 0, high = 0;
};
// The band of the preset in use: the band frames are shown, its option is
// selected and the limits swept are the ones it wrote.
std::optional<BandEdges> BandInUse(const MainForm& f, const SweepLimits& limits,
                                   const Locale& locale);
// Disables the presets whose range the synthesiser cannot make (the tick
// would sweep the full range instead) and says why in their tooltips. Run
// once the synthesiser's ceiling is known.
void DisableUnreachablePresets(MainForm& f, const Settings& settings,
                               double genFreqMax, const Locale& locale);
}  // namespace kx
