// Detector readings to level, phase, reflection coefficient, Rs, Xs, SWR
// and |Z|.
#pragma once

namespace kx {
struct App;

struct PointResult {
  float GammaMag = 0, GammaRe = 0, GammaIm = 0, Rs = 0, Xs = 0, Swr = 0,
        Zmag = 0;
};

double OffsetDB(App& app, int i, bool withLoopCal);
double LevelDB(App& app, int i, bool withLoopCal);
double PhaseRad(const App& app, int i);
float PhaseDeg(const App& app, int i);
PointResult ComputePoint(App& app, int i);
// Rs and Xs of a reflection coefficient as magnitudes.
void SeriesRX(const App& app, double gr, double gi, float& rs, float& xs);
// Every point of the sweep, drawing the |Z|, Xs, Rs and SWR traces.
void ImpedancePass(App& app);

}  // namespace kx
