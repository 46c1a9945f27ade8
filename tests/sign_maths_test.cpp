// SPDX-License-Identifier: GPL-3.0-or-later
// The sign check's decision and the matching networks on values computed
// from known loads: readings made from R + jX with and without the
// capacitor, and each network applied back to its load.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>

#include "measure/matching.h"
#include "measure/sign_check.h"

namespace kx {
namespace {

using Complex = std::complex<double>;
constexpr double kTwoPi = 6.283185307179586;

// A sweep's result for impedances z(f) against 50 ohm, with the scatter of
// a detector: a little noise on the reflection coefficient.
Result ResultOf(const std::function<Complex(double)>& z, double f1, double f2,
                int champ, unsigned seed, double noise = 4e-4) {
  auto sweep = std::make_shared<Sweep>();
  sweep->start = static_cast<float>(f1);
  sweep->stop = static_cast<float>(f2);
  sweep->Reset(champ);
  Result r;
  r.sweep = sweep;
  r.points.resize(static_cast<size_t>(champ) + 1);
  std::mt19937 gen(seed);
  std::normal_distribution<double> n(0, noise);
  for (int i = 0; i <= champ; ++i) {
    const double f = f1 + (f2 - f1) * i / champ;
    sweep->freq[i] = f;
    sweep->measured[i] = kRead;
    Complex g = (z(f) - 50.0) / (z(f) + 50.0) + Complex(n(gen), n(gen));
    ResultPoint& p = r.points[i];
    p.valid = true;
    p.freq = f;
    p.z.GammaMag = static_cast<float>(std::abs(g));
    p.z.GammaRe = static_cast<float>(g.real());
    // The detector gives the angle's size only.
    p.z.GammaIm = static_cast<float>(std::fabs(g.imag()));
    const Complex zm = 50.0 * (1.0 + Complex(g.real(), std::fabs(g.imag()))) /
                       (1.0 - Complex(g.real(), std::fabs(g.imag())));
    p.z.Rs = static_cast<float>(std::fabs(zm.real()));
    p.z.Xs = static_cast<float>(std::fabs(zm.imag()));
    p.phaseDeg = static_cast<float>(std::fabs(std::arg(g)) * 360 / kTwoPi);
  }
  return r;
}

Complex SeriesRlc(double f) {
  const double w = kTwoPi * f, w0 = kTwoPi * 14e6, r = 40, q = 8;
  const double l = q * r / w0, c = 1 / (w0 * w0 * l);
  return {r, w * l - 1 / (w * c)};
}

auto WithC(double pf, std::function<Complex(double)> z) {
  return [pf, z](double f) {
    return z(f) + Complex(0, -1 / (kTwoPi * f * pf * 1e-12));
  };
}

TEST(SignMaths, SignFollowsTheLoadAndTheGuidanceNamesWhatLooksWrong) {
  const double f1 = 7e6, f2 = 21e6;
  const Result a = ResultOf(SeriesRlc, f1, f2, 300, 1);
  // The capacitor in, as it should be: every point with |X| well above the
  // noise gets its true sign.
  {
    const SignedSweep s =
        CheckSign(a, ResultOf(WithC(100, SeriesRlc), f1, f2, 300, 2), 100, 50);
    int wrong = 0, big = 0, sure = 0;
    for (const SignedPoint& p : s.points) {
      const double x = SeriesRlc(p.freq).imag();
      if (p.state == SignState::Sure && (p.x > 0) != (x > 0)) ++wrong;
      if (std::fabs(x) > 5) {
        ++big;
        if (p.state == SignState::Sure) ++sure;
      }
      // R is the load's, whatever its sign.
      EXPECT_NEAR(p.r, 40, 2);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(sure, 0.98 * big);
    EXPECT_GT(s.real, 0);  // the resonance itself
    const std::string text = SignCheckSummary(s);
    EXPECT_EQ(text.find("The capacitor"), std::string::npos) << text;
    EXPECT_EQ(text.rfind(std::to_string(s.sure) + " of 301 points sure", 0), 0u)
        << text;
  }
  struct Case {
    const char* what;
    std::function<Complex(double)> b;
    double boxPf;
    const char* says;
  } cases[] = {
      // B taken with the capacitor still bridged.
      {"no change", SeriesRlc, 100, "almost no change"},
      // The cable moved: R is not the load's any more.
      {"R moved",
       [](double f) { return WithC(100, SeriesRlc)(f) + Complex(25, 0); }, 100,
       "R changed"},
      // The box says 100 pF, a 10 pF one went in.
      {"wrong value", WithC(10, SeriesRlc), 100, "matches neither"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const SignedSweep s =
        CheckSign(a, ResultOf(k.b, f1, f2, 300, 3), k.boxPf, 50);
    const std::string text = SignCheckSummary(s);
    EXPECT_NE(text.find(k.says), std::string::npos) << text;
    // Whatever went wrong is never called sure at more than a few points.
    EXPECT_LT(s.sure, 0.3 * 301) << text;
  }
}

TEST(SignMaths, PointsNotMeasuredInBothSweepsHaveNoSign) {
  Result a = ResultOf(SeriesRlc, 7e6, 21e6, 50, 1);
  Result b = ResultOf(WithC(100, SeriesRlc), 7e6, 21e6, 50, 2);
  a.points[10].valid = false;
  b.points[20].valid = false;
  const SignedSweep s = CheckSign(a, b, 100, 50);
  EXPECT_EQ(s.At(10), nullptr);
  EXPECT_EQ(s.At(20), nullptr);
  EXPECT_NE(s.At(30), nullptr);
  EXPECT_EQ(s.sure + s.unsure + s.real, 49);
  EXPECT_FALSE(CheckSign(a, Result{}, 100, 50).Held());
}

TEST(SignMaths, TextsGiveTheSignAndTheElement) {
  const Locale dot{}, comma{',', '.'};
  SignedPoint p;
  p.valid = true;
  p.freq = 10e6;
  p.x = -31.83;
  p.state = SignState::Sure;
  EXPECT_EQ(SignedReactanceText(p, dot), "-31.83");
  EXPECT_EQ(ElementText(p.x, p.freq, dot), "500.02 pF");
  p.x = 62.83;
  p.state = SignState::Unsure;
  EXPECT_EQ(SignedReactanceText(p, comma), "+62,83 ?");
  EXPECT_EQ(ElementText(p.x, p.freq, comma), "1 \u00b5H");
  p.state = SignState::Real;
  p.x = 0;
  EXPECT_EQ(SignedReactanceText(p, dot), "0 (real)");
  EXPECT_EQ(ElementText(0, 10e6, dot), "---");
}

// Four digits before the point at most, so that the box beside "Xs
// (checked)" holds the value whole (micro as SI writes it, µ): 1658.72 pF used
// to lose its leading digits there, and an open at 100 kHz read 159154943.09
// pF.
TEST(SignMaths, ElementTextsTakeTheNextUnitBeyondFourDigits) {
  const Locale dot{}, comma{',', '.'};
  constexpr double kTwoPi = 2 * 3.14159265358979323846;
  auto xOfC = [&](double c, double f) { return -1 / (kTwoPi * f * c); };
  auto xOfL = [&](double l, double f) { return kTwoPi * f * l; };
  struct Case {
    double x, f;
    const char* text;
  } cases[] = {
      {xOfC(1658.72e-12, 10e6), 10e6, "1658.72 pF"},
      {xOfC(9999.99e-12, 1e6), 1e6, "9999.99 pF"},
      {xOfC(10000e-12, 1e6), 1e6, "10 nF"},
      {xOfC(16587.2e-12, 1e6), 1e6, "16.59 nF"},
      {-0.01, 1e5, "159.15 \u00b5F"},
      {xOfC(0.5, 1), 1, "500 mF"},
      {xOfC(20000, 1), 1, "20000 F"},  // no unit beyond
      {xOfL(0.0163e-6, 1e8), 1e8, "0.016 \u00b5H"},
      {xOfL(9999.99e-6, 1e6), 1e6, "9999.99 \u00b5H"},
      {859436.72, 1e5, "1367.84 mH"},
      {xOfL(12.5, 1e3), 1e3, "12.5 H"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElementText(c.x, c.f, dot), c.text) << c.x << " at " << c.f;
  EXPECT_EQ(ElementText(-0.01, 1e5, comma), "159,15 \u00b5F");
}

// The network computed again from its element values, as a user would
// build it: each L or C at the frequency, series adds, shunt in parallel.
Complex Built(const LNetwork& n, Complex load, double f) {
  auto reactance = [f](const MatchElement& e) {
    if (e.henry > 0) return kTwoPi * f * e.henry;
    if (e.farad > 0) return -1 / (kTwoPi * f * e.farad);
    return e.shunt ? INFINITY : 0.0;
  };
  auto apply = [&](const MatchElement& e, Complex z) {
    const double x = reactance(e);
    if (!e.shunt) return z + Complex(0, x);
    if (!std::isfinite(x)) return z;
    return z * Complex(0, x) / (z + Complex(0, x));
  };
  return apply(n.atSource, apply(n.atLoad, load));
}

TEST(Matching, EveryNetworkBringsItsLoadToZ0) {
  struct Case {
    double r, x;
    int seriesAtLoad, shuntAtLoad;  // networks of each topology
  } cases[] = {
      {10, 30, 2, 2},     // R < Z0 with |Z|^2 > R Z0: both kinds
      {10, 20, 2, 1},     // |Z|^2 = R Z0: one root of the shunt kind
      {25, -5, 2, 0},     // small |Z|: only series next to the load
      {200, 80, 0, 2},    // R > Z0: only shunt next to the load
      {150, -300, 0, 2},  // capacitive, high
      {50, 30, 1, 2},     // R = Z0: a series element alone cancels X
  };
  const double f = 14.2e6;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.r) + " " + std::to_string(k.x));
    const std::vector<LNetwork> nets = MatchL(k.r, k.x, 50, f);
    int series = 0, shunt = 0;
    for (const LNetwork& n : nets) {
      (n.shuntAtLoad ? shunt : series)++;
      const Complex z = Built(n, {k.r, k.x}, f);
      EXPECT_LT(std::abs(z - 50.0) / 50, 0.005) << z;
      EXPECT_LT(std::abs(ThroughNetwork(n, {k.r, k.x}) - z), 1e-6);
    }
    EXPECT_EQ(series, k.seriesAtLoad);
    EXPECT_EQ(shunt, k.shuntAtLoad);
  }
  EXPECT_TRUE(MatchL(50, 0, 50, f).empty());
  EXPECT_TRUE(MatchL(0, 10, 50, f).empty());
  EXPECT_TRUE(MatchL(NAN, 10, 50, f).empty());
}

}  // namespace
}  // namespace kx
