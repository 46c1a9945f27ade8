// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration against scikit-rf's truth: the virtual analyser
// behind bridges that scikit-rf wrote, the four standards and the devices
// swept through the serial link with the shipped noise, solved, corrected
// and each device's sign resolved by its sign check; compared point by point
// with the device files, with the same sweep uncorrected, and with
// scikit-rf's OnePort calibration fed the same noisy readings with their
// true signs (the limit this noise allows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bridge_rig.h"
#include "files/cal_file.h"
#include "measure/bridge_cal.h"

namespace kx {
namespace {

using test::BridgeRig;

using test::Percentile;

double X(Complex g) { return test::ReactanceOf(g); }

// One sweep as read, and what the detector saw before its noise and its
// fold: the true sign of each reading.
struct Taken {
  BridgeSweep read;
  std::vector<Complex> seen;
};

Taken Take(BridgeRig& rig) {
  Taken t;
  t.read = BridgeSweepOf(rig.Sweep());
  for (double f : t.read.freq)
    t.seen.push_back(std::isfinite(f) ? rig.Seen(f) : Complex(kNaN, kNaN));
  return t;
}

// The reading with the sign the detector does not show.
Complex Signed(const Taken& t, size_t i) {
  const Complex m = t.read.m[i];
  return {m.real(),
          t.seen[i].imag() < 0 ? -std::fabs(m.imag()) : std::fabs(m.imag())};
}

struct Figures {
  // |dG| of each way: ours where established; the same sweep uncorrected
  // and the three standards fed their folded readings as they come, at
  // every point; OnePort with the true signs where ours is established.
  std::vector<double> ours, raw, folded, onePort;
  int points = 0, established = 0, byB = 0, wrongX = 0, bigX = 0;
  // Sweep B's picks where the candidates lie well apart: the one nearer
  // the truth, the other.
  int pickedRight = 0, pickedWrong = 0;
  // The standards' signs where they matter: right, wrong.
  int signsRight = 0, signsWrong = 0;
};

void Score(const std::string& bridge, Figures& fig) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  BridgeRig rig;
  std::string message;
  ASSERT_TRUE(rig.simSwitch.SetBridgeFile(m.Path(bridge), message)) << message;
  std::array<Taken, kCalStandards> std_;
  rig.Menu("mnuSimLoadOpen");
  std_[kCalOpen] = Take(rig);
  rig.Menu("mnuSimLoadShort");
  std_[kCalShort] = Take(rig);
  rig.Menu("mnuSimLoad50ohm");
  std_[kCalLoad] = Take(rig);
  SetSeriesCapacitorPf(rig.a(), 100);
  rig.SeriesC(true);
  std_[kCalLoadC] = Take(rig);
  rig.SeriesC(false);
  const BridgeCal cal =
      SolveBridgeCal({std_[0].read, std_[1].read, std_[2].read, std_[3].read},
                     CalKit{}, rig.a().settings.Z_value, 100);
  const double noise = std::hypot(cal.noise.db * 0.1151, cal.noise.deg / 57.3);
  for (size_t i = 0; i < cal.points.size(); ++i) {
    const BridgeCalPoint& p = cal.points[i];
    if (!p.Usable()) continue;
    for (int k = 0; k < kCalStandards; ++k) {
      const Complex s = std_[k].seen[i];
      if (std::fabs(s.imag()) < 3 * noise * std::abs(s)) continue;
      ((p.conjugated >> k & 1) == (s.imag() < 0) ? fig.signsRight
                                                 : fig.signsWrong)++;
    }
  }

  const char* devices[] = {"antenna.s1p", "rc.s1p", "near_open.s1p"};
  std::vector<std::vector<CorrectedPoint>> corrected;
  std::vector<Taken> as;
  const std::string run = m.Path(bridge + ".run");
  std::ofstream out(run);
  out.precision(17);
  for (const char* device : devices) {
    ASSERT_TRUE(rig.simSwitch.SetLoadFile(m.Path(device), message)) << message;
    as.push_back(Take(rig));
    rig.SeriesC(true);
    const BridgeSweep b = Take(rig).read;
    rig.SeriesC(false);
    corrected.push_back(CorrectSigned(cal, as.back().read, b, 100));
    out << "device " << device << "\n";
    for (size_t i = 0; i < as.back().read.Size(); ++i) {
      if (!std::isfinite(as.back().read.freq[i])) continue;
      out << as.back().read.freq[i];
      for (const Taken* t : {&std_[0], &std_[1], &std_[2], &as.back()})
        out << " " << Signed(*t, i).real() << " " << Signed(*t, i).imag();
      out << "\n";
    }
  }
  out.close();
  std::string said;
  ASSERT_TRUE(
      test::BridgeFiles::Python(m.dir.path().string() + " " + run, said))
      << said;
  std::istringstream back(test::TempDir::Read(run + ".out"));
  for (size_t d = 0; d < as.size(); ++d)
    for (size_t i = 0; i < as[d].read.Size(); ++i) {
      if (!std::isfinite(as[d].read.freq[i])) continue;
      double tr, ti, gr, gi;
      ASSERT_TRUE(back >> tr >> ti >> gr >> gi);
      const Complex truth(tr, ti), onePort(gr, gi);
      ++fig.points;
      fig.raw.push_back(std::abs(Signed(as[d], i) - truth));
      const auto naive = ThreeTermsOf(
          {1.0, -1.0, 0.0},
          {std_[0].read.m[i], std_[1].read.m[i], std_[2].read.m[i]});
      if (naive)
        fig.folded.push_back(std::abs(naive->Correct(as[d].read.m[i]) - truth));
      const CorrectedPoint& c = corrected[d][i];
      if (!c.gamma) continue;
      ++fig.established;
      fig.byB += c.basis == SignBasis::SweepB;
      if (c.basis == SignBasis::SweepB &&
          std::abs(c.candidates[0] - c.candidates[1]) > 0.02) {
        const Complex other = c.candidates[*c.gamma == c.candidates[0] ? 1 : 0];
        (std::abs(*c.gamma - truth) < std::abs(other - truth)
             ? fig.pickedRight
             : fig.pickedWrong)++;
      }
      fig.ours.push_back(std::abs(*c.gamma - truth));
      fig.onePort.push_back(std::abs(onePort - truth));
      if (std::fabs(X(truth)) > 5) {
        ++fig.bigX;
        fig.wrongX += (X(*c.gamma) > 0) != (X(truth) > 0);
      }
    }
  ASSERT_FALSE(back >> said);
  std::printf(
      "%s: calibration %d points clear, %d by continuity, %d unclear; "
      "standards' signs where they matter %d right, %d wrong\n"
      "  %d of %d device points corrected (%d signs by sweep B: %d right, "
      "%d wrong); |dG| median %.4f p95 %.4f; uncorrected %.3f / %.3f; "
      "the folded readings as they come %.3f / %.3f; OnePort with true "
      "signs %.4f / %.4f; X sign wrong at %d of %d points |X| > 5 ohm\n",
      bridge.c_str(), cal.clear, cal.byContinuity, cal.unclear, fig.signsRight,
      fig.signsWrong, fig.established, fig.points, fig.byB, fig.pickedRight,
      fig.pickedWrong, Percentile(fig.ours, 0.5), Percentile(fig.ours, 0.95),
      Percentile(fig.raw, 0.5), Percentile(fig.raw, 0.95),
      Percentile(fig.folded, 0.5), Percentile(fig.folded, 0.95),
      Percentile(fig.onePort, 0.5), Percentile(fig.onePort, 0.95), fig.wrongX,
      fig.bigX);
}

TEST(BridgeAccuracy, CorrectedAndSignedAsScikitRfsTruthOnEveryBridge) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  for (const char* bridge :
       {"bridge_30db.s2p", "bridge_20db.s2p", "bridge_15db.s2p"}) {
    SCOPED_TRACE(bridge);
    Figures f;
    Score(bridge, f);
    if (HasFatalFailure()) return;
    EXPECT_EQ(f.wrongX, 0);
    // The rest: where the capacitor hardly changes the reading, or B's own
    // fold hides which candidate it fits.
    EXPECT_GE(f.established, 0.85 * f.points);
    EXPECT_LE(Percentile(f.ours, 0.5) * 10, Percentile(f.folded, 0.5));
    test::ExpectCalibrationGoal(bridge, f.ours, f.raw, f.onePort);
  }
}

// The standards as taken, written to their file, read back and mapped
// again under the calibration in force give the same calibration, point for
// point.
TEST(BridgeAccuracy, ACalibrationRecalledFromItsFileSolvesTheSame) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  BridgeRig rig;
  std::string reason;
  ASSERT_TRUE(rig.simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), reason));
  std::array<Result, kCalStandards> taken;
  rig.Menu("mnuSimLoadOpen");
  taken[kCalOpen] = rig.Sweep();
  rig.Menu("mnuSimLoadShort");
  taken[kCalShort] = rig.Sweep();
  rig.Menu("mnuSimLoad50ohm");
  taken[kCalLoad] = rig.Sweep();
  rig.SeriesC(true);
  taken[kCalLoadC] = rig.Sweep();
  CalKit kit;
  kit.openC[0] = 12;
  kit.delayPs = 3;
  const double z0 = rig.a().settings.Z_value;
  std::array<BridgeSweep, kCalStandards> direct;
  for (int k = 0; k < kCalStandards; ++k) direct[k] = BridgeSweepOf(taken[k]);
  const BridgeCal before = SolveBridgeCal(direct, kit, z0, 100);

  const std::string path = m.Path("recall.cal");
  ASSERT_TRUE(
      WriteCalFile(path, CalTakenOf(taken, kit, 100, 1767222341), reason))
      << reason;
  CalTaken back;
  ASSERT_TRUE(ReadCalFile(path, back, reason)) << reason;
  EXPECT_EQ(back.points.size(), 500u);
  EXPECT_EQ(back.kit, kit);
  const BridgeCal after =
      SolveBridgeCal(StandardSweepsOf(back, ReadCalibration(rig.a())), back.kit,
                     z0, back.seriesPf);
  ASSERT_EQ(after.points.size(), before.points.size());
  EXPECT_GT(before.clear, 400);
  for (size_t i = 0; i < after.points.size(); ++i) {
    const BridgeCalPoint &p = before.points[i], &q = after.points[i];
    EXPECT_EQ(q.state, p.state) << i;
    if (p.state == CalPointState::Missing) continue;  // not read at all
    EXPECT_EQ(q.freq, p.freq) << i;
    EXPECT_EQ(q.terms.e00, p.terms.e00) << i;
    EXPECT_EQ(q.terms.e11, p.terms.e11) << i;
    EXPECT_EQ(q.terms.e10e01, p.terms.e10e01) << i;
  }
}

}  // namespace
}  // namespace kx
