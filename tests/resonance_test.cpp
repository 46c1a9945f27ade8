// The best point of a sweep for both detector variants, the marker-3 line,
// and bandwidth and Q between markers 1 and 2.
#include "measure/resonance.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "fakes.h"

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
    BandwidthQ(app);
    EXPECT_EQ(app.MkrBandwidth, c.span);
    EXPECT_EQ(app.form.txtBandwidth.caption, c.bw);
    EXPECT_EQ(app.form.txtQ.caption, c.q);
  }
}

}  // namespace
}  // namespace kx
