#pragma once

namespace kx {
struct App;
// MouseUp on the chart: button 1 left, 2 right, 4 middle; x in chart twips.
void PlaceMarker(App& app, int button, float x);
// marker 1 or 2; direction -1 left, +1 right.
void StepMarker(App& app, int marker, int direction);
}  // namespace kx
