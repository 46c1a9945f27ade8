// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kx {
struct App;
// MouseUp on the chart: button 1 left, 2 right, 4 middle; x in chart twips.
void PlaceMarker(App& app, int button, float x);
// marker 1 or 2; direction -1 left, +1 right.
void StepMarker(App& app, int marker, int direction);
// The markers the cable frames need (marker 1 for the loss, both for the
// length), and the loss readouts for two markers; end of every drawn sweep.
void CableMarkerRule(App& app);
// Marker 3's line onto the best point found, unless on Hold; after the
// search.
void PlaceBestMarker(App& app);
// Whether marker 3, its readouts and the antenna answers are on show:
// "Minimum" is checked, or a saved sweep on show keeps them (MinimumKept).
bool BestPointShown(const App& app);
}  // namespace kx
