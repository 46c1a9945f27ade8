// SPDX-License-Identifier: GPL-3.0-or-later
// Distance to fault. Lone faults of known size and place check the
// transform's scale, distance, resolution and fold-back; scikit-rf's own
// time domain of feed lines it writes checks the curves point by point; the
// same lines played by the virtual analyser, signed by the program's sign
// check, check the faults a user reads off the table.
#include "measure/time_domain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tdr_rig.h"
#include "temp_files.h"

namespace kx {
namespace {

using Complex = std::complex<double>;
using test::Curve;
using test::PeakNear;
using test::Rows;
using test::SignedRig;
using test::WriteTruth;
constexpr double kVf = test::kTruthVf;
constexpr TdrWindow kWindows[] = {TdrWindow::Rectangular, TdrWindow::Hann,
                                  TdrWindow::Kaiser6};
const char* WindowName(TdrWindow w) {
  return w == TdrWindow::Rectangular ? "rect"
         : w == TdrWindow::Hann      ? "hann"
                                     : "kaiser6";
}

// `points` points from `start` in steps of `step`, all known, each the sum
// of lone faults (reflection, one-way distance in m).
ComplexTrace Faults(double start, double step, size_t points,
                    const std::vector<std::pair<Complex, double>>& faults) {
  ComplexTrace t;
  for (size_t k = 0; k < points; ++k) {
    const double f = start + step * static_cast<double>(k);
    Complex g = 0;
    for (const auto& [rho, d] : faults)
      g += rho * std::polar(1.0, -2 * std::numbers::pi * f * 2 * d /
                                     (kLightSpeed * kVf));
    t.freq.push_back(f);
    t.value.push_back(g);
    t.known.push_back(1);
  }
  return t;
}

ComplexTrace GammaFile(const std::filesystem::path& file) {
  ComplexTrace t;
  for (const std::vector<double>& row : Rows(file)) {
    t.freq.push_back(row.at(0));
    t.value.emplace_back(row.at(1), row.at(2));
    t.known.push_back(1);
  }
  return t;
}

double RhoOf(double ohm) {
  return std::isinf(ohm) ? 1 : (ohm - 50) / (ohm + 50);
}

TdrOptions Options(TdrMode mode, TdrWindow window = TdrWindow::Kaiser6) {
  TdrOptions o;
  o.mode = mode;
  o.window = window;
  o.velocityFactor = kVf;
  return o;
}

// Where the curve falls `drop` dB below its peak at index `top`, walking by
// `dir`, interpolated between grid points.
double FallDistance(const TimeResponse& r, size_t top, int dir, double drop) {
  const double level = r.db[top] - drop;
  for (size_t i = top; i > 0 && i + 1 < r.db.size(); i += dir) {
    const size_t j = i + dir;
    if (r.db[j] < level)
      return r.distance[i] + (r.distance[j] - r.distance[i]) *
                                 (r.db[i] - level) / (r.db[i] - r.db[j]);
  }
  return NAN;
}

TEST(TimeDomain, LoneFaultReadsItsReflectionDistanceAndWidth) {
  // 500 points, 1 to 81 MHz: a -6 dB fault at 12 m, and one beyond the
  // range that folds back onto 12 m less the range.
  const double step = 80e6 / 499;
  const double range = kLightSpeed * kVf / (2 * step);
  for (TdrWindow w : kWindows) {
    SCOPED_TRACE(WindowName(w));
    for (double d : {12.0, range + 20}) {
      const TimeResponse r = TimeDomain(Faults(1e6, step, 500, {{0.5, d}}),
                                        Options(TdrMode::BandPass, w));
      ASSERT_EQ(r.outcome, TdrOutcome::Done);
      EXPECT_NEAR(r.rangeM, range, 1e-6);
      const std::vector<TdrFault> f = TdrFaults(r);
      ASSERT_FALSE(f.empty());
      EXPECT_NEAR(f[0].distanceM, d > range ? d - range : d, 0.01);
      EXPECT_NEAR(f[0].db, 20 * std::log10(0.5), 0.02);
      // The peak's width at half its height is the resolution given.
      const size_t top = static_cast<size_t>(
          std::max_element(r.db.begin(), r.db.end()) - r.db.begin());
      const double width =
          FallDistance(r, top, 1, 6.0206) - FallDistance(r, top, -1, 6.0206);
      EXPECT_NEAR(width, r.resolutionM, 0.01 * r.resolutionM);
      if (d < range)
        std::printf("%s: resolution %.3f m over 80 MHz\n", WindowName(w),
                    r.resolutionM);
    }
  }
  // The -6 dB widths the textbook gives for a span B: 1.21 / B
  // (rectangular) and 2.00 / B (Hann); a peak as wide in round-trip time is
  // c VF / 2 as wide one way.
  const double perSpan = kLightSpeed * kVf / 2 / (step * 499);
  EXPECT_NEAR(TdrResolutionM(TdrWindow::Rectangular, TdrMode::BandPass, 500,
                             step, kVf) /
                  perSpan,
              1.21, 0.01);
  EXPECT_NEAR(
      TdrResolutionM(TdrWindow::Hann, TdrMode::BandPass, 500, step, kVf) /
          perSpan,
      2.00, 0.01);
}

TEST(TimeDomain, AgreesWithScikitRfOnItsOwnLines) {
  // Both devices on 501 points up to 81 MHz, from 1 MHz (band pass) and on
  // the harmonic grid (low pass as well), noise-free. Compared on our grid,
  // against scikit-rf's 16 times finer one.
  for (const double start : {1e6, 81e6 / 501}) {
    const bool harmonic = start < 1e6;
    SCOPED_TRACE(harmonic ? "harmonic grid" : "from 1 MHz");
    test::TempDir dir;
    WriteTruth(dir, start, 81e6, 501, 3);
    for (const char* device : {"steps", "close"}) {
      const ComplexTrace gamma =
          GammaFile(dir.path() / (std::string(device) + ".gamma"));
      for (TdrWindow w : kWindows) {
        const std::string name = std::string(device) + "_" + WindowName(w);
        SCOPED_TRACE(name);
        const TimeResponse bp =
            TimeDomain(gamma, Options(TdrMode::BandPass, w));
        ASSERT_EQ(bp.outcome, TdrOutcome::Done);
        const Curve band(Rows(dir.path() / (name + ".bp")));
        double worstMag = 0;
        for (size_t i = 0; bp.distance[i] <= band.Reach(); ++i)
          worstMag = std::max(
              worstMag,
              std::fabs(std::pow(10, bp.db[i] / 20) -
                        std::pow(10, band.At(bp.distance[i], 1) / 20)));
        // The same transform: the rectangular window agrees to the last
        // digits; scipy's other windows are periodic, ours symmetric.
        EXPECT_LT(worstMag, 0.003);
        std::printf("%s %s: band pass |h| within %.4f", device, WindowName(w),
                    worstMag);
        if (!harmonic) {
          std::printf("\n");
          continue;
        }
        const TimeResponse lp = TimeDomain(gamma, Options(TdrMode::LowPass, w));
        ASSERT_EQ(lp.outcome, TdrOutcome::Done);
        const Curve low(Rows(dir.path() / (name + ".lp")));
        double worstImpulse = 0, worstStep = 0;
        for (size_t i = 0; lp.distance[i] <= low.Reach(); ++i) {
          const double d = lp.distance[i];
          worstImpulse = std::max(
              worstImpulse, std::fabs(RhoOf(lp.impulseOhm[i]) - low.At(d, 1)));
          // Beyond an open the step may ring above 1, which reads as an
          // open.
          const double step = std::min(low.At(d, 2), 1.0);
          worstStep =
              std::max(worstStep, std::fabs(RhoOf(lp.stepOhm[i]) - step));
        }
        EXPECT_LT(worstImpulse, 0.003);
        // Our step is summed from four half widths before the reference
        // plane, scikit-rf's from half the period before: the rectangular
        // window's side lobes, slow to fade, make that up to 0.01.
        EXPECT_LT(worstStep, w == TdrWindow::Rectangular ? 0.012 : 0.003);
        std::printf(", low pass impulse %.4f, step %.4f\n", worstImpulse,
                    worstStep);
      }
    }
  }
}

TEST(TimeDomain, FaultTableThresholdCursorAndDirection) {
  // A -6 dB fault at 12 m and a -30.5 dB one at 30 m.
  const double step = 80e6 / 499;
  const ComplexTrace up = Faults(1e6, step, 500, {{0.5, 12}, {0.03, 30}});
  const TimeResponse r = TimeDomain(up, Options(TdrMode::BandPass));
  const std::vector<TdrFault> plain = TdrFaults(r);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_NEAR(plain[0].distanceM, 12, 0.01);
  const std::vector<TdrFault> deeper = TdrFaults(r, -40);
  ASSERT_EQ(deeper.size(), 2u);  // Kaiser's side lobes lie 44 dB down
  EXPECT_NEAR(deeper[1].distanceM, 30, 0.01);
  // The big fault's side lobes, 44 dB below it, move the small one's size.
  EXPECT_NEAR(deeper[1].db, 20 * std::log10(0.03), 0.15);
  // The cursor reads the curve between its grid points, and nothing
  // beyond the range.
  EXPECT_NEAR(TdrValueAt(r, 12).db, 20 * std::log10(0.5), 0.05);
  EXPECT_NEAR(TdrValueAt(r, 30).db, 20 * std::log10(0.03), 0.15);
  EXPECT_TRUE(std::isnan(TdrValueAt(r, r.rangeM + 1).db));
  EXPECT_TRUE(std::isnan(TdrValueAt(r, -1).db));
  EXPECT_TRUE(std::isnan(TdrValueAt(r, 12).stepOhm));  // band pass: no ohms

  // The same sweep taken downwards, and with points lacking their sign
  // (the serial link never reads point 0; every seventh unsure): the same
  // faults.
  ComplexTrace down = up, gaps = up;
  std::reverse(down.freq.begin(), down.freq.end());
  std::reverse(down.value.begin(), down.value.end());
  int unknown = 0;
  for (size_t k = 0; k < gaps.known.size(); k += 7, ++unknown)
    gaps.known[k] = 0;
  for (const ComplexTrace* t : {&down, &gaps}) {
    SCOPED_TRACE(t == &down ? "downwards" : "gaps");
    const TimeResponse o = TimeDomain(*t, Options(TdrMode::BandPass));
    ASSERT_EQ(o.outcome, TdrOutcome::Done);
    EXPECT_EQ(o.bridged, t == &down ? 0 : unknown - 1);  // point 0 cut off
    const std::vector<TdrFault> f = TdrFaults(o, -40);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NEAR(f[0].distanceM, 12, 0.02);
    EXPECT_NEAR(f[0].db, plain[0].db, 0.05);
    EXPECT_NEAR(f[1].distanceM, 30, 0.05);
    EXPECT_NEAR(f[1].db, deeper[1].db, 0.3);
  }
}

TEST(TimeDomain, LowPassReadsImpedanceAlongTheLine) {
  // On the harmonic grid: a step to 75 ohm (Γ 0.2) at 8 m, matched beyond;
  // a 150 ohm resistor right at the plane (Γ 0.5 at every frequency); an
  // open at 8 m. Point 0 not read, as on the serial link.
  const HarmonicGrid g = NearestHarmonicGrid(81e6, 500);
  struct Case {
    const char* what;
    Complex rho;
    double at, before, after, dc;
  } cases[] = {
      {"75 ohm at 8 m", 0.2, 8, 50, 75, 0.2},
      {"150 ohm at the plane", 0.5, 0, NAN, 150, 0.5},
      {"open at 8 m", 1.0, 8, 50, INFINITY, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComplexTrace t = Faults(g.start, g.step, 501, {{c.rho, c.at}});
    t.known[0] = 0;
    const TimeResponse r = TimeDomain(t, Options(TdrMode::LowPass));
    ASSERT_EQ(r.outcome, TdrOutcome::Done);
    EXPECT_EQ(r.bridged, 1);
    EXPECT_NEAR(r.dcGamma, c.dc, 1e-6);
    EXPECT_NEAR(r.rangeM, kLightSpeed * kVf / (2 * g.step), 1e-6);
    if (!std::isnan(c.before)) {
      EXPECT_NEAR(TdrValueAt(r, c.at / 2).stepOhm, c.before, 0.1);
    }
    const double after = TdrValueAt(r, c.at + 3 * r.resolutionM).stepOhm;
    if (std::isinf(c.after))
      EXPECT_TRUE(std::isinf(after)) << after;
    else
      EXPECT_NEAR(after, c.after, 0.2);
    // The impulse peaks where the step rises, at the step's Γ.
    const std::vector<TdrFault> f = TdrFaults(r);
    ASSERT_FALSE(f.empty());
    EXPECT_NEAR(f[0].distanceM, c.at, 0.01);
    EXPECT_NEAR(f[0].db, 20 * std::log10(std::abs(c.rho)), 0.02);
    EXPECT_NEAR(TdrValueAt(r, f[0].distanceM).impulseOhm,
                std::isinf(c.after) ? 1e9 : c.after,
                std::isinf(c.after) ? 1e9 : 0.5);
    // A low-pass peak is half as wide as a band-pass one over the same
    // stop: the band mirrored about DC is twice as wide.
    const double bandPass =
        TdrResolutionM(TdrWindow::Kaiser6, TdrMode::BandPass, 501, g.step, kVf);
    EXPECT_NEAR(r.resolutionM / bandPass, 0.5, 0.01);
  }
}

TEST(TimeDomain, WhatCannotBeTransformedSaysWhy) {
  const double step = 80e6 / 499;
  const ComplexTrace good = Faults(1e6, step, 500, {{0.5, 12}});
  ComplexTrace none = good, one = good, uneven = good, flat = good;
  std::fill(none.known.begin(), none.known.end(), 0);
  one.known.assign(one.known.size(), 0);
  one.known[40] = 1;
  uneven.freq[200] += 0.05 * step;
  std::fill(flat.freq.begin(), flat.freq.end(), 1e6);
  const HarmonicGrid h = NearestHarmonicGrid(81e6, 499);
  struct Case {
    const char* what;
    ComplexTrace trace;
    TdrMode mode;
    TdrOutcome want;
  } cases[] = {
      {"nothing", {}, TdrMode::BandPass, TdrOutcome::NotSigned},
      {"no point signed", none, TdrMode::BandPass, TdrOutcome::NotSigned},
      {"one point signed", one, TdrMode::BandPass, TdrOutcome::TooFewPoints},
      {"a point off the grid", uneven, TdrMode::BandPass, TdrOutcome::Uneven},
      {"no span", flat, TdrMode::BandPass, TdrOutcome::Uneven},
      {"low pass from 1 MHz", good, TdrMode::LowPass, TdrOutcome::NotHarmonic},
      {"low pass, harmonic", Faults(h.start, h.step, 500, {{0.5, 12}}),
       TdrMode::LowPass, TdrOutcome::Done},
      // A box holding 0,66 reads as 0 (its decimal comma is no point).
      {"velocity factor 0", good, TdrMode::BandPass,
       TdrOutcome::NoVelocityFactor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TdrOptions o = Options(c.mode);
    if (c.want == TdrOutcome::NoVelocityFactor) o.velocityFactor = 0;
    const TimeResponse r = TimeDomain(c.trace, o);
    EXPECT_EQ(r.outcome, c.want);
    EXPECT_EQ(TdrOutcomeText(r.outcome).empty(), c.want == TdrOutcome::Done);
    if (c.want != TdrOutcome::Done) {
      EXPECT_TRUE(r.distance.empty());
      EXPECT_TRUE(TdrFaults(r).empty());
    }
  }
  EXPECT_NE(TdrOutcomeText(TdrOutcome::NotSigned).find("sign check"),
            std::string::npos);
}

TEST(TimeDomain, NearestHarmonicGrid) {
  struct Case {
    double stop;
    int32_t champ;
    double step;
  } cases[] = {
      {81e6, 500, 161676},  // 81e6 / 501, down to a whole hertz
      {30e6, 500, 59880},
      {60e6, 5, 10e6},
      {100, 500, 1},  // a step of at least 1 Hz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    const HarmonicGrid g = NearestHarmonicGrid(c.stop, c.champ);
    EXPECT_EQ(g.step, c.step);
    EXPECT_EQ(g.start, g.step);
    EXPECT_EQ(g.stop, g.step * (c.champ + 1));
    EXPECT_TRUE(IsHarmonicGrid(g.start, (g.stop - g.start) / c.champ));
  }
  EXPECT_EQ(NearestHarmonicGrid(81e6, 0).step, 0);
  EXPECT_FALSE(IsHarmonicGrid(1e6, 161676));
  EXPECT_TRUE(IsHarmonicGrid(161676 * 1.005, 161676));
  EXPECT_FALSE(IsHarmonicGrid(161676 * 1.02, 161676));
}

TEST(TimeDomain, FaultsOnTheVirtualAnalyserAgreeWithScikitRf) {
  // 1 to 81 MHz, 501 points, the analyser's noise; the sign from the
  // program's sign check. Each fault within 2 % of its distance or half
  // the resolution, whichever is larger, and within 1.5 dB of scikit-rf's
  // peak; two faults 1.5 resolutions apart are two peaks.
  SignedRig rig;
  const double step = 80e6 / 500;
  for (TdrWindow w : kWindows) {
    SCOPED_TRACE(WindowName(w));
    // The serial link reads points 1 to 500.
    const double res = TdrResolutionM(w, TdrMode::BandPass, 500, step, kVf);
    test::TempDir dir;
    WriteTruth(dir, 1e6, 81e6, 501, 1.5 * res);
    for (const char* device : {"steps", "close"}) {
      SCOPED_TRACE(device);
      const std::string base = std::string(device);
      const ComplexTrace gamma =
          rig.Signed(dir.path() / (base + ".s1p"), 1e6, 81e6);
      const TimeResponse r = TimeDomain(gamma, Options(TdrMode::BandPass, w));
      ASSERT_EQ(r.outcome, TdrOutcome::Done);
      const Curve truth(
          Rows(dir.path() / (base + "_" + WindowName(w) + ".bp")));
      // Each fault matches a peak of its own: the windows round two faults
      // 1.5 resolutions apart do not overlap.
      const std::vector<TdrFault> found = TdrFaults(r);
      for (const auto& row : Rows(dir.path() / (base + ".faults"))) {
        const double d = row[0], tol = std::max(0.02 * d, res / 2);
        const auto near =
            std::find_if(found.begin(), found.end(), [&](const TdrFault& f) {
              return std::fabs(f.distanceM - d) <= tol;
            });
        ASSERT_NE(near, found.end()) << "no fault near " << d << " m";
        const double want = PeakNear(truth, d, res / 2, 1);
        EXPECT_NEAR(near->db, want, 1.5);
        std::printf(
            "%s %s: fault at %.2f m read at %.3f m (%+.3f, within "
            "%.3f), %.2f dB against scikit-rf's %.2f\n",
            device, WindowName(w), d, near->distanceM, near->distanceM - d, tol,
            near->db, want);
      }
    }
  }
}

TEST(TimeDomain, LowPassOnTheVirtualAnalyserAgreesWithScikitRf) {
  // The limits a Harmonic grid button would set for 81 MHz and 501
  // points, through their boxes; the steps device (50 ohm to 5 m, 75 ohm to
  // 10 m, 50 ohm to 16 m, 150 ohm). Kaiser, the default.
  const HarmonicGrid g = NearestHarmonicGrid(81e6, 500);
  test::TempDir dir;
  WriteTruth(dir, g.start, g.stop, 501, 3);
  SignedRig rig;
  // At 160 kHz 100 pF is 10 kohm, which swamps the load: the check's
  // likelier sign is wrong at a few of the lowest points, which moves the
  // step by 2 to 4 ohm. 220 pF tells them.
  const ComplexTrace gamma =
      rig.Signed(dir.path() / "steps.s1p", g.start, g.stop, 220);
  const TimeResponse r = TimeDomain(gamma, Options(TdrMode::LowPass));
  ASSERT_EQ(r.outcome, TdrOutcome::Done) << TdrOutcomeText(r.outcome);
  const Curve truth(Rows(dir.path() / "steps_kaiser6.lp"));
  auto ohm = [](double rho) { return 50 * (1 + rho) / (1 - rho); };
  struct Section {
    double at, ohm;
  } sections[] = {{2.5, 50}, {7.5, 75}, {13, 50}};
  for (const Section& s : sections) {
    const double mine = TdrValueAt(r, s.at).stepOhm;
    const double theirs = ohm(truth.At(s.at, 2));
    std::printf("step at %.1f m: %.2f ohm, scikit-rf %.2f, line %.0f\n", s.at,
                mine, theirs, s.ohm);
    EXPECT_NEAR(mine, theirs, 1.5);
    EXPECT_NEAR(mine, s.ohm, 2);
  }
  // Beyond the end the step rings about 150 ohm as the end's reflection
  // comes back through the 75 ohm section.
  EXPECT_NEAR(TdrValueAt(r, 19).stepOhm, ohm(truth.At(19, 2)), 4);
  const std::vector<TdrFault> found = TdrFaults(r);
  for (double d : {5.0, 10.0, 16.0}) {
    const double tol = std::max(0.02 * d, r.resolutionM / 2);
    const auto near = std::find_if(
        found.begin(), found.end(),
        [&](const TdrFault& f) { return std::fabs(f.distanceM - d) <= tol; });
    ASSERT_NE(near, found.end()) << "no fault near " << d << " m";
    const double want =
        20 * std::log10(PeakNear(truth, d, r.resolutionM / 2, 1, true));
    std::printf("impulse at %.0f m read at %.3f m, %.2f dB against %.2f\n", d,
                near->distanceM, near->db, want);
    EXPECT_NEAR(near->db, want, 1.5);
  }
}

}  // namespace
}  // namespace kx
