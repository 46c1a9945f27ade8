// The traces as the segments they leave on picGraph1, and the scale items
// the tick rewrites.
#include "chart/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/tick.h"
#include "model/app.h"
#include "fakes.h"
#include "measure/reflection.h"

namespace kx {
namespace {

using test::Rig;

constexpr int kChamp = 10;
constexpr float kH = 3795;  // the designed chart height

// Reflection detector, the designed chart, no traces shown.
struct ChartRig : Rig {
  ChartRig() : Rig(Small()) {
    App& a = *app;
    a.MagSign = 1;
    a.MagOffset = 0;
    a.RLScale = 1;
    a.Adc_mag.assign(kChamp + 1, 0.0f);
    a.Adc_ph.assign(kChamp + 1, 0.0f);
    a.LoopCal.assign(kChamp + 1, 0.0f);
    a.PointWidth = a.form.picGraph1.width / kChamp;
    a.form.txtRLoffset.caption = "0";
    for (Control* c : Traces()) c->value = 0;
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = kChamp;
    return s;
  }
  std::vector<Control*> Traces() {
    MainForm& f = app->form;
    return {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR};
  }
  const std::vector<Segment>& Drawing() { return app->form.picGraph1.drawing; }
  int32_t Colour(float c) { return App::Colour(c); }
};

TEST(Chart, LevelCountsMapToHeightAtEitherScale) {
  // 256 counts with no offsets is half the height; x2 halves every y.
  struct Case {
    int x2;
    float y;
  } cases[] = {{0, 1897.5f}, {1, 948.75f}};
  for (const Case& c : cases) {
    ChartRig rig;
    App& app = *rig;
    ASSERT_EQ(app.form.picGraph1.height, kH);
    app.form.chkRL.value = 1;
    app.form.chkRLx2.value = c.x2;
    app.Adc_mag.assign(kChamp + 1, 256);
    UpdateLevelScale(app);
    DrawLevelAndPhase(app);
    const auto& d = rig.Drawing();
    ASSERT_EQ(d.size(), kChamp + 1u);
    for (size_t k = 0; k < d.size(); ++k) {
      EXPECT_FLOAT_EQ(d[k].x2, app.PointWidth * k);
      EXPECT_FLOAT_EQ(d[k].y2, c.y) << k;
      EXPECT_EQ(d[k].color, rig.Colour(app.settings.colorS2));
    }
    // The first segment starts at x 1 from the carried-over value (0).
    EXPECT_FLOAT_EQ(d[0].x1, 1);
    EXPECT_FLOAT_EQ(d[0].y1, 0);
  }
}

TEST(Chart, LevelOffsetsMoveTheTraceByDetectorType) {
  // l = box + RL_b + mode offset + loop calibration = 1 + 0.5 + 0.25 + 1.25.
  struct Case {
    int16_t type, sign;
    float mag;
    double y;
  } cases[] = {
      {0, 1, 256, kH - kH / 2 + 126.5 * 3},
      {1, -1, 512, -kH + kH + (126.5 * 3 + 1250)},
  };
  for (const Case& c : cases) {
    ChartRig rig;
    App& app = *rig;
    app.form.chkRL.value = 1;
    app.settings.VNA_type = c.type;
    app.MagSign = c.sign;
    app.form.txtRLoffset.caption = "1";
    app.settings.RL_b = 0.5f;
    app.RLOffset = 0.25f;
    app.LoopCal.assign(kChamp + 1, 1.25f);
    app.Adc_mag.assign(kChamp + 1, c.mag);
    DrawLevelAndPhase(app);
    ASSERT_FALSE(rig.Drawing().empty());
    EXPECT_NEAR(rig.Drawing()[3].y2, c.y, 1e-3) << c.type;
    // The carried-over value has no offsets in it.
    EXPECT_NEAR(app.LastRLY, c.sign * kH - c.sign * kH * c.mag / 512, 1e-3);
  }
}

TEST(Chart, UnknownDetectorTypeKeepsTheLevelPenHeight) {
  ChartRig rig;
  App& app = *rig;
  app.form.chkRL.value = 1;
  app.settings.VNA_type = 2;
  app.LastRLY = 700;
  app.Adc_mag.assign(kChamp + 1, 100);
  DrawLevelAndPhase(app);
  ASSERT_EQ(rig.Drawing().size(), kChamp + 1u);
  for (const Segment& s : rig.Drawing()) {
    EXPECT_FLOAT_EQ(s.y1, 700);
    EXPECT_FLOAT_EQ(s.y2, 700);
  }
}

TEST(Chart, PhaseRunsFromTheTopLeftToItsPoints) {
  ChartRig rig;
  App& app = *rig;
  app.form.chkPH.value = 1;
  app.Adc_ph.assign(kChamp + 1, 512);  // 90 degrees
  app.LastPhY = 1234;                  // does not start the phase pen
  DrawLevelAndPhase(app);
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), kChamp + 1u);
  EXPECT_EQ(d[0], (Segment{1, 0, 0, kH / 2, rig.Colour(app.settings.colorS1)}));
  EXPECT_EQ(d[1], (Segment{0, kH / 2, app.PointWidth, kH / 2,
                           rig.Colour(app.settings.colorS1)}));
}

TEST(Chart, PhaseThenLevelPerPointAndBothCarryOverWhenHidden) {
  ChartRig rig;
  App& app = *rig;
  app.form.chkPH.value = 1;
  app.form.chkRL.value = 1;
  app.Adc_ph.assign(kChamp + 1, 256);
  app.Adc_mag.assign(kChamp + 1, 128);
  app.Adc_mag[kChamp] = 384;
  DrawLevelAndPhase(app);
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), 2u * (kChamp + 1));
  for (size_t k = 0; k < d.size(); k += 2) {
    EXPECT_EQ(d[k].color, rig.Colour(app.settings.colorS1)) << k;
    EXPECT_EQ(d[k + 1].color, rig.Colour(app.settings.colorS2)) << k;
  }
  EXPECT_FLOAT_EQ(app.LastPhY, kH / 4);
  EXPECT_FLOAT_EQ(app.LastRLY, kH - kH * 384 / 512);

  // Traces hidden: nothing drawn, but the last point is still taken.
  app.form.chkPH.value = 0;
  app.form.chkRL.value = 0;
  app.Adc_ph[kChamp] = 768;
  app.Adc_mag[kChamp] = 0;
  DrawLevelAndPhase(app);
  EXPECT_TRUE(rig.Drawing().empty());
  EXPECT_FLOAT_EQ(app.LastPhY, kH * 3 / 4);
  EXPECT_FLOAT_EQ(app.LastRLY, kH);

  // The next sweep's level trace starts from there.
  app.form.chkRL.value = 1;
  DrawLevelAndPhase(app);
  ASSERT_FALSE(rig.Drawing().empty());
  EXPECT_FLOAT_EQ(rig.Drawing()[0].y1, kH);
}

TEST(Chart, ClearingRemovesTheOldPictureAndTheCableRuleEndsTheDraw) {
  ChartRig rig;
  App& app = *rig;
  MainForm& f = app.form;
  DrawSegment(f.picGraph1, 5, 5, 50, 50, 7);
  const uint64_t gen = f.picGraph1.drawingGeneration;
  f.fraCableLoss.visible = true;  // cable loss: marker 1 only
  f.fraCableLength.visible = false;
  f.chkMkr1.value = 0;
  f.chkMkr2.value = 1;
  DrawSweep(app);
  EXPECT_TRUE(rig.Drawing().empty());
  EXPECT_GT(f.picGraph1.drawingGeneration, gen);
  EXPECT_TRUE(f.lin150ohm.visible);  // grid lines are not part of the drawing
  EXPECT_EQ(f.chkMkr1.value, 1);
  EXPECT_EQ(f.chkMkr2.value, 0);
}

TEST(Chart, ImpedanceValuesMapToTheirScales) {
  ChartRig rig;
  App& app = *rig;
  for (Control* c : rig.Traces()) c->value = 1;
  app.form.chkPH.value = 0;
  app.form.chkRL.value = 0;
  app.LastZY = 10;
  app.LastXsY = 20;
  app.LastRsY = 30;
  app.LastSwrY = 40;
  PointResult r;
  r.Zmag = 150;  // on lin150ohm
  r.Xs = 75;     // on lin75ohm
  r.Rs = 50;     // on lin50ohm
  r.Swr = 1.5f;  // next to linSWR15
  DrawImpedancePoint(app, 3, r);
  const float x = app.PointWidth * 3, w = app.PointWidth;
  const Settings& s = app.settings;
  const std::vector<Segment> want = {
      {x, 10, x + w, kH / 2, rig.Colour(s.colorS5)},
      {x, 20, x + w, kH / 4, rig.Colour(s.colorS3)},
      {x, 30, x + w, kH / 6, rig.Colour(s.colorS4)},
      {x, 40, x + w, kH * 0.85f, rig.Colour(s.colorS6)},
  };
  ASSERT_EQ(rig.Drawing().size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_FLOAT_EQ(rig.Drawing()[k].x1, want[k].x1) << k;
    EXPECT_FLOAT_EQ(rig.Drawing()[k].y1, want[k].y1) << k;
    EXPECT_FLOAT_EQ(rig.Drawing()[k].x2, want[k].x2) << k;
    EXPECT_NEAR(rig.Drawing()[k].y2, want[k].y2, 1e-3) << k;
    EXPECT_EQ(rig.Drawing()[k].color, want[k].color) << k;
  }
  EXPECT_FLOAT_EQ(app.LastZY, kH / 2);
  EXPECT_NEAR(app.LastSwrY, kH * 0.85, 1e-3);
}

TEST(Chart, StepFiveJoinsPhasePointsButLeavesImpedanceGaps) {
  ChartRig rig;
  App& app = *rig;
  app.settings.Step = 5;
  app.form.chkPH.value = 1;
  app.form.chkZ.value = 1;
  DrawLevelAndPhase(app);
  ImpedancePass(app);
  const auto& d = rig.Drawing();
  const float w = app.PointWidth;
  ASSERT_EQ(d.size(), 6u);  // phase at 0, 5, 10, then |Z| at 0, 5, 10
  EXPECT_FLOAT_EQ(d[1].x1, 0);
  EXPECT_FLOAT_EQ(d[1].x2, 5 * w);
  EXPECT_FLOAT_EQ(d[2].x2, 10 * w);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(d[3 + k].x1, 5 * k * w);
    EXPECT_FLOAT_EQ(d[3 + k].x2, 5 * k * w + w);
  }
}

TEST(Chart, HiddenImpedanceTraceResumesFromItsLastHeight) {
  ChartRig rig;
  App& app = *rig;
  app.form.chkZ.value = 1;
  PointResult r;
  r.Zmag = 150;
  DrawImpedancePoint(app, 0, r);
  app.form.chkZ.value = 0;
  r.Zmag = 300;
  DrawImpedancePoint(app, 1, r);
  EXPECT_EQ(rig.Drawing().size(), 1u);
  app.form.chkZ.value = 1;
  r.Zmag = 0;
  DrawImpedancePoint(app, 2, r);
  ASSERT_EQ(rig.Drawing().size(), 2u);
  EXPECT_FLOAT_EQ(rig.Drawing()[1].y1, kH / 2);
  EXPECT_FLOAT_EQ(rig.Drawing()[1].y2, 0);
}

TEST(Chart, ValuesWithoutAFiniteResultAreSkippedAndThePenStays) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  // A sweep file may hold any float: point 5 holds no number.
  ChartRig rig;
  App& app = *rig;
  app.form.chkPH.value = 1;
  app.form.chkRL.value = 1;
  app.Adc_ph.assign(kChamp + 1, 512);
  app.Adc_mag.assign(kChamp + 1, 256);
  app.Adc_ph[5] = nan;
  app.Adc_mag[5] = inf;
  app.Adc_ph[kChamp] = nan;
  app.Adc_mag[kChamp] = nan;
  DrawLevelAndPhase(app);
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), 2u * (kChamp - 1));
  for (const Segment& s : d)
    EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) &&
                std::isfinite(s.x2) && std::isfinite(s.y2));
  const float w = app.PointWidth;
  // Both traces bridge from point 4 to point 6 (segments 0..9 belong to
  // points 0..4).
  EXPECT_FLOAT_EQ(d[10].x1, 4 * w);
  EXPECT_FLOAT_EQ(d[10].x2, 6 * w);
  EXPECT_FLOAT_EQ(d[11].x1, 4 * w);
  EXPECT_FLOAT_EQ(d[11].x2, 6 * w);
  // The carried-over values keep the last finite point.
  EXPECT_FLOAT_EQ(app.LastPhY, kH / 2);
  EXPECT_FLOAT_EQ(app.LastRLY, kH / 2);

  // Impedance traces: no SWR at 0 dB, no Rs/Xs/|Z| where Gamma is 1.
  for (Control* c : rig.Traces()) c->value = 1;
  app.LastZY = app.LastXsY = app.LastRsY = app.LastSwrY = 100;
  PointResult r;
  r.Zmag = r.Xs = r.Rs = nan;
  r.Swr = inf;
  ClearPicture(app.form.picGraph1);
  DrawImpedancePoint(app, 2, r);
  EXPECT_TRUE(rig.Drawing().empty());
  for (float last : {app.LastZY, app.LastXsY, app.LastRsY, app.LastSwrY})
    EXPECT_EQ(last, 100);
}

// With the 180 MHz clock the synthesiser's word folds back at 90 MHz: the
// points beyond hold no reading of their own (stale ones on the parallel
// path, the mirror frequency on the serial one). No trace reaches them or
// bridges them, whichever way the sweep runs.
TEST(Chart, PointsTheSynthesiserCannotMakeAreNeverDrawn) {
  struct Case {
    const char* what;
    float start;
    double step;
    int first, last;  // the points it can make
  };
  const std::vector<Case> cases = {
      {"upwards past 90 MHz", 10e6f, 18e6, 0, 4},   // 10 .. 82 MHz
      {"downwards into range", 170e6f, -18e6, 5, 10},  // 80 .. -10 MHz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartRig rig;
    App& app = *rig;
    ASSERT_EQ(app.settings.DDS_CLOCK, 180e6f);
    for (Control* t : rig.Traces()) t->value = 1;
    app.SweepStart = c.start;
    app.FreqStep = c.step;
    app.Adc_ph.assign(kChamp + 1, 512);
    app.Adc_mag.assign(kChamp + 1, 256);
    app.LastZY = app.LastXsY = app.LastRsY = app.LastSwrY = 100;
    DrawLevelAndPhase(app);
    ImpedancePass(app);
    const float w = app.PointWidth;
    const auto& d = rig.Drawing();
    ASSERT_FALSE(d.empty());
    const int32_t level = rig.Colour(app.settings.colorS2);
    const int32_t phase = rig.Colour(app.settings.colorS1);
    for (const Segment& seg : d) {
      const bool pen = seg.color == level || seg.color == phase;
      // Pen traces end on their point, impedance segments one width after.
      const float lo = c.first * w, hi = (c.last + (pen ? 0 : 1)) * w;
      EXPECT_GE(std::min(seg.x1, seg.x2), lo - 0.01f) << seg.x1;
      EXPECT_LE(std::max(seg.x1, seg.x2), hi + 0.01f) << seg.x2;
      if (!pen && c.first > 0 && seg.x1 == c.first * w) {
        EXPECT_FLOAT_EQ(seg.y1, seg.y2);  // starts anew, not from 100
      }
    }
  }
}

TEST(Chart, LevelScaleFollowsTheX2Box) {
  struct Case {
    int x2;
    const char *c3, *c10, *c20, *c30;
    float top3, lin3, tick1;
    uint8_t scale;
  } cases[] = {
      {1, " 3dB", "20dB", "40dB", "60dB", kH / 20 + 480 - 100, 195, 705, 2},
      {0, "-3 dB", "10dB", "20dB", "30dB", kH / 10 + 480 - 100, 390, 900, 1},
  };
  for (const Case& c : cases) {
    ChartRig rig;
    App& app = *rig;
    MainForm& f = app.form;
    ASSERT_EQ(f.picGraph1.top, 480);
    f.chkRLx2.value = c.x2;
    UpdateLevelScale(app);
    EXPECT_EQ(f.lbl3db.caption, c.c3) << c.x2;
    EXPECT_EQ(f.lbl10dB.caption, c.c10) << c.x2;
    EXPECT_EQ(f.lbl20dB.caption, c.c20) << c.x2;
    EXPECT_EQ(f.lbl30dB.caption, c.c30) << c.x2;
    EXPECT_FLOAT_EQ(f.lbl3db.top, c.top3) << c.x2;
    EXPECT_EQ(f.linRL3db.y1, c.lin3) << c.x2;
    EXPECT_EQ(f.linRL3db.y2, c.lin3) << c.x2;
    EXPECT_EQ(f.LineRL1.y1, c.tick1) << c.x2;
    EXPECT_EQ(f.LineRL1.y2, c.tick1) << c.x2;
    EXPECT_EQ(app.RLScale, c.scale) << c.x2;
  }
  // Once x2 has been used, the 3 dB caption stays.
  ChartRig rig;
  rig->form.chkRLx2.value = 1;
  UpdateLevelScale(*rig);
  rig->form.chkRLx2.value = 0;
  UpdateLevelScale(*rig);
  EXPECT_EQ(rig->form.lbl3db.caption, " 3dB");
  EXPECT_EQ(rig->form.lbl10dB.caption, "10dB");
}

TEST(Chart, GridLinesFollowTheirTraceBoxes) {
  for (int rl : {0, 1})
    for (int swr : {0, 1})
      for (int ref : {0, 1}) {
        ChartRig rig;
        App& app = *rig;
        MainForm& f = app.form;
        f.chkRL.value = rl;
        f.chkSWR.value = swr;
        f.chk50Ref.value = ref;
        UpdateGridVisibility(app);
        for (Control* c : {&f.linRL3db, &f.lin10dB, &f.lin20dB})
          EXPECT_EQ(c->visible, rl == 1) << c->name;
        for (Control* c : {&f.linSWR15, &f.linSWR30})
          EXPECT_EQ(c->visible, swr == 1) << c->name;
        EXPECT_EQ(f.lin50ohm.visible, ref == 1);
        EXPECT_EQ(f.lbl50ohm.foreColor, ref ? kRed : kBlack);
        EXPECT_EQ(f.Line50ohm.borderColor, ref ? kRed : kBlack);
        // The other impedance grid lines always stay.
        EXPECT_TRUE(f.lin150ohm.visible);
      }
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST(FrequencyAxis, LabelsFollowTheLimitBoxesInTheLocalesForm) {
  struct Case {
    const char *start, *stop;
    char decimal;
    std::vector<std::string> labels;
  } cases[] = {
      {"1", "30", '.', {"1", "6.8", "12.6", "18.4", "24.2", "30 MHz"}},
      {"14", "14,35", ',',
       {"14", "14,07", "14,14", "14,21", "14,28", "14,35 MHz"}},
      {"2200", "2600", ',', {"2200", "2280", "2360", "2440", "2520", "2600 MHz"}},
      // Divisions of 100 Hz still read apart; a descending sweep descends.
      {"10.0001", "10.0006", '.',
       {"10.0001", "10.0002", "10.0003", "10.0004", "10.0005", "10.0006 MHz"}},
      {"30", "10", '.', {"30", "26", "22", "18", "14", "10 MHz"}},
      // The limits stay exact; the divisions as close as the span asks.
      {"0.1", "180", '.', {"0.1", "36.1", "72.1", "108", "144", "180 MHz"}},
  };
  for (const Case& c : cases) {
    test::Rig rig(test::WorkingSettings(),
                  Locale{c.decimal, c.decimal == ',' ? '.' : ','});
    App& app = *rig;
    app.GenFreqMax = 3e9;
    app.form.txtStart.caption = c.start;
    app.form.txtStop.caption = c.stop;
    ReadSweepLimits(app);
    UpdateFrequencyAxis(app);
    std::vector<std::string> shown;
    for (const Control& l : app.form.lblFreq) shown.push_back(l.caption);
    EXPECT_EQ(shown, c.labels) << c.start << " - " << c.stop;
  }
}

}  // namespace
}  // namespace kx
