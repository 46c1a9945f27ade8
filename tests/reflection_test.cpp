// SPDX-License-Identifier: GPL-3.0-or-later
// The reflection arithmetic of one point and the impedance pass over a
// sweep.
#include "measure/reflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/calibration.h"
#include "app/tick.h"
#include "fakes.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {
namespace {

using test::LoadedRig;
using test::Rig;

constexpr int kChamp = 10;

// The window's one mapping applied to the readings held at point i.
double OffsetDB(const App& a, int i, bool loopCal) {
  return OffsetDb(ReadCalibration(a), static_cast<size_t>(i), loopCal);
}
double LevelDB(App& a, int i, bool loopCal) {
  return LevelOf(ReadCalibration(a), PointValue(Buffers(a).Adc_mag, i),
                 static_cast<size_t>(i), loopCal);
}
double PhaseRad(App& a, int i) {
  return PhaseRadOf(ReadCalibration(a), PointValue(Buffers(a).Adc_ph, i));
}
float PhaseDeg(App& a, int i) {
  return PhaseDegOf(ReadCalibration(a), PointValue(Buffers(a).Adc_ph, i));
}
PointResult ComputePoint(App& a, int i) {
  return PointOf(ReadCalibration(a), LevelDB(a, i, false),
                 PointValue(Buffers(a).Adc_ph, i));
}
// The sweep on show drawn as the tick draws it.
void Draw(App& a, int by = 1) {
  test::ShowArrays(a, 0, by);
  DrawSweep(a, ShownResult(a));
}

// Reflection detector (type 0), 60/1024 dB and 180/1024 degrees per count,
// no offsets, no traces shown.
struct PointRig : LoadedRig {
  explicit PointRig(Locale loc = {}) : LoadedRig(Small(), loc) {
    App& a = *app;
    for (Control* c : {&a.form.chkZ, &a.form.chkXS, &a.form.chkRS,
                       &a.form.chkSWR, &a.form.chkRL, &a.form.chkPH})
      c->value = 0;
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = kChamp;
    return s;
  }
  // Point 0 at `level` dB (through RL_b, magnitude count 0) and `degrees`.
  void SetPoint(double level, double degrees) {
    app->settings.RL_b = static_cast<float>(level + 30);
    Buffers(*app).Adc_ph[0] = static_cast<float>(degrees * 1024 / 180);
  }
};

TEST(Reflection, LevelFollowsTheDetectorFormula) {
  struct Case {
    float magres, rla, rlb;
    float mag;
    int16_t sign;
    float magOffset;
    double level;
  } cases[] = {
      {60.0f / 1024, 1, 0, 0, 1, 0, -30},            // bottom of the detector
      {60.0f / 1024, 1, 0, 512, 1, 0, 0},            // mid-scale is 0 dB
      {60.0f / 1024, 2, 5, 256, 1, 0, 5},            // gain and dB added
      {60.0f / 1024, 1, 0, 512, -1, -9.84f, -9.84},  // second detector type
  };
  for (const Case& c : cases) {
    PointRig rig;
    App& app = *rig;
    app.settings.Adc_magres = c.magres;
    app.settings.RL_a = c.rla;
    app.settings.RL_b = c.rlb;
    app.detector.MagSign = c.sign;
    app.detector.MagOffset = c.magOffset;
    Buffers(app).Adc_mag[3] = c.mag;
    EXPECT_NEAR(LevelDB(app, 3, false), c.level, 1e-5) << c.mag << " " << c.rlb;
  }
}

TEST(Reflection, OffsetIsTheBoxPlusTheModeOffsetAndLoopCalOnRequest) {
  PointRig rig;
  App& app = *rig;
  app.form.txtRLoffset.caption = "10";
  app.modeState.RLOffset = 0.5f;
  app.loopCal.LoopCal[4] = 2;
  EXPECT_DOUBLE_EQ(OffsetDB(app, 4, false), 10.5);
  EXPECT_DOUBLE_EQ(OffsetDB(app, 4, true), 12.5);
  EXPECT_NEAR(LevelDB(app, 4, true), -30 - 12.5, 1e-9);

  // The box is read on every call.
  app.form.txtRLoffset.caption = "-3";
  EXPECT_DOUBLE_EQ(OffsetDB(app, 4, false), -2.5);
}

TEST(Reflection, OffsetFractionSurvivesTheTextRoundTripUnderBothLocales) {
  // The sum goes through FormatLocale and back through ParseDot. ParseDot
  // also takes the locale's own decimal separator, so under a decimal
  // comma 10.5 stays 10.5 instead of being cut to 10.
  for (char decimal : {'.', ','}) {
    PointRig rig(Locale{decimal, decimal == '.' ? ',' : '.'});
    App& app = *rig;
    app.form.txtRLoffset.caption = "10";
    app.modeState.RLOffset = 0.5f;
    EXPECT_DOUBLE_EQ(OffsetDB(app, 0, false), 10.5) << decimal;
  }
  // A box typed with a comma under a decimal-point locale stops at it.
  PointRig rig;
  rig->form.txtRLoffset.caption = "10,5";
  EXPECT_DOUBLE_EQ(OffsetDB(*rig, 0, false), 10);
}

TEST(Reflection, PhaseInRadiansIsThePhaseInDegreesOverR2d) {
  PointRig rig;
  App& app = *rig;
  Buffers(app).Adc_ph[2] = 512;  // 90 degrees
  EXPECT_NEAR(PhaseRad(app, 2), M_PI / 2, 1e-6);
  EXPECT_FLOAT_EQ(PhaseDeg(app, 2), 90);
  app.settings.PH_a = 2;
  app.settings.PH_b = 0.25f;
  // PH_b is degrees in both: the impedances follow the phase on show.
  EXPECT_NEAR(PhaseRad(app, 2), (180.25) / 57.29578, 1e-6);
  EXPECT_FLOAT_EQ(PhaseDeg(app, 2), 180.25f);
}

TEST(Reflection, BottomOfTheDetectorGivesGammaAboveOne) {
  PointRig rig;
  App& app = *rig;
  const PointResult r = ComputePoint(app, 0);  // -30 dB, phase 0
  EXPECT_NEAR(r.GammaMag, std::pow(10.0, 1.5), 1e-3);
  EXPECT_NEAR(r.Swr, 1.0653, 5e-5);
  EXPECT_NEAR(r.GammaRe, r.GammaMag, 1e-3);
  EXPECT_NEAR(r.GammaIm, 0, 1e-6);
}

TEST(Reflection, OppositeLevelsGiveTheSameSwrRsAndXs) {
  PointRig rig;
  App& app = *rig;
  rig.SetPoint(20, 45);
  const PointResult plus = ComputePoint(app, 0);
  rig.SetPoint(-20, 45);
  const PointResult minus = ComputePoint(app, 0);
  EXPECT_NEAR(plus.GammaMag, 0.1, 1e-6);
  EXPECT_NEAR(minus.GammaMag, 10, 1e-4);
  EXPECT_NEAR(plus.Swr, 1.2222, 5e-5);
  EXPECT_NEAR(minus.Swr, plus.Swr, 1e-5);
  EXPECT_NEAR(minus.Rs, plus.Rs, 1e-3);
  EXPECT_NEAR(minus.Xs, plus.Xs, 1e-3);
  EXPECT_GT(plus.Xs, 1);
}

TEST(Reflection, SeriesResistanceAndReactanceAtPhase0And90) {
  struct Case {
    double degrees, rs, xs, cos, sin;
  } cases[] = {{0, 61.11, 0, 1, 0}, {90, 49.01, 9.90, 0, 1}};
  for (const Case& c : cases) {
    PointRig rig;
    App& app = *rig;
    rig.SetPoint(20, c.degrees);  // GammaMag 0.1, Z_value 50
    const PointResult r = ComputePoint(app, 0);
    EXPECT_NEAR(r.Rs, c.rs, 0.005) << c.degrees;
    EXPECT_NEAR(r.Xs, c.xs, 0.005) << c.degrees;
    EXPECT_NEAR(r.Zmag, std::hypot(c.rs, c.xs), 0.01) << c.degrees;
    EXPECT_NEAR(r.GammaRe / r.GammaMag, c.cos, 1e-6) << c.degrees;
    EXPECT_NEAR(r.GammaIm / r.GammaMag, c.sin, 1e-6) << c.degrees;
  }
}

TEST(Reflection, ZeroReferenceImpedanceZeroesOnlyTheImpedances) {
  PointRig rig;
  App& app = *rig;
  rig.SetPoint(14, 60);
  const PointResult ref = ComputePoint(app, 0);
  app.settings.Z_value = 0;
  const PointResult r = ComputePoint(app, 0);
  EXPECT_EQ(r.Rs, 0);
  EXPECT_EQ(r.Xs, 0);
  EXPECT_EQ(r.Zmag, 0);
  EXPECT_EQ(r.GammaMag, ref.GammaMag);
  EXPECT_EQ(r.Swr, ref.Swr);
  EXPECT_GT(ref.Zmag, 1);
}

TEST(Reflection, PointsWithoutAFiniteResultComeBackAsSuch) {
  PointRig rig;
  App& app = *rig;
  rig.SetPoint(0, 0);  // Gamma exactly 1 + 0j
  PointResult r = ComputePoint(app, 0);
  EXPECT_EQ(r.GammaMag, 1);
  EXPECT_TRUE(std::isinf(r.Swr));
  EXPECT_TRUE(std::isnan(r.Rs));  // d = 0
  EXPECT_TRUE(std::isnan(r.Zmag));

  app.settings.R2d = 0;  // a file without the key
  rig.SetPoint(6, 30);
  r = ComputePoint(app, 0);
  EXPECT_TRUE(std::isnan(r.GammaRe));
  EXPECT_TRUE(std::isnan(r.Xs));
  EXPECT_TRUE(std::isfinite(r.Swr));
}

TEST(Reflection, IndexesBeyondTheArraysReadAsEmpty) {
  PointRig rig;
  App& app = *rig;
  Buffers(app).Adc_mag.assign(kChamp + 1, 512);
  EXPECT_NEAR(LevelDB(app, kChamp, false), 0, 1e-9);
  EXPECT_NEAR(LevelDB(app, kChamp + 1, false), -30, 1e-9);
  EXPECT_NEAR(LevelDB(app, -1, false), -30, 1e-9);
}

TEST(Reflection, PassVisitsEveryStepthPointWithinTheSixteenBitIndex) {
  struct Case {
    int32_t champ;
    int16_t step;
    int count, last;
  } cases[] = {
      {10, 1, 11, 10},          {10, 2, 6, 10}, {10, 3, 4, 9},
      {10, 0, 11, 10},           // a step below 1 counts as 1
      {65536 + 10, 5, 3, 10},    // Champ narrowed to 16 bits first
      {40000, 1, 0, -1},         // narrows to a negative count: no point
      {32767, 1, 32768, 32767},  // ends although the next index is 32768
      {32766, 32767, 1, 0},
  };
  for (const Case& c : cases) {
    int count = 0, last = -1;
    ForEachPassPoint(c.champ, c.step, [&](int i) {
      ++count;
      last = i;
    });
    EXPECT_EQ(count, c.count) << c.champ << "/" << c.step;
    EXPECT_EQ(last, c.last) << c.champ << "/" << c.step;
  }
}

TEST(Reflection, ImpedanceTraceJoinsOnlyTheStepPoints) {
  PointRig rig;
  App& app = *rig;
  app.settings.Step = 2;
  app.form.chkZ.value = 1;
  Draw(app, 2);
  const auto& d = app.form.picGraph1.drawing;
  ASSERT_EQ(d.size(), 5u);
  for (size_t k = 0; k < d.size(); ++k) {
    EXPECT_FLOAT_EQ(d[k].x1, app.chart.PointWidth * 2 * k) << k;
    EXPECT_FLOAT_EQ(d[k].x2, app.chart.PointWidth * (2 * k + 2)) << k;
  }
}

TEST(Reflection, ImpedanceTracesBridgePointsWithoutAFiniteResult) {
  // Point 4 sits at exactly 0 dB with phase 0: no SWR, no Rs, Xs or |Z|.
  PointRig rig;
  App& app = *rig;
  for (Control* c :
       {&app.form.chkZ, &app.form.chkXS, &app.form.chkRS, &app.form.chkSWR})
    c->value = 1;
  Buffers(app).Adc_mag.assign(kChamp + 1, 256);  // -15 dB
  Buffers(app).Adc_ph.assign(kChamp + 1, 256);   // 45 degrees
  Buffers(app).Adc_mag[4] = 512;
  Buffers(app).Adc_ph[4] = 0;
  Draw(app);

  const auto& d = app.form.picGraph1.drawing;
  ASSERT_EQ(d.size(), 4u * (kChamp - 1));  // four traces, one point missing
  const float w = app.chart.PointWidth;
  int bridged = 0;
  for (const Segment& s : d) {
    EXPECT_TRUE(std::isfinite(s.y1) && std::isfinite(s.y2));
    EXPECT_NE(s.x1, w * 4);
    EXPECT_NE(s.x2, w * 4);
    // Each trace goes on from point 3 straight to point 5.
    if (s.x1 == w * 3) {
      ++bridged;
      EXPECT_FLOAT_EQ(s.x2, w * 5);
    }
  }
  EXPECT_EQ(bridged, 4);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// A result measured against an earlier one takes from it exactly the points
// whose readings it was made of, bit for bit, and measures the rest: the
// earlier result here was made under another offset, so what was taken
// shows by its level.
TEST(Reflection, AResultTakesFromAnEarlierOneOnlyThePointsOfTheSameReadings) {
  Calibration now = DetectorCalibration(test::WorkingSettings(), 0, 1, {});
  now.loopCal.assign(12, 0.5f);
  Calibration earlier = now;
  earlier.offsetDb = 7;
  auto sweep = [](int size) {
    auto s = std::make_shared<Sweep>();
    s->Reset(size - 1);
    for (size_t i = 0; i < s->Size(); ++i) {
      s->measured[i] = i == 5 ? kNotRead : kRead;
      s->freq[i] = 1e6 * static_cast<double>(i + 1);
      s->mag[i] = static_cast<float>(300 + 10 * i);
      s->ph[i] = static_cast<float>(100 + 5 * i);
    }
    s->mag[8] = 0.0f;
    return s;
  };
  const auto old = sweep(10);
  const Result before = Measure(old, earlier);
  auto fresh = sweep(12);  // two points more
  fresh->mag[3] += 1;
  fresh->measured[5] = kRead;        // measured now, not before
  fresh->measured[7] = kCannotMake;  // not now
  fresh->mag[8] = -0.0f;             // another reading, if not another level
  fresh->freq[9] += 1;
  const Result all = Measure(fresh, now);
  // Copied from the earlier result, or given over by it.
  for (const Result& got :
       {Measure(fresh, now, before), Measure(fresh, now, Result(before))}) {
    ASSERT_EQ(got.points.size(), 12u);
    for (size_t i = 0; i < got.points.size(); ++i) {
      SCOPED_TRACE(i);
      const bool taken =
          i < 10 && i != 3 && i != 5 && i != 7 && i != 8 && i != 9;
      const ResultPoint& want = taken ? before.points[i] : all.points[i];
      const ResultPoint& p = got.points[i];
      EXPECT_EQ(p.valid, want.valid);
      if (!want.valid) continue;
      EXPECT_EQ(p.level, want.level);
      EXPECT_EQ(p.levelRaw, want.levelRaw);
      EXPECT_EQ(p.phaseDeg, want.phaseDeg);
      EXPECT_EQ(p.z.Swr, want.z.Swr);
      EXPECT_EQ(p.freq, fresh->freq[i]);
      EXPECT_EQ(p.level != all.points[i].level, taken);
    }
  }
}

}  // namespace
}  // namespace kx
