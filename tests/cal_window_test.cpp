// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge calibration as a user takes it in frmCal: each standard put
// on with the virtual analyser's load menu and its button pressed, the
// device's sign check, then the Touchstone export, all through the tick on
// the serial virtual analyser (shipped noise) behind scikit-rf's bridges.
// The export is held against the device files, against the same sweep
// uncorrected and against scikit-rf's OnePort fed the same noisy readings
// with their true signs (the limit this noise allows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/cal_window.h"
#include "app/calibration.h"
#include "app/s1p_file.h"
#include "app/sign_check.h"
#include "app/tick.h"
#include "bridge_rig.h"
#include "core/numbers.h"
#include "files/cal_file.h"
#include "files/touchstone_read.h"
#include "measure/bridge_cal.h"
#include "measure/bridge_correction.h"

namespace kx {
namespace {

using test::BridgeRig;
using test::TempDir;

double Percentile(std::vector<double> v, double share) {
  if (v.empty()) return kNaN;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(share * double(v.size() - 1) + 0.5)];
}

double X(Complex g) { return (50.0 * (1.0 + g) / (1.0 - g)).imag(); }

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
      test::TickThrough(a());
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
    Click(a().calForm.cmdStandard[k]);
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
    Click(a().signForm.cmdSignA);
    if (!TickUntil([&] {
          return a().signCheck.run.step == SignCheckRun::Step::HaveA;
        }))
      return false;
    SeriesC(true);
    Click(a().signForm.cmdSignB);
    const bool done = TickUntil([&] {
      return a().signCheck.run.step == SignCheckRun::Step::Idle &&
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
  return {m.real(), seen.imag() < 0 ? -std::fabs(m.imag()) : std::fabs(m.imag())};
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
  ASSERT_TRUE(u.SignCheck()) << u.a().signForm.lblSignResult.caption;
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
    ASSERT_TRUE(u.Calibrate()) << u.a().calForm.lblCalStatus.caption;
    EXPECT_TRUE(u.a().calForm.chkCalOn.Checked());
    Figures f;
    for (const char* device : {"antenna.s1p", "rc.s1p", "near_open.s1p"}) {
      Score(u, device, device, f);
      if (HasFatalFailure()) return;
    }
    Print(bridge, f);
    const double median = Percentile(f.ours, 0.5), p95 = Percentile(f.ours, 0.95);
    EXPECT_EQ(f.wrongX, 0);
    // The rest: where the capacitor hardly changes the reading, or B's own
    // fold hides which candidate it fits; those are left out, not guessed.
    EXPECT_GE(f.exported, 0.85 * f.points);
    EXPECT_LE(median * 10, Percentile(f.raw, 0.5));
    EXPECT_LE(median, 2 * Percentile(f.onePort, 0.5));
    EXPECT_LE(p95, 2 * Percentile(f.onePort, 0.95));
    if (std::string(bridge) == "bridge_20db.s2p") {
      EXPECT_LE(median, 0.01);
      EXPECT_LE(p95, 0.03);
    }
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
  SetText(u.a().calForm.txtPortExt, "1.5");
  Score(u, "rc_line.s1p", "rc.s1p", with);
  if (HasFatalFailure()) return;
  Print("rc behind 1.5 m, port extension 0 m", without);
  Print("rc behind 1.5 m, port extension 1.5 m", with);
  EXPECT_GT(Percentile(without.ours, 0.5), 0.2);
  EXPECT_LE(Percentile(with.ours, 0.5), 0.01);
  EXPECT_LE(Percentile(with.ours, 0.95), 0.03);
  EXPECT_EQ(with.wrongX, 0);
}

}  // namespace
}  // namespace kx
