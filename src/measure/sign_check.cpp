// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/sign_check.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "core/numbers.h"
#include "core/tr.h"

namespace kx {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Each point's noise from the scatter between neighbours: the second
// difference of a smooth curve is small, that of noise sqrt(6) sigma. The
// root mean square over a window errs high where the curve bends, which
// only makes a point unsure.
std::vector<double> LocalNoise(const std::vector<double>& v,
                               const std::vector<bool>& ok, int window) {
  const long n = static_cast<long>(v.size());
  std::vector<double> d(v.size(), kNaN);
  for (long i = 1; i + 1 < n; ++i)
    if (ok[i - 1] && ok[i] && ok[i + 1]) d[i] = v[i - 1] - 2 * v[i] + v[i + 1];
  std::vector<double> sigma(v.size(), kNaN);
  for (long i = 0; i < n; ++i) {
    double sum = 0;
    int count = 0;
    for (long j = std::max(0L, i - window); j <= std::min(n - 1, i + window);
         ++j)
      if (std::isfinite(d[j])) {
        sum += d[j] * d[j];
        ++count;
      }
    if (count >= 2) sigma[i] = std::sqrt(sum / count / 6);
  }
  return sigma;
}

// |X| of a reflection coefficient given as magnitude and angle.
double AbsX(double mag, double deg, double z0) {
  const double ph = deg * kTwoPi / 360;
  const double gr = mag * std::cos(ph), gi = mag * std::sin(ph);
  const double d = (1 - gr) * (1 - gr) + gi * gi;
  return d > 0 ? std::fabs(2 * gi / d * z0) : INFINITY;
}

// How far |X| moves when the detector is off by its floor: a scatter-free
// error the neighbours cannot show, largest near 0 and 180 degrees where
// the detector folds its angle, and near the edge of the chart.
double FloorNoise(const ResultPoint& p, double z0, const SignCheckLimits& l) {
  const double mag = p.z.GammaMag;
  const double deg = std::atan2(p.z.GammaIm, p.z.GammaRe) * 360 / kTwoPi;
  if (!std::isfinite(mag) || !std::isfinite(deg)) return INFINITY;
  const double x = AbsX(mag, deg, z0);
  const double dm = mag * (std::pow(10.0, l.levelFloorDb / 20) - 1);
  // Near the fold a reading of noise is pushed away from 0 and 180 degrees
  // instead of scattering about the truth.
  const double fromFold = std::min(std::fabs(deg), 180 - std::fabs(deg));
  const double floorDeg =
      fromFold < l.foldDeg ? l.foldFloorDeg : l.phaseFloorDeg;
  double worst = 0;
  for (double dd : {-floorDeg, floorDeg})
    worst = std::max(worst, std::fabs(AbsX(mag, deg + dd, z0) - x));
  for (double dmag : {-dm, dm})
    worst = std::max(worst, std::fabs(AbsX(mag + dmag, deg, z0) - x));
  return worst;
}

}  // namespace

double InductanceOf(double x, double freqHz) {
  if (!(x > 0) || !(freqHz > 0) || !std::isfinite(x)) return kNaN;
  return x / (kTwoPi * freqHz);
}

double CapacitanceOf(double x, double freqHz) {
  if (!(x < 0) || !(freqHz > 0) || !std::isfinite(x)) return kNaN;
  return -1 / (kTwoPi * freqHz * x);
}

SignedSweep CheckSign(const Result& a, const Result& b, double seriesPf,
                      double z0, const SignCheckLimits& limits) {
  SignedSweep out;
  if (!a.Any() || !b.Any()) return out;
  out.start = a.sweep->start;
  out.stop = a.sweep->stop;
  out.champ = a.sweep->champ;
  out.seriesPf = seriesPf;
  out.a = a.sweep;
  out.z0 = z0;
  const size_t n = std::min(a.points.size(), b.points.size());
  out.points.assign(a.points.size(), SignedPoint{});

  std::vector<bool> ok(n);
  std::vector<double> ra(n), xa(n), rb(n), xb(n);
  for (size_t i = 0; i < n; ++i) {
    const ResultPoint& pa = a.points[i];
    const ResultPoint& pb = b.points[i];
    ra[i] = pa.z.Rs;
    xa[i] = pa.z.Xs;
    rb[i] = pb.z.Rs;
    xb[i] = pb.z.Xs;
    ok[i] = pa.valid && pb.valid && std::isfinite(ra[i]) &&
            std::isfinite(xa[i]) && std::isfinite(rb[i]) &&
            std::isfinite(xb[i]) && pa.freq > 0;
  }
  const int w = std::max(1, limits.noiseWindow);
  const std::vector<double> sxa = LocalNoise(xa, ok, w),
                            sxb = LocalNoise(xb, ok, w),
                            sra = LocalNoise(ra, ok, w),
                            srb = LocalNoise(rb, ok, w);

  for (size_t i = 0; i < n; ++i) {
    if (!ok[i]) continue;
    SignedPoint& p = out.points[i];
    p.valid = true;
    p.freq = a.points[i].freq;
    p.r = ra[i];
    const double xc = 1 / (kTwoPi * p.freq * seriesPf * 1e-12);
    auto noise = [&](double scatter, const ResultPoint& rp) {
      return std::max(std::isfinite(scatter) ? scatter : 0,
                      FloorNoise(rp, z0, limits));
    };
    const double sigmaA = noise(sxa[i], a.points[i]);
    const double sigmaX = std::hypot(sigmaA, noise(sxb[i], b.points[i]));
    const double sigmaR = std::hypot(std::isfinite(sra[i]) ? sra[i] : 0,
                                     std::isfinite(srb[i]) ? srb[i] : 0);
    const double ifInductive = std::fabs(xa[i] - xc);
    const double ifCapacitive = xa[i] + xc;
    const double missL = std::fabs(xb[i] - ifInductive);
    const double missC = std::fabs(xb[i] - ifCapacitive);
    const bool inductive = missL < missC;
    const double separation = 2 * std::min(xa[i], xc);
    const bool tooClose =
        !(separation >= limits.separationSigmas * sigmaX) ||
        !(std::fabs(missL - missC) >= limits.marginSigmas * sigmaX);
    const bool rMoved =
        !(std::fabs(rb[i] - ra[i]) <=
          limits.rSigmas * sigmaR + limits.rShare * ra[i] + limits.rOhm);
    const bool noChange =
        !(std::fabs(xb[i] - xa[i]) >= limits.separationSigmas * sigmaX);
    // Neither outcome within the noise and half the gap: B is not the load
    // behind this capacitor.
    const double nearest = std::min(missL, missC);
    const bool noMatch = !tooClose &&
                         nearest > limits.separationSigmas * sigmaX &&
                         nearest > 0.25 * separation;
    if (noChange) ++out.noChange;
    if (rMoved) ++out.rChanged;
    if (noMatch) ++out.noMatch;

    p.x = inductive ? xa[i] : -xa[i];
    if (tooClose && xa[i] <= xc && xa[i] < limits.separationSigmas * sigmaA &&
        limits.separationSigmas * sigmaA <= limits.realShare * z0) {
      // The gap is small because |X| is: the sign does not matter, and 0
      // lies within the noise of what was read. Where that noise is large
      // (near the detector's fold) |X| may be large too: unsure instead.
      p.x = 0;
      p.state = SignState::Real;
      ++out.real;
    } else if (tooClose || rMoved || noMatch) {
      p.state = SignState::Unsure;
      ++out.unsure;
    } else {
      p.state = SignState::Sure;
      ++out.sure;
    }
  }
  return out;
}

CapacitorSeen SeriesCapacitorSeen(const Result& a, const Result& b,
                                  const Result& live) {
  // |Gamma| moves by a few thousandths between two sweeps of one load; a
  // point tells only where A and B lie well apart from that.
  constexpr double kTells = 0.02;
  constexpr double kAgree = 0.8;  // the share of telling points that agree
  constexpr int kFewest = 3;
  const size_t n =
      std::min({a.points.size(), b.points.size(), live.points.size()});
  int nearA = 0, nearB = 0;
  for (size_t i = 0; i < n; ++i) {
    const ResultPoint &pa = a.points[i], &pb = b.points[i],
                      &pl = live.points[i];
    if (!pa.valid || !pb.valid || !pl.valid) continue;
    const std::complex<double> ga(pa.z.GammaRe, pa.z.GammaIm),
        gb(pb.z.GammaRe, pb.z.GammaIm), gl(pl.z.GammaRe, pl.z.GammaIm);
    const double gap = std::abs(ga - gb);
    if (!std::isfinite(gap) || !std::isfinite(std::abs(gl)) || gap < kTells)
      continue;
    // Nearer one by a quarter of the gap, or it tells nothing here.
    const double da = std::abs(gl - ga), db = std::abs(gl - gb);
    if (da + gap / 4 < db) ++nearA;
    if (db + gap / 4 < da) ++nearB;
  }
  const int telling = nearA + nearB;
  if (telling < kFewest) return CapacitorSeen::Unknown;
  if (nearA >= kAgree * telling) return CapacitorSeen::Out;
  if (nearB >= kAgree * telling) return CapacitorSeen::In;
  return CapacitorSeen::Unknown;
}

std::string SignCheckSummary(const SignedSweep& s) {
  const int total = s.sure + s.unsure + s.real;
  if (total == 0)
    return Tr("Sign check", "No point was measured in both sweeps.");
  std::string text = Fill(Tr("Sign check", "%1 of %2 points sure"),
                          {std::to_string(s.sure), std::to_string(total)});
  if (s.real > 0)
    text += Fill(Tr("Sign check", ", %1 real (|X| near 0)"),
                 {std::to_string(s.real)});
  if (s.unsure > 0)
    text += Fill(Tr("Sign check", ", %1 unsure"), {std::to_string(s.unsure)});
  text += ".";
  // Guidance when the capacitor itself looks wrong: most of the sweep
  // unchanged, or R moved as well.
  if (s.noChange * 10 >= total * 8) {
    text += " " + Tr("Sign check",
                     "The capacitor made almost no change: it is probably "
                     "not in circuit (still bridged, or B taken before it was "
                     "inserted), or far larger than the load's |X| here; use "
                     "one whose reactance is at most |X|.");
  } else if (s.rChanged * 10 >= total * 3) {
    text += " " + Tr("Sign check",
                     "R changed between the sweeps, so the capacitor was not "
                     "the only change: a cable or the load moved, or the "
                     "capacitor is lossy or has long leads. Keep everything "
                     "still and measure again.");
  } else if (s.noMatch * 10 >= total * 3) {
    text += " " + Tr("Sign check",
                     "Sweep B matches neither outcome at many points: check "
                     "the value in the box against the capacitor inserted.");
  } else if (s.unsure * 10 >= total) {
    text += " " + Tr("Sign check",
                     "Unsure points lie near an open or a short, where the "
                     "detector reads |X| poorly, or where the capacitor's "
                     "reactance is far above |X|; a narrower band, or a "
                     "capacitor whose reactance is near |X| there, makes more "
                     "of them sure.");
  }
  return text;
}

std::string SignedReactanceText(const SignedPoint& p, const Locale& loc) {
  if (!p.valid || !std::isfinite(p.x)) return "---";
  if (p.state == SignState::Real) return Tr("Sign check", "0 (real)");
  std::string t = (p.x > 0 ? "+" : "-") + FormatHash2(std::fabs(p.x), loc);
  if (p.state == SignState::Unsure) t += " ?";
  return t;
}

std::string ElementText(double x, double freqHz, const Locale& loc) {
  // At most four digits before the point: the next unit up beyond, so that
  // the box holds every value whole (an open at a low frequency is a
  // capacitance of microfarads).
  struct Unit {
    double scale;
    const char* name;
  };
  auto text = [&](double v, std::initializer_list<Unit> units, int decimals) {
    const Unit* u = units.begin();
    while (u + 1 != units.end() && std::fabs(v * u->scale) >= 9999.995) ++u;
    return FormatUpTo(v * u->scale, decimals, loc) + " " + u->name;
  };
  const double l = InductanceOf(x, freqHz);
  // Three decimals below 1 µH, where two would lose a tenth of the value.
  if (std::isfinite(l))
    return text(l, {{1e6, "\u00b5H"}, {1e3, "mH"}, {1, "H"}}, l < 1e-6 ? 3 : 2);
  const double c = CapacitanceOf(x, freqHz);
  if (std::isfinite(c))
    return text(
        c, {{1e12, "pF"}, {1e9, "nF"}, {1e6, "\u00b5F"}, {1e3, "mF"}, {1, "F"}},
        2);
  return "---";
}

}  // namespace kx
