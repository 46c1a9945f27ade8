// Placeholder until this module is written.
#include "chart/chart.h"

#include "app/app.h"

namespace kx {

void DrawLevelAndPhase(App&) {}
void DrawImpedancePoint(App&, int, const PointResult&) {}
void UpdateLevelScale(App&) {}
void UpdateGridVisibility(App&) {}

}  // namespace kx
