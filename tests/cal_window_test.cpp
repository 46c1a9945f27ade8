// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration as a user takes it in frmCal: each standard put
// on with the virtual analyser's load menu and its button pressed, the
// device's sign check, then the Touchstone export, all through the tick on
// the serial virtual analyser (shipped noise) behind scikit-rf's bridges.
// The export is held against the device files, against the same sweep
// uncorrected and against scikit-rf's OnePort fed the same noisy readings
// with their true signs (the limit this noise allows).
#include "app/cal_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/averaging.h"
#include "app/calibration.h"
#include "app/marker_table.h"
#include "app/s1p_file.h"
#include "app/sign_check.h"
#include "app/sweep_files.h"
#include "app/tdr_window.h"
#include "app/tick.h"
#include "bridge_rig.h"
#include "core/numbers.h"
#include "files/cal_file.h"
#include "files/touchstone_read.h"
#include "link/analyser_link.h"
#include "measure/bridge_cal.h"
#include "measure/bridge_correction.h"
#include "measure/time_domain.h"

namespace kx {
namespace {

using test::BridgeRig;
using test::TempDir;
using test::TickThrough;

using test::Percentile;

double X(Complex g) { return test::ReactanceOf(g); }

const char* const kStandardMenu[kCalStandards] = {
    "mnuSimLoadOpen", "mnuSimLoadShort", "mnuSimLoad50ohm", "mnuSimLoad50ohm"};

// The window on the virtual analyser, driven as a user drives it: a click
// runs its handler and the readouts follow it, as the view does.
struct CalUser : BridgeRig {
  // What the detector saw at each standard's points without noise: the
  // signs the detector does not give, for the OnePort limit.
  std::array<std::vector<Complex>, kCalStandards> seen;

  void Click(Control& c) {
    c.click();
    RefreshReadouts(a());
  }
  // Ticks until `done`, a few whole sweeps at most.
  template <class F>
  bool TickUntil(F done) {
    for (int n = 0; n < 12; ++n) {
      TickThrough(a());
      if (done()) return true;
    }
    return false;
  }
  std::vector<Complex> SeenAt(const std::vector<double>& freq) {
    std::vector<Complex> out;
    for (double f : freq)
      out.push_back(std::isfinite(f) ? Seen(f) : Complex(kNaN, kNaN));
    return out;
  }
  Calibration Raw() {
    Calibration c = ReadCalibration(a());
    c.bridge = nullptr;
    return c;
  }
  BridgeSweep Read(const std::shared_ptr<const kx::Sweep>& s) {
    return BridgeSweepOf(Measure(s, Raw()));
  }

  // One standard: connect it, press its button, sweep until it is taken.
  bool Standard(int k) {
    Menu(kStandardMenu[k]);
    SeriesC(k == kCalLoadC);
    Click(a().windows.calForm.cmdStandard[k]);
    const bool taken = TickUntil([&] { return a().bridgeCal.waiting < 0; });
    if (taken) seen[k] = SeenAt(Read(a().bridgeCal.taken[k]).freq);
    SeriesC(false);
    return taken;
  }
  bool Calibrate() {
    OnCalOpen(a());
    for (int k = 0; k < kCalStandards; ++k)
      if (!Standard(k)) return false;
    return a().bridgeCal.held != nullptr;
  }
  // The device's sign check: A as it is, B with the capacitor inserted.
  bool SignCheck() {
    Click(a().form.cmdSignCheck);
    Click(a().windows.signForm.cmdSignA);
    if (!TickUntil([&] {
          return a().signCheck.run.step == SignCheckRun::Step::HaveA;
        }))
      return false;
    SeriesC(true);
    Click(a().windows.signForm.cmdSignB);
    const bool done = TickUntil([&] {
      return a().signCheck.run.step == SignCheckRun::Step::Remove &&
             a().signCheck.signedSweep.Held();
    });
    SeriesC(false);
    return done;
  }
  // File › Save As Touchstone, then Hold released again.
  NetworkData Export(const std::string& path) {
    dialogs.fileAnswers.push_back(path);
    OnSaveS1p(a());
    if (a().form.chkHold.Checked()) UserToggle(a().form.chkHold);
    std::string reason;
    const auto data = ReadTouchstone(TempDir::Read(path), 1, reason);
    EXPECT_TRUE(data) << reason;
    return data ? *data : NetworkData{};
  }
};

// The reading with the sign the detector does not show.
Complex Signed(Complex m, Complex seen) {
  return {m.real(),
          seen.imag() < 0 ? -std::fabs(m.imag()) : std::fabs(m.imag())};
}

struct Figures {
  // |dG| of the export; of sweep A uncorrected with its true signs (every
  // point); of OnePort where the export has the point.
  std::vector<double> ours, raw, onePort;
  int points = 0, exported = 0, wrongX = 0, bigX = 0;
};

// A device through the window: its sign check and export, scored against
// the truth `truthFile` (the device played, unless a port extension moves
// the plane onto another).
void Score(CalUser& u, const std::string& device, const std::string& truthFile,
           Figures& fig) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  std::string message;
  ASSERT_TRUE(u.simSwitch.SetLoadFile(m.Path(device), message)) << message;
  ASSERT_TRUE(u.SignCheck()) << u.a().windows.signForm.lblSignResult.caption;
  const std::shared_ptr<const kx::Sweep> aSweep = u.a().signCheck.signedSweep.a;
  const BridgeSweep a = u.Read(aSweep);
  const std::vector<Complex> seenA = u.SeenAt(a.freq);
  const NetworkData out = u.Export(m.Path(device + ".export.s1p"));

  // The truth and the OnePort limit at sweep A's points, from scikit-rf.
  const std::string run = m.Path(device + ".window.run");
  std::array<BridgeSweep, kCalStandards> std_;
  for (int k = 0; k < kCalStandards; ++k)
    std_[k] = u.Read(u.a().bridgeCal.taken[k]);
  std::vector<size_t> rows;
  {
    std::ofstream o(run);
    o.precision(17);
    o << "device " << truthFile << "\n";
    for (size_t i = 0; i < a.Size(); ++i) {
      if (!std::isfinite(a.freq[i]) || !std::isfinite(a.m[i].real())) continue;
      rows.push_back(i);
      o << a.freq[i];
      for (int k = 0; k < 3; ++k) {
        const Complex s = Signed(std_[k].m[i], u.seen[k][i]);
        o << " " << s.real() << " " << s.imag();
      }
      const Complex d = Signed(a.m[i], seenA[i]);
      o << " " << d.real() << " " << d.imag() << "\n";
    }
  }
  std::string said;
  ASSERT_TRUE(
      test::BridgeFiles::Python(m.dir.path().string() + " " + run, said))
      << said;
  std::istringstream back(TempDir::Read(run + ".out"));
  std::map<double, std::pair<Complex, Complex>> truth;  // by frequency
  for (size_t i : rows) {
    double tr, ti, gr, gi;
    ASSERT_TRUE(back >> tr >> ti >> gr >> gi);
    truth[a.freq[i]] = {Complex(tr, ti), Complex(gr, gi)};
    ++fig.points;
    fig.raw.push_back(std::abs(Signed(a.m[i], seenA[i]) - Complex(tr, ti)));
  }
  for (size_t k = 0; k < out.f.size(); ++k) {
    const auto t = truth.find(out.f[k]);
    ASSERT_NE(t, truth.end()) << out.f[k] << " Hz is no point of sweep A";
    const Complex g = out.S(k, 1, 1), tr = t->second.first;
    ++fig.exported;
    fig.ours.push_back(std::abs(g - tr));
    fig.onePort.push_back(std::abs(t->second.second - tr));
    if (std::fabs(X(tr)) > 5) {
      ++fig.bigX;
      fig.wrongX += (X(g) > 0) != (X(tr) > 0);
    }
  }
}

void Print(const std::string& what, const Figures& f) {
  std::printf(
      "%s: %d of %d points exported; |dG| median %.4f p95 %.4f; uncorrected "
      "%.3f / %.3f; OnePort with true signs %.4f / %.4f; X sign wrong at %d "
      "of %d points |X| > 5 ohm\n",
      what.c_str(), f.exported, f.points, Percentile(f.ours, 0.5),
      Percentile(f.ours, 0.95), Percentile(f.raw, 0.5), Percentile(f.raw, 0.95),
      Percentile(f.onePort, 0.5), Percentile(f.onePort, 0.95), f.wrongX,
      f.bigX);
}

TEST(CalWindow, ExportThroughTheWindowAsScikitRfsTruthOnEveryBridge) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  for (const char* bridge :
       {"bridge_30db.s2p", "bridge_20db.s2p", "bridge_15db.s2p"}) {
    SCOPED_TRACE(bridge);
    CalUser u;
    std::string message;
    ASSERT_TRUE(u.simSwitch.SetBridgeFile(m.Path(bridge), message)) << message;
    ASSERT_TRUE(u.Calibrate()) << u.a().windows.calForm.lblCalStatus.caption;
    EXPECT_TRUE(u.a().windows.calForm.chkCalOn.Checked());
    Figures f;
    for (const char* device : {"antenna.s1p", "rc.s1p", "near_open.s1p"}) {
      Score(u, device, device, f);
      if (HasFatalFailure()) return;
    }
    Print(bridge, f);
    EXPECT_EQ(f.wrongX, 0);
    // The rest: where the capacitor hardly changes the reading, or B's own
    // fold hides which candidate it fits; those are left out, not guessed.
    EXPECT_GE(f.exported, 0.85 * f.points);
    test::ExpectCalibrationGoal(bridge, f.ours, f.raw, f.onePort);
  }
}

// The RC load at the end of 1.5 m of line: with the port extension set to
// the line (and its velocity factor) the export is the load itself.
TEST(CalWindow, PortExtensionMovesThePlaneToTheLoad) {
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok) << m.output;
  CalUser u;
  std::string message;
  ASSERT_TRUE(u.simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), message));
  ASSERT_TRUE(u.Calibrate());
  SetText(u.a().form.txt_VF, "0.66");
  Figures without, with;
  Score(u, "rc_line.s1p", "rc.s1p", without);
  if (HasFatalFailure()) return;
  SetText(u.a().windows.calForm.txtPortExt, "1.5");
  Score(u, "rc_line.s1p", "rc.s1p", with);
  if (HasFatalFailure()) return;
  Print("rc behind 1.5 m, port extension 0 m", without);
  Print("rc behind 1.5 m, port extension 1.5 m", with);
  EXPECT_GT(Percentile(without.ours, 0.5), 0.2);
  EXPECT_LE(Percentile(with.ours, 0.5), 0.01);
  EXPECT_LE(Percentile(with.ours, 0.95), 0.03);
  EXPECT_EQ(with.wrongX, 0);
}

// 100 ohm in parallel with 220 pF, as rc.s1p holds it.
Complex RcGamma(double f) {
  const Complex z = 1.0 / Complex(0.01, 2 * 3.141592653589793 * f * 220e-12);
  return (z - 50.0) / (z + 50.0);
}

// A calibrated window behind the 20 dB bridge with rc.s1p connected.
struct RcUser : CalUser {
  bool ok = false;
  RcUser() {
    const test::BridgeFiles& m = test::MadeBridgeFiles();
    std::string message;
    ok = m.ok && simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), message) &&
         Calibrate() && simSwitch.SetLoadFile(m.Path("rc.s1p"), message);
    TickThrough(a());
  }
  // Marker 1 on point i, as a click there puts it.
  void Marker1(long i) {
    MainForm& f = a().form;
    SetCheck(f.chkMkr1, 1);
    SetLineX(f.linM1, static_cast<float>(i) * f.picGraph1.width /
                          static_cast<float>(a().settings.Champ));
    RefreshReadouts(a());
  }
  double Box(const Control& c) { return ParseDot(c.caption, Locale{}); }
};

// The readouts, the headings and the Smith chart take the corrected,
// signed Gamma: at a point of the RC load every marker value is the load's
// own, and with the calibration off the same sweep reads far from it.
TEST(CalWindow, ReadoutsTakeTheCorrectedSignedGamma) {
  RcUser u;
  ASSERT_TRUE(u.ok) << u.a().windows.calForm.lblCalStatus.caption;
  ASSERT_TRUE(u.SignCheck());
  TickThrough(u.a());  // the device again, as checked
  const Result shown = ShownResult(u.a());
  ASSERT_TRUE(shown.corrected);
  long at = -1;
  for (long i = 250; i < 400 && at < 0; ++i)
    if (shown.At(i)) at = i;
  ASSERT_GE(at, 0);
  u.Marker1(at);
  const MainForm& f = u.a().form;
  const double freq = shown.At(at)->freq;
  const Complex g = RcGamma(freq);
  const Complex z = 50.0 * (1.0 + g) / (1.0 - g);
  const double swr = (1 + std::abs(g)) / (1 - std::abs(g));
  EXPECT_EQ(f.fraDataReadout.caption, "VALUES (cal)");
  EXPECT_EQ(f.lblMkrXS.caption, "Xs (cal)");
  EXPECT_EQ(f.fraAntenna.caption, "ANTENNA (cal)");
  EXPECT_NEAR(u.Box(f.txtMkr1RL), 20 * std::log10(std::abs(g)), 0.3);
  EXPECT_NEAR(u.Box(f.txtMkr1SWR), swr, 0.05 * swr);
  EXPECT_NEAR(u.Box(f.txtMkr1RS), z.real(), 2);
  EXPECT_NEAR(u.Box(f.txtMkr1XS), z.imag(), 2);  // with its sign
  EXPECT_NEAR(u.Box(f.txtMkr1Z), std::abs(z), 2);
  EXPECT_EQ(f.lblMkr1Freq.caption, FormatGrouped(freq, Locale{}));
  // The chart's phase axis holds the size of the signed angle.
  EXPECT_NEAR(u.Box(f.txtMkr1PH), std::arg(g) * 180 / 3.141592653589793, 1);
  u.a().windows.smithForm.visible = true;
  RefreshReadouts(u.a());
  EXPECT_NE(u.a().windows.smithForm.lblSmithHelp.caption.find("(cal)"),
            std::string::npos);
  const SignedSweep& s = SignedInForce(u.a(), ReadCalibration(u.a()));
  ASSERT_TRUE(s.corrected);
  ASSERT_TRUE(s.At(at));
  EXPECT_NEAR(s.At(at)->x, z.imag(), 2);

  // Off: the same sweep as the detector read it.
  const std::string corrected = f.txtMkr1RL.caption;
  UserToggle(u.a().windows.calForm.chkCalOn);
  RefreshReadouts(u.a());
  EXPECT_EQ(f.fraDataReadout.caption, "VALUES");
  EXPECT_EQ(f.lblMkrXS.caption, "Xs (checked)");
  EXPECT_EQ(f.txtMkr1RL.caption,
            FormatHash2(Measure(shown.sweep, u.Raw()).At(at)->level, Locale{}));
  EXPECT_NE(f.txtMkr1RL.caption, corrected);
  EXPECT_FALSE(SignedInForce(u.a(), ReadCalibration(u.a())).corrected);
}

// The marker table and the export with every column take the corrected,
// signed values as the readouts do: the table's M1 row is the RC load's
// own, and the export agrees column by column with scikit-rf's reading of
// the Touchstone export of the same sweep.
TEST(CalWindow, MarkerTableAndFullExportTakeTheCorrectedValues) {
  RcUser u;
  ASSERT_TRUE(u.ok) << u.a().windows.calForm.lblCalStatus.caption;
  ASSERT_TRUE(u.SignCheck());
  TickThrough(u.a());
  const Result shown = ShownResult(u.a());
  ASSERT_TRUE(shown.corrected);
  long at = -1;
  for (long i = 250; i < 400 && at < 0; ++i)
    if (shown.At(i)) at = i;
  ASSERT_GE(at, 0);
  ShowMarkerTable(u.a(), true);
  u.Marker1(at);
  const MainForm& f = u.a().form;
  const Complex g = RcGamma(shown.At(at)->freq);
  const Complex z = 50.0 * (1.0 + g) / (1.0 - g);
  const std::vector<std::string>& m1 = f.tblMarkers.rows.at(0);
  auto cell = [&](size_t k) {
    std::string t = m1.at(k);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    return ParseDot(t, Locale{});
  };
  EXPECT_EQ(f.fraMarkerTable.caption, "MARKER TABLE (cal)");
  EXPECT_NEAR(std::fabs(cell(2)), -20 * std::log10(std::abs(g)), 0.3);
  EXPECT_NEAR(cell(4), std::arg(g) * 180 / 3.141592653589793, 1);
  EXPECT_NEAR(cell(5), z.real(), 2);
  EXPECT_NEAR(cell(6), z.imag(), 2) << m1.at(6);  // with its sign
  EXPECT_NEAR(cell(7), std::abs(z), 2);
  EXPECT_NE(m1.at(8).find("pF"), std::string::npos) << m1.at(8);

  TempDir dir;
  const std::string csv = (dir.path() / "all.csv").string();
  const std::string s1p = (dir.path() / "same.s1p").string();
  std::string reason;
  u.a().form.CommonDialog1.FileName = csv;
  ASSERT_TRUE(WriteCsvFullFile(u.a(), reason)) << reason;
  u.a().form.CommonDialog1.FileName = s1p;
  ASSERT_TRUE(WriteS1pFile(u.a(), reason)) << reason;
  const std::string command = std::string(KORVEX_PYTHON) + " " +
                              KORVEX_CSV_TRUTH + " " + csv + " " + s1p +
                              " cal 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(p), 0) << output;
  EXPECT_NE(output.find("compared "), std::string::npos) << output;

  // Off: the table reads the sweep as the detector did.
  UserToggle(u.a().windows.calForm.chkCalOn);
  RefreshReadouts(u.a());
  EXPECT_EQ(f.fraMarkerTable.caption, "MARKER TABLE");
  EXPECT_EQ(f.tblMarkers.rows.at(0).at(2),
            FormatHash2(Measure(shown.sweep, u.Raw()).At(at)->level, Locale{}));
}

// Between sign checks a live point shows a corrected value only where its
// sign is established: where both candidates agree, or where the last
// check read the same there. The RC load is capacitive at every point, so
// any value shown with the wrong sign would show.
TEST(CalWindow, BetweenSignChecksOnlyEstablishedPointsShow) {
  RcUser u;
  ASSERT_TRUE(u.ok);
  auto shownPoints = [&] {
    const Result r = ShownResult(u.a());
    EXPECT_TRUE(r.corrected);
    int n = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
      const ResultPoint& p = r.points[i];
      if (!p.valid) continue;
      ++n;
      const Complex g = RcGamma(p.freq);
      const double x = X(g);
      if (std::fabs(x) > 5) {
        EXPECT_LT(p.phaseDeg, 0) << i;
      }
      EXPECT_LT(std::abs(std::polar(std::pow(10.0, p.level / 20),
                                    p.phaseDeg * 3.141592653589793 / 180) -
                         g),
                0.05)
          << i;
    }
    return n;
  };
  const int before = shownPoints();
  // Where the sign is not established the marker reads nothing but the
  // frequency it stands on.
  const Result r = ShownResult(u.a());
  long gap = -1;
  for (long i = 1; i < static_cast<long>(r.points.size()) && gap < 0; ++i)
    if (!r.At(i) && std::isfinite(r.points[static_cast<size_t>(i)].freq))
      gap = i;
  ASSERT_GE(gap, 0);
  u.Marker1(gap);
  EXPECT_EQ(u.a().form.txtMkr1RL.caption, "---");
  EXPECT_EQ(u.a().form.txtMkr1SWR.caption, "---");
  EXPECT_EQ(u.a().form.txtMkr1XS.caption, "---");
  EXPECT_NE(u.a().form.lblMkr1Freq.caption, "---");

  ASSERT_TRUE(u.SignCheck());
  TickThrough(u.a());  // a sweep after the check
  const int after = shownPoints();
  // On the chart a point without a value is a gap: no segment spans one.
  {
    const Control& pic = u.a().form.picGraph1;
    int segments = 0;
    const float step = pic.width / static_cast<float>(u.a().settings.Champ);
    for (const Segment& g : pic.drawing) {
      if (g.dashed) continue;  // the grid
      ++segments;
      EXPECT_LE(std::fabs(g.x2 - g.x1), 1.5f * step) << g.x1 << " " << g.x2;
    }
    EXPECT_GT(segments, 100);
  }
  EXPECT_LT(before, 300);
  EXPECT_GT(after, 400);
  // Another device: the check's signs no longer hold.
  std::string message;
  ASSERT_TRUE(u.simSwitch.SetLoadFile(
      test::MadeBridgeFiles().Path("near_open.s1p"), message));
  TickThrough(u.a());
  const Result other = ShownResult(u.a());
  int shown = 0;
  for (const ResultPoint& p : other.points) shown += p.valid;
  EXPECT_LT(shown, 300);
}

// A standard takes the first whole sweep begun after its click, with
// averaging the whole mean of its own sweeps: the sweep under way at the
// click, of the load before, is not in it.
TEST(CalWindow, AStandardTakesTheWholeMeanBegunAfterItsClick) {
  CalUser u;
  SetAverageCount(u.a(), 4);
  u.Menu("mnuSimLoad50ohm");
  for (int k = 0; k < 4; ++k) TickThrough(u.a());
  Tick(u.a());
  ASSERT_TRUE(Link(u.a()).SweepUnderWay());
  u.Menu("mnuSimLoadOpen");
  u.Click(u.a().windows.calForm.cmdCalOpen);
  EXPECT_EQ(u.a().windows.calForm.lblCalOpen.caption, "Measuring\u2026");
  int sweeps = 0;
  while (u.a().bridgeCal.waiting >= 0 && sweeps < 10) {
    TickThrough(u.a());
    ++sweeps;
  }
  ASSERT_LT(u.a().bridgeCal.waiting, 0);
  // The one under way, then the four of the mean.
  EXPECT_EQ(sweeps, 5);
  const BridgeSweep open = u.Read(u.a().bridgeCal.taken[kCalOpen]);
  for (size_t i = 1; i < open.Size(); ++i)
    ASSERT_GT(std::abs(open.m[i]), 0.9) << i;
  EXPECT_EQ(u.a().windows.calForm.lblCalOpen.caption.rfind("Taken ", 0), 0u)
      << u.a().windows.calForm.lblCalOpen.caption;
  // On Hold the button waits and says so.
  UserToggle(u.a().form.chkHold);
  u.Click(u.a().windows.calForm.cmdCalShort);
  EXPECT_EQ(u.a().windows.calForm.lblCalShort.caption,
            "Waiting for a sweep: release Hold.");
}

// lblCalStatus says what is missing, then what the calibration covers; at
// other limits or in another mode it says it is off and why, and nothing
// is corrected there.
TEST(CalWindow, StatusSaysWhatIsMissingOrCoveredAndWhyItIsOff) {
  CalUser u;
  const CalForm& f = u.a().windows.calForm;
  OnCalOpen(u.a());
  EXPECT_EQ(
      f.lblCalStatus.caption.rfind("Missing: open, short, load, load + C.", 0),
      0u)
      << f.lblCalStatus.caption;
  EXPECT_FALSE(f.chkCalOn.enabled);
  ASSERT_TRUE(u.Standard(kCalOpen));
  ASSERT_TRUE(u.Standard(kCalShort));
  EXPECT_EQ(f.lblCalStatus.caption.rfind(
                "Taken: open, short. Missing: load, load + C.", 0),
            0u)
      << f.lblCalStatus.caption;
  EXPECT_FALSE(f.chkCalOn.Checked());
  ASSERT_TRUE(u.Standard(kCalLoad));
  ASSERT_TRUE(u.Standard(kCalLoadC));
  EXPECT_TRUE(f.chkCalOn.Checked());
  EXPECT_EQ(f.lblCalStatus.caption.rfind(
                "Calibration of 1 to 30 MHz, 500 points, taken ", 0),
            0u)
      << f.lblCalStatus.caption;
  EXPECT_NE(f.lblCalStatus.caption.find("\nOn:"), std::string::npos)
      << f.lblCalStatus.caption;
  u.Menu("mnuSimLoadAntenna");
  TickThrough(u.a());
  EXPECT_TRUE(ShownResult(u.a()).corrected);

  struct Case {
    const char* start;
    const char* says;
  } cases[] = {
      {"2",
       "\nOff: the sweep is 2 to 30 MHz, 500 points; the calibration "
       "covers 1 to 30 MHz, 500 points."},
      {"1", "\nOn:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SetText(u.a().form.txtStart, c.start);
    TickThrough(u.a());
    TickThrough(u.a());
    EXPECT_NE(f.lblCalStatus.caption.find(c.says), std::string::npos)
        << f.lblCalStatus.caption;
    const Result r = ShownResult(u.a());
    EXPECT_EQ(r.corrected, std::string(c.start) == "1");
    EXPECT_EQ(u.a().form.fraDataReadout.caption,
              r.corrected ? "VALUES (cal)" : "VALUES");
  }
  UserToggle(u.a().windows.calForm.chkCalOn);
  RefreshReadouts(u.a());
  EXPECT_NE(f.lblCalStatus.caption.find("\nOff: check the box"),
            std::string::npos);
  EXPECT_FALSE(ShownResult(u.a()).corrected);
}

// Save and recall through the file dialogs; a file that cannot be read
// leaves the calibration in use; the last one is kept for the next run,
// which starts with it on and solves it to the same error boxes.
TEST(CalWindow, SavedRecalledAndKeptForTheNextRun) {
  TempDir dir;
  const std::string kept = (dir.path() / "data" / "bridge.cal").string();
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  ASSERT_TRUE(m.ok);
  std::shared_ptr<const BridgeCal> first;
  CalTaken taken;
  {
    CalUser u;
    OpenKeptCal(u.a(), kept);  // nothing kept yet
    EXPECT_FALSE(u.a().bridgeCal.held);
    std::string message;
    ASSERT_TRUE(u.simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), message));
    SetText(u.a().windows.calForm.txtKitC[0], "12");
    ASSERT_TRUE(u.Calibrate());
    taken = *u.a().bridgeCal.held;
    EXPECT_EQ(taken.kit.openC[0], 12);
    first = SolvedBridgeCal(u.a(), u.Raw());
    ASSERT_TRUE(first);

    const std::string saved = (dir.path() / "mine").string();
    u.dialogs.fileAnswers.push_back(saved);
    u.Click(u.a().windows.calForm.cmdCalSave);
    CalTaken back;
    std::string reason;
    ASSERT_TRUE(ReadCalFile(saved + ".cal", back, reason)) << reason;
    EXPECT_EQ(back, taken);

    const auto held = u.a().bridgeCal.held;
    const std::string bad = (dir.path() / "bad.cal").string();
    std::ofstream(bad) << "Korvex bridge calibration 1\nstart 1000000\n";
    u.dialogs.fileAnswers.push_back(bad);
    u.Click(u.a().windows.calForm.cmdCalRecall);
    ASSERT_EQ(u.dialogs.messages.size(), 1u);
    EXPECT_NE(u.dialogs.messages[0].text.find("Line 2: "), std::string::npos)
        << u.dialogs.messages[0].text;
    EXPECT_NE(u.dialogs.messages[0].text.find("in use is kept"),
              std::string::npos);
    EXPECT_EQ(u.a().bridgeCal.held, held);

    SetText(u.a().windows.calForm.txtKitC[0], "0");
    u.dialogs.fileAnswers.push_back(saved + ".cal");
    u.Click(u.a().windows.calForm.cmdCalRecall);
    EXPECT_EQ(*u.a().bridgeCal.held, taken);
    EXPECT_EQ(u.a().windows.calForm.txtKitC[0].caption, "12");
    EXPECT_NE(u.a().windows.calForm.lblCalStatus.caption.find("recalled from"),
              std::string::npos);
  }
  CalUser next;
  std::string message;
  ASSERT_TRUE(next.simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), message));
  SetText(next.a().windows.calForm.txtKitC[0],
          "12");  // as the last run left it
  OpenKeptCal(next.a(), kept);
  ASSERT_TRUE(next.a().bridgeCal.held);
  EXPECT_EQ(*next.a().bridgeCal.held, taken);
  EXPECT_TRUE(next.a().windows.calForm.chkCalOn.Checked());
  const auto again = SolvedBridgeCal(next.a(), next.Raw());
  ASSERT_TRUE(again);
  ASSERT_EQ(again->points.size(), first->points.size());
  for (size_t i = 0; i < again->points.size(); ++i) {
    EXPECT_EQ(again->points[i].state, first->points[i].state) << i;
    EXPECT_EQ(again->points[i].terms.e00, first->points[i].terms.e00) << i;
  }
  // A kept file that cannot be read: a warning, and no calibration.
  std::ofstream(kept) << "not a calibration\n";
  CalUser damaged;
  OpenKeptCal(damaged.a(), kept);
  EXPECT_FALSE(damaged.a().bridgeCal.held);
  ASSERT_EQ(damaged.dialogs.messages.size(), 1u);
  EXPECT_NE(damaged.dialogs.messages[0].text.find("starts without one"),
            std::string::npos);
}

// The kit's boxes are the kit in force: an edit solves again, is told to
// the store for the next run, and a box without a number turns the
// correction off with the reason.
TEST(CalWindow, KitBoxesSolveAgainAndAreKept) {
  RcUser u;
  ASSERT_TRUE(u.ok);
  std::map<std::string, std::string> told;
  u.a().windows.calForm.remember = [&](const std::string& box,
                                       const std::string& t) { told[box] = t; };
  const auto before = SolvedBridgeCal(u.a(), u.Raw());
  SetText(u.a().windows.calForm.txtKitR, "55");
  RefreshReadouts(u.a());
  EXPECT_EQ(told["txtKitR"], "55");
  const auto after = SolvedBridgeCal(u.a(), u.Raw());
  ASSERT_TRUE(before && after);
  EXPECT_NE(before, after);
  EXPECT_EQ(after->kit.loadR, 55);
  SetText(u.a().windows.calForm.txtKitR, "x");
  RefreshReadouts(u.a());
  EXPECT_NE(u.a().windows.calForm.lblCalStatus.caption.find(
                "Off: the load's R box (above 0 \u03a9) holds no value."),
            std::string::npos)
      << u.a().windows.calForm.lblCalStatus.caption;
  EXPECT_FALSE(ShownResult(u.a()).corrected);
}

// The time domain window takes the sweep the calibration corrects: behind
// the 20 dB bridge (0.5 m of line to its port) the RC load at the end of
// 1.5 m of line peaks where the core puts it in scikit-rf's file itself;
// the same signed sweep uncorrected, misread by the bridge's line, leakage
// and match, puts it elsewhere.
TEST(CalWindow, TimeDomainTakesTheCorrectedSignedSweep) {
  CalUser u;
  const test::BridgeFiles& m = test::MadeBridgeFiles();
  std::string message;
  ASSERT_TRUE(m.ok) << m.output;
  ASSERT_TRUE(u.simSwitch.SetBridgeFile(m.Path("bridge_20db.s2p"), message))
      << message;
  ASSERT_TRUE(u.Calibrate()) << u.a().windows.calForm.lblCalStatus.caption;
  ASSERT_TRUE(u.simSwitch.SetLoadFile(m.Path("rc_line.s1p"), message))
      << message;
  ASSERT_TRUE(u.SignCheck()) << u.a().windows.signForm.lblSignResult.caption;
  u.a().form.FindMenuEntry("mnuTdr")->click();
  RefreshReadouts(u.a());
  const TdrForm& f = u.a().windows.tdrForm;
  ASSERT_FALSE(f.cells.empty()) << f.lblTdrHelp.caption;

  // The truth: the file's own points over the sweep's span, through the
  // same transform.
  const SignedSweep& shown = SignedInForce(u.a(), ReadCalibration(u.a()));
  ASSERT_TRUE(shown.corrected);
  const auto file =
      ReadTouchstone(TempDir::Read(m.Path("rc_line.s1p")), 1, message);
  ASSERT_TRUE(file) << message;
  ComplexTrace truth;
  const double lo = std::min(shown.start, shown.stop),
               hi = std::max(shown.start, shown.stop);
  for (size_t k = 0; k < file->f.size(); ++k)
    if (file->f[k] >= lo - 1 && file->f[k] <= hi + 1) {
      truth.freq.push_back(file->f[k]);
      truth.value.push_back(file->S(k, 1, 1));
      truth.known.push_back(1);
    }
  TdrOptions o;
  o.velocityFactor = ParseDot(u.a().form.txt_VF.caption, Locale{});
  const std::vector<TdrFault> want = TdrFaults(TimeDomain(truth, o));
  ASSERT_FALSE(want.empty());
  const double at = ParseDot(f.cells[0][1], Locale{});
  std::printf("  largest fault: corrected %.3f m %s dB, truth %.3f m %.2f dB\n",
              at, f.cells[0][2].c_str(), want[0].distanceM, want[0].db);
  EXPECT_NEAR(at, want[0].distanceM, 0.1);
  EXPECT_NEAR(ParseDot(f.cells[0][2], Locale{}), want[0].db, 0.5);
  EXPECT_NE(f.lblTdrHelp.caption.find("(cal)"), std::string::npos)
      << f.lblTdrHelp.caption;

  // Off: the check as the detector read it, through the bridge's line.
  UserToggle(u.a().windows.calForm.chkCalOn);
  RefreshReadouts(u.a());
  ASSERT_FALSE(f.cells.empty());
  const double raw = ParseDot(f.cells[0][1], Locale{});
  std::printf("  uncorrected: %.3f m\n", raw);
  EXPECT_GT(std::fabs(raw - want[0].distanceM), 0.3);
  EXPECT_EQ(f.lblTdrHelp.caption.find("(cal)"), std::string::npos);
}

}  // namespace
}  // namespace kx
