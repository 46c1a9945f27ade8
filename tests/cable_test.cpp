// SPDX-License-Identifier: GPL-3.0-or-later
// Cable loss at the markers, cable length from the marker span, and the
// marker rule of the two cable modes.
#include "measure/cable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "readouts/readouts.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

using test::Rig;

const Locale kDot{'.', ','};
const Locale kComma{',', '.'};

// Level 0 dB at a reading of 512 with 60/1024 dB per count and no offsets.
void LevelFixture(App& app) {
  app.detector.MagSign = 1;
  app.detector.MagOffset = 0;
  app.settings.Champ = 10;
  Buffers(app).Adc_mag.assign(11, 512.0f);
  Buffers(app).Adc_ph.assign(11, 0.0f);
  app.loopCal.LoopCal.assign(11, 0.0f);
  app.form.txtRLoffset.caption = "0";
}

// The loss readouts at markers 1 and 2 of the sweep on show.
CableLossReadout Loss(const App& app) {
  return ReadCableLoss(ShownResult(app), app.markers.Mkr1Point,
                       app.markers.Mkr2Point, app.io.locale);
}

TEST(CableLoss, HalfTheCalibratedLevelAtEachMarker) {
  struct Case {
    Locale loc;
    const char *min, *max, *avg;
  };
  for (const Case& c :
       {Case{kDot, "-3.2", "-1", "-2.1"}, Case{kComma, "-3,2", "-1", "-2,1"}}) {
    Rig rig(test::WorkingSettings(), c.loc);
    App& app = *rig;
    LevelFixture(app);
    app.markers.Mkr1Point = 3;
    app.markers.Mkr2Point = 7;
    // The held calibration counts: both markers read 0 dB raw.
    app.loopCal.LoopCal[3] = 6.4f;
    app.loopCal.LoopCal[7] = 2.0f;
    test::ShowArrays(app);
    const CableLossReadout r = Loss(app);
    EXPECT_EQ(r.min, c.min);
    EXPECT_EQ(r.max, c.max);
    EXPECT_EQ(r.avg, c.avg);
    EXPECT_FLOAT_EQ(r.m1, -3.2f);
    EXPECT_FLOAT_EQ(r.m2, -1.0f);
  }
}

TEST(CableLoss, FollowsTheReadingAndTheOperatorOffset) {
  Rig rig;
  App& app = *rig;
  LevelFixture(app);
  app.markers.Mkr1Point = 0;
  app.markers.Mkr2Point = 10;
  Buffers(app).Adc_mag[0] = 512 - 1024.0f / 60 * 8;  // -8 dB
  app.form.txtRLoffset.caption = "-2";               // level rises by 2 dB
  test::ShowArrays(app);
  const CableLossReadout r = Loss(app);
  EXPECT_EQ(r.min, "-3");
  EXPECT_EQ(r.max, "1");
  EXPECT_EQ(r.avg, "-1");
}

// A marker on a point the sweep did not measure (here a serial sweep's
// point 0, or no sweep at all) has no loss, and neither has the mean.
TEST(CableLoss, NoLossWhereNothingWasMeasured) {
  Rig rig;
  App& app = *rig;
  LevelFixture(app);
  app.markers.Mkr1Point = 0;
  app.markers.Mkr2Point = 10;
  CableLossReadout r = Loss(app);
  EXPECT_EQ(r.min, "---");
  EXPECT_EQ(r.max, "---");
  EXPECT_EQ(r.avg, "---");

  test::ShowArrays(app, 1);
  r = Loss(app);
  EXPECT_EQ(r.min, "---");
  EXPECT_TRUE(std::isnan(r.m1));
  EXPECT_EQ(r.max, "0");
  EXPECT_EQ(r.avg, "---");
}

TEST(CableLength, SpanVelocityFactorAndMultiplier) {
  struct Case {
    const char* vf;
    Locale loc;
    int16_t pll;
    double span;
    const char* metres;
    float factor;
  };
  const std::vector<Case> cases = {
      {"0.66", kDot, 1, 10e6, "9.90", 0.66f},
      {"0.66", kDot, 2, 10e6, "19.80", 0.66f},
      {"0.66", kComma, 1, 10e6, "9,90", 0.66f},
      // A comma is a decimal point only where the locale says so.
      {"0,66", kDot, 1, 10e6, "0.00", 0.0f},
      {"0,66", kComma, 1, 10e6, "9,90", 0.66f},
      // A zero span stays finite: 1.5e12 m times the factor.
      {"1", kDot, 1, 0, "1500000000000.00", 1.0f},
      {"1", kDot, 1, 1e6, "150.00", 1.0f},
  };
  for (const Case& c : cases) {
    Settings s = test::WorkingSettings();
    s.DDS_PLL = c.pll;
    s.InputVelFactor = 0.5f;
    Rig rig(s, c.loc);
    App& app = *rig;
    const CableLengthReadout r =
        ReadCableLength(c.span, c.vf, app.settings.DDS_PLL, app.io.locale);
    SCOPED_TRACE(std::string(c.vf) + " " + c.loc.decimal);
    EXPECT_EQ(r.metres, c.metres);
    EXPECT_FLOAT_EQ(r.velFactor, c.factor);
  }
}

TEST(CableMarkerRule, ByTheVisibleCableFrame) {
  struct Case {
    bool lossFrame, lengthFrame;
    int mkr1Before, mkr2Before;
    int mkr1, mkr2;
  };
  const std::vector<Case> cases = {
      {true, false, 0, 1, 1, 0},   // Cable Loss: marker 1 alone
      {false, true, 0, 0, 1, 1},   // Cable Length: both
      {false, false, 1, 1, 1, 1},  // other modes: untouched
      {false, false, 1, 0, 1, 0}, {false, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Rig rig;
    MainForm& f = rig->form;
    f.fraCableLoss.visible = c.lossFrame;
    f.fraCableLength.visible = c.lengthFrame;
    f.chkMkr1.value = c.mkr1Before;
    f.chkMkr2.value = c.mkr2Before;
    f.lblMinCL.caption = "x";
    CableMarkerRule(rig->form);
    const bool both = c.mkr1 && c.mkr2;
    SCOPED_TRACE(testing::Message() << c.lossFrame << c.lengthFrame
                                    << c.mkr1Before << c.mkr2Before);
    EXPECT_EQ(f.chkMkr1.value, c.mkr1);
    EXPECT_EQ(f.chkMkr2.value, c.mkr2);
    EXPECT_EQ(f.lblMinCL.caption, both ? "Min." : "");
    for (Control* ctl : {&f.lblAvgCL, &f.lblMaxCL, &f.txtAvgCL, &f.txtMaxCL})
      EXPECT_EQ(ctl->visible, both) << ctl->name;
    EXPECT_TRUE(f.txtMinCL.visible);
  }
}

// The virtual analyser with the open-ended cable on the bridge, sweeping in
// one of the cable modes on the serial link.
struct CableWindow {
  explicit CableWindow(const char* mode)
      : serial(s, Config(), clock),
        bus(s, Config()),
        app(Ports{&bus, &serial, &clock, &dialogs, Locale{}}) {
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 1e6;
    app.limits.SweepStop = app.limits.FullStop = 30e6;
    FormLoad(app);
    test::TickThrough(
        app);  // on hold: the window's calibration request is passed over
    test::TickThrough(app);  // and cancelled
    SelectMode(app, mode);
    UserToggle(app.form.chkHold);  // release Hold: sweeping starts
    test::TickThrough(app);
  }
  static sim::SimConfig Config() {
    sim::SimConfig c;
    c.load = sim::ReflectionLoad::OpenCable;
    c.cableLength = 10;
    c.cableVf = 0.66;
    return c;
  }
  double Shown(const Control& box) {
    std::optional<double> v = ParseLocale(box.caption, app.io.locale);
    EXPECT_TRUE(v.has_value()) << box.name << " " << box.caption;
    return v.value_or(1e9);
  }
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial;
  sim::VirtualBus bus;
  App app;
};

TEST(CableOnTheVirtualAnalyser, LengthFromTwoMarkersOnePhasePeriodApart) {
  CableWindow w("Cable Length");
  App& app = w.app;
  // As the operator does: markers on two neighbouring minima of the phase
  // trace (the phase folds back at 0 degrees once per period), among the
  // points the serial sweep measured (1 on).
  ASSERT_TRUE(app.sweep && app.sweep->Any());
  const Sweep& sweep = *app.sweep;
  ASSERT_FALSE(sweep.Measured(0));
  std::vector<int> minima;
  for (int i = 2; i < app.settings.Champ; ++i) {
    const float p = sweep.ph[i];
    if (sweep.Measured(i - 1) && sweep.Measured(i) && sweep.Measured(i + 1) &&
        p < 100 && p <= sweep.ph[i - 1] && p < sweep.ph[i + 1])
      minima.push_back(i);
  }
  ASSERT_GE(minima.size(), 2u);
  PlaceMarker(app.form, 1, app.chart.PointWidth * minima[0]);
  PlaceMarker(app.form, 2, app.chart.PointWidth * minima[1]);
  test::TickThrough(app);
  ASSERT_EQ(app.markers.Mkr1Point, minima[0]);
  ASSERT_EQ(app.markers.Mkr2Point, minima[1]);
  const double period = w.bus.analyser().model().CablePhasePeriod();
  EXPECT_NEAR(app.markers.MkrBandwidth, period, 2 * app.limits.FreqStep);
  const double metres = w.Shown(app.form.txtMeters);
  EXPECT_NEAR(metres, 10, 0.3);
  // After the sweep the rule keeps both markers on in this mode.
  EXPECT_EQ(app.form.chkMkr1.value, 1);
  EXPECT_EQ(app.form.chkMkr2.value, 1);
  EXPECT_TRUE(w.dialogs.messages.empty());
  RecordProperty("span_Hz", std::to_string(app.markers.MkrBandwidth));
  RecordProperty("model_period_Hz", std::to_string(period));
  RecordProperty("metres", app.form.txtMeters.caption);
}

TEST(CableOnTheVirtualAnalyser, LossIsHalfTheRoundTrip) {
  CableWindow w("Cable Loss");
  App& app = w.app;
  PlaceMarker(app.form, 1, app.form.picGraph1.width / 2);
  test::TickThrough(app);
  test::TickThrough(app);
  // The rule took marker 2 off: only the loss at marker 1 is on show.
  EXPECT_EQ(app.form.chkMkr2.value, 0);
  EXPECT_FALSE(app.form.txtMaxCL.visible);
  // At the frequency the point was measured at.
  ASSERT_TRUE(app.sweep && app.sweep->Measured(app.markers.Mkr1Point));
  const double f = app.sweep->freq[app.markers.Mkr1Point];
  const double roundTrip =
      sim::Detector::LevelDb(w.bus.analyser().model().Reflection(f));
  EXPECT_NEAR(w.Shown(app.form.txtMinCL), roundTrip / 2, 0.05);
  EXPECT_LT(roundTrip, -0.5);
}

}  // namespace
}  // namespace kx
