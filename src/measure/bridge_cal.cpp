// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/bridge_cal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kx {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kLinPerDb = 0.11512925464970229;  // ln 10 / 20
constexpr int kCombos = 8;  // sign choices of open, short and load
constexpr uint8_t kFourthBit = 1 << kCalLoadC;

const Complex kNoValue(kNaN, kNaN);

bool Finite(Complex z) {
  return std::isfinite(z.real()) && std::isfinite(z.imag());
}

Complex Conj(Complex z, bool conjugate) { return conjugate ? std::conj(z) : z; }

// Up to the real axis: what the detector shows of a value.
Complex Folded(Complex z) { return {z.real(), std::fabs(z.imag())}; }

// f, reference z0, capacitor in pF: Gamma of a load g behind the capacitor,
// written so that an open stays an open.
Complex BehindSeriesC(Complex g, double f, double pf, double z0) {
  const Complex zc(0, -1 / (kTwoPi * f * pf * 1e-12));
  return (2 * z0 * g + zc * (1.0 - g)) / (2 * z0 + zc * (1.0 - g));
}

double Poly(const std::array<double, 4>& c, double ghz) {
  return c[0] + ghz * (c[1] + ghz * (c[2] + ghz * c[3]));
}

// The noise widths of a reading m: in its size and across it.
struct Widths {
  double lin = 0, rad = 0;  // relative size, radians
  explicit Widths(const ReadingNoise& n)
      : lin(n.db * kLinPerDb), rad(n.deg * kTwoPi / 360) {}
  // The reading's whole noise, in all directions.
  double Whole(Complex m) const { return std::abs(m) * std::hypot(lin, rad); }
  // A move d of the reading m in noise widths squared.
  double Chi(Complex d, Complex m, double spread) const {
    const Complex along = d * std::conj(m) / std::max(std::abs(m), 1e-300);
    const double r = std::abs(m) * lin, t = std::abs(m) * rad;
    return (std::norm(along.real()) / std::max(r * r, 1e-300) +
            std::norm(along.imag()) / std::max(t * t, 1e-300)) /
           spread;
  }
  // The two ways a reading moves by one width.
  std::array<Complex, 2> Moved(Complex m) const {
    return {m * (1 + lin), m * std::polar(1.0, rad)};
  }
};

double Median(std::vector<double>& v) {
  if (v.empty()) return 0;
  const auto mid = v.begin() + static_cast<long>(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return *mid;
}

// A sweep's noise from the scatter between neighbours: a smooth curve's
// second difference is small, noise's is sqrt(6) sigma. The median of its
// size, not the mean square, so that the kinks where the detector folds
// the phase at 0 and 180 degrees count for nothing.
ReadingNoise ScatterOf(const BridgeSweep& s, const BridgeCalLimits& l) {
  std::vector<double> db, deg;
  auto level = [&](size_t i) { return 20 * std::log10(std::abs(s.m[i])); };
  auto angle = [&](size_t i) {
    return std::fabs(std::arg(s.m[i])) * 360 / kTwoPi;
  };
  for (size_t i = 1; i + 1 < s.Size(); ++i) {
    if (!Finite(s.m[i - 1]) || !Finite(s.m[i]) || !Finite(s.m[i + 1]) ||
        s.m[i - 1] == 0.0 || s.m[i] == 0.0 || s.m[i + 1] == 0.0)
      continue;
    db.push_back(std::fabs(level(i - 1) - 2 * level(i) + level(i + 1)));
    deg.push_back(std::fabs(angle(i - 1) - 2 * angle(i) + angle(i + 1)));
  }
  // The median of |N(0, s)| is 0.6745 s.
  const double k = 1 / (0.6744897501960817 * std::sqrt(6.0));
  return {std::max(l.levelFloorDb, Median(db) * k),
          std::max(l.phaseFloorDeg, Median(deg) * k)};
}

ReadingNoise Larger(ReadingNoise a, ReadingNoise b) {
  return {std::max(a.db, b.db), std::max(a.deg, b.deg)};
}

// One point of the solve: the readings, the kit's values and every choice.
struct PointWork {
  std::array<Complex, kCalStandards> m, g;
  std::array<std::optional<ErrorTerms>, kCombos> box;
  std::array<double, kCombos> fit{};
  std::array<Complex, kCombos> g4{};  // the corrected fourth reading
  std::array<bool, kCombos> fourthConj{};
  // Choices the fourth standard cannot rule out against the best.
  std::array<bool, kCombos> tied{};
  uint8_t matters = 0;  // standards whose sign matters, by bit
  int best = -1;
  bool contradicted = false;
  bool Same(int a, int b) const { return ((a ^ b) & matters) == 0; }
  // The standard's reading as choice c takes it.
  Complex Taken(int c, int k) const { return Conj(m[k], (c >> k) & 1); }
};

std::optional<ErrorTerms> BoxOf(const PointWork& w,
                                const std::array<Complex, 3>& m) {
  return ThreeTermsOf({w.g[kCalOpen], w.g[kCalShort], w.g[kCalLoad]}, m);
}

// How the corrected fourth reading moves when each reading moves by its
// noise, one way after the other; empty where a moved box solves nothing.
std::vector<Complex> FitMoves(const PointWork& w, int c, const Widths& widths) {
  const std::array<Complex, 3> taken = {w.Taken(c, 0), w.Taken(c, 1),
                                        w.Taken(c, 2)};
  const Complex m4 = Conj(w.m[kCalLoadC], w.fourthConj[c]);
  std::vector<Complex> moves;
  for (int k = 0; k < 3; ++k)
    for (Complex moved : widths.Moved(taken[k])) {
      std::array<Complex, 3> t = taken;
      t[k] = moved;
      const auto box = BoxOf(w, t);
      if (!box) return {};
      moves.push_back(box->Correct(m4) - w.g4[c]);
    }
  for (Complex moved : widths.Moved(m4))
    moves.push_back(w.box[c]->Correct(moved) - w.g4[c]);
  return moves;
}

// The noise of those moves along `dir`, or in all directions for a dir of 0.
double NoiseAlong(const std::vector<Complex>& moves, Complex dir) {
  if (moves.empty()) return INFINITY;
  const double size = std::abs(dir);
  double sum = 0;
  for (Complex d : moves) {
    const double along = size > 0 ? (std::conj(dir) * d).real() / size : 0;
    sum += size > 0 ? along * along : std::norm(d);
  }
  return std::sqrt(sum);
}

// The first pass: the fourth standard's verdict at one point. Choice c is
// ruled out where the corrected fourth reading lies marginSigmas beyond
// the midway line between c's and the best choice's, on the best's side.
CalPointState FourthVerdict(PointWork& w, BridgeCalPoint& p,
                            const Widths& widths, const BridgeCalLimits& l) {
  for (int c = 0; c < kCombos; ++c) {
    w.box[c] = BoxOf(w, {w.Taken(c, 0), w.Taken(c, 1), w.Taken(c, 2)});
    w.fit[c] = INFINITY;
    if (!w.box[c]) continue;
    for (bool conj : {false, true}) {
      const Complex g4 = w.box[c]->Correct(Conj(w.m[kCalLoadC], conj));
      const double d = std::abs(g4 - w.g[kCalLoadC]);
      if (d < w.fit[c]) {
        w.fit[c] = d;
        w.g4[c] = g4;
        w.fourthConj[c] = conj;
      }
    }
    if (std::isfinite(w.fit[c]) && (w.best < 0 || w.fit[c] < w.fit[w.best]))
      w.best = c;
  }
  if (w.best < 0) return CalPointState::Missing;
  const std::vector<Complex> moves = FitMoves(w, w.best, widths);
  p.fit = w.fit[w.best];
  p.noise = NoiseAlong(moves, 0);
  p.runnerUp = INFINITY;
  bool clear = true;
  for (int c = 0; c < kCombos; ++c) {
    if (!std::isfinite(w.fit[c])) continue;
    if (w.Same(c, w.best)) {
      w.tied[c] = true;
      continue;
    }
    p.runnerUp = std::min(p.runnerUp, w.fit[c]);
    const Complex dir = w.g4[c] - w.g4[w.best];
    const double beyond = (w.fit[c] * w.fit[c] - p.fit * p.fit) /
                          (2 * std::max(std::abs(dir), 1e-300));
    w.tied[c] = !(beyond >= l.marginSigmas * NoiseAlong(moves, dir));
    clear = clear && !w.tied[c];
  }
  return clear ? CalPointState::Clear : CalPointState::Unclear;
}

// Weights that give a smooth curve's value at 0 from its values at xs: a
// least-squares parabola through four points or more, else a line.
std::vector<double> PredictionWeights(const std::vector<double>& xs) {
  const size_t n = xs.size();
  if (n < 2) return {};
  const int p = n >= 4 ? 3 : 2;
  double a[3][4] = {};
  for (double x : xs)
    for (int r = 0; r < p; ++r)
      for (int c = 0; c < p; ++c) a[r][c] += std::pow(x, r + c);
  a[0][p] = 1;  // solve A v = e0: the value at 0
  for (int col = 0; col < p; ++col) {
    int pivot = col;
    for (int r = col + 1; r < p; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (!(std::fabs(a[pivot][col]) > 1e-12)) return {};
    std::swap(a[col], a[pivot]);
    for (int r = 0; r < p; ++r) {
      if (r == col) continue;
      const double f = a[r][col] / a[col][col];
      for (int j = col; j <= p; ++j) a[r][j] -= f * a[col][j];
    }
  }
  std::vector<double> w;
  for (double x : xs) {
    double v = 0;
    for (int r = 0; r < p; ++r) v += a[r][p] / a[r][r] * std::pow(x, r);
    w.push_back(v);
  }
  return w;
}

// Continuity: how well each choice at i fits the readings that the decided
// points within `window` on either side predict, in noise widths squared
// (chi-square, about 2 a standard for the right choice); empty where too
// few points are decided.
std::optional<std::array<double, kCombos>> AgainstNeighbours(
    const std::vector<PointWork>& work, const std::vector<bool>& decided,
    const std::vector<uint8_t>& bits, size_t i, int window,
    const Widths& widths) {
  std::vector<double> xs;
  std::vector<size_t> at;
  const long n = static_cast<long>(work.size()), here = static_cast<long>(i);
  for (long j = std::max(0L, here - window);
       j <= std::min(n - 1, here + window); ++j)
    if (j != here && decided[j]) {
      xs.push_back(static_cast<double>(j - here));
      at.push_back(static_cast<size_t>(j));
    }
  const std::vector<double> weights = PredictionWeights(xs);
  if (weights.empty()) return std::nullopt;
  double spread = 1;  // the point's own noise, then the prediction's
  for (double v : weights) spread += v * v;
  const PointWork& w = work[i];
  std::array<Complex, 3> want{};
  for (size_t j = 0; j < at.size(); ++j)
    for (int k = 0; k < 3; ++k)
      want[k] += weights[j] * work[at[j]].Taken(bits[at[j]], k);
  std::array<double, kCombos> misfit{};
  for (int c = 0; c < kCombos; ++c)
    for (int k = 0; k < 3; ++k)
      misfit[c] += widths.Chi(w.Taken(c, k) - want[k], want[k], spread);
  return misfit;
}

// The choice among `allowed` that the neighbours single out, or -1.
int NeighboursPick(const PointWork& w,
                   const std::array<double, kCombos>& misfit,
                   const std::array<bool, kCombos>& allowed,
                   const BridgeCalLimits& l) {
  int pick = -1;
  for (int c = 0; c < kCombos; ++c)
    if (allowed[c] && (pick < 0 || misfit[c] < misfit[pick])) pick = c;
  if (pick < 0 || !(misfit[pick] <= l.continuityFit)) return -1;
  for (int c = 0; c < kCombos; ++c)
    if (allowed[c] && !w.Same(c, pick) &&
        !(misfit[c] - misfit[pick] >= l.continuityMargin))
      return -1;
  return pick;
}

// The neighbours as cross-check of the points the fourth standard decided:
// one that they contradict, where another choice fits them far better, is
// unclear after all.
void CrossCheck(std::vector<PointWork>& work, std::vector<BridgeCalPoint>& pts,
                const std::vector<uint8_t>& bits, const Widths& widths,
                const BridgeCalLimits& l) {
  std::vector<bool> clear(pts.size());
  for (size_t i = 0; i < pts.size(); ++i)
    clear[i] = pts[i].state == CalPointState::Clear;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (!clear[i]) continue;
    PointWork& w = work[i];
    const auto misfit =
        AgainstNeighbours(work, clear, bits, i, l.continuityWindow, widths);
    if (!misfit) continue;
    for (int c = 0; c < kCombos; ++c)
      if (w.box[c] && !w.Same(c, w.best) && (*misfit)[c] <= l.continuityFit &&
          (*misfit)[w.best] - (*misfit)[c] >= l.contradictMargin)
        w.contradicted = true;
    if (w.contradicted) pts[i].state = CalPointState::Unclear;
  }
}

// The neighbours as tie breaker: from the decided points outwards, sweep by
// sweep up and down, each unclear point next to a decided one takes the
// choice that the decided ones around it single out among those the fourth
// standard left open.
void Propagate(std::vector<PointWork>& work, std::vector<BridgeCalPoint>& pts,
               std::vector<uint8_t>& bits, const Widths& widths,
               const BridgeCalLimits& l) {
  const long n = static_cast<long>(pts.size());
  std::vector<bool> decided(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) decided[i] = pts[i].Usable();
  // Each round reaches as far as the neighbours allow; a later one only adds
  // what a point's far side decided meanwhile, so a few suffice.
  bool changed = true;
  for (int round = 0; changed && round < 8; ++round) {
    changed = false;
    for (int dir : {1, -1})
      for (long k = 0; k < n; ++k) {
        const long i = dir > 0 ? k : n - 1 - k, from = i - dir;
        if (from < 0 || from >= n || !decided[from] || decided[i] ||
            pts[i].state != CalPointState::Unclear || work[i].contradicted)
          continue;
        const auto misfit = AgainstNeighbours(work, decided, bits, i,
                                              l.continuityWindow, widths);
        if (!misfit) continue;
        const int pick = NeighboursPick(work[i], *misfit, work[i].tied, l);
        if (pick < 0) continue;
        pts[i].state = CalPointState::ByContinuity;
        bits[i] = static_cast<uint8_t>(pick);
        decided[i] = true;
        changed = true;
      }
  }
}

}  // namespace

Complex ErrorTerms::Forward(Complex g) const {
  return e00 + e10e01 * g / (1.0 - e11 * g);
}

Complex ErrorTerms::Correct(Complex reading) const {
  const Complex d = reading - e00;
  return d / (e10e01 + e11 * d);
}

// m = (a g + b) / (c g + 1) is linear in a, b and c.
std::optional<ErrorTerms> ThreeTermsOf(const std::array<Complex, 3>& g,
                                       const std::array<Complex, 3>& m) {
  Complex x[3][4];
  for (int k = 0; k < 3; ++k) {
    x[k][0] = g[k];
    x[k][1] = 1;
    x[k][2] = -g[k] * m[k];
    x[k][3] = m[k];
  }
  double scale = 0;
  for (auto& row : x)
    for (int j = 0; j < 3; ++j) scale = std::max(scale, std::abs(row[j]));
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::abs(x[r][col]) > std::abs(x[pivot][col])) pivot = r;
    if (!(std::abs(x[pivot][col]) > 1e-12 * scale)) return std::nullopt;
    std::swap(x[col], x[pivot]);
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      const Complex f = x[r][col] / x[col][col];
      for (int j = col; j < 4; ++j) x[r][j] -= f * x[col][j];
    }
  }
  const Complex a = x[0][3] / x[0][0], b = x[1][3] / x[1][1],
                c = x[2][3] / x[2][2];
  ErrorTerms t{b, -c, a - b * c};
  if (!Finite(t.e00) || !Finite(t.e11) || !Finite(t.e10e01) ||
      !(std::abs(t.e10e01) > 1e-9))
    return std::nullopt;
  return t;
}

StandardGammas KitGammas(const CalKit& kit, double f, double z0,
                         double seriesPf) {
  const double w = kTwoPi * f, ghz = f / 1e9;
  // e^(-j 2 w tau): there and back through the offset.
  const Complex delay = std::polar(1.0, -2 * w * kit.delayPs * 1e-12);
  const double wcz = w * Poly(kit.openC, ghz) * 1e-15 * z0;
  const Complex open = (1.0 - Complex(0, wcz)) / (1.0 + Complex(0, wcz));
  const Complex zl(0, w * Poly(kit.shortL, ghz) * 1e-12);
  const Complex load = (kit.loadR - z0) / (kit.loadR + z0);
  StandardGammas s;
  s.g[kCalOpen] = open * delay;
  s.g[kCalShort] = (zl - z0) / (zl + z0) * delay;
  s.g[kCalLoad] = load;
  s.g[kCalLoadC] = BehindSeriesC(load, f, seriesPf, z0);
  return s;
}

Complex BridgeReading(const ResultPoint& p) {
  if (!p.valid || !std::isfinite(p.levelRaw)) return kNoValue;
  const double angle = std::atan2(p.z.GammaIm, p.z.GammaRe);
  if (!std::isfinite(angle)) return kNoValue;
  return std::polar(std::pow(10.0, p.levelRaw / 20), angle);
}

BridgeSweep BridgeSweepOf(const Result& r) {
  BridgeSweep s;
  s.freq.reserve(r.points.size());
  s.m.reserve(r.points.size());
  for (const ResultPoint& p : r.points) {
    s.freq.push_back(p.valid ? p.freq : kNaN);
    s.m.push_back(BridgeReading(p));
  }
  return s;
}

CalTaken CalTakenOf(const std::array<Result, kCalStandards>& r,
                    const CalKit& kit, double seriesPf, int64_t takenAt) {
  CalTaken t;
  t.kit = kit;
  t.seriesPf = seriesPf;
  t.takenAt = takenAt;
  if (!r[0].sweep) return t;
  t.start = r[0].sweep->start;
  t.stop = r[0].sweep->stop;
  t.champ = r[0].sweep->champ;
  for (size_t i = 0; i < r[0].points.size(); ++i) {
    CalTaken::Point p;
    p.index = static_cast<int32_t>(i);
    p.freq = r[0].points[i].freq;
    bool all = true;
    for (int k = 0; k < kCalStandards; ++k) {
      const ResultPoint* q = r[k].At(static_cast<long>(i));
      all = all && q && q->freq == p.freq;
      if (!all) break;
      p.mag[k] = q->mag;
      p.ph[k] = q->ph;
    }
    if (all) t.points.push_back(p);
  }
  return t;
}

std::array<BridgeSweep, kCalStandards> StandardSweepsOf(
    const CalTaken& taken, const Calibration& cal) {
  std::array<BridgeSweep, kCalStandards> s;
  for (int k = 0; k < kCalStandards; ++k) {
    // The sweep as it was read, then the one mapping.
    auto sweep = std::make_shared<Sweep>();
    sweep->start = taken.start;
    sweep->stop = taken.stop;
    sweep->Reset(taken.champ);
    for (const CalTaken::Point& p : taken.points) {
      const size_t i = static_cast<size_t>(p.index);
      if (p.index < 0 || i >= sweep->Size()) continue;
      sweep->freq[i] = p.freq;
      sweep->measured[i] = kRead;
      sweep->mag[i] = p.mag[k];
      sweep->ph[i] = p.ph[k];
    }
    s[k] = BridgeSweepOf(Measure(std::move(sweep), cal));
  }
  return s;
}

BridgeCal SolveBridgeCal(const std::array<BridgeSweep, kCalStandards>& s,
                         const CalKit& kit, double z0, double seriesPf,
                         const BridgeCalLimits& l) {
  BridgeCal cal;
  cal.z0 = z0;
  cal.seriesPf = seriesPf;
  cal.kit = kit;
  const size_t n = s[0].Size();
  for (const BridgeSweep& x : s)
    if (x.Size() != n || x.freq.size() != n) return cal;
  cal.points.resize(n);
  for (const BridgeSweep& x : s) cal.noise = Larger(cal.noise, ScatterOf(x, l));
  const Widths widths(cal.noise);
  const bool usable =
      z0 > 0 && std::isfinite(z0) && seriesPf > 0 && std::isfinite(seriesPf);

  // First each point on its own: the fourth standard's verdict.
  std::vector<PointWork> work(n);
  std::vector<uint8_t> bits(n, 0);
  for (size_t i = 0; i < n; ++i) {
    BridgeCalPoint& p = cal.points[i];
    PointWork& w = work[i];
    p.freq = s[0].freq[i];
    bool read = usable && p.freq > 0 && std::isfinite(p.freq);
    for (int k = 0; k < kCalStandards; ++k) {
      w.m[k] = s[k].m[i];
      read = read && Finite(w.m[k]) && s[k].freq[i] == p.freq;
    }
    if (!read) continue;
    w.g = KitGammas(kit, p.freq, z0, seriesPf).g;
    // Compared with the noise of a device's corrected value at the
    // standard, the standard's own and the device reading's: sqrt(2) widths.
    for (int k = 0; k < 3; ++k)
      if (2 * std::fabs(w.m[k].imag()) >
          l.matterSigmas * std::sqrt(2.0) * widths.Whole(w.m[k]))
        w.matters |= uint8_t(1 << k);
    p.state = FourthVerdict(w, p, widths, l);
    bits[i] = static_cast<uint8_t>(std::max(w.best, 0));
  }
  // Then the neighbours: neighbouring points have nearly the same box.
  if (l.continuityWindow > 0) {
    CrossCheck(work, cal.points, bits, widths, l);
    Propagate(work, cal.points, bits, widths, l);
  }

  for (size_t i = 0; i < n; ++i) {
    BridgeCalPoint& p = cal.points[i];
    const PointWork& w = work[i];
    switch (p.state) {
      case CalPointState::Missing:
        ++cal.missing;
        continue;
      case CalPointState::Unclear:
        ++cal.unclear;
        continue;
      case CalPointState::Clear:
        ++cal.clear;
        break;
      case CalPointState::ByContinuity:
        ++cal.byContinuity;
        break;
    }
    const int c = bits[i];
    p.terms = *w.box[c];
    p.conjugated = static_cast<uint8_t>(c | (w.fourthConj[c] ? kFourthBit : 0));
    if (w.fit[c] > l.poorFitSigmas * p.noise) ++cal.poorFit;
  }
  return cal;
}

namespace {

// Both candidates of a reading, and whether they agree within the noise.
struct Candidates {
  std::array<Complex, 2> g{kNoValue, kNoValue};
  bool ok = false, agree = false;
};

Candidates CandidatesAt(const BridgeCal& cal, const BridgeSweep& a, size_t i,
                        const Widths& widths, const BridgeCalLimits& l) {
  Candidates c;
  if (i >= cal.points.size() || i >= a.Size() || i >= a.freq.size()) return c;
  const BridgeCalPoint& p = cal.points[i];
  const Complex m = a.m[i];
  if (!p.Usable() || !Finite(m) || a.freq[i] != p.freq) return c;
  c.g = {p.terms.Correct(m), p.terms.Correct(std::conj(m))};
  if (!Finite(c.g[0]) || !Finite(c.g[1])) return c;
  c.ok = true;
  double spread = 0;
  for (Complex moved : widths.Moved(m))
    spread += std::norm(p.terms.Correct(moved) - c.g[0]);
  c.agree = std::abs(c.g[0] - c.g[1]) <= l.agreeSigmas * std::sqrt(spread);
  return c;
}

CorrectedPoint Agreed(const Candidates& c) {
  CorrectedPoint out;
  out.candidates = c.g;
  if (c.agree) {
    out.basis = SignBasis::Either;
    out.gamma = (c.g[0] + c.g[1]) / 2.0;
  }
  return out;
}

}  // namespace

std::vector<CorrectedPoint> CorrectSweep(const BridgeCal& cal,
                                         const BridgeSweep& a,
                                         const BridgeCalLimits& l) {
  const Widths widths(Larger(cal.noise, ScatterOf(a, l)));
  std::vector<CorrectedPoint> out(a.Size());
  for (size_t i = 0; i < a.Size(); ++i)
    out[i] = Agreed(CandidatesAt(cal, a, i, widths, l));
  return out;
}

std::vector<CorrectedPoint> CorrectSigned(const BridgeCal& cal,
                                          const BridgeSweep& a,
                                          const BridgeSweep& b, double seriesPf,
                                          const BridgeCalLimits& l) {
  const Widths widths(
      Larger(cal.noise, Larger(ScatterOf(a, l), ScatterOf(b, l))));
  std::vector<CorrectedPoint> out(a.Size());
  const bool capacitor = seriesPf > 0 && std::isfinite(seriesPf);
  for (size_t i = 0; i < a.Size(); ++i) {
    const Candidates c = CandidatesAt(cal, a, i, widths, l);
    out[i] = Agreed(c);
    if (!c.ok || !capacitor || i >= b.Size() || i >= b.freq.size() ||
        !Finite(b.m[i]) || b.freq[i] != a.freq[i])
      continue;
    const BridgeCalPoint& p = cal.points[i];
    // What B reads if A's candidate is the device.
    auto predict = [&](Complex g) {
      return Folded(
          p.terms.Forward(BehindSeriesC(g, p.freq, seriesPf, cal.z0)));
    };
    const Complex mb = Folded(b.m[i]);
    const double miss[2] = {std::abs(predict(c.g[0]) - mb),
                            std::abs(predict(c.g[1]) - mb)};
    const int pick = miss[1] < miss[0] ? 1 : 0;
    // B's own noise, and A's carried through the prediction.
    double var = 0;
    for (Complex moved : widths.Moved(mb)) var += std::norm(moved - mb);
    const Complex ma = pick ? std::conj(a.m[i]) : a.m[i];
    for (Complex moved : widths.Moved(ma))
      var += std::norm(predict(p.terms.Correct(moved)) - predict(c.g[pick]));
    const double sigma = std::sqrt(var);
    const double change = std::abs(predict(c.g[pick]) - Folded(a.m[i]));
    // B must be the device behind the capacitor, not a B that matches
    // neither (the capacitor left out, the device moved).
    const bool fits =
        miss[pick] <= l.signFitSigmas * sigma + l.capacitorShare * change;
    const bool moved =
        std::abs(mb - Folded(a.m[i])) >= l.signMarginSigmas * sigma;
    if (fits && moved &&
        miss[1 - pick] - miss[pick] >= l.signMarginSigmas * sigma) {
      out[i].basis = SignBasis::SweepB;
      out[i].gamma = c.g[pick];
    }
  }
  return out;
}

std::vector<SignPick> PicksOf(const std::vector<CorrectedPoint>& a) {
  std::vector<SignPick> out(a.size(), SignPick::None);
  for (size_t i = 0; i < a.size(); ++i) {
    const CorrectedPoint& p = a[i];
    if (!p.gamma) continue;
    if (p.basis == SignBasis::Either)
      out[i] = SignPick::Either;
    else
      out[i] =
          *p.gamma == p.candidates[1] ? SignPick::Conjugate : SignPick::AsRead;
  }
  return out;
}

std::vector<CorrectedPoint> CorrectFollowing(const BridgeCal& cal,
                                             const BridgeSweep& live,
                                             const BridgeSweep& checked,
                                             const std::vector<SignPick>& picks,
                                             const BridgeCalLimits& l) {
  const Widths widths(
      Larger(cal.noise, Larger(ScatterOf(live, l), ScatterOf(checked, l))));
  std::vector<CorrectedPoint> out(live.Size());
  for (size_t i = 0; i < live.Size(); ++i) {
    const Candidates c = CandidatesAt(cal, live, i, widths, l);
    out[i] = Agreed(c);
    // A pick of either tells no sign: where the candidates now differ, the
    // check did not decide between them.
    if (!c.ok || out[i].gamma || i >= picks.size() ||
        (picks[i] != SignPick::AsRead && picks[i] != SignPick::Conjugate) ||
        i >= checked.Size() || i >= checked.freq.size() ||
        checked.freq[i] != live.freq[i] || !Finite(checked.m[i]))
      continue;
    // Both readings' noise: sqrt(2) widths of either.
    const Complex m = live.m[i];
    if (std::abs(Folded(m) - Folded(checked.m[i])) >
        l.followSigmas * std::sqrt(2.0) * widths.Whole(m))
      continue;
    out[i].basis = SignBasis::LastCheck;
    out[i].gamma = c.g[picks[i] == SignPick::Conjugate ? 1 : 0];
  }
  return out;
}

}  // namespace kx
