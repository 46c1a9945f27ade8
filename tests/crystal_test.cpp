// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal fit on plain arrays: exact curves, the crystal with its
// holder capacitance, quantised and floored levels, and every case that
// must give no value instead of a made-up one.
#include "measure/crystal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace kx {
namespace {

constexpr double kPi = std::numbers::pi;

struct Part {
  double fs, rm, cm, c0;
  double Lm() const { return 1 / (std::pow(2 * kPi * fs, 2) * cm); }
  double Fp() const { return fs * std::sqrt(1 + cm / c0); }
  // |S21| in dB of the crystal in series between 50 ohm source and load.
  double S21Db(double f) const {
    const double w = 2 * kPi * f;
    const std::complex<double> zm(rm, w * Lm() - 1 / (w * cm));
    std::complex<double> z = zm;
    if (c0 > 0) {
      const std::complex<double> zc(0, -1 / (w * c0));
      z = zm * zc / (zm + zc);
    }
    return 20 * std::log10(std::abs(100.0 / (100.0 + z)));
  }
};

struct Sweep {
  std::vector<double> f, db;
};

// Points start + i * step for i = 0..n; `quantum` rounds the levels (0: as
// they are) and nothing reads below `floorDb`.
Sweep Take(const Part& x, double start, double stop, int n, double quantum = 0,
           double floorDb = -1e9) {
  Sweep s;
  for (int i = 0; i <= n; ++i) {
    const double f = start + i * (stop - start) / n;
    double db = std::max(x.S21Db(f), floorDb);
    if (quantum > 0) db = std::round(db / quantum) * quantum;
    s.f.push_back(f);
    s.db.push_back(db);
  }
  return s;
}

CrystalFit Fit(const Sweep& s, double z0 = 50) {
  return FitCrystal(s.f, s.db, z0);
}

const Part kTen{10e6, 25, 25e-15, 6e-12};
const Part kFourteen{14.318e6, 15, 12e-15, 4e-12};

TEST(CrystalFit, ExactParabolaGivesItsVertexValueAndCurvature) {
  // 1/|S21|^2 = v + c (f - f0)^2 exactly: the formulas read back Rm and Lm.
  const double f0 = 7.2e6, z0 = 50, rm = 30, lm = 0.02;
  const double v = std::pow((2 * z0 + rm) / (2 * z0), 2);
  const double c = std::pow(4 * kPi * lm / (2 * z0), 2);
  Sweep s;
  for (int i = 0; i <= 200; ++i) {
    const double f = f0 - 4000 + 40 * i + 7;  // vertex between two points
    s.f.push_back(f);
    s.db.push_back(-10 * std::log10(v + c * (f - f0) * (f - f0)));
  }
  const CrystalFit r = Fit(s, z0);
  ASSERT_TRUE(r.fs.Found());
  EXPECT_NEAR(r.fs.value, f0, 1e-3);
  EXPECT_NEAR(r.rm.value, rm, 1e-6);
  EXPECT_NEAR(r.lm.value, lm, 1e-9);
  EXPECT_NEAR(r.cm.value, 1 / (std::pow(2 * kPi * f0, 2) * lm), 1e-22);
  EXPECT_NEAR(r.q.value, 2 * kPi * f0 * lm / rm, 1e-3);
  // No notch: no fp, and so no C0.
  EXPECT_EQ(r.fp.why, CrystalWhy::NoParallel);
  EXPECT_EQ(r.c0.why, CrystalWhy::NoParallel);
}

TEST(CrystalFit, HolderCapacitanceIsTakenOutOfTheSeriesResonance) {
  // The plain parabola's vertex lies some 45 Hz below fs for the 10 MHz
  // part; the corrected fit must land on the motional values.
  for (const Part& x : {kTen, kFourteen}) {
    SCOPED_TRACE(x.fs);
    const double span = 2.5 * (x.Fp() - x.fs);
    const CrystalFit r = Fit(Take(x, x.fs - 0.3 * span, x.fs + span, 2000));
    ASSERT_TRUE(r.fs.Found() && r.fp.Found() && r.c0.Found());
    EXPECT_NEAR(r.fs.value, x.fs, 1.0);
    EXPECT_NEAR(r.lm.value / x.Lm(), 1, 0.002);
    EXPECT_NEAR(r.cm.value / x.cm, 1, 0.002);
    EXPECT_NEAR(r.rm.value / x.rm, 1, 0.01);
    EXPECT_NEAR(r.fp.value, x.Fp(), 0.01 * (x.Fp() - x.fs));
    EXPECT_NEAR(r.c0.value / x.c0, 1, 0.02);
    EXPECT_NEAR(r.q.value, 2 * kPi * x.fs * x.Lm() / x.rm, 0.01 * r.q.value);
  }
}

TEST(CrystalFit, QuantisedAndFlooredLevelsStayWithinTolerance) {
  // The detector's 60/1024 dB steps and a floor 40 dB down, which flattens
  // the bottom of the notch at fp.
  for (const Part& x : {kTen, kFourteen}) {
    SCOPED_TRACE(x.fs);
    const double span = 2.5 * (x.Fp() - x.fs);
    const CrystalFit r =
        Fit(Take(x, x.fs - 0.3 * span, x.fs + span, 500, 60.0 / 1024, -40));
    ASSERT_TRUE(r.fs.Found() && r.fp.Found() && r.c0.Found());
    EXPECT_NEAR(r.fs.value, x.fs, 20);
    EXPECT_NEAR(r.lm.value / x.Lm(), 1, 0.03);
    EXPECT_NEAR(r.cm.value / x.cm, 1, 0.03);
    EXPECT_NEAR(r.rm.value / x.rm, 1, 0.1);
    EXPECT_NEAR(r.c0.value / x.c0, 1, 0.1);
  }
}

TEST(CrystalFit, ParallelResonanceAndHolderFromOneNarrowSweep) {
  // About 30 peak widths round fs, the notch's upper flank beyond the stop:
  // C0 from the off-peak levels, fp = fs sqrt(1 + Cm / C0). Quantised and
  // floored as the detector reads.
  const Part parts[] = {{8e6, 12, 18e-15, 5e-12},
                        {3.579545e6, 60, 10e-15, 3e-12},
                        {27e6, 30, 6e-15, 2.5e-12}};
  for (const Part& x : parts) {
    SCOPED_TRACE(x.fs);
    const double width = (100 + x.rm) / (2 * kPi * x.Lm());
    const CrystalFit r = Fit(
        Take(x, x.fs - 15 * width, x.fs + 15 * width, 500, 60.0 / 1024, -40));
    ASSERT_TRUE(r.fp.Found() && r.c0.Found()) << static_cast<int>(r.fp.why);
    EXPECT_NEAR(r.fs.value, x.fs, 5);
    EXPECT_NEAR(r.c0.value / x.c0, 1, 0.03);
    EXPECT_NEAR(r.fp.value, x.Fp(), 0.03 * (x.Fp() - x.fs));
    EXPECT_NEAR(r.cm.value / x.cm, 1, 0.03);
    EXPECT_NEAR(r.rm.value / x.rm, 1, 0.05);
  }
}

TEST(CrystalFit, WidePeakUnderNoiseTakesFsFromTheWholeTrace) {
  // A 29.5 MHz part of 95 ohm and 29 fF, its peak 31 kHz wide, read as the
  // detector does over 30 peak widths: 0.07 dB of noise a point, steps and
  // floor. The top of the peak alone locates fs to some 100 Hz rms; the
  // flanks, the crystal's whole circuit fitted to them, to some 35 Hz.
  const Part x{29.5e6, 95, 29e-15, 6.2e-12};
  const double width = (100 + x.rm) / (2 * kPi * x.Lm());
  std::mt19937 gen(7);
  std::normal_distribution<double> noise(0, 0.068);
  double sum = 0;
  constexpr int kTraces = 20;
  for (int k = 0; k < kTraces; ++k) {
    SCOPED_TRACE(k);
    Sweep s = Take(x, x.fs - 15 * width, x.fs + 15 * width, 500);
    for (double& db : s.db)
      db = std::max(
          std::round((db + noise(gen)) / (60.0 / 1024)) * (60.0 / 1024), -40.0);
    const CrystalFit r = Fit(s);
    ASSERT_TRUE(r.fs.Found() && r.c0.Found() && r.rm.Found());
    sum += std::pow(r.fs.value - x.fs, 2);
    EXPECT_NEAR(r.lm.value / x.Lm(), 1, 0.005);
    EXPECT_NEAR(r.c0.value / x.c0, 1, 0.005);
    EXPECT_NEAR(r.rm.value / x.rm, 1, 0.02);
  }
  EXPECT_LT(std::sqrt(sum / kTraces), 50);

  // Without noise C0 bends a peak this wide more than the trace's noise
  // allows a plain parabola to miss it by; the whole circuit fits it, and
  // it is no unclear resonance.
  const Part widest{30e6, 100, 30e-15, 7e-12};
  const double w = (100 + widest.rm) / (2 * kPi * widest.Lm());
  const CrystalFit r =
      Fit(Take(widest, widest.fs - 15 * w, widest.fs + 15 * w, 500));
  ASSERT_TRUE(r.fs.Found() && r.c0.Found()) << static_cast<int>(r.fs.why);
  EXPECT_NEAR(r.fs.value, widest.fs, 1);
  EXPECT_NEAR(r.c0.value / widest.c0, 1, 0.001);
  EXPECT_NEAR(r.rm.value / widest.rm, 1, 0.001);
}

// The widest part read as the detector reads it: level and |phase| with
// their noise (0.04 dB, 0.12 degree), steps and range, behind a fixture whose
// through turns the phase by -25 degrees or +25 (the detector reads 25 either
// way), the through's reading given. The levels alone locate fs to some 25 Hz
// rms; the phase as well, to half that or better. Each sign is a case of its
// own, so that the two run side by side.
class PhaseBehindAThrough : public ::testing::TestWithParam<double> {};

TEST_P(PhaseBehindAThrough, NarrowsFsOfTheWidestPart) {
  const Part x{30e6, 100, 30e-15, 7e-12};
  const double width = (100 + x.rm) / (2 * kPi * x.Lm());
  const double dbStep = 60.0 / 1024, degStep = 180.0 / 1024;
  std::mt19937 gen(11);
  std::normal_distribution<double> noise(0, 0.7);  // converter counts
  const double through = GetParam();
  double levels = 0, both = 0;
  constexpr int kTraces = 16;
  for (int k = 0; k < kTraces; ++k) {
    Sweep s = Take(x, x.fs - 15 * width, x.fs + 15 * width, 500);
    std::vector<double> ph, th;
    for (size_t i = 0; i < s.f.size(); ++i) {
      const double w = 2 * kPi * s.f[i];
      const std::complex<double> zm(x.rm, w * x.Lm() - 1 / (w * x.cm));
      const std::complex<double> zc(0, -1 / (w * x.c0));
      const double deg =
          std::arg(100.0 / (100.0 + zm * zc / (zm + zc))) * 180 / kPi;
      const double read = std::fabs(std::remainder(deg + through, 360));
      ph.push_back(
          std::clamp(std::round(read / degStep + noise(gen)), 0.0, 1023.0) *
          degStep);
      th.push_back(std::fabs(through));
      s.db[i] =
          std::max(std::round(s.db[i] / dbStep + noise(gen)) * dbStep, -40.0);
    }
    const CrystalFit a = Fit(s);
    const CrystalFit b = FitCrystal(s.f, s.db, 50, ph, th);
    ASSERT_TRUE(a.fs.Found() && b.fs.Found() && b.c0.Found());
    levels += std::pow(a.fs.value - x.fs, 2);
    both += std::pow(b.fs.value - x.fs, 2);
    EXPECT_NEAR(b.lm.value / x.Lm(), 1, 0.005);
    EXPECT_NEAR(b.c0.value / x.c0, 1, 0.005);
    EXPECT_NEAR(b.rm.value / x.rm, 1, 0.01);

    // A phase the crystal's curve cannot follow (the through's reading
    // held for the wrong fixture) takes no part: the levels' values stand.
    std::vector<double> wrong(th.size(), std::fabs(through) + 20);
    const CrystalFit c = FitCrystal(s.f, s.db, 50, ph, wrong);
    EXPECT_EQ(c.fs.value, a.fs.value);
    EXPECT_EQ(c.rm.value, a.rm.value);
  }
  levels = std::sqrt(levels / kTraces);
  both = std::sqrt(both / kTraces);
  EXPECT_GT(levels, 15);
  EXPECT_LT(both, 0.6 * levels);
  EXPECT_LT(both, 15);
}

INSTANTIATE_TEST_SUITE_P(CrystalFit, PhaseBehindAThrough,
                         ::testing::Values(-25.0, 25.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return std::string(info.param < 0 ? "Minus25Degrees"
                                                             : "Plus25Degrees");
                         });

TEST(CrystalFit, ThroughIsSmoothedOnlyWhereItIsSmooth) {
  // A cable's loss rising over the sweep, read with 0.05 dB of noise and the
  // detector's steps, one point unmeasured.
  std::mt19937 gen(3);
  std::normal_distribution<double> noise(0, 0.05);
  std::vector<double> f, truth, read;
  for (int i = 0; i <= 500; ++i) {
    f.push_back(29e6 + 2000.0 * i);
    truth.push_back(-0.05 - 0.02 * std::sqrt(f.back() / 29e6));
    read.push_back(std::round((truth.back() + noise(gen)) / (60.0 / 1024)) *
                   (60.0 / 1024));
  }
  read[17] = NAN;
  const std::vector<double> smooth = SmoothThrough(f, read);
  ASSERT_EQ(smooth.size(), read.size());
  EXPECT_TRUE(std::isnan(smooth[17]));
  double worst = 0;
  for (size_t i = 0; i < f.size(); ++i)
    if (i != 17) worst = std::max(worst, std::fabs(smooth[i] - truth[i]));
  EXPECT_LT(worst, 0.015);  // a third of one point's noise

  // A through with a ripple of its own (a mismatched fixture) is no
  // quadratic: its readings stand as they are.
  std::vector<double> ripple(f.size());
  for (size_t i = 0; i < f.size(); ++i)
    ripple[i] = read[i] + 0.2 * std::sin(static_cast<double>(i) / 30);
  const std::vector<double> kept = SmoothThrough(f, ripple);
  for (size_t i = 0; i < f.size(); ++i) {
    if (i == 17) continue;
    EXPECT_EQ(kept[i], ripple[i]) << i;
  }
}

TEST(CrystalFit, SecondPeakLendsNoFlankToTheFirst) {
  // Two equal crystals 60 kHz apart in one sweep, the second a hair lower
  // all through: the first one's notch lies between them; the deeper minimum
  // beyond the second peak is not its fp.
  const Part& x = kTen;
  Sweep s;
  for (double f = x.fs - 5000; f <= x.fs + 110000; f += 100) {
    const bool first = f < x.fs + 45000;
    s.f.push_back(f);
    s.db.push_back(first ? x.S21Db(f) : x.S21Db(f - 60000) - 0.001);
  }
  const CrystalFit r = Fit(s);
  ASSERT_TRUE(r.fp.Found()) << static_cast<int>(r.fp.why);
  EXPECT_NEAR(r.fp.value, x.Fp(), 0.02 * (x.Fp() - x.fs));
  EXPECT_NEAR(r.c0.value / x.c0, 1, 0.03);
}

TEST(CrystalFit, DescendingSweepGivesTheSameResult) {
  Sweep up = Take(kTen, 9.99e6, 10.05e6, 600);
  Sweep down = up;
  std::reverse(down.f.begin(), down.f.end());
  std::reverse(down.db.begin(), down.db.end());
  const CrystalFit a = Fit(up), b = Fit(down);
  ASSERT_TRUE(a.c0.Found() && b.c0.Found());
  EXPECT_DOUBLE_EQ(a.fs.value, b.fs.value);
  EXPECT_DOUBLE_EQ(a.c0.value, b.c0.value);
}

TEST(CrystalFit, WhatCannotBeFoundShowsWhy) {
  const Part& x = kTen;
  const double fs = x.fs;
  auto flat = [] {
    Sweep s;
    for (int i = 0; i <= 100; ++i) {
      s.f.push_back(1e6 + i * 1000);
      s.db.push_back(-0.2 + 0.001 * (i % 3));
    }
    return s;
  };
  auto above = [&] {
    Sweep s = Take(x, fs - 5000, fs + 40000, 500);
    for (double& d : s.db) d += 3;  // a wrong reference: the peak reads +1 dB
    return s;
  };
  auto withGap = [&] {
    Sweep s = Take(x, fs - 5000, fs + 40000, 500);
    for (int i = 0; i <= 500; i += 2) s.db[i] = NAN;  // unmeasured points
    return s;
  };
  struct Case {
    const char* what;
    Sweep sweep;
    double z0;
    CrystalWhy fs, rm, fp;
  } cases[] = {
      {"two points", Take(x, fs - 1000, fs + 1000, 1), 50,
       CrystalWhy::TooFewPoints, CrystalWhy::TooFewPoints,
       CrystalWhy::TooFewPoints},
      {"flat through", flat(), 50, CrystalWhy::NoPeak, CrystalWhy::NoPeak,
       CrystalWhy::NoPeak},
      {"peak at the start", Take(x, fs + 200, fs + 40000, 500), 50,
       CrystalWhy::PeakOnEdge, CrystalWhy::PeakOnEdge, CrystalWhy::PeakOnEdge},
      {"peak cut by the stop", Take(x, fs - 5000, fs + 300, 500), 50,
       CrystalWhy::PeakOnEdge, CrystalWhy::PeakOnEdge, CrystalWhy::PeakOnEdge},
      {"peak narrower than two steps", Take(x, fs - 50000, fs + 50000, 50), 50,
       CrystalWhy::NarrowPeak, CrystalWhy::NarrowPeak, CrystalWhy::NarrowPeak},
      // The notch lies beyond the stop; the holder capacitance comes from
      // the trace.
      {"fp above the stop", Take(x, fs - 5000, fs + 15000, 500), 50,
       CrystalWhy::Found, CrystalWhy::Found, CrystalWhy::Found},
      {"a span of six peak widths", Take(x, fs - 6000, fs + 6000, 500), 50,
       CrystalWhy::Found, CrystalWhy::Found, CrystalWhy::Found},
      {"peak above the through", above(), 50, CrystalWhy::Found,
       CrystalWhy::AboveThrough, CrystalWhy::Found},
      {"no reference impedance", Take(x, fs - 5000, fs + 40000, 500), 0,
       CrystalWhy::Found, CrystalWhy::NoImpedance, CrystalWhy::Found},
      {"every other point unmeasured", withGap(), 50, CrystalWhy::Found,
       CrystalWhy::Found, CrystalWhy::Found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CrystalFit r = FitCrystal(c.sweep.f, c.sweep.db, c.z0);
    EXPECT_EQ(r.fs.why, c.fs);
    EXPECT_EQ(r.rm.why, c.rm);
    EXPECT_EQ(r.fp.why, c.fp);
    // A value is there exactly when it was found.
    for (const CrystalValue* v :
         {&r.fs, &r.rm, &r.lm, &r.cm, &r.fp, &r.c0, &r.q})
      EXPECT_EQ(std::isfinite(v->value), v->Found());
    // What rests on a missing value is missing too.
    EXPECT_TRUE(r.rm.Found() || !r.q.Found());
    EXPECT_TRUE(r.fp.Found() || !r.c0.Found());
    EXPECT_TRUE(r.fs.Found() || !(r.lm.Found() || r.cm.Found()));
  }
}

}  // namespace
}  // namespace kx
