// SPDX-License-Identifier: GPL-3.0-or-later
// The best point of a sweep for both detector variants, the marker-3 line,
// and bandwidth and Q between markers 1 and 2.
#include "measure/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"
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
    const BestPoint start = BestSearchStart(c.vna, 123);
    EXPECT_EQ(start.mag, c.mag) << c.vna;
    EXPECT_EQ(start.index, 0) << c.vna;
  }
}

TEST(BestSearch, FindsTheBestMeasuredReadingAndMovesMarkerThree) {
  struct Case {
    int16_t vna;
    int first, by;  // the points the sweep measured: first, first + by, ...
    std::vector<float> mag;  // points 0 .. Champ
    float index, best;
  };
  const std::vector<Case> cases = {
      // A serial sweep never measures point 0, which would win; among equal
      // readings the first wins.
      {0, 1, 1, {0, 700, 300, 300, 500}, 2, 300},
      {1, 1, 1, {1023, 700, 300, 300, 500}, 1, 700},
      {1, 1, 1, {0, 300, 300, 700, 700}, 3, 700},
      // The parallel port measures point 0 too.
      {0, 0, 1, {0, 700, 300, 300, 500}, 0, 0},
      // Step 2 measures the even points only: the odd ones never win.
      {0, 0, 2, {600, 50, 100, 10, 700}, 2, 100},
      {1, 0, 2, {0, 1000, 20, 900, 10}, 2, 20},
      // Nothing beats the start value: the first measured point, never the
      // unmeasured point 0.
      {0, 1, 1, {0, 1000, 1023, 1000, 1000}, 1, 1000},
      {1, 1, 1, {500, 0, 0, 0, 0}, 1, 0},
      // Nothing measured (on Hold at a fresh start): no point is the best.
      {0, 5, 1, {0, 1, 2, 3, 4}, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "VNA_type " << c.vna << " points " << c.first << " by "
                 << c.by << " best " << c.index);
    Rig rig;
    App& app = *rig;
    app.settings.VNA_type = c.vna;
    app.settings.Step = static_cast<int16_t>(c.by);
    app.settings.Champ = 4;
    Buffers(app).Adc_mag = c.mag;
    test::ShowArrays(app, c.first, c.by);
    app.form.linM3.x1 = app.form.linM3.x2 = 555;
    const BestPoint best =
        BestSearch(ShownResult(app), c.vna, BestSearchStart(c.vna, 0));
    PlaceBestMarker(app.form, best.index, app.settings.Champ);
    EXPECT_EQ(best.index, c.index);
    EXPECT_EQ(best.mag, c.best);
    EXPECT_FLOAT_EQ(app.form.linM3.x1, 8835 * c.index / 4);
    EXPECT_EQ(app.form.linM3.x2, app.form.linM3.x1);
  }
}

TEST(BestSearch, HoldKeepsTheLineButStillSearches) {
  Rig rig;
  App& app = *rig;
  app.settings.Champ = 4;
  Buffers(app).Adc_mag = {0, 700, 300, 300, 500};
  test::ShowArrays(app, 1);
  app.form.chkHold.value = 1;
  app.form.linM3.x1 = app.form.linM3.x2 = 555;
  const int16_t type = app.settings.VNA_type;
  const BestPoint best =
      BestSearch(ShownResult(app), type, BestSearchStart(type, 0));
  PlaceBestMarker(app.form, best.index, app.settings.Champ);
  EXPECT_EQ(best.index, 2);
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
    Rig rig(test::WorkingSettings(), c.loc, 13.9e6f, 14.4e6f);
    App& app = *rig;
    ASSERT_EQ(app.settings.Champ, 500);
    test::ShowArrays(app);
    app.markers.Mkr1Point = c.p1;
    app.markers.Mkr2Point = c.p2;
    const BandwidthQReadout r =
        ReadBandwidthQ(ShownResult(app), app.markers.Mkr1Point,
                       app.markers.Mkr2Point, app.io.locale);
    EXPECT_EQ(r.bandwidth, c.span);
    EXPECT_EQ(r.bandwidthText, c.bw);
    EXPECT_EQ(r.qText, c.q);
  }
  // A marker on a point the sweep did not measure: no span, no Q.
  Rig rig(test::WorkingSettings(), Locale{}, 13.9e6f, 14.4e6f);
  App& app = *rig;
  test::ShowArrays(app, 0, 2);
  app.markers.Mkr1Point = 100;
  app.markers.Mkr2Point = 301;
  const BandwidthQReadout r =
      ReadBandwidthQ(ShownResult(app), app.markers.Mkr1Point,
                     app.markers.Mkr2Point, app.io.locale);
  EXPECT_TRUE(std::isnan(r.bandwidth));
  EXPECT_EQ(r.bandwidthText, "---");
  EXPECT_EQ(r.qText, "---");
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
    for (int k = 0; k < 3; ++k) test::TickThrough(app);

    const sim::RfModel model(config);
    const double fMin = model.SwrMinimumFrequency(10e6, 20e6);
    ASSERT_TRUE(app.sweep && app.sweep->Measured(app.markers.Mkr3Point));
    const double f3 = app.sweep->freq[app.markers.Mkr3Point];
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
        port == 2 ? "serial" : "parallel", fMin, model.Swr(fMin),
        app.markers.Mkr3Point, f.lblMkr3Freq.caption.c_str(),
        f.txtMkr3SWR.caption.c_str(), modelSwr, f.txtMkr3RS.caption.c_str(),
        modelRs);
    // On the minimum: within a few points of it, where the model's SWR is
    // no more than 1 % above its lowest value.
    EXPECT_NEAR(f3, fMin, 5 * app.limits.FreqStep);
    EXPECT_LT(modelSwr, model.Swr(fMin) * 1.01);
    EXPECT_NEAR(*swr, modelSwr, 0.03 * modelSwr);
    EXPECT_NEAR(*rs, modelRs, 0.03 * modelRs);
    EXPECT_TRUE(f.fraMinSWR.visible);
    EXPECT_TRUE(f.linM3.visible);
  }
}

// The parallel port with Step 2 measures points 0, 2, 4, ...: "Minimum"
// stands on the best of those, never on a point the sweep did not visit
// (the search visited 1, 3, 5, ..., found no reading there and stayed on the
// start frequency, SWR 155.98). The quiet antenna over 0.1-60 MHz; the best
// point of every port and Step agrees with the others.
TEST(BestSearchOnTheVirtualAnalyser, StepTwoLandsOnTheBestMeasuredPoint) {
  struct Found {
    int32_t point = -1;
    double freq = 0, step = 0;
    std::string swr;
  };
  sim::SimConfig config;  // the antenna
  config.noise = 0;
  auto best = [&config](int16_t port, int16_t step) {
    SCOPED_TRACE(testing::Message() << "port " << port << " Step " << step);
    Settings s = test::WorkingSettings();
    s.Port_type = port;
    s.Step = step;
    Rig rig(s, Locale{}, 0.1e6f, 60e6f);
    App& app = *rig;
    sim::VirtualSerial serial(s, config, rig.clock);
    sim::VirtualBus bus(s, config);
    app.io.serial = &serial;
    app.io.lpt = &bus;
    FormLoad(app);
    MainForm& f = app.form;
    SetCheck(f.chkCal, 0);
    SetCheck(f.chkMinSWR, 1);
    SetCheck(f.chkHold, 0);
    for (int k = 0; k < 3; ++k) test::TickThrough(app);
    EXPECT_TRUE(rig.dialogs.messages.empty());
    Found out;
    if (!app.sweep) {
      ADD_FAILURE() << "no sweep";
      return out;
    }
    const Sweep& sw = *app.sweep;
    const int32_t m3 = app.markers.Mkr3Point;
    EXPECT_EQ(app.markers.BestIndex, m3);
    if (!sw.Measured(static_cast<size_t>(m3))) {
      ADD_FAILURE() << "marker 3 on point " << m3 << ", not measured";
      return out;
    }
    // No measured point reads lower (the reflection detector's best).
    for (size_t i = 0; i < sw.Size(); ++i) {
      if (sw.Measured(i)) {
        EXPECT_GE(sw.mag[i], sw.mag[static_cast<size_t>(m3)]) << i;
      }
    }
    out.point = m3;
    out.freq = sw.freq[static_cast<size_t>(m3)];
    out.step = app.limits.FreqStep;
    out.swr = f.txtMkr3SWR.caption;
    EXPECT_EQ(ParseLocale(f.lblMkr3Freq.caption, app.io.locale),
              std::optional<double>(std::round(out.freq)));
    return out;
  };
  const Found step2 = best(1, 2);
  EXPECT_EQ(step2.point % 2, 0);
  EXPECT_GT(step2.point, 0);
  EXPECT_NE(step2.swr, "155.98");
  const Found parallel = best(1, 1);
  const Found serial = best(2, 1);
  std::printf(
      "  best point: parallel %.0f Hz, serial %.0f Hz, Step 2 %.0f Hz\n",
      parallel.freq, serial.freq, step2.freq);
  EXPECT_NEAR(serial.freq, parallel.freq, parallel.step / 2);
  EXPECT_NEAR(step2.freq, parallel.freq, parallel.step * 1.01);
  const sim::RfModel model(config);
  EXPECT_NEAR(parallel.freq, model.SwrMinimumFrequency(0.1e6, 60e6),
              parallel.step);
}

}  // namespace
}  // namespace kx
