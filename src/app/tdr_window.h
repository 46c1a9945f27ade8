// SPDX-License-Identifier: GPL-3.0-or-later
// The time domain window (frmTdr): the signed sweep transformed, drawn
// against distance, its faults listed; handlers and the tick's share.
#pragma once

namespace kx {
struct App;
struct Calibration;

// Wires mnuTdr and the window's controls.
void WireTdr(App& app);

void OnTdrOpen(App& app);
// cmdTdrHarmonic: the limit boxes take the nearest harmonic grid for the
// stop and the points in use.
void OnTdrHarmonic(App& app);
// A click on the chart at a place in the picture's twips: the cursor goes
// to the distance under it.
void OnTdrChartClick(App& app, float x, float y);

// The window from the signed sweep the Smith chart draws under the
// calibration `cal` (the corrected one while a bridge calibration covers
// it): the response, its chart, the texts and the fault table. Nothing is
// made while it is hidden.
void UpdateTdr(App& app, const Calibration& cal);
// The same under the window's calibration as it stands.
void UpdateTdr(App& app);

}  // namespace kx
