// SPDX-License-Identifier: GPL-3.0-or-later
// A crystal in series between source and load of Z0 has
//   1/|S21|^2 = |2 Z0 + Z|^2 / (2 Z0)^2.
// Without the holder capacitance C0, Z = Rm + jX with X ~ 4 pi Lm (f - fs)
// near fs, so 1/|S21|^2 is a parabola in f: vertex at fs, vertex value
// ((2 Z0 + Rm) / 2 Z0)^2, curvature (4 pi Lm / 2 Z0)^2. A least-squares fit
// over every point within 3 dB of the peak uses the whole peak, so the
// quantised levels of the detector do not bias it as the highest point
// would.
//
// C0 pulls the apparent peak down by some tens of hertz and steepens it by
// a few per cent, more than a crystal filter can stand. With C0 known (from
// fp), the measured 1/|S21|^2 times D = |1 + j w C0 Zm|^2 is again an exact
// parabola in X:
//   (1 + e^2) X^2 - 4 e Z0 X + (2 Z0 + Rm)^2 + e^2 Rm^2,  e = 2 Z0 w C0,
// whose coefficients give fs, Lm and Rm. D needs the motional branch, so
// the fit and fp are repeated a few times; each pass changes the result by
// a factor of e^2 or so less.
//
// That is the start. The 3 dB points hold little of fs on a wide peak: the
// level's noise moves the vertex by some 100 Hz on a peak 30 kHz wide. The
// flanks hold more, so fs, Lm, Rm and C0 are then fitted at once, the
// crystal's whole circuit against the levels in dB over its stretch of the
// trace.
//
// The phase tells more again. Where the level's slope is nil, at the top of
// the peak, the phase swings fastest (some 115 degrees a peak width), and
// a count of the phase converter (0.18 degree, 3 thousandths of S21) is
// half a count of the level's (0.06 dB, 7 thousandths). So where the
// detector's phase is given, the whole circuit is fitted to both, each
// reading weighed by its own noise. The detector reads |arg S21| against
// the through's |arg|: the through's sign is unknown, so both are tried.
#include "measure/crystal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace kx {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
constexpr double kPeakDb = 3;   // width of the fitted peak
constexpr double kNotchDb = 3;  // height of fp's flanks above the minimum
constexpr int kPasses = 4;      // holder-capacitance corrections
// Points this far below the peak take no part in the trace's fit of C0.
constexpr double kNotchClearDb = 35;
// Nor do those this close to the trace's lowest level.
constexpr double kFloorClearDb = 3;
// A resonance must stand this far above the trace off the peak, and this
// many times the noise seen along the trace.
constexpr double kProminenceDb = 6;
constexpr double kProminenceNoise = 10;
// The fitted curve may miss the peak's points by the noise and this much
// more, rms, dB.
constexpr double kResidualDb = 0.2;
// A smooth through may miss its readings by twice their noise and this
// much more, rms, dB: the detector's steps where it shows no noise.
constexpr double kThroughStepDb = 0.03;
// The noise of a reading is taken as no less than its step's would be:
// the level's 0.06 dB and the phase's 0.18 degree of a 10-bit converter,
// over sqrt 12.
constexpr double kLevelFloorDb = 0.017;
constexpr double kPhaseFloorDeg = 0.05;
// A phase reading this close to 0 or 180 degrees, beyond three times its
// noise, takes no part: the converter's range clips the noise there.
constexpr double kPhaseClearDeg = 0.2;
// The crystal's curve may miss the phase readings by three times their
// noise and this much more, rms, degrees; else the phase is none it can
// follow (a through of another phase than the crystal's path, say).
constexpr double kPhaseResidualDeg = 1;

struct Point {
  double f, db;
  // The phase reading and the through's phase there, degrees; `ph` NaN
  // where the phase takes no part.
  double ph = std::numeric_limits<double>::quiet_NaN(), th = 0;
};

// y = value + curvature (f - vertex)^2, least squares.
struct Parabola {
  double vertex = 0, value = 0, curvature = 0;
  bool ok = false;
};

// The noise along the trace, dB: from the second differences, which a
// smooth trace keeps small whatever its slope (noise of sigma gives them
// sigma sqrt 6), by their median, which the few steep points near a
// resonance do not move.
double NoiseOf(const std::vector<double>& v) {
  std::vector<double> d;
  for (size_t i = 1; i + 1 < v.size(); ++i)
    d.push_back(std::fabs(v[i + 1] - 2 * v[i] + v[i - 1]));
  if (d.empty()) return 0;
  std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
  return d[d.size() / 2] / 0.6745 / std::sqrt(6.0);
}

double NoiseDb(const std::vector<Point>& pts) {
  std::vector<double> v;
  for (const Point& p : pts) v.push_back(p.db);
  return NoiseOf(v);
}

// The noise of the phase readings along the trace, degrees, over the runs
// of points that have one.
double PhaseNoiseDeg(const std::vector<Point>& pts) {
  std::vector<double> v;
  for (const Point& p : pts)
    if (std::isfinite(p.ph)) v.push_back(p.ph);
  return NoiseOf(v);
}

// The level the points outside lo..hi fall to: their tenth percentile,
// which one noise dip does not set, while a span of a few peak widths still
// shows the flanks' fall.
double OffPeakDb(const std::vector<Point>& pts, size_t lo, size_t hi) {
  std::vector<double> v;
  for (size_t i = 0; i < pts.size(); ++i)
    if (i < lo || i > hi) v.push_back(pts[i].db);
  if (v.empty()) return kNoValue;
  const size_t k = v.size() / 10;
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[k];
}

Parabola FitParabola(const std::vector<double>& f,
                     const std::vector<double>& y) {
  // Centred and scaled, so that the normal equations stay well conditioned
  // at 10 MHz and 10 Hz steps alike.
  const double lo = *std::min_element(f.begin(), f.end());
  const double hi = *std::max_element(f.begin(), f.end());
  const double mid = (lo + hi) / 2, half = (hi - lo) / 2;
  Parabola p;
  if (!(half > 0)) return p;
  double s[5] = {0, 0, 0, 0, 0}, t[3] = {0, 0, 0};
  for (size_t i = 0; i < f.size(); ++i) {
    const double x = (f[i] - mid) / half;
    double xk = 1;
    for (int k = 0; k < 5; ++k) {
      s[k] += xk;
      if (k < 3) t[k] += y[i] * xk;
      xk *= x;
    }
  }
  // Cramer's rule on the 3 x 3 system.
  auto det = [](double a, double b, double c, double d, double e, double g,
                double h, double i, double j) {
    return a * (e * j - g * i) - b * (d * j - g * h) + c * (d * i - e * h);
  };
  const double d = det(s[0], s[1], s[2], s[1], s[2], s[3], s[2], s[3], s[4]);
  if (!(std::fabs(d) > 0)) return p;
  const double a0 =
      det(t[0], s[1], s[2], t[1], s[2], s[3], t[2], s[3], s[4]) / d;
  const double a1 =
      det(s[0], t[0], s[2], s[1], t[1], s[3], s[2], t[2], s[4]) / d;
  const double a2 =
      det(s[0], s[1], t[0], s[1], s[2], t[1], s[2], s[3], t[2]) / d;
  if (!(a2 > 0) || !std::isfinite(a0) || !std::isfinite(a1)) return p;
  const double x0 = -a1 / (2 * a2);
  p.vertex = mid + x0 * half;
  p.value = a0 - a1 * a1 / (4 * a2);
  p.curvature = a2 / (half * half);
  // A vertex outside the fitted points is no peak of theirs.
  p.ok = std::isfinite(p.vertex) && p.vertex >= lo && p.vertex <= hi &&
         p.value > 0 && std::isfinite(p.curvature);
  return p;
}

struct Motional {
  double fs = kNoValue, lm = kNoValue, rm = kNoValue;
  bool ok = false;
};

// The motional branch from the parabola of 1/|S21|^2 (times D), with
// e = 2 Z0 w C0 (0 without a known C0).
Motional FromParabola(const Parabola& p, double z0, double e) {
  Motional m;
  const double a = 1 + e * e;
  const double k = 2 * z0 * std::sqrt(p.curvature / a);  // dX/df
  m.lm = k / (4 * kPi);
  m.fs = p.vertex - 2 * e * z0 / (a * k);
  const double big = p.value * 4 * z0 * z0 + 4 * e * e * z0 * z0 / a;
  const double disc = 16 * z0 * z0 - 4 * a * (4 * z0 * z0 - big);
  m.rm = disc >= 0 ? (-4 * z0 + std::sqrt(disc)) / (2 * a) : kNoValue;
  m.ok = std::isfinite(m.lm) && m.lm > 0 && std::isfinite(m.fs) && m.fs > 0;
  return m;
}

// Where the level crosses `level` between points i and j.
double Crossing(const Point& i, const Point& j, double level) {
  if (j.db == i.db) return (i.f + j.f) / 2;
  return i.f + (level - i.db) / (j.db - i.db) * (j.f - i.f);
}

// The two flanks of the notch above the peak at kNotchDb over its bottom;
// false when the notch does not lie wholly inside the sweep. The bottom may
// be flattened by the detector's floor, so the flanks locate it.
// The notch is sought only up to where the trace climbs back within 3 dB of
// the peak (`peakDb`): beyond lies another peak, whose flank is not this
// crystal's fp.
bool NotchFlanks(const std::vector<Point>& pts, size_t peakEnd, double peakDb,
                 double& f1, double& f2) {
  size_t m = peakEnd + 1;
  if (m >= pts.size()) return false;
  size_t end = m;
  while (end < pts.size() && pts[end].db < peakDb - kPeakDb) ++end;
  for (size_t i = m; i < end; ++i)
    if (pts[i].db < pts[m].db) m = i;
  const double level = pts[m].db + kNotchDb;
  size_t lo = m, hi = m;
  while (lo > peakEnd && pts[lo].db <= level) --lo;
  while (hi < end && pts[hi].db <= level) ++hi;
  if (hi >= end) return false;
  if (pts[lo].db <= level || hi >= pts.size()) return false;
  f1 = Crossing(pts[lo], pts[lo + 1], level);
  f2 = Crossing(pts[hi - 1], pts[hi], level);
  return true;
}

// Near fp the crystal's reactance goes as (f - fs) / (f - fp), so equal
// levels at f1 below and f2 above fp give fp - fs as the harmonic mean of
// f1 - fs and f2 - fs.
double ParallelFrom(double fs, double f1, double f2) {
  const double a = f1 - fs, b = f2 - fs;
  if (!(a > 0 && b > a)) return kNoValue;
  return fs + 2 * a * b / (a + b);
}

// 2 Z0 + Z of the crystal in series between source and load of z0:
// S21 = 2 Z0 / that.
std::complex<double> ModelLoop(double f, const Motional& m, double c0,
                               double z0) {
  const double w = 2 * kPi * f, ws = 2 * kPi * m.fs;
  const double rm = std::isfinite(m.rm) && m.rm > 0 ? m.rm : 0;
  // w Lm - 1 / (w Cm) as Lm (w - ws)(w + ws) / w: no difference of two
  // values a million times larger than it.
  const std::complex<double> zm(rm, m.lm * (w - ws) * (w + ws) / w);
  const std::complex<double> zc(0, -1 / (w * c0));
  return 2 * z0 + zm * zc / (zm + zc);
}

// |S21| in dB.
double ModelDb(double f, const Motional& m, double c0, double z0) {
  return 20 * std::log10(2 * z0 / std::abs(ModelLoop(f, m, c0, z0)));
}

// What the detector reads of the crystal's phase behind a through of phase
// `through` (signed), degrees: |arg| of the two, wrapped to +-180.
double ModelPhaseReading(double f, const Motional& m, double c0, double z0,
                         double through) {
  const double deg = -std::arg(ModelLoop(f, m, c0, z0)) * 180 / kPi + through;
  return std::fabs(std::remainder(deg, 360.0));
}

// The holder capacitance from the whole trace: off the peak the level is
// what the motional arm alone cannot explain, C0 bypassing it. Least squares
// in dB over the points off the 3 dB peak and clear of the notch's bottom
// (which the detector's floor flattens), by a scan in log C0 and a
// golden-section search round its best step. No value when the points say
// nothing about C0.
double HolderFromTrace(const std::vector<Point>& pts, size_t lo, size_t hi,
                       const Motional& m, double z0) {
  const double top = pts[(lo + hi) / 2].db;
  std::vector<const Point*> use;
  for (size_t i = 0; i < pts.size(); ++i)
    if ((i < lo || i > hi) && pts[i].db > top - kNotchClearDb)
      use.push_back(&pts[i]);
  if (use.size() < 3) return kNoValue;
  auto cost = [&](double logC0) {
    const double c0 = std::exp(logC0);
    double sum = 0;
    for (const Point* p : use)
      sum += std::pow(ModelDb(p->f, m, c0, z0) - p->db, 2);
    return sum;
  };
  const double a0 = std::log(0.05e-12), b0 = std::log(200e-12);
  constexpr int kScan = 80;
  int best = 0;
  double bestCost = cost(a0);
  for (int k = 1; k <= kScan; ++k) {
    const double c = cost(a0 + (b0 - a0) * k / kScan);
    if (c < bestCost) {
      bestCost = c;
      best = k;
    }
  }
  // On an end of the range the trace holds no C0 of a crystal.
  if (best == 0 || best == kScan) return kNoValue;
  double a = a0 + (b0 - a0) * (best - 1) / kScan;
  double b = a0 + (b0 - a0) * (best + 1) / kScan;
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int k = 0; k < 60; ++k) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (cost(c) < cost(d))
      b = d;
    else
      a = c;
  }
  return std::exp((a + b) / 2);
}

// The points the whole circuit is fitted to: this crystal's stretch of the
// trace, up to where it climbs back within kPeakDb of the peak on either
// side (beyond lies another peak), less those far down the notch and those
// near the stretch's lowest level, which the detector's floor may flatten
// (against the reference a floored point reads the floor less the
// through's level there, so no one level marks it).
std::vector<Point> WholeTrace(const std::vector<Point>& pts, size_t lo,
                              size_t hi, double top) {
  size_t first = lo, last = hi;
  while (first > 0 && pts[first - 1].db < top - kPeakDb) --first;
  while (last + 1 < pts.size() && pts[last + 1].db < top - kPeakDb) ++last;
  double low = top;
  for (size_t i = first; i <= last; ++i) low = std::min(low, pts[i].db);
  const double cut = std::max(top - kNotchClearDb, low + kFloorClearDb);
  std::vector<Point> use;
  for (size_t i = first; i <= last; ++i)
    if (pts[i].db > cut) use.push_back(pts[i]);
  return use;
}

// a x = b for a small square system, by elimination with partial pivoting;
// false when it is singular.
template <int N>
bool Solve(double (&a)[N][N], double (&b)[N], double (&x)[N]) {
  for (int c = 0; c < N; ++c) {
    int piv = c;
    for (int k = c + 1; k < N; ++k)
      if (std::fabs(a[k][c]) > std::fabs(a[piv][c])) piv = k;
    if (!(std::fabs(a[piv][c]) > 0)) return false;
    std::swap(a[c], a[piv]);
    std::swap(b[c], b[piv]);
    for (int k = c + 1; k < N; ++k) {
      const double t = a[k][c] / a[c][c];
      for (int l = c; l < N; ++l) a[k][l] -= t * a[c][l];
      b[k] -= t * b[c];
    }
  }
  for (int k = N - 1; k >= 0; --k) {
    double t = b[k];
    for (int l = k + 1; l < N; ++l) t -= a[k][l] * x[l];
    x[k] = t / a[k][k];
  }
  return std::all_of(x, x + N, [](double v) { return std::isfinite(v); });
}

// How the phase readings take part in the fit of the whole circuit: their
// noise, degrees, and the sign of the through's phase (+1 or -1).
struct PhasePart {
  double noise = 0, sign = 1;
};

// fs, Lm, Rm and C0 at once: least squares over the crystal's whole
// stretch of the trace (`use`), from the start that `m` and `c0` give: the
// levels in dB, and with `phase` the phase readings of the points that have
// one too, each residual over its reading's noise. The detector's noise is
// even in dB, and the flanks tell more of fs than the top of the peak does:
// on a wide peak the parabola's few points leave fs several times as
// uncertain. Levenberg-Marquardt on (fs - start) / width, ln Lm, Rm / 2 Z0
// and ln C0. False, and `m` and `c0` as they were, when it settles on no
// crystal inside the peak `fLo..fHi` or its curve misses the points by more
// than their noise. `cost` is the weighed sum of squares it settles on.
bool FitWhole(const std::vector<Point>& use, double fLo, double fHi, double z0,
              double noise, const PhasePart* phase, Motional& m, double& c0,
              double& cost) {
  constexpr int kN = 4;
  if (use.size() < 2 * kN) return false;
  size_t phases = 0;
  if (phase != nullptr)
    for (const Point& p : use) phases += std::isfinite(p.ph) ? 1 : 0;
  if (phase != nullptr && phases < 2 * kN) return false;
  const double levelSigma = std::max(noise, kLevelFloorDb);
  const double phaseSigma =
      phase != nullptr ? std::max(phase->noise, kPhaseFloorDeg) : 1;
  const double width = 2 * z0 / (2 * kPi * m.lm);  // the peak's, roughly
  const double fs0 = m.fs, lm0 = m.lm, c00 = c0;
  auto unpack = [&](const double(&q)[kN], Motional& mm, double& cc) {
    mm.fs = fs0 + q[0] * width;
    mm.lm = lm0 * std::exp(q[1]);
    mm.rm = q[2] * 2 * z0;
    cc = c00 * std::exp(q[3]);
  };
  // The level's residuals, dB, then the phase's, degrees, of a circuit.
  auto misses = [&](const double(&q)[kN], std::vector<double>& r) {
    Motional mm;
    double cc = 0;
    unpack(q, mm, cc);
    r.clear();
    for (const Point& p : use) r.push_back(ModelDb(p.f, mm, cc, z0) - p.db);
    if (phases > 0)
      for (const Point& p : use)
        if (std::isfinite(p.ph))
          r.push_back(ModelPhaseReading(p.f, mm, cc, z0, phase->sign * p.th) -
                      p.ph);
  };
  auto residuals = [&](const double(&q)[kN], std::vector<double>& r) {
    misses(q, r);
    double sum = 0;
    for (size_t i = 0; i < r.size(); ++i) {
      r[i] /= i < use.size() ? levelSigma : phaseSigma;
      sum += r[i] * r[i];
    }
    return sum;
  };
  double q[kN] = {0, 0, m.rm / (2 * z0), 0};
  std::vector<double> r, up, down, next;
  cost = residuals(q, r);
  const size_t n = r.size();
  std::vector<double> jac(n * kN);
  double lambda = 1e-3;
  bool settled = false;
  for (int it = 0; it < 60 && !settled; ++it) {
    for (int k = 0; k < kN; ++k) {  // the Jacobian by central differences
      constexpr double h = 1e-6;
      double qu[kN], qd[kN];
      std::copy(q, q + kN, qu);
      std::copy(q, q + kN, qd);
      qu[k] += h;
      qd[k] -= h;
      residuals(qu, up);
      residuals(qd, down);
      for (size_t i = 0; i < n; ++i)
        jac[i * kN + k] = (up[i] - down[i]) / (2 * h);
    }
    double jtj[kN][kN] = {}, g[kN] = {};
    for (size_t i = 0; i < n; ++i)
      for (int k = 0; k < kN; ++k) {
        g[k] -= jac[i * kN + k] * r[i];
        for (int l = 0; l < kN; ++l)
          jtj[k][l] += jac[i * kN + k] * jac[i * kN + l];
      }
    bool moved = false;
    for (; lambda < 1e12 && !moved; lambda *= 10) {
      double a[kN][kN], b[kN], d[kN], qn[kN];
      for (int k = 0; k < kN; ++k) {
        std::copy(jtj[k], jtj[k] + kN, a[k]);
        a[k][k] *= 1 + lambda;
        b[k] = g[k];
      }
      if (!Solve(a, b, d)) return false;
      for (int k = 0; k < kN; ++k) qn[k] = q[k] + d[k];
      const double c = residuals(qn, next);
      if (!(std::isfinite(c) && c < cost)) continue;
      moved = true;
      settled = cost - c <= 1e-12 * cost;
      std::copy(qn, qn + kN, q);
      r.swap(next);
      cost = c;
      lambda = std::max(lambda / 100, 1e-10);  // /10 net, with the loop's *10
    }
    if (!moved) break;
  }
  Motional mm;
  double cc = 0;
  unpack(q, mm, cc);
  // fs off the peak, no resistance, or a holder capacitance far from the
  // start's are none of this crystal's.
  if (!(mm.fs >= fLo && mm.fs <= fHi) || !(mm.lm > 0) || !(mm.rm > 0) ||
      !(std::fabs(q[3]) < 1) || !std::isfinite(cost))
    return false;
  // Nor is a curve that misses its points by more than their noise: another
  // peak's flank, say, come into the stretch; or a phase of something else
  // than the crystal's.
  misses(q, r);
  double levelMiss = 0, phaseMiss = 0;
  for (size_t i = 0; i < r.size(); ++i)
    (i < use.size() ? levelMiss : phaseMiss) += r[i] * r[i];
  if (!(std::sqrt(levelMiss / static_cast<double>(use.size())) <=
        3 * noise + kResidualDb))
    return false;
  if (phases > 0 && !(std::sqrt(phaseMiss / static_cast<double>(phases)) <=
                      3 * phase->noise + kPhaseResidualDeg))
    return false;
  mm.ok = true;
  m = mm;
  c0 = cc;
  return true;
}

void Fail(CrystalFit& r, CrystalWhy why) {
  for (CrystalValue* v : {&r.fs, &r.rm, &r.lm, &r.cm, &r.fp, &r.c0, &r.q})
    *v = {kNoValue, why};
}

CrystalValue Value(double v, CrystalWhy otherwise) {
  if (std::isfinite(v) && v > 0) return {v, CrystalWhy::Found};
  return {kNoValue, otherwise};
}

}  // namespace

CrystalFit FitCrystal(std::span<const double> freqHz,
                      std::span<const double> s21Db, double z0,
                      std::span<const double> phaseDeg,
                      std::span<const double> throughPhaseDeg) {
  CrystalFit r;
  std::vector<Point> pts;
  const size_t n = std::min(freqHz.size(), s21Db.size());
  for (size_t i = 0; i < n; ++i)
    if (std::isfinite(freqHz[i]) && std::isfinite(s21Db[i])) {
      Point p{freqHz[i], s21Db[i]};
      if (i < phaseDeg.size()) p.ph = phaseDeg[i];
      if (i < throughPhaseDeg.size()) p.th = throughPhaseDeg[i];
      if (!std::isfinite(p.th)) p.ph = kNoValue;
      pts.push_back(p);
    }
  if (pts.size() >= 2 && pts.front().f > pts.back().f)
    std::reverse(pts.begin(), pts.end());  // a descending sweep
  if (pts.size() < 3) {
    Fail(r, CrystalWhy::TooFewPoints);
    return r;
  }

  size_t peak = 0;
  for (size_t i = 1; i < pts.size(); ++i)
    if (pts[i].db > pts[peak].db) peak = i;
  const double floor3 = pts[peak].db - kPeakDb;
  size_t lo = peak, hi = peak;
  while (lo > 0 && pts[lo - 1].db >= floor3) --lo;
  while (hi + 1 < pts.size() && pts[hi + 1].db >= floor3) ++hi;
  const bool atStart = lo == 0, atEnd = hi + 1 == pts.size();
  if (atStart && atEnd) {
    Fail(r, CrystalWhy::NoPeak);
    return r;
  }
  // A noise maximum of a trace without a crystal has a 3 dB region too: the
  // peak must stand clear of the rest of the trace and of its noise.
  const double noise = NoiseDb(pts);
  const double prominence = pts[peak].db - OffPeakDb(pts, lo, hi);
  if (!(prominence >= kProminenceDb) ||
      !(prominence >= kProminenceNoise * noise)) {
    Fail(r, CrystalWhy::NotClear);
    return r;
  }

  if (atStart || atEnd) {
    Fail(r, CrystalWhy::PeakOnEdge);
    return r;
  }
  if (hi - lo + 1 < 3) {
    Fail(r, CrystalWhy::NarrowPeak);
    return r;
  }

  std::vector<double> f, y;
  for (size_t i = lo; i <= hi; ++i) {
    f.push_back(pts[i].f);
    y.push_back(std::pow(10.0, -pts[i].db / 10));  // 1 / |S21|^2
  }
  const Parabola plain = FitParabola(f, y);
  if (!plain.ok) {
    Fail(r, CrystalWhy::BadFit);
    return r;
  }
  // And the curve of a crystal must fit the peak: the plain parabola, or
  // where C0 bends a wide peak more than the trace's noise, the crystal's
  // whole circuit as fitted at the end.
  const double missLimit = 3 * noise + kResidualDb;
  double miss = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    const double fit =
        plain.value + plain.curvature * std::pow(f[i] - plain.vertex, 2);
    miss += std::pow(10 * std::log10(fit / y[i]), 2);
  }
  const bool plainFits =
      std::sqrt(miss / static_cast<double>(f.size())) <= missLimit;

  double f1 = 0, f2 = 0;
  const bool notch = NotchFlanks(pts, hi, pts[peak].db, f1, f2);

  if (!(z0 > 0) || !std::isfinite(z0)) {
    if (!plainFits) {
      Fail(r, CrystalWhy::NotClear);
      return r;
    }
    Fail(r, CrystalWhy::NoImpedance);
    r.fs = Value(plain.vertex, CrystalWhy::BadFit);
    if (notch)
      r.fp = Value(ParallelFrom(plain.vertex, f1, f2), CrystalWhy::NoParallel);
    else
      r.fp = {kNoValue, CrystalWhy::NoParallel};
    return r;
  }

  Motional m = FromParabola(plain, z0, 0);
  if (!m.ok) {
    Fail(r, plainFits ? CrystalWhy::BadFit : CrystalWhy::NotClear);
    return r;
  }
  auto holder = [&](const Motional& mm, double fpar) {
    const double cm = 1 / (std::pow(2 * kPi * mm.fs, 2) * mm.lm);
    return cm * mm.fs * mm.fs / (fpar * fpar - mm.fs * mm.fs);
  };
  // fp and C0 of a motional branch: from the notch's flanks where the sweep
  // holds them, else C0 from the whole trace and fp = fs sqrt(1 + Cm / C0).
  auto parallel = [&](const Motional& mm, double& fpar, double& hold) {
    fpar = notch ? ParallelFrom(mm.fs, f1, f2) : kNoValue;
    if (std::isfinite(fpar)) {
      hold = holder(mm, fpar);
      return;
    }
    hold = HolderFromTrace(pts, lo, hi, mm, z0);
    const double cm = 1 / (std::pow(2 * kPi * mm.fs, 2) * mm.lm);
    fpar = hold > 0 ? mm.fs * std::sqrt(1 + cm / hold) : kNoValue;
  };
  double fp = kNoValue, c0 = kNoValue;
  parallel(m, fp, c0);

  for (int pass = 0; pass < kPasses && std::isfinite(c0) && c0 > 0; ++pass) {
    const double cm = 1 / (std::pow(2 * kPi * m.fs, 2) * m.lm);
    const double rm = std::isfinite(m.rm) && m.rm > 0 ? m.rm : 0;
    std::vector<double> yc(y.size());
    for (size_t i = 0; i < y.size(); ++i) {
      const double w = 2 * kPi * f[i];
      const double x = w * m.lm - 1 / (w * cm);
      const double d = std::pow(1 - w * c0 * x, 2) + std::pow(w * c0 * rm, 2);
      yc[i] = y[i] * d;
    }
    const Parabola p = FitParabola(f, yc);
    if (!p.ok) break;
    const double e = 2 * z0 * 2 * kPi * p.vertex * c0;
    const Motional next = FromParabola(p, z0, e);
    if (!next.ok) break;
    double fpNext = kNoValue, c0Next = kNoValue;
    parallel(next, fpNext, c0Next);
    if (!std::isfinite(fpNext) || !(c0Next > 0)) break;
    m = next;
    fp = fpNext;
    c0 = c0Next;
  }

  // Then the whole circuit at once, from there: against the levels, and
  // from their fit against the phase as well.
  if (std::isfinite(c0) && c0 > 0 && std::isfinite(m.rm) && m.rm > 0) {
    std::vector<Point> use = WholeTrace(pts, lo, hi, pts[peak].db);
    double c0Whole = c0, cost = 0;
    Motional whole = m;
    bool fitted = FitWhole(use, pts[lo].f, pts[hi].f, z0, noise, nullptr, whole,
                           c0Whole, cost);
    if (fitted) {
      m = whole;
      c0 = c0Whole;
    }
    PhasePart phase{PhaseNoiseDeg(pts), 1};
    const double sigma = std::max(phase.noise, kPhaseFloorDeg);
    const double clear = 3 * sigma + kPhaseClearDeg;
    double through = 0;
    for (Point& p : use) {
      if (!(p.ph > clear && p.ph < 180 - clear)) p.ph = kNoValue;
      if (std::isfinite(p.ph)) through = std::max(through, p.th);
    }
    // A through of no phase to speak of has no sign to find.
    double best = std::numeric_limits<double>::infinity();
    Motional bestM = m;
    double bestC0 = c0;
    for (double sign : {1.0, -1.0}) {
      if (sign < 0 && !(through > sigma)) break;
      phase.sign = sign;
      Motional mm = m;
      double cc = c0;
      if (FitWhole(use, pts[lo].f, pts[hi].f, z0, noise, &phase, mm, cc,
                   cost) &&
          cost < best) {
        best = cost;
        bestM = mm;
        bestC0 = cc;
      }
    }
    if (std::isfinite(best)) {
      m = bestM;
      c0 = bestC0;
      fitted = true;
    }
    if (fitted) {
      const double cm = 1 / (std::pow(2 * kPi * m.fs, 2) * m.lm);
      fp = m.fs * std::sqrt(1 + cm / c0);
    }
  }

  if (!plainFits) {
    double missWhole = 0;
    for (size_t i = lo; i <= hi; ++i)
      missWhole += std::pow(
          std::isfinite(c0) ? ModelDb(pts[i].f, m, c0, z0) - pts[i].db : 1e9,
          2);
    if (!(std::sqrt(missWhole / static_cast<double>(hi - lo + 1)) <=
          missLimit)) {
      Fail(r, CrystalWhy::NotClear);
      return r;
    }
  }

  r.fs = Value(m.fs, CrystalWhy::BadFit);
  r.lm = Value(m.lm, CrystalWhy::BadFit);
  r.cm = Value(1 / (std::pow(2 * kPi * m.fs, 2) * m.lm), CrystalWhy::BadFit);
  r.rm = Value(m.rm, CrystalWhy::AboveThrough);
  r.q = r.rm.Found() ? Value(2 * kPi * m.fs * m.lm / m.rm, CrystalWhy::BadFit)
                     : CrystalValue{kNoValue, r.rm.why};
  r.fp = Value(fp, CrystalWhy::NoParallel);
  r.c0 = r.fp.Found() ? Value(c0, CrystalWhy::NoParallel)
                      : CrystalValue{kNoValue, CrystalWhy::NoParallel};
  return r;
}

std::vector<double> SmoothThrough(std::span<const double> freqHz,
                                  std::span<const double> levelDb) {
  return SmoothThrough(freqHz, levelDb, kThroughStepDb);
}

std::vector<double> SmoothThrough(std::span<const double> freqHz,
                                  std::span<const double> levelDb,
                                  double stepAllowance) {
  const size_t n = std::min(freqHz.size(), levelDb.size());
  std::vector<double> out(levelDb.begin(), levelDb.begin() + n);
  std::vector<Point> pts;
  for (size_t i = 0; i < n; ++i)
    if (std::isfinite(freqHz[i]) && std::isfinite(levelDb[i]))
      pts.push_back({freqHz[i], levelDb[i]});
  if (pts.size() < 8) return out;
  // y = a0 + a1 x + a2 x^2 in x of -1..1 across the sweep, least squares.
  double lo = pts.front().f, hi = lo;
  for (const Point& p : pts) {
    lo = std::min(lo, p.f);
    hi = std::max(hi, p.f);
  }
  const double mid = (lo + hi) / 2, half = (hi - lo) / 2;
  if (!(half > 0)) return out;
  double a[3][3] = {}, b[3] = {}, c[3] = {};
  for (const Point& p : pts) {
    const double x = (p.f - mid) / half, xs[3] = {1, x, x * x};
    for (int k = 0; k < 3; ++k) {
      b[k] += xs[k] * p.db;
      for (int l = 0; l < 3; ++l) a[k][l] += xs[k] * xs[l];
    }
  }
  if (!Solve(a, b, c)) return out;
  auto curve = [&](double f) {
    const double x = (f - mid) / half;
    return c[0] + c[1] * x + c[2] * x * x;
  };
  double miss = 0;
  for (const Point& p : pts) miss += std::pow(curve(p.f) - p.db, 2);
  if (!(std::sqrt(miss / static_cast<double>(pts.size())) <=
        2 * NoiseDb(pts) + stepAllowance))
    return out;
  for (size_t i = 0; i < n; ++i)
    if (std::isfinite(freqHz[i]) && std::isfinite(levelDb[i]))
      out[i] = curve(freqHz[i]);
  return out;
}

}  // namespace kx
