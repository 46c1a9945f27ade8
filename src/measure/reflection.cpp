// The reflection arithmetic of one point.
// Everything is evaluated in double precision; the results are stored in
// 32-bit floats where the program keeps them.
#include "measure/reflection.h"

#include <cmath>
#include <limits>

#include "model/app.h"
#include "core/numbers.h"
#include "core/synth_range.h"

namespace kx {

bool PointInRange(const App& app, int i) {
  const Settings& s = app.settings;
  const double f = static_cast<double>(i) * app.FreqStep +
                   static_cast<double>(app.SweepStart);
  return SynthCanMake(s.DDS_PLL, s.DDS_CLOCK, f);
}

double ShownLevelDB(App& app, int i, bool withLoopCal) {
  if (!PointInRange(app, i)) return std::numeric_limits<double>::quiet_NaN();
  return LevelDB(app, i, withLoopCal);
}

double OffsetDB(App& app, int i, bool withLoopCal) {
  const Locale& loc = app.io.locale;
  // The operator box is read afresh on every call: a change shows at once.
  double a = ParseDot(app.form.txtRLoffset.caption, loc) + app.RLOffset;
  if (withLoopCal) a += PointValue(app.LoopCal, i);
  // The sum passes through its text form, as the box values do.
  return ParseDot(FormatLocale(a, loc), loc);
}

double LevelOfReading(App& app, int i, float mag, bool withLoopCal) {
  const Settings& s = app.settings;
  const double raw = (double{s.Adc_magres} * mag * double{s.RL_a} + s.RL_b -
                      30.0 - app.MagOffset) *
                     app.MagSign;
  return raw - OffsetDB(app, i, withLoopCal);
}

double LevelDB(App& app, int i, bool withLoopCal) {
  return LevelOfReading(app, i, PointValue(app.Adc_mag, i), withLoopCal);
}

float GammaOfLevel(double levelDb) {
  return StoreFloat(1 / std::pow(10.0, levelDb / 20));
}

float SwrOfGamma(float gammaMag) {
  // GammaMag exactly 1 (a 0 dB level) has no finite SWR.
  return StoreFloat(std::fabs((double{gammaMag} + 1) / (1 - double{gammaMag})));
}

double PhaseRad(const App& app, int i) {
  const Settings& s = app.settings;
  // A zero R2d (the default of a file without the key) gives no finite
  // phase; the callers cope with that.
  return double{s.Adc_phres} * PointValue(app.Adc_ph, i) * double{s.PH_a} /
             double{s.R2d} +
         s.PH_b;
}

float PhaseDeg(const App& app, int i) {
  const Settings& s = app.settings;
  return StoreFloat(double{s.Adc_phres} * PointValue(app.Adc_ph, i) *
                        double{s.PH_a} +
                    s.PH_b);
}

void SeriesRX(const App& app, double gr, double gi, float& rs, float& xs) {
  const double z = app.settings.Z_value;
  const double d = (1 - gr) * (1 - gr) + gi * gi;
  xs = StoreFloat(std::fabs(2 * gi / d * z));
  rs = StoreFloat(std::fabs((1 - gr * gr - gi * gi) / d * z));
}

PointResult ComputePoint(App& app, int i) {
  PointResult r;
  r.GammaMag = GammaOfLevel(LevelDB(app, i, false));
  const double ph = PhaseRad(app, i);
  app.CosPh = StoreFloat(std::cos(ph));
  app.SinPh = StoreFloat(std::sin(ph));
  r.GammaRe = StoreFloat(double{r.GammaMag} * app.CosPh);
  r.GammaIm = StoreFloat(double{app.SinPh} * r.GammaMag);
  SeriesRX(app, r.GammaRe, r.GammaIm, r.Rs, r.Xs);
  r.Swr = SwrOfGamma(r.GammaMag);
  r.Zmag = StoreFloat(std::sqrt(double{r.Xs} * r.Xs + double{r.Rs} * r.Rs));
  return r;
}

}  // namespace kx
