// SPDX-License-Identifier: GPL-3.0-or-later
// The traces as the segments they leave on picGraph1, and the scale items
// the tick rewrites.
#include "chart/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "chart/kept_colours.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"
#include "measure/trace_memory.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

constexpr int kChamp = 10;
constexpr float kH = 3795;  // the designed chart height
constexpr float kW = 8835;  // and width

// The designed chart, no traces shown, a sweep of kChamp + 1 points over
// 1-30 MHz to be.
struct ChartRig : test::LoadedRig {
  explicit ChartRig(int16_t vna = 0) : LoadedRig(Small(vna)) {
    for (Control* c : Traces()) c->value = 0;
    Buffers(*app).Adc_mag.assign(kChamp + 1, 0);
    Buffers(*app).Adc_ph.assign(kChamp + 1, 0);
  }
  static Settings Small(int16_t vna) {
    Settings s = test::WorkingSettings();
    s.Champ = kChamp;
    s.VNA_type = vna;
    return s;
  }
  std::vector<Control*> Traces() {
    MainForm& f = app->form;
    return {&f.chkPH, &f.chkRL, &f.chkZ, &f.chkXS, &f.chkRS, &f.chkSWR};
  }
  // The link's buffers as the sweep on show (points first, first + by, ...),
  // drawn as the tick draws it.
  void Draw(int first = 0, int by = 1) {
    test::ShowArrays(*app, first, by);
    Redraw();
  }
  void Redraw() { DrawSweep(*app, ShownResult(*app)); }
  // The sweep on show with some points' flags changed.
  void Flag(const std::vector<int>& points, uint8_t flag) {
    auto s = std::make_shared<Sweep>(*app->sweep);
    for (int i : points) s->measured[static_cast<size_t>(i)] = flag;
    app->sweep = std::move(s);
  }
  const kx::Drawing& Drawing() { return app->form.picGraph1.drawing; }
  // The segments of one colour and pen.
  std::vector<Segment> Pen(int32_t colour, bool dashed = false) {
    std::vector<Segment> out;
    for (const Segment& seg : Drawing())
      if (seg.color == colour && seg.dashed == dashed) out.push_back(seg);
    return out;
  }
  int32_t Colour(float c) { return App::Colour(c); }
  // Trace colours in their drawing order after the memory.
  std::vector<int32_t> Colours() {
    const Settings& s = app->settings;
    return {Colour(s.colorS1), Colour(s.colorS2), Colour(s.colorS5),
            Colour(s.colorS3), Colour(s.colorS4), Colour(s.colorS6)};
  }
};

// x of point k of a sweep of kChamp steps.
float X(double k) { return static_cast<float>(kW * k / kChamp); }

// Each segment starts where the one before ended.
void ExpectOneChain(const std::vector<Segment>& segs) {
  for (size_t k = 1; k < segs.size(); ++k) {
    EXPECT_EQ(segs[k].x1, segs[k - 1].x2) << k;
    EXPECT_EQ(segs[k].y1, segs[k - 1].y2) << k;
  }
}

TEST(Chart, LevelReadingsMapToHeightAtEitherScale) {
  // 256 counts with no offsets is -15 dB, half the height; x2 halves it.
  struct Case {
    int x2;
    float y;
  } cases[] = {{0, 1897.5f}, {1, 948.75f}};
  for (const Case& c : cases) {
    ChartRig rig;
    App& app = *rig;
    ASSERT_EQ(app.form.picGraph1.height, kH);
    ASSERT_EQ(app.form.picGraph1.width, kW);
    app.form.chkRL.value = 1;
    app.form.chkRLx2.value = c.x2;
    Buffers(app).Adc_mag.assign(kChamp + 1, 256);
    UpdateLevelScale(app.form, app.chart);
    rig.Draw();
    EXPECT_FLOAT_EQ(LevelY(ViewOf(app), -15), c.y);
    const auto& d = rig.Drawing();
    // A chain through 11 points: 10 segments, from point 0 on.
    ASSERT_EQ(d.size(), static_cast<size_t>(kChamp));
    for (size_t k = 0; k < d.size(); ++k) {
      EXPECT_FLOAT_EQ(d[k].x1, X(k)) << k;
      EXPECT_FLOAT_EQ(d[k].x2, X(k + 1)) << k;
      EXPECT_FLOAT_EQ(d[k].y1, c.y) << k;
      EXPECT_FLOAT_EQ(d[k].y2, c.y) << k;
      EXPECT_EQ(d[k].color, rig.Colour(app.settings.colorS2));
      EXPECT_FALSE(d[k].dashed);
    }
  }
}

TEST(Chart, LevelOffsetsMoveTheTraceByDetectorType) {
  // RL_b 0.5 raises the reading, as the readouts take it; the box (1), the
  // mode offset (0.25) and the loop calibration (1.25) lower it.
  struct Case {
    int16_t type;
    float mag;
    double levelDb;
  } cases[] = {
      {0, 256, (15 + 0.5 - 30) - 2.5},
      // Variant 1 reads downwards, around its own -9.84 dB.
      {1, 512, -(30 + 0.5 - 30 + double{9.84f}) - 2.5},
  };
  for (const Case& c : cases) {
    ChartRig rig(c.type);
    App& app = *rig;
    app.form.chkRL.value = 1;
    app.form.chkRLx2.value = 0;
    UpdateLevelScale(app.form, app.chart);
    app.form.txtRLoffset.caption = "1";
    app.settings.RL_b = 0.5f;
    app.modeState.RLOffset = 0.25f;
    app.loopCal.LoopCal.assign(kChamp + 1, 1.25f);
    Buffers(app).Adc_mag.assign(kChamp + 1, c.mag);
    rig.Draw();
    ASSERT_EQ(rig.Drawing().size(), static_cast<size_t>(kChamp));
    EXPECT_NEAR(rig.Drawing()[3].y2, -c.levelDb * 126.5, 1e-3) << c.type;
    EXPECT_NEAR(ShownResult(app).At(4)->level, c.levelDb, 1e-5) << c.type;
  }
}

// With RL_a, RL_b, PH_a or PH_b changed the trace used to stand elsewhere
// than the readouts said (RL_b 3 moved the level trace 25 px while marker
// 1's level stayed; PH_b went into the trace as twips). The virtual antenna
// is swept once and held; under each set of constants, on both detector
// variants, the level and phase traces pass through the heights of the
// values marker 1 shows, wherever it is put.
TEST(Chart, TracesStandAtTheLevelAndPhaseTheReadoutsShow) {
  struct Case {
    int16_t vna;
    float RL_a, RL_b, PH_a, PH_b;
    int x2;
  };
  const std::vector<Case> cases = {
      {0, 1, 3, 1, 10, 0},
      {1, 1, 3, 1, 10, 0},
      {0, 1.1f, -2.5f, 0.9f, 12.5f, 1},
      {1, 0.95f, 4.25f, 1.15f, -20, 1},
      {0, 1.2f, 1.5f, 0.8f, -30, 0},
      {1, 1.05f, -1.75f, 1.1f, 7.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "VNA_type " << c.vna << " RL_a " << c.RL_a << " RL_b "
                 << c.RL_b << " PH_a " << c.PH_a << " PH_b " << c.PH_b << " x2 "
                 << c.x2);
    Settings s = test::WorkingSettings();
    s.Champ = 100;
    s.VNA_type = c.vna;
    test::VirtualClock clock;
    test::ScriptedDialogs dialogs;
    sim::SimConfig config;  // the antenna
    config.noise = 0;
    sim::VirtualSerial serial(s, config, clock);
    test::LoadedRig rig(Ports{nullptr, &serial, &clock, &dialogs, Locale{}}, s);
    App& app = *rig;
    MainForm& f = app.form;
    const Locale& loc = app.io.locale;
    test::TickThrough(app);
    UserToggle(f.chkHold);  // the window starts on Hold
    test::TickThrough(app);
    UserToggle(f.chkHold);  // this sweep stays on show
    ASSERT_TRUE(app.sweep && app.sweep->Any());
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    SetCheck(f.chkRL, 1);
    SetCheck(f.chkPH, 1);
    SetCheck(f.chkRLx2, c.x2);

    auto shown = [&](const Control& box) {
      const std::optional<double> v = ParseLocale(box.caption, loc);
      EXPECT_TRUE(v.has_value()) << box.name << " " << box.caption;
      return v.value_or(1e9);
    };
    for (int point : {5, 37, 64, 99}) {
      SCOPED_TRACE(point);
      PlaceMarker(app.form, 1,
                  app.chart.PointWidth * static_cast<float>(point));
      app.settings.RL_a = 1;
      app.settings.RL_b = 0;
      app.settings.PH_a = 1;
      app.settings.PH_b = 0;
      test::TickThrough(app);
      ASSERT_EQ(app.markers.Mkr1Point, point);
      const double level0 = shown(f.txtMkr1RL);
      const double phase0 = shown(f.txtMkr1PH);

      app.settings.RL_a = c.RL_a;
      app.settings.RL_b = c.RL_b;
      app.settings.PH_a = c.PH_a;
      app.settings.PH_b = c.PH_b;
      test::TickThrough(app);
      const double level = shown(f.txtMkr1RL);
      const double phase = shown(f.txtMkr1PH);
      if (c.RL_a == 1 && c.PH_a == 1) {
        // The offsets alone: both readouts move by them.
        EXPECT_NEAR(level - level0, c.RL_b * app.detector.MagSign, 0.011);
        EXPECT_NEAR(phase - phase0, c.PH_b, 0.011);
      } else {
        EXPECT_GT(std::fabs(level - level0), 0.1);
        EXPECT_GT(std::fabs(phase - phase0), 0.1);
      }

      const ChartView v = ViewOf(app);
      const Result r = ShownResult(app);
      ASSERT_NE(r.At(point), nullptr);
      const auto x = static_cast<float>(FreqX(v, r, r.At(point)->freq));
      auto heightAt = [&](int32_t colour) -> std::optional<float> {
        for (const Segment& seg : f.picGraph1.drawing)
          if (seg.color == colour && !seg.dashed &&
              std::fabs(seg.x2 - x) < 0.01f)
            return seg.y2;
        return std::nullopt;
      };
      const auto yLevel = heightAt(App::Colour(app.settings.colorS2));
      const auto yPhase = heightAt(App::Colour(app.settings.colorS1));
      ASSERT_TRUE(yLevel && yPhase);
      // The readouts show two decimals: the trace is within half of the
      // last one of their heights.
      EXPECT_NEAR(*yLevel, LevelY(v, level), LevelY(v, -0.005) + 1e-3);
      EXPECT_NEAR(*yPhase, PhaseY(v, phase), PhaseY(v, 0.005) + 1e-3);
    }
  }
}

// Before any sweep, and while the sweep on show was measured in another
// mode, nothing is drawn; a sweep of which nothing was read is no sweep.
TEST(Chart, NoTraceWithoutASweepMeasuredInThisMode) {
  ChartRig rig;
  App& app = *rig;
  for (Control* c : rig.Traces()) c->value = 1;
  Buffers(app).Adc_mag.assign(kChamp + 1, 256);
  Buffers(app).Adc_ph.assign(kChamp + 1, 256);
  ASSERT_EQ(app.sweep, nullptr);
  rig.Redraw();
  EXPECT_TRUE(rig.Drawing().empty());

  rig.Draw(kChamp + 1);  // a sweep on Hold: nothing read
  EXPECT_TRUE(rig.Drawing().empty());

  rig.Draw();
  EXPECT_EQ(rig.Drawing().size(), 6u * kChamp);
  SelectMode(app, "Transmission");
  for (Control* c : rig.Traces()) c->value = 1;
  rig.Redraw();
  EXPECT_TRUE(rig.Drawing().empty());
  // Back in the mode it was measured in, it is that mode's sweep again.
  SelectMode(app, "Reflection");
  for (Control* c : rig.Traces()) c->value = 1;
  rig.Redraw();
  EXPECT_EQ(rig.Drawing().size(), 6u * kChamp);
}

// Every trace of a sweep starts at the first point it measured: no stroke
// from the chart's edge or from where the last sweep ended, and a serial
// sweep (which never measures point 0) draws nothing at the left edge.
TEST(Chart, EachTraceStartsAtTheSweepsFirstMeasuredPoint) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    ChartRig rig;
    App& app = *rig;
    for (Control* c : rig.Traces()) c->value = 1;
    Buffers(app).Adc_mag.assign(kChamp + 1, 128);
    Buffers(app).Adc_ph.assign(kChamp + 1, 512);  // 90 degrees
    rig.Draw(first);
    // The next sweep reads otherwise.
    Buffers(app).Adc_mag.assign(kChamp + 1, 384);
    Buffers(app).Adc_ph.assign(kChamp + 1, 256);
    rig.Draw(first);
    const Result r = ShownResult(app);
    const ResultPoint& p = *r.At(first);
    const ChartView v = ViewOf(app);
    const std::vector<double> y0 = {PhaseY(v, p.phaseDeg), LevelY(v, p.level),
                                    OhmY(v, p.z.Zmag),     OhmY(v, p.z.Xs),
                                    OhmY(v, p.z.Rs),       SwrY(v, p.z.Swr)};
    const std::vector<int32_t> colours = rig.Colours();
    for (size_t t = 0; t < colours.size(); ++t) {
      SCOPED_TRACE(t);
      const auto segs = rig.Pen(colours[t]);
      ASSERT_EQ(segs.size(), static_cast<size_t>(kChamp - first));
      EXPECT_FLOAT_EQ(segs[0].x1, X(first));
      EXPECT_NEAR(segs[0].y1, y0[t], 1e-3);
      EXPECT_FLOAT_EQ(segs.back().x2, X(kChamp));
      ExpectOneChain(segs);
    }
    EXPECT_FLOAT_EQ(rig.Pen(colours[0])[0].y1, kH / 4);  // 45 degrees
  }
}

// Memory level and SWR (dashed, in the memory's colour, no longer the live
// traces'), then phase, level, |Z|, Xs, Rs and SWR, each trace whole before
// the next; hidden traces draw nothing.
TEST(Chart, TracesAreDrawnWholeInTheirOrder) {
  ChartRig rig;
  App& app = *rig;
  for (Control* c : rig.Traces()) c->value = 1;
  Buffers(app).Adc_mag.assign(kChamp + 1, 200);
  Buffers(app).Adc_ph.assign(kChamp + 1, 300);
  test::ShowArrays(app);
  OnMemory(app);
  ASSERT_TRUE(app.chart.memory.held);
  Buffers(app).Adc_mag.assign(kChamp + 1, 300);
  rig.Draw();
  const int32_t memory = KeptColoursOn(app.form.picGraph1.backColor).memory;
  std::vector<std::pair<int32_t, bool>> order = {{memory, true},
                                                 {memory, true}};
  for (int32_t c : rig.Colours()) order.push_back({c, false});
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), order.size() * kChamp);
  for (size_t k = 0; k < d.size(); ++k) {
    EXPECT_EQ(d[k].color, order[k / kChamp].first) << k;
    EXPECT_EQ(d[k].dashed, order[k / kChamp].second) << k;
  }
  // The memory lies where its own readings put it, not the live ones.
  EXPECT_NE(d[0].y1, d[3 * kChamp].y1);

  for (Control* c : rig.Traces()) c->value = 0;
  rig.Redraw();
  EXPECT_TRUE(rig.Drawing().empty());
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
  rig.Redraw();
  EXPECT_TRUE(rig.Drawing().empty());
  EXPECT_GT(f.picGraph1.drawingGeneration, gen);
  EXPECT_TRUE(f.lin150ohm.visible);  // grid lines are not part of the drawing
  EXPECT_EQ(f.chkMkr1.value, 1);
  EXPECT_EQ(f.chkMkr2.value, 0);
}

// |Z|, Xs and Rs on the ohm scale, SWR on its own, each segment ending on
// its own point: no longer shifted one point width to the right.
TEST(Chart, ImpedanceTracesAtTheirScalesOnTheirOwnPoints) {
  ChartRig rig;
  App& app = *rig;
  const ChartView view = ViewOf(app);
  EXPECT_FLOAT_EQ(OhmY(view, 150), kH / 2);  // on lin150ohm
  EXPECT_FLOAT_EQ(OhmY(view, 75), kH / 4);   // on lin75ohm
  EXPECT_FLOAT_EQ(OhmY(view, 50), kH / 6);   // on lin50ohm
  EXPECT_FLOAT_EQ(SwrY(view, 1.5), kH * 0.85f);
  EXPECT_FLOAT_EQ(SwrY(view, 0), kH);
  EXPECT_FLOAT_EQ(SwrY(view, 10), 0);

  for (Control* c : rig.Traces()) c->value = 1;
  app.form.chkPH.value = 0;
  app.form.chkRL.value = 0;
  for (int i = 0; i <= kChamp; ++i) {
    Buffers(app).Adc_mag[i] = 100 + 30.0f * i;
    Buffers(app).Adc_ph[i] = 60.0f * i;
  }
  rig.Draw();
  const Result r = ShownResult(app);
  const Settings& s = app.settings;
  struct Trace {
    int32_t colour;
    double (*y)(const ChartView&, const PointResult&);
  };
  const std::vector<Trace> traces = {
      {rig.Colour(s.colorS5),
       [](const ChartView& v, const PointResult& z) {
         return OhmY(v, z.Zmag);
       }},
      {rig.Colour(s.colorS3),
       [](const ChartView& v, const PointResult& z) { return OhmY(v, z.Xs); }},
      {rig.Colour(s.colorS4),
       [](const ChartView& v, const PointResult& z) { return OhmY(v, z.Rs); }},
      {rig.Colour(s.colorS6),
       [](const ChartView& v, const PointResult& z) { return SwrY(v, z.Swr); }},
  };
  for (const Trace& t : traces) {
    const auto segs = rig.Pen(t.colour);
    ASSERT_EQ(segs.size(), static_cast<size_t>(kChamp));
    for (size_t k = 0; k < segs.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_FLOAT_EQ(segs[k].x1, X(k));
      EXPECT_FLOAT_EQ(segs[k].x2, X(k + 1));
      EXPECT_FLOAT_EQ(segs[k].y1, static_cast<float>(t.y(view, r.points[k].z)));
      EXPECT_FLOAT_EQ(segs[k].y2,
                      static_cast<float>(t.y(view, r.points[k + 1].z)));
    }
  }
}

// The parallel port with Step 5 measures points 0, 5 and 10: every trace
// runs straight through them, across the points it did not visit.
TEST(Chart, StepFiveChainsEveryTraceThroughTheVisitedPoints) {
  ChartRig rig;
  App& app = *rig;
  app.settings.Step = 5;
  app.form.chkPH.value = 1;
  app.form.chkZ.value = 1;
  for (int i = 0; i <= kChamp; ++i) {
    Buffers(app).Adc_mag[i] = 50.0f * i;
    Buffers(app).Adc_ph[i] = 40.0f * i;
  }
  rig.Draw(0, 5);
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), 4u);  // phase 0-5, 5-10, then |Z| 0-5, 5-10
  for (int t = 0; t < 2; ++t) {
    EXPECT_FLOAT_EQ(d[2 * t].x1, X(0));
    EXPECT_FLOAT_EQ(d[2 * t].x2, X(5));
    EXPECT_FLOAT_EQ(d[2 * t + 1].x1, X(5));
    EXPECT_FLOAT_EQ(d[2 * t + 1].x2, X(10));
    EXPECT_EQ(d[2 * t + 1].y1, d[2 * t].y2);
  }
  // Phase point 5 at 200 counts: 35.16 degrees.
  EXPECT_NEAR(d[0].y2, kH * (200 * 180.0 / 1024) / 180, 1e-2);
}

TEST(Chart, ValuesWithoutAFiniteResultAreBridged) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();

  // A sweep file may hold any float: point 5 holds no number, point 10
  // neither; point 3 reads 0 dB at 0 degrees, a reflection coefficient of
  // exactly 1, which has no SWR, Rs, Xs or |Z|.
  ChartRig rig;
  App& app = *rig;
  for (Control* c : rig.Traces()) c->value = 1;
  Buffers(app).Adc_ph.assign(kChamp + 1, 512);
  Buffers(app).Adc_mag.assign(kChamp + 1, 256);
  Buffers(app).Adc_ph[5] = nan;
  Buffers(app).Adc_mag[5] = inf;
  Buffers(app).Adc_ph[kChamp] = nan;
  Buffers(app).Adc_mag[kChamp] = nan;
  Buffers(app).Adc_mag[3] = 512;
  Buffers(app).Adc_ph[3] = 0;
  rig.Draw();
  for (const Segment& s : rig.Drawing())
    EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) &&
                std::isfinite(s.x2) && std::isfinite(s.y2));
  const std::vector<int32_t> colours = rig.Colours();
  // Phase and level: 0-1-2-3-4, bridged 4-6, 6-7-8-9.
  for (size_t t : {0u, 1u}) {
    SCOPED_TRACE(t);
    const auto segs = rig.Pen(colours[t]);
    ASSERT_EQ(segs.size(), 8u);
    EXPECT_FLOAT_EQ(segs[4].x1, X(4));
    EXPECT_FLOAT_EQ(segs[4].x2, X(6));
    EXPECT_FLOAT_EQ(segs[7].x2, X(9));
    ExpectOneChain(segs);
  }
  // |Z|, Xs and Rs also bridge point 3: 0-1-2, 2-4, 4-6, 6-7-8-9.
  for (size_t t = 2; t < 5; ++t) {
    SCOPED_TRACE(t);
    const auto segs = rig.Pen(colours[t]);
    ASSERT_EQ(segs.size(), 7u);
    EXPECT_FLOAT_EQ(segs[2].x1, X(2));
    EXPECT_FLOAT_EQ(segs[2].x2, X(4));
    EXPECT_FLOAT_EQ(segs[3].x2, X(6));
    ExpectOneChain(segs);
  }
  // SWR needs no phase: an infinite level is a reflection coefficient of 0,
  // SWR 1, so point 5 is drawn and only point 3 bridged.
  const auto swr = rig.Pen(colours[5]);
  ASSERT_EQ(swr.size(), 8u);
  EXPECT_FLOAT_EQ(swr[2].x1, X(2));
  EXPECT_FLOAT_EQ(swr[2].x2, X(4));
  EXPECT_FLOAT_EQ(swr[3].x2, X(5));
  EXPECT_FLOAT_EQ(swr[3].y2, SwrY(ViewOf(app), 1));
  ExpectOneChain(swr);
}

// A point the synthesiser cannot make (its word folds back) holds no
// reading of its own: no trace reaches it, and the chain starts afresh
// after it. A point the sweep merely did not visit is bridged.
TEST(Chart, PointsTheSynthesiserCannotMakeBreakTheChains) {
  struct Case {
    const char* what;
    std::vector<int> cannot, notRead;
    // The chains as [from, to] runs of points.
    std::vector<std::pair<int, int>> runs;
  };
  const std::vector<Case> cases = {
      {"upwards past 90 MHz", {5, 6, 7, 8, 9, 10}, {}, {{0, 4}}},
      {"downwards into range", {0, 1, 2, 3, 4}, {}, {{5, 10}}},
      {"one point in between", {4}, {}, {{0, 3}, {5, 10}}},
      {"one point not visited", {}, {4}, {{0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartRig rig;
    App& app = *rig;
    for (Control* t : rig.Traces()) t->value = 1;
    for (int i = 0; i <= kChamp; ++i) {
      Buffers(app).Adc_mag[i] = 100 + 20.0f * i;
      Buffers(app).Adc_ph[i] = 50.0f * i;
    }
    test::ShowArrays(app);
    rig.Flag(c.cannot, kCannotMake);
    rig.Flag(c.notRead, kNotRead);
    rig.Redraw();
    // Expected segments of each trace: consecutive drawn points of a run.
    std::vector<std::pair<float, float>> want;
    for (auto [from, to] : c.runs) {
      int last = -1;
      for (int i = from; i <= to; ++i) {
        if (std::find(c.notRead.begin(), c.notRead.end(), i) != c.notRead.end())
          continue;
        if (last >= 0) want.push_back({X(last), X(i)});
        last = i;
      }
    }
    for (int32_t colour : rig.Colours()) {
      std::vector<std::pair<float, float>> got;
      for (const Segment& seg : rig.Pen(colour))
        got.push_back({seg.x1, seg.x2});
      ASSERT_EQ(got.size(), want.size()) << colour;
      for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_FLOAT_EQ(got[k].first, want[k].first) << colour << " " << k;
        EXPECT_FLOAT_EQ(got[k].second, want[k].second) << colour << " " << k;
      }
    }
  }
}

// Limits typed on Hold apply to the next sweep: the held one is drawn, and
// the axis labelled, at the frequencies it was swept at.
TEST(Chart, HeldSweepKeepsItsFrequencies) {
  ChartRig rig;
  App& app = *rig;
  app.form.chkRL.value = 1;
  Buffers(app).Adc_mag.assign(kChamp + 1, 300);
  test::ShowArrays(app);
  app.form.txtStart.caption = "20";
  app.form.txtStop.caption = "30";
  ReadSweepLimits(app);
  ASSERT_EQ(app.limits.SweepStart, 20e6f);
  rig.Redraw();
  const auto& d = rig.Drawing();
  ASSERT_EQ(d.size(), static_cast<size_t>(kChamp));
  for (size_t k = 0; k < d.size(); ++k) EXPECT_FLOAT_EQ(d[k].x2, X(k + 1));
  EXPECT_EQ(app.form.lblFreq[0].caption, "1");
  EXPECT_EQ(app.form.lblFreq[MainForm::kFreqDivisions].caption, "30 MHz");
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
    UpdateLevelScale(app.form, app.chart);
    EXPECT_EQ(f.lbl3db.caption, c.c3) << c.x2;
    EXPECT_EQ(f.lbl10dB.caption, c.c10) << c.x2;
    EXPECT_EQ(f.lbl20dB.caption, c.c20) << c.x2;
    EXPECT_EQ(f.lbl30dB.caption, c.c30) << c.x2;
    EXPECT_FLOAT_EQ(f.lbl3db.top, c.top3) << c.x2;
    EXPECT_EQ(f.linRL3db.y1, c.lin3) << c.x2;
    EXPECT_EQ(f.linRL3db.y2, c.lin3) << c.x2;
    EXPECT_EQ(f.LineRL1.y1, c.tick1) << c.x2;
    EXPECT_EQ(f.LineRL1.y2, c.tick1) << c.x2;
    EXPECT_EQ(app.chart.RLScale, c.scale) << c.x2;
  }
  // Once x2 has been used, the 3 dB caption stays.
  ChartRig rig;
  rig->form.chkRLx2.value = 1;
  UpdateLevelScale(rig->form, rig->chart);
  rig->form.chkRLx2.value = 0;
  UpdateLevelScale(rig->form, rig->chart);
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
        UpdateGridVisibility(app.form);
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
      {"14",
       "14,35",
       ',',
       {"14", "14,07", "14,14", "14,21", "14,28", "14,35 MHz"}},
      {"2200",
       "2600",
       ',',
       {"2200", "2280", "2360", "2440", "2520", "2600 MHz"}},
      // Divisions of 100 Hz still read apart; a descending sweep descends.
      {"10.0001",
       "10.0006",
       '.',
       {"10.0001", "10.0002", "10.0003", "10.0004", "10.0005", "10.0006 MHz"}},
      {"30", "10", '.', {"30", "26", "22", "18", "14", "10 MHz"}},
      // The limits stay exact; the divisions as close as the span asks.
      {"0.1", "180", '.', {"0.1", "36.1", "72.1", "108", "144", "180 MHz"}},
  };
  for (const Case& c : cases) {
    test::Rig rig(test::WorkingSettings(),
                  Locale{c.decimal, c.decimal == ',' ? '.' : ','});
    App& app = *rig;
    app.gen.GenFreqMax = 3e9;
    app.form.txtStart.caption = c.start;
    app.form.txtStop.caption = c.stop;
    ReadSweepLimits(app);
    UpdateFrequencyAxis(app.form, app.io.locale, app.limits.SweepStart,
                        app.limits.SweepStop);
    std::vector<std::string> shown;
    for (const Control& l : app.form.lblFreq) shown.push_back(l.caption);
    EXPECT_EQ(shown, c.labels) << c.start << " - " << c.stop;
  }
}

}  // namespace
}  // namespace kx
