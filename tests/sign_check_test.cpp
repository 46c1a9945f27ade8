// SPDX-License-Identifier: GPL-3.0-or-later
// The sign check through the whole program on the virtual analyser: the
// dialog's two steps with the virtual series capacitor, the signed sweep's
// accuracy over built-in and scikit-rf loads, what cancels and drops it,
// the signed marker readouts, the Touchstone export with the sign and the
// export with every column beside it.
#include "measure/sign_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <string>

#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/port_switch.h"
#include "app/s1p_file.h"
#include "app/simulator_menu.h"
#include "app/sweep_files.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "sim/rf_model.h"
#include "sim/sim_config.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx::sim {
namespace {

struct SignPorts {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  VirtualSerial serial{s, SimConfig{}, clock};
  SimSwitch simSwitch;
  SignPorts() { simSwitch.Attach(serial.firmware().analyser()); }
};

struct SignRig : SignPorts, test::LoadedRig {
  using SignPorts::clock;
  using SignPorts::dialogs;
  using SignPorts::s;
  using SignPorts::serial;

  SignRig()
      : LoadedRig(
            kx::Ports{nullptr, &serial, &clock, &dialogs, Locale{}, &simSwitch},
            s) {
    test::TickThrough(*app);
    UserToggle(app->form.chkHold);
  }
  App& a() { return *app; }
  void Limits(double startMHz, double stopMHz) {
    a().form.txtStart.caption = FormatLocale(startMHz, Locale{});
    a().form.txtStop.caption = FormatLocale(stopMHz, Locale{});
    test::TickThrough(a());
    test::TickThrough(a());
  }
  void SeriesC(bool in) {
    if (simSwitch.SeriesCapacitorIn() != in)
      OnSimulatorEntry(a(), "mnuSimSeriesC");
  }
  // The guided check as a user runs it: A, capacitor in, B, capacitor out.
  void Check() {
    a().windows.signForm.cmdSignA.click();
    test::TickThrough(a());
    SeriesC(true);
    a().windows.signForm.cmdSignB.click();
    test::TickThrough(a());
    SeriesC(false);
  }
  // The load as it is (no capacitor) at a frequency.
  Complex Truth(double f) {
    RfModel m = serial.firmware().analyser().model();
    m.SetSeriesC(0);
    return m.Impedance(f);
  }
};

struct Score {
  int big = 0, right = 0, wrong = 0, sure = 0, sureWrong = 0;
};

// Every point against the truth at the frequency the sweep records for it.
Score Judge(SignRig& rig) {
  Score sc;
  const SignedSweep& s = rig.a().signCheck.signedSweep;
  const Sweep& sw = *s.a;
  for (long i = 0; i <= s.champ; ++i) {
    const SignedPoint* p = s.At(i);
    if (!p) continue;
    const double x = rig.Truth(sw.freq[i]).imag();
    const bool rightSign = (p->x > 0) == (x > 0);
    if (p->state == SignState::Sure) {
      ++sc.sure;
      if (!rightSign) ++sc.sureWrong;
    }
    if (std::fabs(x) <= 5) continue;
    ++sc.big;
    if (p->state == SignState::Sure && rightSign) ++sc.right;
    if (p->state != SignState::Unsure && !rightSign) ++sc.wrong;
  }
  return sc;
}

TEST(SignCheck, RightOnBuiltInAndFileLoadsAndUnsureRatherThanWrong) {
  test::TempDir dir;
  const std::string command = std::string(KORVEX_PYTHON) + " " +
                              KORVEX_SOURCE_DIR + "/tests/sign_loads.py " +
                              dir.path().string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  struct Case {
    const char* load;  // a built-in load or a file in dir
    double startMHz, stopMHz;
    bool ruleFails;  // the two-marker rule gets the band wrong
  } cases[] = {
      {"antenna", 1, 30, false},
      {"cable", 1, 30, false},
      {"antenna_line.s1p", 3, 25, false},
      {"parallel_l.s1p", 8.7, 9.8, true},
      {"parallel_c.s1p", 10.2, 11.3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.load);
    SignRig rig;
    const std::string name = k.load;
    if (name.ends_with(".s1p")) {
      std::string message;
      ASSERT_TRUE(
          rig.simSwitch.SetLoadFile((dir.path() / name).string(), message))
          << message;
    } else {
      rig.simSwitch.SetLoad(name);
    }
    rig.Limits(k.startMHz, k.stopMHz);
    rig.Check();
    ASSERT_TRUE(rig.a().signCheck.signedSweep.Held())
        << rig.a().windows.signForm.lblSignResult.caption;
    const Score sc = Judge(rig);
    std::printf(
        "%s: %d points |X| > 5, %d right, %d wrong; %d sure, %d wrong\n",
        k.load, sc.big, sc.right, sc.wrong, sc.sure, sc.sureWrong);
    ASSERT_GT(sc.big, 100);
    EXPECT_GE(sc.right, 0.98 * sc.big);
    EXPECT_LE(sc.sureWrong, 0.005 * sc.sure);
    EXPECT_EQ(sc.wrong, 0);
    if (k.ruleFails) {
      // Where the trend rule misleads: the capacitance |X| equals at the
      // band's ends runs the way the other sign would make it.
      const double f1 = k.startMHz * 1e6, f2 = k.stopMHz * 1e6;
      const Complex z1 = rig.Truth(f1), z2 = rig.Truth(f2);
      const double pf1 = 1 / (f1 * std::fabs(z1.imag()));
      const double pf2 = 1 / (f2 * std::fabs(z2.imag()));
      EXPECT_NE(pf2<pf1, z1.imag()> 0);
    }
  }
}

// What a user sees between and after the steps: the messages, Measure B
// only after A, a change of limits cancelling, the markers' signed values
// and their heading, and what drops the signed sweep.
TEST(SignCheck, DialogStepsMarkersAndWhatDropsTheSignedSweep) {
  SignRig rig;
  App& a = rig.a();
  SignCheckForm& d = a.windows.signForm;
  MainForm& f = a.form;
  test::TickThrough(a);
  EXPECT_TRUE(f.cmdSignCheck.visible);
  EXPECT_EQ(f.cmdSignCheck.caption, "Sign check\u2026");
  f.cmdSignCheck.click();
  EXPECT_TRUE(d.visible);
  EXPECT_EQ(d.txtSignC.caption, "100");
  EXPECT_FALSE(d.cmdSignB.enabled);

  // A box without a value measures nothing.
  d.txtSignC.caption = "abc";
  d.cmdSignA.click();
  EXPECT_EQ(d.lblSignResult.caption,
            "Enter the capacitor's value in pF (a number above 0).");
  EXPECT_EQ(a.signCheck.run.step, SignCheckRun::Step::Idle);
  std::string remembered;
  d.remember = [&](const std::string& pf) { remembered = pf; };
  d.txtSignC.caption = "82";
  d.cmdSignA.click();
  EXPECT_EQ(remembered, "82");
  // The virtual analyser's capacitor takes the box's value.
  EXPECT_DOUBLE_EQ(rig.simSwitch.SeriesCapacitorPf(), 82);
  test::TickThrough(a);
  EXPECT_EQ(d.lblSignResult.caption,
            "A measured. Now insert the 82 pF capacitor in series and press "
            "Measure B.");
  EXPECT_TRUE(d.cmdSignB.enabled);
  // New limits between the steps: the check is cancelled.
  rig.Limits(2, 28);
  EXPECT_EQ(d.lblSignResult.caption,
            "The limits, the point count or the mode changed after Measure A, "
            "so the check was cancelled. Press Measure A again.");
  EXPECT_FALSE(d.cmdSignB.enabled);
  d.cmdSignB.click();
  EXPECT_EQ(d.lblSignResult.caption, "Press Measure A first.");
  EXPECT_FALSE(a.signCheck.signedSweep.Held());

  // The whole check: the summary, and the markers read signed values.
  rig.Check();
  ASSERT_TRUE(a.signCheck.signedSweep.Held());
  const SignedSweep& s = a.signCheck.signedSweep;
  EXPECT_EQ(d.lblSignResult.caption.rfind(std::to_string(s.sure) + " of ", 0),
            0u)
      << d.lblSignResult.caption;
  EXPECT_DOUBLE_EQ(s.seriesPf, 82);
  // Marker 1 on a capacitive point of the antenna, marker 2 on an
  // inductive one.
  long cap = -1, ind = -1;
  for (long i = 10; i <= s.champ; ++i) {
    const SignedPoint* p = s.At(i);
    if (!p || p->state != SignState::Sure) continue;
    if (p->x < -20 && cap < 0) cap = i;
    if (p->x > 20 && ind < 0) ind = i;
  }
  ASSERT_GE(cap, 0);
  ASSERT_GE(ind, 0);
  SetCheck(f.chkMkr2, 1);
  auto place = [&](Control& line, long i) {
    SetLineX(line, static_cast<float>(i * f.picGraph1.width / s.champ));
  };
  place(f.linM1, cap);
  place(f.linM2, ind);
  SetCheck(f.chkHold, 1);
  test::TickThrough(a);
  ASSERT_EQ(a.markers.Mkr1Point, cap);
  ASSERT_EQ(a.markers.Mkr2Point, ind);
  EXPECT_EQ(f.lblMkrXS.caption, "Xs (checked)");
  EXPECT_EQ(f.txtMkr1XS.caption, SignedReactanceText(*s.At(cap), Locale{}));
  EXPECT_EQ(f.txtMkr1XS.caption[0], '-');
  EXPECT_EQ(f.txtMkr2XS.caption[0], '+');
  EXPECT_TRUE(f.txtMkr1XJ.visible);
  EXPECT_NE(f.txtMkr1XJ.caption.find(" pF"), std::string::npos);
  EXPECT_NE(f.txtMkr2XJ.caption.find(" \u00b5H"), std::string::npos);
  // The truth agrees with what the markers say.
  EXPECT_LT(rig.Truth(s.At(cap)->freq).imag(), 0);
  EXPECT_GT(rig.Truth(s.At(ind)->freq).imag(), 0);

  // Another mode drops it, and the heading is the plain one again.
  SelectMode(a, "Cable Loss");
  test::TickThrough(a);
  EXPECT_FALSE(a.signCheck.signedSweep.Held());
  EXPECT_FALSE(f.cmdSignCheck.visible);
  SelectMode(a, "Reflection");
  test::TickThrough(a);
  EXPECT_EQ(f.lblMkrXS.caption, "| Xs |");
  // So do new limits.
  SetCheck(f.chkHold, 0);
  rig.Check();
  ASSERT_TRUE(a.signCheck.signedSweep.Held());
  rig.Limits(1, 29);
  EXPECT_FALSE(a.signCheck.signedSweep.Held());
  // And another port: the sweep belongs to the analyser that made it.
  rig.Check();
  ASSERT_TRUE(a.signCheck.signedSweep.Held());
  LeavePort(a);
  EXPECT_FALSE(a.signCheck.signedSweep.Held());
}

// After Measure B the capacitor must come out again: the dialog says so, and
// the live sweep tells whether it has, matching sweep A again rather than B.
TEST(SignCheck, AfterBTheLiveSweepShowsWhetherTheCapacitorIsOut) {
  SignRig rig;
  App& a = rig.a();
  SignCheckForm& d = a.windows.signForm;
  test::TickThrough(a);
  a.form.cmdSignCheck.click();
  EXPECT_FALSE(d.lblSignStepC.enabled);
  d.cmdSignA.click();
  test::TickThrough(a);
  rig.SeriesC(true);
  d.cmdSignB.click();
  test::TickThrough(a);
  ASSERT_TRUE(a.signCheck.signedSweep.Held());
  EXPECT_TRUE(d.lblSignStepC.enabled);
  EXPECT_EQ(d.lblSignStepC.caption,
            "3. Take the capacitor out again and connect the load as in step "
            "1");
  const std::string in =
      "The capacitor is still in: the sweep matches Measure B. Take it out "
      "before you measure the load.";
  const std::string out =
      "The capacitor is out: the sweep matches Measure A again.";
  const struct {
    bool capacitorIn;
    const std::string& says;
    int32_t colour;
  } steps[] = {{true, in, kRed}, {false, out, kGreen}, {true, in, kRed}};
  for (const auto& step : steps) {
    rig.SeriesC(step.capacitorIn);
    test::TickThrough(a);
    EXPECT_EQ(d.lblSignRemoved.caption, step.says) << step.capacitorIn;
    EXPECT_EQ(d.lblSignRemoved.foreColor, step.colour);
  }
  // Another load altogether is neither sweep.
  rig.SeriesC(false);
  OnSimulatorEntry(a, "mnuSimLoadShort");
  test::TickThrough(a);
  EXPECT_EQ(d.lblSignRemoved.caption,
            "The sweep matches neither Measure A nor Measure B: is the load "
            "connected as in step 1?");
  // The check's outcome stays; a new check starts the watch afresh.
  EXPECT_TRUE(a.signCheck.signedSweep.Held());
  d.cmdSignA.click();
  EXPECT_FALSE(d.lblSignStepC.enabled);
  EXPECT_EQ(d.lblSignRemoved.caption, "");
}

// Save As Touchstone with a signed sweep: scikit-rf reads the full angle,
// its sign the load's own; the comment says so and how many were unsure.
// With the Average menu on 4, each step takes the mean of four sweeps of its
// own: none taken before the step, none of the other load.
TEST(SignCheck, WithAveragingEachStepIsTheMeanOfItsOwnSweeps) {
  SignRig rig;
  App& app = rig.a();
  app.form.FindMenuEntry("mnuAvg4")->click();
  rig.Limits(1, 30);
  app.windows.signForm.cmdSignA.click();
  for (int k = 0; k < 3; ++k) test::TickThrough(app);
  EXPECT_NE(app.signCheck.run.step, SignCheckRun::Step::HaveA)
      << "3 of 4 sweeps";
  test::TickThrough(app);
  ASSERT_EQ(app.signCheck.run.step, SignCheckRun::Step::HaveA);
  rig.SeriesC(true);
  app.windows.signForm.cmdSignB.click();
  for (int k = 0; k < 4; ++k) test::TickThrough(app);
  rig.SeriesC(false);
  ASSERT_TRUE(app.signCheck.signedSweep.Held());
  const Score sc = Judge(rig);
  ASSERT_GT(sc.big, 100);
  EXPECT_EQ(sc.sureWrong, 0);
  EXPECT_EQ(sc.wrong, 0);
  EXPECT_GE(sc.right, 0.98 * sc.big);
}

TEST(SignCheck, TouchstoneCarriesTheSignScikitRfReadsIt) {
  SignRig rig;
  App& a = rig.a();
  test::TempDir dir;
  const std::string plain = (dir.path() / "plain.s1p").string();
  const std::string withSign = (dir.path() / "signed.s1p").string();
  a.settings.Z_valueExact = 50;
  test::TickThrough(a);
  a.form.CommonDialog1.FileName = plain;
  std::string reason;
  ASSERT_TRUE(WriteS1pFile(a, reason)) << reason;
  rig.Check();
  ASSERT_TRUE(a.signCheck.signedSweep.Held());
  a.form.CommonDialog1.FileName = withSign;
  ASSERT_TRUE(WriteS1pFile(a, reason)) << reason;

  const std::string text = test::TempDir::Read(withSign);
  EXPECT_NE(text.find("! Angle: full angle (-180 to 180 degrees), its sign "
                      "from a sign check with a 100 pF series capacitor; " +
                      std::to_string(a.signCheck.signedSweep.unsure) +
                      " points unsure"),
            std::string::npos)
      << text.substr(0, 600);
  EXPECT_NE(test::TempDir::Read(plain).find("! Angle: as measured"),
            std::string::npos);

  const std::string command =
      std::string(KORVEX_PYTHON) +
      " -c \"import sys, warnings; warnings.simplefilter('ignore'); import "
      "numpy as np; np.complex = complex; import "
      "skrf; n = skrf.Network(sys.argv[1]); [print(f, d) for f, d in "
      "zip(n.f, n.s_deg[:, 0, 0])]\" " +
      withSign + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  double fr, deg;
  int points = 0, negative = 0, checked = 0;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    // scikit-rf's own notices (no plotting package) are not points.
    if (std::sscanf(line, "%lf %lf", &fr, &deg) != 2) continue;
    ++points;
    if (deg < 0) ++negative;
    // Where the check was sure, the sign is the load's.
    for (const SignedPoint& sp : a.signCheck.signedSweep.points)
      if (sp.valid && sp.freq == fr && sp.state == SignState::Sure) {
        const double x = rig.Truth(fr).imag();
        if (std::fabs(x) > 5) {
          EXPECT_EQ(deg < 0, x < 0) << fr;
          ++checked;
        }
      }
  }
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(points, 500);
  EXPECT_GT(negative, 100);
  EXPECT_GT(checked, 400);
}

// The export with every column against scikit-rf's reading of the Touchstone
// export of the same sweep, before and after the sign check.
TEST(CsvFull, AgreesWithScikitRfOnTheSameSweepsTouchstone) {
  SignRig rig;
  App& a = rig.a();
  a.settings.Z_valueExact = 50;
  test::TickThrough(a);
  test::TempDir dir;
  for (const bool withSign : {false, true}) {
    SCOPED_TRACE(withSign ? "signed" : "unsigned");
    if (withSign) {
      rig.Check();
      ASSERT_TRUE(a.signCheck.signedSweep.Held());
    }
    const std::string csv = (dir.path() / "all.csv").string();
    const std::string s1p = (dir.path() / "same.s1p").string();
    std::string reason;
    a.form.CommonDialog1.FileName = csv;
    ASSERT_TRUE(WriteCsvFullFile(a, reason)) << reason;
    a.form.CommonDialog1.FileName = s1p;
    ASSERT_TRUE(WriteS1pFile(a, reason)) << reason;
    const std::string text = test::TempDir::Read(csv);
    // "." whatever the locale, a line feed at each line's end.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 501);
    const std::string command = std::string(KORVEX_PYTHON) + " " +
                                KORVEX_CSV_TRUTH + " " + csv + " " + s1p +
                                (withSign ? " 1" : " 0") + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
    EXPECT_EQ(pclose(p), 0) << output;
    EXPECT_NE(output.find("compared "), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace kx::sim
