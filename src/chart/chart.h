// Trace drawing and the chart's scales.
#pragma once

namespace kx {
struct App;
struct PointResult;
void DrawLevelAndPhase(App& app);
void DrawImpedancePoint(App& app, int i, const PointResult& r);
void UpdateLevelScale(App& app);
void UpdateGridVisibility(App& app);
}  // namespace kx
