// Placeholder until this module is written.
#include "measure/reflection.h"

#include "app/app.h"

namespace kx {

double OffsetDB(App&, int, bool) { return 0; }
double LevelDB(App&, int, bool) { return 0; }
double PhaseRad(const App&, int) { return 0; }
float PhaseDeg(const App&, int) { return 0; }
PointResult ComputePoint(App&, int) { return {}; }
void SeriesRX(const App&, double, double, float&, float&) {}
void ImpedancePass(App&) {}

}  // namespace kx
