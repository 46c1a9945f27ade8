// Trace drawing and the chart's scales.
#pragma once

namespace kx {
struct App;
struct PointResult;
void DrawLevelAndPhase(App& app);
// y of the level trace for the magnitude reading `mag` at point i, with the
// offsets and loop calibration of that point; NaN for a detector variant
// the chart has no mapping for.
double LevelTraceY(App& app, int i, float mag);
// `afterGap`: the points before were not drawn, so the trace starts anew
// here rather than joining them.
void DrawImpedancePoint(App& app, int i, const PointResult& r,
                        bool afterGap = false);
void UpdateLevelScale(App& app);
void UpdateGridVisibility(App& app);
// Writes the sweep limits and the grid divisions between them, in MHz, into
// the frequency labels under the chart.
void UpdateFrequencyAxis(App& app);
}  // namespace kx
