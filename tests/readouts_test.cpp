// SPDX-License-Identifier: GPL-3.0-or-later
// Marker point indexes and the marker readouts: the chain from the stored
// sweep through the shown texts to SWR, Rs, Xs, |Z| and L or C, with the
// colour and visibility rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/marker_readouts.h"
#include "app/mode_select.h"
#include "fakes.h"
#include "measure/resonance.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {
namespace {

using test::Rig;

const Locale kDot{'.', ','};
const Locale kComma{',', '.'};
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An analyser whose level at point i is Adc_mag(i) dB and whose phase is
// Adc_ph(i) degrees, with no offsets, and point i at i * 100 kHz.
struct ReadoutRig {
  test::LoadedRig rig;
  App& app;
  MainForm& f;

  explicit ReadoutRig(Locale loc = kDot)
      : rig(Analyser(), loc), app(*rig), f(app.form) {
    Span(100);
  }
  // Points 0 .. champ at i * 100 kHz.
  void Span(int32_t champ) {
    app.settings.Champ = champ;
    app.limits.SweepStart = 0;
    app.limits.SweepStop = static_cast<float>(champ) * 100000;
    app.limits.FreqStep = 100000;
    const auto n = static_cast<size_t>(champ) + 1;
    Buffers(app).Adc_mag.resize(n, 0.0f);
    Buffers(app).Adc_ph.resize(n, 0.0f);
    app.loopCal.LoopCal.resize(n, 0.0f);
  }
  // The readouts of the link's buffers as a sweep of points first, first +
  // by, ...
  void Update(int first = 0, int by = 1) {
    test::ShowArrays(app, first, by);
    UpdateReadouts(app, ShownResult(app));
  }
  static Settings Analyser() {
    Settings s = test::WorkingSettings();
    s.Champ = 100;
    s.Step = 1;
    s.Adc_magres = 1;
    s.RL_a = 1;
    s.RL_b = 30;  // cancels the detector's 30 dB
    s.Adc_phres = 1;
    s.PH_a = 1;
    s.PH_b = 0;
    return s;
  }
  void Point(int i, float level, float phase) {
    Buffers(app).Adc_mag[i] = level;
    Buffers(app).Adc_ph[i] = phase;
  }
  void Markers(int32_t p1, int32_t p2, int32_t p3) {
    app.markers.Mkr1Point = p1;
    app.markers.Mkr2Point = p2;
    app.markers.Mkr3Point = p3;
  }
};

struct Boxes {
  Control &freq, &swr, &z, &rl, &ph, &rs, &xs;
};

Boxes BoxesOf(MainForm& f, int n) {
  if (n == 1)
    return {f.lblMkr1Freq, f.txtMkr1SWR, f.txtMkr1Z, f.txtMkr1RL,
            f.txtMkr1PH,   f.txtMkr1RS,  f.txtMkr1XS};
  if (n == 2)
    return {f.lblMkr2Freq, f.txtMkr2SWR, f.txtMkr2Z, f.txtMkr2RL,
            f.txtMkr2PH,   f.txtMkr2RS,  f.txtMkr2XS};
  return {f.lblMkr3Freq, f.txtMkr3SWR, f.txtMkr3Z, f.txtMkr3RL,
          f.txtMkr3PH,   f.txtMkr3RS,  f.txtMkr3XS};
}

float GammaOf(const App& app, int n) {
  return n == 1   ? app.markers.Mkr1Gamma
         : n == 2 ? app.markers.Mkr2Gamma
                  : app.markers.Mkr3Gamma;
}

TEST(MarkerIndexes, LinePositionsToPoints) {
  struct Case {
    float width;
    int32_t champ;
    int16_t step;
    float x;
    int32_t m1, m3;  // marker 1 (clamped) and marker 3 (not clamped)
  };
  const std::vector<Case> cases = {
      {8835, 500, 1, 0, 1, 0},         // point 0 is never read by marker 1
      {8835, 500, 1, 8835, 500, 500},  // right edge
      {8835, 500, 1, 9500, 500, 538},  // beyond the right edge
      {8835, 500, 1, -100, 1, -6},     // left of the chart
      {8835, 500, 1, 2160, 122, 122},  // 122.24
      {1000, 500, 1, 5, 2, 2},         // 2.5: ties to even
      {1000, 500, 1, 7, 4, 4},         // 3.5
      {1000, 500, 4, 20, 8, 8},        // 10 / 4 = 2.5 -> 2 steps
      {1000, 500, 4, 28, 16, 16},      // 14 / 4 = 3.5 -> 4 steps
      {1000, 500, 4, 2, 4, 0},         // below one step
      {1000, 500, 3, 1000, 500, 501},  // 500 / 3 rounds up past Champ
      {8835, 500, 2, kInf, 500, INT32_MAX},
      {8835, 500, 1, -kInf, 1, INT32_MIN},
      {8835, 500, 1, kNaN, 1, 0},
      {8835, 500, 2, 3e38f, 500, INT32_MAX},
      {0, 500, 1, 100, 1, 0},  // a chart without width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "W " << c.width << " step " << c.step << " x " << c.x);
    Rig rig;
    App& app = *rig;
    app.settings.Champ = c.champ;
    app.settings.Step = c.step;
    app.form.picGraph1.width = c.width;
    for (Control* l : {&app.form.linM1, &app.form.linM2, &app.form.linM3})
      l->x1 = l->x2 = c.x;
    MarkerIndexes(app);
    EXPECT_EQ(app.markers.Mkr1Point, c.m1);
    EXPECT_EQ(app.markers.Mkr2Point, c.m1);
    EXPECT_EQ(app.markers.Mkr3Point, c.m3);
  }
}

TEST(MarkerReadouts, ChainFromLevelAndPhaseTexts) {
  struct Case {
    float level, phase;
    const char *rl, *ph, *swr, *rs, *xs, *z;
    float gamma;
  };
  const std::vector<Case> cases = {
      // A 40 dB match with 90 degrees.
      {40, 90, "40", "90", "1.02", "49.99", "1.01", "50", 0.01f},
      // Gamma 0.1 at 0 degrees: 61.11 ohm and the 0.01 of the reactance.
      {20, 0, "20", "0", "1.22", "61.11", "0.01", "61.11", 0.1f},
      // Read from the text "0", not from 0.004 dB: Gamma is exactly 1 and
      // the 1.001 gives SWR 2000.
      {0.004f, 30, "0", "30", "2000", "0", "186.61", "186.61", 1.0f},
      // A reflection coefficient of exactly 1: d is 0, the program goes on
      // and the values without a finite result show "---".
      {0, 0, "0", "0", "2000", "---", "---", "---", 1.0f},
  };
  for (int n = 1; n <= 3; ++n) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "marker " << n << " level " << c.level
                                      << " phase " << c.phase);
      ReadoutRig r;
      // The other two markers sit on a plain 20 dB point.
      r.Point(5, 20, 0);
      r.Point(42, c.level, c.phase);
      r.Markers(n == 1 ? 42 : 5, n == 2 ? 42 : 5, n == 3 ? 42 : 5);
      r.Update();
      Boxes b = BoxesOf(r.f, n);
      EXPECT_EQ(b.freq.caption, "4,200,000");
      EXPECT_EQ(b.rl.caption, c.rl);
      EXPECT_EQ(b.ph.caption, c.ph);
      EXPECT_EQ(b.swr.caption, c.swr);
      EXPECT_EQ(b.rs.caption, c.rs);
      EXPECT_EQ(b.xs.caption, c.xs);
      EXPECT_EQ(b.z.caption, c.z);
      EXPECT_FLOAT_EQ(GammaOf(r.app, n), c.gamma);
      Boxes other = BoxesOf(r.f, n == 1 ? 2 : 1);
      EXPECT_EQ(other.rs.caption, "61.11");
      EXPECT_EQ(other.freq.caption, "500,000");
    }
  }
}

TEST(MarkerReadouts, LevelIncludesLoopCalAndOffsetsUnderTheLocale) {
  ReadoutRig r(kComma);
  r.Point(10, 26.5f, 45.25f);
  r.app.loopCal.LoopCal[10] = 3;
  r.f.txtRLoffset.caption = "1";
  r.Markers(10, 10, 10);
  r.Update();
  EXPECT_EQ(r.f.txtMkr1RL.caption, "22,5");
  EXPECT_EQ(r.f.txtMkr1PH.caption, "45,25");
  EXPECT_EQ(r.f.lblMkr1Freq.caption, "1.000.000");
  // Read back under the same locale: Gamma of 22.5 dB, not of 225 or 22.
  EXPECT_FLOAT_EQ(r.app.markers.Mkr1Gamma,
                  static_cast<float>(std::pow(10, -22.5 / 20)));
  EXPECT_EQ(r.f.txtMkr3SWR.caption, "1,16");
}

TEST(MarkerReadouts, NonFiniteValuesShowDashesForEveryMarker) {
  // No R2d: no phase angle, so no Rs, Xs, |Z| or L/C; the level and SWR
  // still stand.
  {
    ReadoutRig r;
    r.app.settings.R2d = 0;
    r.Point(10, 20, 45);
    r.Markers(10, 10, 10);
    r.f.chkXJ.value = 1;
    r.Update();
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      Boxes b = BoxesOf(r.f, n);
      EXPECT_EQ(b.rl.caption, "20");
      EXPECT_EQ(b.swr.caption, "1.22");
      EXPECT_EQ(b.rs.caption, "---");
      EXPECT_EQ(b.xs.caption, "---");
      EXPECT_EQ(b.z.caption, "---");
    }
    EXPECT_EQ(r.f.txtMkr1XJ.caption, "---");
    EXPECT_EQ(r.f.txtMkr2XJ.caption, "---");
    EXPECT_TRUE(std::isnan(r.app.markers.Mkr1UH));
    EXPECT_TRUE(std::isnan(r.app.markers.Mkr2PF));
  }
  // A level without a finite value: everything computed from it is "---".
  {
    ReadoutRig r;
    r.app.settings.RL_b = kInf;
    r.Point(10, 20, 45);
    r.Markers(10, 10, 10);
    r.Update();
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      Boxes b = BoxesOf(r.f, n);
      EXPECT_EQ(b.rl.caption, "---");
      EXPECT_EQ(b.ph.caption, "45");
      for (Control* c : {&b.swr, &b.rs, &b.xs, &b.z})
        EXPECT_EQ(c->caption, "---");
    }
  }
}

TEST(MarkerReadouts, MarkerThreeFarBeyondTheSweepReadsNothing) {
  ReadoutRig r;
  r.f.linM3.x1 = r.f.linM3.x2 = 3e38f;
  MarkerIndexes(r.app);
  ASSERT_EQ(r.app.markers.Mkr3Point, INT32_MAX);
  r.Update();
  // No reading at all, and no frequency: the sweep has no such point.
  const Boxes b = BoxesOf(r.f, 3);
  for (Control* c : {&b.freq, &b.rl, &b.ph, &b.swr, &b.z, &b.rs, &b.xs})
    EXPECT_EQ(c->caption, "---") << c->name;
}

// A marker on a point this sweep did not measure shows no reading, and no
// frequency: a point the synthesiser cannot make (at or above half the
// 180 MHz clock), a point the parallel port's Step 2 does not visit. The
// best-point search passes them by, and bandwidth and Q have no value.
TEST(MarkerReadouts, PointsNotMeasuredShowNoReading) {
  ReadoutRig r;
  for (int i = 0; i <= 100; ++i) r.Point(i, 10, 45);
  r.Point(60, 0, 45);  // the best match, but a folded word's
  r.Point(21, 0, 45);  // as good, but not visited
  r.Point(20, 5, 45);
  test::ShowArrays(r.app, 0, 2);
  auto folded = std::make_shared<Sweep>(*r.app.sweep);
  for (size_t i = 50; i < folded->Size(); ++i)
    folded->measured[i] = kCannotMake;
  r.app.sweep = folded;
  r.Markers(48, 21, 60);
  const Result shown = ShownResult(r.app);
  UpdateReadouts(r.app, shown);
  const Boxes in = BoxesOf(r.f, 1);
  EXPECT_EQ(in.freq.caption, "4,800,000");
  EXPECT_EQ(in.rl.caption, "10");
  EXPECT_EQ(in.ph.caption, "45");
  for (int n : {2, 3}) {
    const Boxes b = BoxesOf(r.f, n);
    SCOPED_TRACE(n);
    for (Control* c : {&b.freq, &b.rl, &b.ph, &b.swr, &b.z, &b.rs, &b.xs})
      EXPECT_EQ(c->caption, "---") << c->name;
  }
  EXPECT_EQ(r.f.txtBandwidth.caption, "---");
  EXPECT_EQ(r.f.txtQ.caption, "---");

  r.app.settings.VNA_type = 0;  // the lowest reading is the best
  EXPECT_EQ(BestSearch(shown, 0, BestSearchStart(0, 0)).index, 20);
}

// Before any sweep, and while the sweep on show was measured in another
// mode, every reading shows "---"; back in its own mode it reads again.
TEST(MarkerReadouts, NoSweepOfThisModeShowsDashes) {
  ReadoutRig r;
  r.Point(5, 20, 0);
  r.Point(6, 20, 0);
  r.Markers(5, 6, 5);
  auto expectDashes = [&] {
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      const Boxes b = BoxesOf(r.f, n);
      for (Control* c : {&b.freq, &b.rl, &b.ph, &b.swr, &b.z, &b.rs, &b.xs})
        EXPECT_EQ(c->caption, "---") << c->name;
    }
    for (Control* c : {&r.f.txtBandwidth, &r.f.txtQ, &r.f.txtMinCL,
                       &r.f.txtMaxCL, &r.f.txtAvgCL})
      EXPECT_EQ(c->caption, "---") << c->name;
  };
  ASSERT_EQ(r.app.sweep, nullptr);
  UpdateReadouts(r.app, ShownResult(r.app));
  expectDashes();

  r.Update();
  EXPECT_EQ(r.f.txtMkr1RL.caption, "20");
  SelectMode(r.app, "Transmission");
  UpdateReadouts(r.app, ShownResult(r.app));
  expectDashes();
  SelectMode(r.app, "Reflection");
  UpdateReadouts(r.app, ShownResult(r.app));
  EXPECT_EQ(r.f.txtMkr1RL.caption, "20");
  EXPECT_EQ(r.f.lblMkr2Freq.caption, "600,000");
  EXPECT_EQ(r.f.txtBandwidth.caption, "100,000");
}

// Level 0 and phase 90 with Z_value 62.79 give a pure reactance of 62.8 ohm
// at every point.
struct ReactanceRig : ReadoutRig {
  explicit ReactanceRig(Locale loc = kDot, int32_t champ = 100)
      : ReadoutRig(loc) {
    Span(champ);
    app.settings.Z_value = 62.79f;
    for (int i = 0; i <= champ; ++i) Point(i, 0, 90);
  }
};

TEST(MarkerReadouts, InductanceAndCapacitanceWithTheConstant628) {
  ReactanceRig r(kDot, 300);
  r.Markers(100, 300, 0);  // 10 MHz and 30 MHz
  r.Update();
  EXPECT_EQ(r.f.lblMkr1Freq.caption, "10,000,000");
  EXPECT_EQ(r.f.lblMkr2Freq.caption, "30,000,000");
  EXPECT_EQ(r.f.txtMkr1XS.caption, "62.8");
  EXPECT_EQ(r.app.markers.Mkr1UH, 1.0f);
  EXPECT_EQ(r.app.markers.Mkr1PF, 253.56f);
  // Kept with the two decimals of its text: 0.333... becomes 0.33.
  EXPECT_EQ(r.app.markers.Mkr2UH, 0.33f);
  EXPECT_EQ(r.app.markers.Mkr2PF, 84.52f);
}

TEST(MarkerReadouts, ZeroFrequencyGuardReadsBackUnderEveryLocale) {
  for (Locale loc : {kDot, kComma}) {
    ReactanceRig r(loc);
    r.app.limits.SweepStop = 0;  // every point at 0 Hz
    r.Markers(1, 1, 1);
    r.Update();
    const std::string guard = loc.decimal == '.' ? "0.0001" : "0,0001";
    EXPECT_EQ(r.f.lblMkr1Freq.caption, guard);
    EXPECT_EQ(r.f.lblMkr3Freq.caption, guard);
    // 62.8 / (0.0001 * 6.28) * 10^6, not the value of 1 Hz.
    EXPECT_FLOAT_EQ(r.app.markers.Mkr1UH, 1e11f);
  }
}

TEST(MarkerReadouts, XcXlPicksInductiveOrCapacitiveFromTheMarkerTrend) {
  struct Case {
    int32_t p2;
    bool on2;
    const char *xs, *xj, *xj1, *xj2;
    int32_t colour;
  };
  const std::vector<Case> cases = {
      // Same point: equal capacitance, taken as a capacitor.
      {100, true, "| Xs | -j", "Xc to pF", "253.56", "253.56", kBlue},
      // Same reactance at twice the frequency: less capacitance at marker 2,
      // taken as an inductor.
      {200, true, "| Xs | +j", "Xl to \u00b5H", "1", "0.5", kRed},
      {50, false, "| Xs | -j", "Xc to pF", "253.56", "507.12", kBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p2);
    ReactanceRig r(kDot, 200);
    r.Markers(100, c.p2, 0);
    r.f.chkMkr1.value = 1;
    r.f.chkMkr2.value = c.on2;
    r.f.chkXS.value = 0;
    r.f.chkXJ.value = 1;
    r.Update();
    EXPECT_TRUE(r.f.chkXS.Checked());  // the Xs trace is forced on
    EXPECT_EQ(r.f.lblMkrXS.caption, c.xs);
    EXPECT_EQ(r.f.lblMkrXS.foreColor, c.colour);
    EXPECT_EQ(r.f.lblMkrXJ.caption, c.xj);
    EXPECT_EQ(r.f.lblMkrXJ.foreColor, c.colour);
    EXPECT_TRUE(r.f.lblMkrXJ.visible);
    EXPECT_EQ(r.f.txtMkr1XJ.caption, c.xj1);
    EXPECT_EQ(r.f.txtMkr2XJ.caption, c.xj2);
    EXPECT_TRUE(r.f.txtMkr1XJ.visible);
    EXPECT_EQ(r.f.txtMkr2XJ.visible, c.on2);
  }
  // Unchecked: plain heading in the Xs trace colour, no L/C column.
  ReactanceRig r;
  r.f.chkXJ.value = 0;
  r.f.chkXS.value = 0;
  r.f.lblMkrXJ.visible = r.f.txtMkr1XJ.visible = r.f.txtMkr2XJ.visible = true;
  r.Update();
  EXPECT_FALSE(r.f.chkXS.Checked());
  EXPECT_EQ(r.f.lblMkrXS.caption, "| Xs |");
  EXPECT_EQ(r.f.lblMkrXS.foreColor, 16711935);
  EXPECT_FALSE(r.f.lblMkrXJ.visible);
  EXPECT_FALSE(r.f.txtMkr1XJ.visible);
  EXPECT_FALSE(r.f.txtMkr2XJ.visible);
}

TEST(MarkerReadouts, TextColoursFollowTheTraceBoxesUnlessFull) {
  ReadoutRig r;
  r.Point(5, 20, 0);
  r.Markers(5, 5, 5);
  r.f.chkXJ.value = 0;
  struct Column {
    Control* chk;
    int box;  // index into the Boxes of a marker: 1 swr .. 6 xs
  };
  MainForm& f = r.f;
  const std::vector<Column> columns = {{&f.chkSWR, 1}, {&f.chkZ, 2},
                                       {&f.chkRL, 3},  {&f.chkPH, 4},
                                       {&f.chkRS, 5},  {&f.chkXS, 6}};
  auto box = [&](int n, int k) -> Control& {
    Boxes b = BoxesOf(f, n);
    Control* all[] = {&b.freq, &b.swr, &b.z, &b.rl, &b.ph, &b.rs, &b.xs};
    return *all[k];
  };
  for (const Column& on : columns) {
    SCOPED_TRACE(on.chk->name);
    for (const Column& c : columns) c.chk->value = c.chk == on.chk;
    f.chkMkrFull.value = 0;
    r.Update();
    for (int n = 1; n <= 3; ++n)
      for (const Column& c : columns)
        EXPECT_EQ(box(n, c.box).foreColor, c.chk == on.chk ? kBlack : kWhite);
    // Hidden values are still written.
    EXPECT_EQ(f.txtMkr2RS.caption, "61.11");
    f.chkMkrFull.value = 1;
    r.Update();
    for (int n = 1; n <= 3; ++n)
      for (const Column& c : columns)
        EXPECT_EQ(box(n, c.box).foreColor, kBlack);
  }
}

TEST(MarkerReadouts, GroupVisibility) {
  struct Case {
    bool m1, m2, min, cableLength;
    bool data, bwq;
  };
  const std::vector<Case> cases = {
      {true, false, false, false, true, false},
      {true, true, false, false, true, true},
      {true, true, false, true, true, false},  // the cable-length frame wins
      {false, true, false, false, true, false},
      {false, false, true, false, true, false},
      {false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m1 << c.m2 << c.min << c.cableLength);
    ReadoutRig r;
    MainForm& f = r.f;
    r.Markers(5, 6, 7);
    f.chkMkr1.value = c.m1;
    f.chkMkr2.value = c.m2;
    f.chkMinSWR.value = c.min;
    f.fraCableLength.visible = c.cableLength;
    r.Update();
    for (Control* x : {&f.cmdMkr1Colour, &f.lblMkr1Freq, &f.txtMkr1SWR,
                       &f.txtMkr1Z, &f.txtMkr1RL, &f.txtMkr1PH, &f.txtMkr1RS,
                       &f.txtMkr1XS, &f.linM1, &f.lblM1})
      EXPECT_EQ(x->visible, c.m1) << x->name;
    for (Control* x : {&f.cmdMkr2Colour, &f.lblMkr2Freq, &f.txtMkr2SWR,
                       &f.txtMkr2Z, &f.txtMkr2RL, &f.txtMkr2PH, &f.txtMkr2RS,
                       &f.txtMkr2XS, &f.linM2, &f.lblM2})
      EXPECT_EQ(x->visible, c.m2) << x->name;
    EXPECT_EQ(f.fraDataReadout.visible, c.data);
    EXPECT_EQ(f.fraBWandQ.visible, c.bwq);
    EXPECT_EQ(f.fraMinSWR.visible, c.min);
    EXPECT_EQ(f.linM3.visible, c.min);
    // Bandwidth and Q are computed whether or not their frame shows.
    EXPECT_EQ(f.txtBandwidth.caption, "100,000");
  }
}

}  // namespace
}  // namespace kx
