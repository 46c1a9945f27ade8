// Trace drawing and the chart's scales.
#pragma once

namespace kx {
struct App;
struct PointResult;
void DrawLevelAndPhase(App& app);
void DrawImpedancePoint(App& app, int i, const PointResult& r);
void UpdateLevelScale(App& app);
void UpdateGridVisibility(App& app);
// Writes the sweep limits and the grid divisions between them, in MHz, into
// the frequency labels under the chart.
void UpdateFrequencyAxis(App& app);
}  // namespace kx
