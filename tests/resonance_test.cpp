// The best point of a sweep for both detector variants, the marker-3 line,
// and bandwidth and Q between markers 1 and 2.
#include "measure/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/form_load.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "readouts/readouts.h"
#include "sim/rf_model.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

using test::Rig;

TEST(BestSearch, ResetStartsFromAValueNoReadingLosesTo) {
  struct Case {
    int16_t vna;
    float mag;
  };
  // An unknown variant keeps the value it had.
  for (Case c : {Case{0, 1000}, Case{1, 0}, Case{2, 123}}) {
    Rig rig;
    rig->settings.VNA_type = c.vna;
    rig->BestMag = 123;
    rig->BestIndex = 7;
    BestSearchReset(*rig);
    EXPECT_EQ(rig->BestMag, c.mag) << c.vna;
    EXPECT_EQ(rig->BestIndex, 0) << c.vna;
  }
}

TEST(BestSearch, FindsTheBestReadingAndMovesMarkerThree) {
  struct Case {
    int16_t vna;
    int16_t step;
    std::vector<float> mag;  // points 0 .. Champ
    float index, best;
  };
  const std::vector<Case> cases = {
      // Point 0 would win but is never searched; equal readings: first wins.
      {0, 1, {0, 700, 300, 300, 500}, 2, 300},
      {1, 1, {1023, 700, 300, 300, 500}, 1, 700},
      {1, 1, {0, 300, 300, 700, 700}, 3, 700},
      // Step 2 visits the odd points only.
      {0, 2, {0, 700, 100, 600, 50}, 3, 600},
      {1, 2, {0, 10, 900, 20, 1000}, 3, 20},
      // Nothing beats the start value: the line goes to the left edge.
      {0, 1, {0, 1000, 1023, 1000, 1000}, 0, 1000},
      {1, 1, {500, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "VNA_type " << c.vna << " Step "
                                    << c.step << " best " << c.index);
    Rig rig;
    App& app = *rig;
    app.settings.VNA_type = c.vna;
    app.settings.Step = c.step;
    app.settings.Champ = 4;
    app.Adc_mag = c.mag;
    app.form.linM3.x1 = app.form.linM3.x2 = 555;
    BestSearchReset(app);
    BestSearch(app);
    PlaceBestMarker(app);
    EXPECT_EQ(app.BestIndex, c.index);
    EXPECT_EQ(app.BestMag, c.best);
    EXPECT_FLOAT_EQ(app.form.linM3.x1, 8835 * c.index / 4);
    EXPECT_EQ(app.form.linM3.x2, app.form.linM3.x1);
  }
}

TEST(BestSearch, HoldKeepsTheLineButStillSearches) {
  Rig rig;
  App& app = *rig;
  app.settings.Champ = 4;
  app.Adc_mag = {0, 700, 300, 300, 500};
  app.form.chkHold.value = 1;
  app.form.linM3.x1 = app.form.linM3.x2 = 555;
  BestSearchReset(app);
  BestSearch(app);
  PlaceBestMarker(app);
  EXPECT_EQ(app.BestIndex, 2);
  EXPECT_EQ(app.form.linM3.x1, 555);
  EXPECT_EQ(app.form.linM3.x2, 555);
}

TEST(BandwidthQ, SpanAndQBetweenTheMarkers) {
  const Locale kComma{',', '.'};
  struct Case {
    Locale loc;
    int32_t p1, p2;
    const char *bw, *q;
    double span;
  };
  // Point i at 13.9 MHz + i kHz.
  const std::vector<Case> cases = {
      // 14,100,000 / 200,000.0001 is just below 70.5.
      {{}, 100, 300, "200,000", "70", 200000},
      {{}, 300, 100, "200,000", "70", 200000},  // order does not matter
      {kComma, 100, 300, "200.000", "70", 200000},
      // Both on one point: no division by zero, Q is f / 0.0001.
      {{}, 100, 100, "0", "140,000,000,000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << " " << c.p2);
    Rig rig(test::WorkingSettings(), c.loc);
    App& app = *rig;
    app.SweepStart = 13900000;
    app.FreqStep = 1000;
    app.Mkr1Point = c.p1;
    app.Mkr2Point = c.p2;
    BandwidthQReadouts(app);
    EXPECT_EQ(app.MkrBandwidth, c.span);
    EXPECT_EQ(app.form.txtBandwidth.caption, c.bw);
    EXPECT_EQ(app.form.txtQ.caption, c.q);
  }
}

// The virtual analyser's antenna (a series-resonant dipole behind 10 m of
// lossy cable, detector noise on) swept from 10 to 20 MHz over 500 points on
// either port: after a few ticks marker 3 stands on the SWR minimum and its
// readouts show the model's SWR and resistance there.
TEST(BestSearchOnTheVirtualAnalyser, MarkerThreeOnTheAntennaSwrMinimum) {
  for (int16_t port : {int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(port == 2 ? "serial" : "parallel");
    Settings s = test::WorkingSettings();
    s.Port_type = port;
    Rig rig(s, Locale{}, 10e6, 20e6);
    App& app = *rig;
    const sim::SimConfig config;  // the antenna, with noise
    sim::VirtualSerial serial(s, config, rig.clock);
    sim::VirtualBus bus(s, config);
    app.io.serial = &serial;
    app.io.lpt = &bus;
    FormLoad(app);
    MainForm& f = app.form;
    SetCheck(f.chkCal, 0);  // no through calibration on the antenna
    SetCheck(f.chkMinSWR, 1);
    SetCheck(f.chkHold, 0);
    for (int k = 0; k < 3; ++k) Tick(app);

    const sim::RfModel model(config);
    const double fMin = model.SwrMinimumFrequency(10e6, 20e6);
    const double f3 = app.Mkr3Point * app.FreqStep + app.SweepStart;
    const Locale& loc = app.io.locale;
    const std::optional<double> swr = ParseLocale(f.txtMkr3SWR.caption, loc);
    const std::optional<double> rs = ParseLocale(f.txtMkr3RS.caption, loc);
    ASSERT_TRUE(swr && rs) << f.txtMkr3SWR.caption << " "
                           << f.txtMkr3RS.caption;
    const double modelSwr = model.Swr(f3);
    const double modelRs = std::fabs(model.Impedance(f3).real());
    std::printf(
        "  %s: minimum %.0f Hz SWR %.4f; marker 3 at point %d, %s Hz, "
        "SWR %s (model %.4f), Rs %s (model %.2f)\n",
        port == 2 ? "serial" : "parallel", fMin, model.Swr(fMin), app.Mkr3Point,
        f.lblMkr3Freq.caption.c_str(), f.txtMkr3SWR.caption.c_str(), modelSwr,
        f.txtMkr3RS.caption.c_str(), modelRs);
    // On the minimum: within a few points of it, where the model's SWR is
    // no more than 1 % above its lowest value.
    EXPECT_NEAR(f3, fMin, 5 * app.FreqStep);
    EXPECT_LT(modelSwr, model.Swr(fMin) * 1.01);
    EXPECT_NEAR(*swr, modelSwr, 0.03 * modelSwr);
    EXPECT_NEAR(*rs, modelRs, 0.03 * modelRs);
    EXPECT_TRUE(f.fraMinSWR.visible);
    EXPECT_TRUE(f.linM3.visible);
  }
}

}  // namespace
}  // namespace kx
