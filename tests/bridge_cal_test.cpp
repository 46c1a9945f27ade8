// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration's maths on noise-free readings of known error
// boxes, folded as the detector folds them: the error terms and every sign
// recovered, ties left undecided or settled by the neighbours, the device's
// sign from sweep B, and nothing established that was not.
#include "measure/bridge_cal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <numbers>
#include <sstream>

#include "bridge_rig.h"

namespace kx {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// An error box whose terms turn with frequency as lines inside a bridge
// make them: directivity, source match, tracking.
struct Box {
  const char* name;
  double e00, e11, tracking;  // sizes
  double tau00, tau11, tauT;  // their delays, ns
  ErrorTerms At(double f) const {
    const double w = kTwoPi * f * 1e-9;
    return {std::polar(e00, -w * tau00), std::polar(e11, -w * tau11),
            std::polar(tracking, -2 * w * tauT)};
  }
};

constexpr Box kBoxes[] = {
    {"30 dB", 0.0316, 0.1, 0.98, 0.3, 1.1, 2.5},
    {"20 dB", 0.1, 0.18, 0.95, 0.7, 2.0, 5.0},
    {"15 dB", 0.178, 0.25, 0.9, 1.3, 3.1, 7.5},
    {"ideal", 0, 0, 1, 0, 0, 0},
};

// A kit far enough from ideal that its values are complex.
CalKit Kit() {
  CalKit k;
  k.openC = {40, 12, 3, 0.5};
  k.shortL = {25, 6, 0, 0};
  k.delayPs = 18;
  k.loadR = 49.2;
  return k;
}

constexpr double kZ0 = 50, kPf = 100;

Complex Folded(Complex z) { return {z.real(), std::fabs(z.imag())}; }

Complex Gamma(Complex z) { return (z - kZ0) / (z + kZ0); }

Complex BehindC(Complex g, double f, double pf) {
  const Complex z = kZ0 * (1.0 + g) / (1.0 - g);
  return Gamma(z + Complex(0, -1 / (kTwoPi * f * pf * 1e-12)));
}

// What the detector reads of a load g(f) behind the box: the size of the
// angle only.
BridgeSweep Read(const Box& box, const std::function<Complex(double)>& g,
                 int points = 241, double f1 = 1e6, double f2 = 60e6) {
  BridgeSweep s;
  for (int i = 0; i < points; ++i) {
    const double f = f1 + (f2 - f1) * i / (points - 1);
    s.freq.push_back(f);
    s.m.push_back(Folded(box.At(f).Forward(g(f))));
  }
  return s;
}

std::array<BridgeSweep, kCalStandards> Standards(const Box& box,
                                                 const CalKit& kit,
                                                 double pf = kPf) {
  std::array<BridgeSweep, kCalStandards> s;
  for (int k = 0; k < kCalStandards; ++k)
    s[k] =
        Read(box, [&, k](double f) { return KitGammas(kit, f, kZ0, pf).g[k]; });
  return s;
}

double Rel(Complex a, Complex b) { return std::abs(a - b) / std::abs(b); }

// The devices: an RC load, a series RL, a near-open behind a line.
Complex RcLoad(double f) {
  const Complex zc(0, -1 / (kTwoPi * f * 150e-12));
  return Gamma(1.0 / (1.0 / 120.0 + 1.0 / zc));
}
Complex RlLoad(double f) { return Gamma({22, kTwoPi * f * 0.6e-6}); }
Complex NearOpen(double f) {
  return 0.97 * std::polar(1.0, -2 * kTwoPi * f * 1.3e-9) *
         Gamma(Complex(0, -1 / (kTwoPi * f * 2e-12)));
}

// Where the fourth standard alone leaves a tie (the load's sign where the
// load behind the capacitor is nearly an open), the neighbours settle it.
// The kit's models as scikit-rf builds them: a capacitance and an
// inductance of third order in GHz behind a line of the offset delay, a
// resistor, the resistor behind 100 pF.
TEST(BridgeCal, KitGammasAsScikitRfBuildsTheStandards) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  CalKit kit;
  kit.openC = {30, 10, 2, 0.5};
  kit.shortL = {20, 5, 1, 0.2};
  kit.delayPs = 25;
  kit.loadR = 51;
  std::istringstream in(test::TempDir::Read(m.Path("kit.txt")));
  int lines = 0;
  for (double f; in >> f; ++lines) {
    const StandardGammas g = KitGammas(kit, f, kZ0, 100);
    for (int k = 0; k < kCalStandards; ++k) {
      double re, im;
      ASSERT_TRUE(in >> re >> im);
      EXPECT_LT(std::abs(g.g[k] - Complex(re, im)), 1e-9)
          << f << " standard " << k;
    }
  }
  EXPECT_EQ(lines, 5);
}

TEST(BridgeCal, NoiseFreeStandardsGiveEveryErrorBoxAndEverySign) {
  const CalKit kit = Kit();
  int ties = 0;
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(box.name);
    const auto standards = Standards(box, kit);
    const BridgeCal alone = SolveBridgeCal(
        standards, kit, kZ0, kPf, BridgeCalLimits{.continuityWindow = 0});
    ties += alone.unclear;
    const BridgeCal cal = SolveBridgeCal(standards, kit, kZ0, kPf);
    ASSERT_EQ(cal.points.size(), 241u);
    EXPECT_EQ(cal.clear, alone.clear);
    EXPECT_EQ(cal.byContinuity, alone.unclear);
    EXPECT_EQ(cal.poorFit, 0);
    int matters = 0;
    for (const BridgeCalPoint& p : cal.points) {
      ASSERT_TRUE(p.Usable()) << p.freq;
      const ErrorTerms t = box.At(p.freq);
      EXPECT_LT(std::abs(p.terms.e00 - t.e00), 1e-9) << p.freq;
      EXPECT_LT(std::abs(p.terms.e11 - t.e11), 1e-9) << p.freq;
      EXPECT_LT(Rel(p.terms.e10e01, t.e10e01), 1e-9) << p.freq;
      // Each standard's sign as it really was, wherever it matters.
      const StandardGammas g = KitGammas(kit, p.freq, kZ0, kPf);
      for (int k = 0; k < kCalStandards; ++k) {
        const Complex m = t.Forward(g.g[k]);
        if (std::fabs(m.imag()) < 1e-3 * std::abs(m)) continue;
        ++matters;
        EXPECT_EQ((p.conjugated >> k) & 1, m.imag() < 0 ? 1 : 0)
            << p.freq << " standard " << k;
      }
    }
    // Both signs of every standard occur over the band.
    EXPECT_GT(matters, 2 * 241);
  }
  EXPECT_GT(ties, 100);
}

TEST(BridgeCal, SweepBGivesTheDeviceItsSignAndNothingIsGuessed) {
  const CalKit kit = Kit();
  for (const Box& box : kBoxes) {
    const BridgeCal cal = SolveBridgeCal(Standards(box, kit), kit, kZ0, kPf);
    for (auto* device : {RcLoad, RlLoad, NearOpen}) {
      SCOPED_TRACE(box.name);
      const BridgeSweep a = Read(box, device);
      const BridgeSweep b =
          Read(box, [&](double f) { return BehindC(device(f), f, 47); });
      const std::vector<CorrectedPoint> signed_ = CorrectSigned(cal, a, b, 47);
      ASSERT_EQ(signed_.size(), a.Size());
      int byB = 0, either = 0;
      for (size_t i = 0; i < a.Size(); ++i) {
        const CorrectedPoint& p = signed_[i];
        if (!p.gamma) continue;
        // Where both candidates agree, their midpoint: within half their
        // distance.
        const double within =
            p.basis == SignBasis::SweepB
                ? 1e-6
                : std::abs(p.candidates[0] - p.candidates[1]) / 2 + 1e-9;
        EXPECT_LE(std::abs(*p.gamma - device(a.freq[i])), within) << a.freq[i];
        byB += p.basis == SignBasis::SweepB;
        either += p.basis == SignBasis::Either;
      }
      EXPECT_GE(byB + either, 0.92 * a.Size());
      // Without the sign check, only where the sign does not matter; the
      // candidates are there, one of them the device.
      const std::vector<CorrectedPoint> live = CorrectSweep(cal, a);
      for (size_t i = 0; i < a.Size(); ++i) {
        const CorrectedPoint& p = live[i];
        const Complex truth = device(a.freq[i]);
        EXPECT_LT(std::min(std::abs(p.candidates[0] - truth),
                           std::abs(p.candidates[1] - truth)),
                  1e-6);
        if (p.basis == SignBasis::Either) {
          ASSERT_TRUE(p.gamma);
          EXPECT_LT(std::abs(*p.gamma - truth), 2e-3) << a.freq[i];
        } else {
          EXPECT_EQ(p.basis, SignBasis::None);
          EXPECT_FALSE(p.gamma);
          EXPECT_GT(std::abs(p.candidates[0] - p.candidates[1]), 1e-3);
        }
      }
      // A sweep B without the capacitor in (the same as A) decides nothing.
      for (const CorrectedPoint& p : CorrectSigned(cal, a, a, 47))
        EXPECT_NE(p.basis, SignBasis::SweepB);
    }
  }
}

// A capacitor so large that the fourth standard is the load again: it
// cannot tell the choices apart, and nothing that depends on a sign is
// decided or corrected.
TEST(BridgeCal, AFourthStandardThatTellsNothingLeavesThePointsUnclear) {
  const CalKit kit = Kit();
  const Box& box = kBoxes[1];
  const double huge = 1e12;
  const BridgeCal cal =
      SolveBridgeCal(Standards(box, kit, huge), kit, kZ0, huge);
  EXPECT_EQ(cal.clear + cal.byContinuity, 0);
  EXPECT_EQ(cal.unclear, 241);
  for (const CorrectedPoint& p : CorrectSweep(cal, Read(box, RcLoad)))
    EXPECT_FALSE(p.gamma);
  // Sizes that differ, or no reference, solve nothing.
  std::array<BridgeSweep, kCalStandards> s = Standards(box, kit);
  EXPECT_EQ(SolveBridgeCal(s, kit, 0, kPf).missing, 241);
  EXPECT_EQ(SolveBridgeCal(s, kit, kZ0, 0).missing, 241);
  s[kCalShort].m.pop_back();
  s[kCalShort].freq.pop_back();
  EXPECT_TRUE(SolveBridgeCal(s, kit, kZ0, kPf).points.empty());
}

// A fourth reading at one point that a box with the short's sign wrong
// predicts: alone, the fourth standard picks that box; the neighbours
// contradict it, and the point is unclear.
TEST(BridgeCal, NeighboursOverruleAChoiceTheyContradict) {
  const CalKit kit = Kit();
  const Box& box = kBoxes[1];
  const size_t lie = 160;
  std::array<BridgeSweep, kCalStandards> s = Standards(box, kit);
  const double f = s[0].freq[lie];
  const StandardGammas g = KitGammas(kit, f, kZ0, kPf);
  const ErrorTerms t = box.At(f);
  const Complex wrongShort = std::conj(t.Forward(g.g[kCalShort]));
  ASSERT_GT(std::fabs(wrongShort.imag()), 0.05);
  const auto wrong = ThreeTermsOf(
      {g.g[kCalOpen], g.g[kCalShort], g.g[kCalLoad]},
      {t.Forward(g.g[kCalOpen]), wrongShort, t.Forward(g.g[kCalLoad])});
  ASSERT_TRUE(wrong);
  s[kCalLoadC].m[lie] = Folded(wrong->Forward(g.g[kCalLoadC]));

  const BridgeCal alone =
      SolveBridgeCal(s, kit, kZ0, kPf, BridgeCalLimits{.continuityWindow = 0});
  ASSERT_EQ(alone.points[lie].state, CalPointState::Clear);
  EXPECT_GT(std::abs(alone.points[lie].terms.e00 - t.e00), 1e-3);
  const BridgeCal cal = SolveBridgeCal(s, kit, kZ0, kPf);
  EXPECT_EQ(cal.points[lie].state, CalPointState::Unclear);
  EXPECT_EQ(cal.unclear, 1);
  EXPECT_FALSE(CorrectSweep(cal, Read(box, RcLoad))[lie].gamma);
}

}  // namespace
}  // namespace kx
