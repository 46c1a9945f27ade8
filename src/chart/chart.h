// Trace drawing and the chart's scales.
#pragma once

namespace kx {
struct App;
struct PointResult;
void DrawLevelAndPhase(App& app);
// `afterGap`: the points before were not drawn, so the trace starts anew
// here rather than joining them.
void DrawImpedancePoint(App& app, int i, const PointResult& r,
                        bool afterGap = false);
void UpdateLevelScale(App& app);
void UpdateGridVisibility(App& app);
}  // namespace kx
