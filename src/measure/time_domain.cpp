// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/time_domain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include "core/tr.h"
#include "model/signed_sweep.h"

namespace kx {

ComplexTrace ComplexTraceOf(const SignedSweep& sweep) {
  ComplexTrace t;
  t.freq.reserve(sweep.points.size());
  t.value.reserve(sweep.points.size());
  t.known.reserve(sweep.points.size());
  for (const SignedPoint& p : sweep.points) {
    const std::complex<double> z(p.r, p.x);
    t.freq.push_back(p.freq);
    t.value.push_back(p.valid ? (z - sweep.z0) / (z + sweep.z0)
                              : std::complex<double>());
    t.known.push_back(p.valid ? 1 : 0);
  }
  return t;
}

namespace {

using Complex = std::complex<double>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// The fine grid: at least this many samples, and at least this many per
// point of the sweep, so that a peak spans a dozen samples or more.
constexpr size_t kMinGrid = 4096;
constexpr size_t kOversample = 8;
// How far a point may lie off the even grid, and a start off its step, as a
// share of the step. A start 1 % off turns the phase by at most 0.07 rad
// over the whole range.
constexpr double kGridTolerance = 0.01;
// The step's integration begins this many half widths of a lone peak
// before the reference plane, so that a fault right at it is whole.
constexpr double kGuardHalfWidths = 4;

// The window at u in [-1, 1], 1 at the centre u = 0.
double WindowAt(TdrWindow window, double u) {
  switch (window) {
    case TdrWindow::Rectangular:
      return 1;
    case TdrWindow::Hann:
      return 0.5 + 0.5 * std::cos(kPi * u);
    case TdrWindow::Kaiser6:
      break;
  }
  constexpr double kBeta = 6;
  const double r = std::sqrt(std::max(0.0, 1 - u * u));
  return std::cyl_bessel_i(0.0, kBeta * r) / std::cyl_bessel_i(0.0, kBeta);
}

// Band pass: n points across the band, symmetric about its centre. Low
// pass: n points from DC up, the window's centre at DC (the points below DC
// mirror them).
std::vector<double> Weights(TdrWindow window, TdrMode mode, size_t n) {
  std::vector<double> w(n, 1.0);
  if (n < 2) return w;
  for (size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    w[i] = WindowAt(window, mode == TdrMode::BandPass ? 2 * x - 1 : x);
  }
  return w;
}

// The size of the windowed response of a lone fault at x steps' worth of
// time (x = t step) from its peak.
double Lobe(const std::vector<double>& w, TdrMode mode, double x) {
  if (mode == TdrMode::LowPass) {
    double s = w.empty() ? 0 : w[0];
    for (size_t k = 1; k < w.size(); ++k)
      s += 2 * w[k] * std::cos(2 * kPi * static_cast<double>(k) * x);
    return std::fabs(s);
  }
  // Turned point by point: the rounding this gathers stays far below what
  // the search needs, at a fraction of a sine and cosine per point.
  const Complex turn = std::polar(1.0, 2 * kPi * x);
  Complex s = 0, at = 1;
  for (double wk : w) {
    s += wk * at;
    at *= turn;
  }
  return std::abs(s);
}

// Where a lone fault's peak falls to half its height, in steps' worth of
// time (t step): half the peak's width.
double HalfWidth(const std::vector<double>& w, TdrMode mode) {
  const double top = Lobe(w, mode, 0);
  const double span = static_cast<double>(
      mode == TdrMode::LowPass ? 2 * w.size() - 1 : w.size());
  const double by = 1 / (8 * span);
  double a = 0, b = by;
  while (Lobe(w, mode, b) > top / 2) {
    a = b;
    b += by;
    if (b >= 0.5) return 0.5;  // never falls: a single point
  }
  for (int k = 0; k < 50; ++k) {
    const double m = (a + b) / 2;
    (Lobe(w, mode, m) > top / 2 ? a : b) = m;
  }
  return (a + b) / 2;
}

// In place: x[m] = sum over k of x[k] e^(+j 2 pi k m / n), n a power of two.
void InverseFft(std::vector<Complex>& x) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Each twiddle computed, not accumulated, so that large grids keep their
  // precision.
  std::vector<Complex> twiddle(n / 2);
  for (size_t k = 0; k < n / 2; ++k)
    twiddle[k] = std::polar(
        1.0, 2 * kPi * static_cast<double>(k) / static_cast<double>(n));
  for (size_t len = 2; len <= n; len <<= 1) {
    const size_t half = len / 2, stride = n / len;
    for (size_t i = 0; i < n; i += len)
      for (size_t k = 0; k < half; ++k) {
        const Complex u = x[i + k];
        const Complex v = x[i + k + half] * twiddle[k * stride];
        x[i + k] = u + v;
        x[i + k + half] = u - v;
      }
  }
}

size_t GridSize(size_t span) {
  return std::bit_ceil(std::max(kMinGrid, kOversample * span));
}

// Γ at f on the line through (fa, a) and (fb, b) in magnitude and in phase,
// the phase taken the short way round: a delay is a straight line in phase,
// which a straight line in real and imaginary parts is not.
Complex MagPhaseLine(double f, double fa, Complex a, double fb, Complex b) {
  const double t = (f - fa) / (fb - fa);
  const double turn = std::remainder(std::arg(b) - std::arg(a), 2 * kPi);
  const double mag =
      std::max(0.0, std::abs(a) + t * (std::abs(b) - std::abs(a)));
  return std::polar(mag, std::arg(a) + t * turn);
}

// The points on their even grid, rising, from the first known point to the
// last (low pass: from the sweep's first point, those below the first known
// one taken from the two lowest known points); the unknown points between
// taken from their known neighbours.
struct Grid {
  TdrOutcome outcome = TdrOutcome::Done;
  double start = 0, step = 0;  // Hz: point k lies at start + k step
  std::vector<Complex> v;
  int bridged = 0;
  // The two lowest known points, as indexes into v.
  size_t low0 = 0, low1 = 0;
};

Grid GridOf(const ComplexTrace& t, TdrMode mode) {
  Grid g;
  const size_t n = std::min({t.freq.size(), t.value.size(), t.known.size()});
  std::vector<size_t> known;
  for (size_t i = 0; i < n; ++i) {
    const Complex v = t.value[i];
    if (t.known[i] && std::isfinite(t.freq[i]) && std::isfinite(v.real()) &&
        std::isfinite(v.imag()))
      known.push_back(i);
  }
  if (known.empty()) {
    g.outcome = TdrOutcome::NotSigned;
    return g;
  }
  if (known.size() < 2) {
    g.outcome = TdrOutcome::TooFewPoints;
    return g;
  }
  // The grid through the first and last known points.
  const size_t ia = known.front(), ib = known.back();
  double step = (t.freq[ib] - t.freq[ia]) / static_cast<double>(ib - ia);
  double start = t.freq[ia] - static_cast<double>(ia) * step;
  if (!(std::fabs(step) > 0) || !std::isfinite(step)) {
    g.outcome = TdrOutcome::Uneven;
    return g;
  }
  for (size_t i : known)
    if (std::fabs(t.freq[i] - (start + static_cast<double>(i) * step)) >
        kGridTolerance * std::fabs(step)) {
      g.outcome = TdrOutcome::Uneven;
      return g;
    }
  // Rising: a start above the stop sweeps downwards.
  const bool falling = step < 0;
  auto at = [&](size_t k) { return falling ? n - 1 - k : k; };
  if (falling) {
    start += static_cast<double>(n - 1) * step;
    step = -step;
  }
  // Sweep indexes of the known points, rising in frequency.
  std::vector<size_t> rising;
  for (size_t i = 0; i < n; ++i)
    if (std::binary_search(known.begin(), known.end(), at(i)))
      rising.push_back(i);
  const size_t first = mode == TdrMode::LowPass ? 0 : rising.front();
  if (mode == TdrMode::LowPass && !IsHarmonicGrid(start, step)) {
    g.outcome = TdrOutcome::NotHarmonic;
    return g;
  }
  g.start = start + static_cast<double>(first) * step;
  g.step = step;
  const size_t last = rising.back();
  g.v.resize(last - first + 1);
  auto freq = [&](size_t k) { return start + static_cast<double>(k) * step; };
  auto value = [&](size_t k) { return t.value[at(k)]; };
  size_t next = 0;  // the first known point at or above k
  for (size_t k = first; k <= last; ++k) {
    while (rising[next] < k) ++next;
    if (rising[next] == k) {
      g.v[k - first] = value(k);
      continue;
    }
    ++g.bridged;
    // Below the lowest known point (low pass only), along the line through
    // the two lowest; between known points, along the line through them.
    const size_t a = next == 0 ? rising[0] : rising[next - 1];
    const size_t b = next == 0 ? rising[1] : rising[next];
    g.v[k - first] =
        MagPhaseLine(freq(k), freq(a), value(a), freq(b), value(b));
  }
  g.low0 = rising[0] - first;
  g.low1 = rising[1] - first;
  return g;
}

double ImpedanceOf(double rho, double z0) {
  if (rho >= 1) return kInf;
  if (rho <= -1) return 0;
  return z0 * (1 + rho) / (1 - rho);
}

double Db(double mag) { return 20 * std::log10(std::max(mag, 1e-15)); }

void BandPass(const Grid& g, const TdrOptions& o, TimeResponse& r) {
  const size_t n = g.v.size();
  const std::vector<double> w = Weights(o.window, TdrMode::BandPass, n);
  double sum = 0;
  for (double x : w) sum += x;
  const size_t m = GridSize(n);
  std::vector<Complex> x(m, 0.0);
  for (size_t k = 0; k < n; ++k) x[k] = w[k] * g.v[k];
  InverseFft(x);
  r.distance.resize(m);
  r.db.resize(m);
  for (size_t i = 0; i < m; ++i) {
    r.distance[i] = r.rangeM * static_cast<double>(i) / static_cast<double>(m);
    r.db[i] = Db(std::abs(x[i]) / sum);
  }
}

void LowPass(const Grid& g, const TdrOptions& o, TimeResponse& r) {
  // Γ at DC from the two lowest known points; it is real, and a passive
  // load reflects no more than it receives.
  const double fa = g.start + static_cast<double>(g.low0) * g.step;
  const double fb = g.start + static_cast<double>(g.low1) * g.step;
  const Complex dc = MagPhaseLine(0, fa, g.v[g.low0], fb, g.v[g.low1]);
  r.dcGamma = std::min(std::abs(dc), 1.0) * std::cos(std::arg(dc));

  const size_t n = g.v.size();  // points 1..n above DC
  const std::vector<double> w = Weights(o.window, TdrMode::LowPass, n + 1);
  double sum = w[0];
  for (size_t k = 1; k <= n; ++k) sum += 2 * w[k];
  const size_t m = GridSize(2 * n + 1);
  std::vector<Complex> x(m, 0.0);
  x[0] = w[0] * r.dcGamma;
  for (size_t k = 1; k <= n; ++k) {
    x[k] = w[k] * g.v[k - 1];
    x[m - k] = std::conj(x[k]);
  }
  InverseFft(x);
  // The step is the impulse summed over time; a load at DC reads its Γ once
  // the whole impulse has passed.
  const double perSample = 1 / (static_cast<double>(m) * w[0]);
  // Half the peak's width as a share of the period: resolution over range.
  const double halfWidth = r.resolutionM / (2 * r.rangeM);
  const size_t guard = std::clamp<size_t>(
      static_cast<size_t>(
          std::ceil(kGuardHalfWidths * halfWidth * static_cast<double>(m))),
      1, m / 4);
  double step = 0;
  for (size_t i = m - guard; i < m; ++i) step += x[i].real() * perSample;
  const size_t shown = m - guard;
  r.distance.resize(shown);
  r.db.resize(shown);
  r.impulseOhm.resize(shown);
  r.stepOhm.resize(shown);
  for (size_t i = 0; i < shown; ++i) {
    // Up to the sample's middle: the running sum alone would lead the
    // line by half a sample.
    const double half = x[i].real() * perSample / 2;
    step += half;
    const double impulse = x[i].real() / sum;
    r.distance[i] = r.rangeM * static_cast<double>(i) / static_cast<double>(m);
    r.db[i] = Db(std::fabs(impulse));
    r.impulseOhm[i] = ImpedanceOf(impulse, o.z0);
    r.stepOhm[i] = ImpedanceOf(step, o.z0);
    step += half;
  }
}

}  // namespace

std::string TdrOutcomeText(TdrOutcome outcome) {
  switch (outcome) {
    case TdrOutcome::Done:
      return "";
    case TdrOutcome::NotSigned:
      return Tr("Time domain",
                "The time domain needs the sign of the reflection's angle, "
                "which the detector alone does not give: run the sign check "
                "first.");
    case TdrOutcome::TooFewPoints:
      return Tr("Time domain",
                "Fewer than two points of the sweep carry their sign.");
    case TdrOutcome::Uneven:
      return Tr("Time domain",
                "The sweep's points are not evenly spaced in frequency.");
    case TdrOutcome::NoVelocityFactor:
      return Tr("Time domain", "The velocity factor must lie above 0.");
    case TdrOutcome::NotHarmonic:
      return Tr("Time domain",
                "Low pass needs a sweep that starts at its own step (a "
                "harmonic grid): set the limits to the nearest harmonic "
                "grid.");
  }
  return "";
}

double TdrResolutionM(TdrWindow window, TdrMode mode, size_t points,
                      double stepHz, double velocityFactor) {
  if (points == 0 || !(stepHz > 0)) return kNaN;
  const size_t n = mode == TdrMode::LowPass ? points + 1 : points;
  const double x = HalfWidth(Weights(window, mode, n), mode);
  // The peak is 2 x / step wide in round-trip time: x / step one way.
  return kLightSpeed * velocityFactor * x / stepHz;
}

bool IsHarmonicGrid(double startHz, double stepHz) {
  return stepHz > 0 && std::fabs(startHz - stepHz) <= kGridTolerance * stepHz;
}

HarmonicGrid NearestHarmonicGrid(double stopHz, int32_t champ) {
  HarmonicGrid l;
  if (champ < 1 || !(stopHz > 0)) return l;
  const double points = static_cast<double>(champ) + 1;
  l.step = std::max(1.0, std::floor(stopHz / points));
  l.start = l.step;
  l.stop = l.step * points;
  return l;
}

TimeResponse TimeDomain(const ComplexTrace& gamma, const TdrOptions& options) {
  TimeResponse r;
  r.mode = options.mode;
  if (!(options.velocityFactor > 0) || !std::isfinite(options.velocityFactor)) {
    r.outcome = TdrOutcome::NoVelocityFactor;
    return r;
  }
  const Grid g = GridOf(gamma, options.mode);
  r.outcome = g.outcome;
  if (g.outcome != TdrOutcome::Done) return r;
  r.stepHz = g.step;
  r.bridged = g.bridged;
  r.rangeM = kLightSpeed * options.velocityFactor / (2 * g.step);
  r.resolutionM = TdrResolutionM(options.window, options.mode, g.v.size(),
                                 g.step, options.velocityFactor);
  if (options.mode == TdrMode::LowPass)
    LowPass(g, options, r);
  else
    BandPass(g, options, r);
  return r;
}

TdrValue TdrValueAt(const TimeResponse& r, double distanceM) {
  TdrValue v;
  const size_t n = r.distance.size();
  if (n < 2 || !(distanceM >= 0) || !(r.distance[1] > r.distance[0])) return v;
  const double pos = distanceM / (r.distance[1] - r.distance[0]);
  const bool circular = r.mode == TdrMode::BandPass;
  if (circular ? distanceM >= r.rangeM : pos > static_cast<double>(n - 1))
    return v;
  const size_t i = std::min(static_cast<size_t>(pos), n - 1);
  const size_t j = circular ? (i + 1) % n : std::min(i + 1, n - 1);
  const double t = pos - static_cast<double>(i);
  auto lerp = [&](const std::vector<double>& y) {
    if (std::isinf(y[i]) || std::isinf(y[j])) return kInf;
    return y[i] + t * (y[j] - y[i]);
  };
  v.db = lerp(r.db);
  if (!circular) {
    v.impulseOhm = lerp(r.impulseOhm);
    v.stepOhm = lerp(r.stepOhm);
  }
  return v;
}

std::vector<TdrFault> TdrFaults(const TimeResponse& r, double thresholdDb) {
  std::vector<TdrFault> out;
  const size_t n = r.db.size();
  if (n < 3) return out;
  // Band pass covers one whole period: its ends are neighbours. Low pass
  // begins at the reference plane, where nothing lies before, and is cut
  // short at its far end, where the next value is not known.
  const bool circular = r.mode == TdrMode::BandPass;
  const double spacing = r.distance[1] - r.distance[0];
  for (size_t i = 0; i < (circular ? n : n - 1); ++i) {
    const double y = r.db[i];
    if (!(y >= thresholdDb)) continue;
    const bool hasPrev = i > 0 || circular;
    const double prev = i > 0 ? r.db[i - 1] : r.db[n - 1];
    const double next = r.db[(i + 1) % n];
    if ((hasPrev && !(y > prev)) || !(y >= next)) continue;
    // The parabola through the three, in dB, where a peak's top is nearly
    // one.
    double shift = 0, top = y;
    if (hasPrev) {
      const double curve = prev - 2 * y + next;
      if (curve < 0) {
        shift = std::clamp(0.5 * (prev - next) / curve, -0.5, 0.5);
        top = y - 0.25 * (prev - next) * shift;
      }
    }
    out.push_back({std::max(0.0, r.distance[i] + shift * spacing), top});
  }
  std::stable_sort(
      out.begin(), out.end(),
      [](const TdrFault& a, const TdrFault& b) { return a.db > b.db; });
  return out;
}

}  // namespace kx
