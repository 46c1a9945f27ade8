// The sign check through the whole program on the virtual analyser: the
// dialog's two steps with the virtual series capacitor, the signed sweep's
// accuracy over built-in and scikit-rf loads, what cancels and drops it,
// the signed marker readouts and the Touchstone export with the sign.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <functional>
#include <string>

#include "app/handlers.h"
#include "app/s1p_file.h"
#include "app/simulator_menu.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/sign_check.h"
#include "model/app.h"
#include "modes/modes.h"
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
    Tick(*app);
    UserToggle(app->form.chkHold);
  }
  App& a() { return *app; }
  void Limits(double startMHz, double stopMHz) {
    a().form.txtStart.caption = FormatLocale(startMHz, Locale{});
    a().form.txtStop.caption = FormatLocale(stopMHz, Locale{});
    Tick(a());
    Tick(a());
  }
  void SeriesC(bool in) {
    if (simSwitch.SeriesCapacitorIn() != in)
      OnSimulatorEntry(a(), "mnuSimSeriesC");
  }
  // The guided check as a user runs it: A, capacitor in, B, capacitor out.
  void Check() {
    a().signForm.cmdSignA.click();
    Tick(a());
    SeriesC(true);
    a().signForm.cmdSignB.click();
    Tick(a());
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

// Every point against the truth. On the serial path the reading of index i
// comes from the frequency of index i - 1.
Score Judge(SignRig& rig) {
  Score sc;
  const SignedSweep& s = rig.a().signedSweep;
  const Sweep& sw = *s.a;
  for (long i = 2; i <= s.champ; ++i) {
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
      {"antenna", 1, 30, false},         {"cable", 1, 30, false},
      {"antenna_line.s1p", 3, 25, false}, {"parallel_l.s1p", 8.7, 9.8, true},
      {"parallel_c.s1p", 10.2, 11.3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.load);
    SignRig rig;
    const std::string name = k.load;
    if (name.ends_with(".s1p")) {
      std::string message;
      ASSERT_TRUE(rig.simSwitch.SetLoadFile((dir.path() / name).string(),
                                            message))
          << message;
    } else {
      rig.simSwitch.SetLoad(name);
    }
    rig.Limits(k.startMHz, k.stopMHz);
    rig.Check();
    ASSERT_TRUE(rig.a().signedSweep.Held())
        << rig.a().signForm.lblSignResult.caption;
    const Score sc = Judge(rig);
    std::printf("%s: %d points |X| > 5, %d right, %d wrong; %d sure, %d wrong\n",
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
      EXPECT_NE(pf2 < pf1, z1.imag() > 0);
    }
  }
}

}  // namespace
}  // namespace kx::sim
