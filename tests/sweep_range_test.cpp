// SPDX-License-Identifier: GPL-3.0-or-later
// The limit memory through Save / Zoom / Recall, Full per multiplier, the
// band presets and which band frame is in view.
#include "sweep_range/sweep_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/tick.h"
#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::LoadedRig;
using test::Rig;

// The state a fresh start leaves: limits 1 to 30 MHz in the boxes and in
// the last tick, markers at points 100 and 400 of 500, Hold on (so that
// Zoom has something to release). Hold's own handler is replaced by a
// counter: what it does is not this module's business.
struct LimitsRig : LoadedRig {
  int holdClicks = 0;
  explicit LimitsRig(Locale loc = {})
      : LoadedRig(test::WorkingSettings(), loc) {
    App& a = *app;
    a.markers.Mkr1Point = 100;
    a.markers.Mkr2Point = 400;
    Tick();
    a.form.chkHold.value = 1;
    a.form.chkHold.click = [this] { ++holdClicks; };
  }
  // What the next tick takes from the boxes.
  void Tick() { ReadSweepLimits(*app); }
  std::string Start() { return app->form.txtStart.caption; }
  std::string Stop() { return app->form.txtStop.caption; }
};

TEST(LimitMemory, ZoomFromFreshStartStoresTheLimitsAndMovesTheMarkers) {
  LimitsRig r;
  App& a = *r;
  MainForm& f = a.form;
  // Markers that keep their place rather than their frequency: Zoom puts
  // them at the same places of the new range (see KeptMarkers for the
  // others).
  f.FindMenuEntry("mnuMkrKeepFreq")->click();
  ASSERT_FALSE(a.markers.keepFrequency);
  f.cmdZoomSweep.click();

  EXPECT_EQ(r.Start(), "6.8");
  EXPECT_EQ(r.Stop(), "24.2");
  EXPECT_EQ(a.limits.SavedStart, 1.0f);
  EXPECT_EQ(a.limits.SavedStop, 30.0f);
  EXPECT_EQ(a.limits.ZoomAutoSave, 1);
  EXPECT_EQ(f.cmdSaveSweep.backColor, kGreen);

  const float w = f.picGraph1.width;
  ASSERT_GT(w, 0);
  EXPECT_EQ(f.linM1.x1, w * 0.25f);
  EXPECT_EQ(f.linM1.x2, w * 0.25f);
  EXPECT_EQ(f.lblM1.left, w * 0.25f);
  EXPECT_EQ(f.linM2.x1, w * 0.75f);
  EXPECT_EQ(f.linM2.x2, w * 0.75f);
  EXPECT_EQ(f.lblM2.left, w * 0.75f - f.lblM2.width);

  EXPECT_EQ(f.chkHold.value, 0);
  EXPECT_EQ(r.holdClicks, 1);

  f.cmdRecallSweep.click();
  EXPECT_EQ(r.Start(), "1");
  EXPECT_EQ(r.Stop(), "30");
}

TEST(LimitMemory, SavePinsTheLimitsUntilRecallThenZoomStoresAgain) {
  LimitsRig r;
  App& a = *r;
  MainForm& f = a.form;
  f.cmdSaveSweep.click();
  EXPECT_EQ(a.limits.ZoomAutoSave, 0);
  EXPECT_EQ(f.cmdSaveSweep.backColor, kRed);

  f.cmdZoomSweep.click();
  r.Tick();
  f.cmdZoomSweep.click();
  EXPECT_NE(r.Start(), "6.8");  // the second zoom narrowed further
  EXPECT_EQ(a.limits.SavedStart, 1.0f);
  EXPECT_EQ(a.limits.SavedStop, 30.0f);

  f.cmdRecallSweep.click();
  EXPECT_EQ(r.Start(), "1");
  EXPECT_EQ(r.Stop(), "30");
  EXPECT_EQ(f.cmdSaveSweep.backColor, kGreen);
  EXPECT_EQ(a.limits.ZoomAutoSave, 1);

  // Green again: each zoom now stores the limits it replaces, so Recall
  // goes back one step only.
  r.Tick();
  f.cmdZoomSweep.click();
  r.Tick();
  f.cmdZoomSweep.click();
  f.cmdRecallSweep.click();
  EXPECT_EQ(r.Start(), "6.8");
  EXPECT_EQ(r.Stop(), "24.2");
}

TEST(LimitMemory, RecallBeforeAnySaveWritesZeros) {
  LimitsRig r;
  r->form.cmdRecallSweep.click();
  EXPECT_EQ(r.Start(), "0");
  EXPECT_EQ(r.Stop(), "0");
}

// A box beyond the float range is stored as infinity (not an undefined
// narrowing) and comes back as a text the next tick replaces.
TEST(LimitMemory, BoxBeyondFloatRange) {
  LimitsRig r;
  r->form.txtStop.caption = "1e39";
  r->form.cmdSaveSweep.click();
  EXPECT_EQ(r->limits.SavedStop, std::numeric_limits<float>::infinity());
  r->form.cmdRecallSweep.click();
  EXPECT_EQ(r.Stop(), "---");
}

TEST(LimitMemory, DecimalCommaLocaleWritesCommas) {
  LimitsRig r(Locale{',', '.'});
  App& a = *r;
  a.form.cmdZoomSweep.click();
  EXPECT_EQ(r.Start(), "6,8");
  EXPECT_EQ(r.Stop(), "24,2");
  a.form.cmdSaveSweep.click();
  EXPECT_EQ(a.limits.SavedStart, 6.8f);
  a.form.cmdRecallSweep.click();
  EXPECT_EQ(r.Stop(), "24,2");
}

TEST(LimitMemory, ZoomWithMarkersCrossedGivesADescendingRange) {
  LimitsRig r;
  r->markers.Mkr1Point = 400;
  r->markers.Mkr2Point = 100;
  r->form.cmdZoomSweep.click();
  EXPECT_EQ(r.Start(), "24.2");
  EXPECT_EQ(r.Stop(), "6.8");
}

TEST(FullSweep, RangePerMultiplierWithAndWithoutHold) {
  struct Case {
    int16_t pll;
    float start, stop;  // Hz after Full
    const char* startText;
    const char* stopText;  // boxes with Hold off
  };
  // The last tick swept 1..30 MHz; the boxes hold other texts so that a
  // write shows.
  const std::vector<Case> cases = {
      {1, 100000, 180000000, "0.1", "180"},
      {8, 160000000, 1440000000, "160", "1440"},
      {16, 160000000, 2880000000.0f, "160", "2880"},
      {4, 160000000, 30000000, "160", "30"},
      {0, 1000000, 30000000, "1", "30"},
      {-1, 1000000, 30000000, "1", "30"},
  };
  for (const Case& c : cases) {
    for (int hold : {0, 1}) {
      SCOPED_TRACE("DDS_PLL " + std::to_string(c.pll) + " Hold " +
                   std::to_string(hold));
      LimitsRig r;
      App& a = *r;
      a.settings.DDS_PLL = c.pll;
      a.form.chkHold.value = hold;
      a.form.txtStart.caption = "5";
      a.form.txtStop.caption = "25";
      a.form.cmdFullSweep.click();
      EXPECT_EQ(a.limits.SweepStart, c.start);
      EXPECT_EQ(a.limits.SweepStop, c.stop);
      EXPECT_EQ(r.Start(), hold ? "5" : c.startText);
      EXPECT_EQ(r.Stop(), hold ? "25" : c.stopText);
      EXPECT_EQ(r.holdClicks, 0);
    }
  }
}

TEST(BandPresets, EveryOptionWritesItsRange) {
  struct Preset {
    const char* option;
    const char* start;
    const char* stop;
  };
  const std::vector<Preset> presets = {
      {"optA1", "1.5", "2.5"},     {"optA2", "2.8", "4.5"},
      {"optA3", "4", "6.5"},       {"optA4", "5.5", "8.5"},
      {"optA5", "8", "12.5"},      {"optA6", "11.5", "17.5"},
      {"optA7", "14.5", "22"},     {"optA8", "16.5", "25.5"},
      {"optA9", "20", "30"},       {"optA10", "22.5", "36"},
      {"optB1", "40", "60"},       {"optB2", "65", "75"},
      {"optB3", "130", "160"},     {"opt70cm", "425", "455"},
      {"opt23cm", "1150", "1350"}, {"opt13cm", "2200", "2600"},
  };
  Rig r;
  MainForm& f = r->form;
  for (const Preset& p : presets) {
    SCOPED_TRACE(p.option);
    Control* option = f.Find(p.option);
    ASSERT_NE(option, nullptr);
    f.txtStart.caption = "x";
    f.txtStop.caption = "y";
    f.UserSelect(*option);
    EXPECT_EQ(f.txtStart.caption, p.start);
    EXPECT_EQ(f.txtStop.caption, p.stop);
  }
}

// Visibility and enabled state of the band controls, as one text per
// step: '1' shown/enabled, '0' hidden/disabled.
struct BandView {
  std::string
      frames;  // fraFreqSwpLim, fraHFAmateur, fraVHFAmateur, fraUHFAmateur
  std::string options;  // visible: optHFband, optB1, optB2, optB3, opt13cm
  std::string enabled;  // optHFband, optVHFband, optUHFband
};

BandView ViewOf(MainForm& f) {
  auto bits = [](std::initializer_list<bool> v) {
    std::string s;
    for (bool b : v) s += b ? '1' : '0';
    return s;
  };
  return {
      bits({f.fraFreqSwpLim.visible, f.fraHFAmateur.visible,
            f.fraVHFAmateur.visible, f.fraUHFAmateur.visible}),
      bits({f.optHFband.visible, f.optB[0].visible, f.optB[1].visible,
            f.optB[2].visible, f.opt13cm.visible}),
      bits({f.optHFband.enabled, f.optVHFband.enabled, f.optUHFband.enabled})};
}

TEST(BandFrames, PerMultiplier) {
  struct Case {
    int16_t pll;
    BandView bands, vhf, uhf, cleared;
  };
  const std::vector<Case> cases = {
      // Without the multiplier the HF frame is the one in view at first,
      // and UHF stays disabled.
      {1,
       {"0100", "11111", "110"},
       {"0010", "11111", "110"},
       {"0001", "11110", "110"},
       {"1001", "11110", "000"}},
      // With it no band frame is in view until VHF or UHF is chosen; the
      // options hidden on the way stay hidden.
      {8,
       {"0000", "01111", "111"},
       {"0010", "00011", "111"},
       {"0001", "00010", "111"},
       {"1001", "00010", "000"}},
      {16,
       {"0000", "01111", "111"},
       {"0010", "00011", "111"},
       {"0001", "00011", "111"},
       {"1001", "00011", "000"}},
  };
  auto expectView = [](MainForm& f, const BandView& want, const char* step) {
    SCOPED_TRACE(step);
    const BandView got = ViewOf(f);
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_EQ(got.options, want.options);
    EXPECT_EQ(got.enabled, want.enabled);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DDS_PLL " + std::to_string(c.pll));
    Rig r;
    App& a = *r;
    MainForm& f = a.form;
    a.settings.DDS_PLL = c.pll;
    UserToggle(f.chkBands);
    expectView(f, c.bands, "Bands");
    f.UserSelect(f.optVHFband);
    expectView(f, c.vhf, "VHF");
    f.UserSelect(f.optUHFband);
    expectView(f, c.uhf, "UHF");
    UserToggle(f.chkBands);
    expectView(f, c.cleared, "Bands cleared");
  }
}

TEST(BandFrames, HfOptionBringsTheHfFrameBack) {
  Rig r;
  MainForm& f = r->form;
  r->settings.DDS_PLL = 1;
  UserToggle(f.chkBands);
  f.UserSelect(f.optVHFband);
  f.UserSelect(f.optHFband);
  EXPECT_EQ(ViewOf(f).frames, "0100");
  EXPECT_EQ(f.optVHFband.value, 0);
}

// Setting a band option off from code is a bare value change: no handler
// of the option runs.
TEST(BandFrames, ClearingAnOptionRunsNothing) {
  Rig r;
  MainForm& f = r->form;
  int hfClicks = 0;
  f.optHFband.value = 1;
  f.optHFband.click = [&] { ++hfClicks; };
  OnUHFband(*r);
  EXPECT_EQ(f.optHFband.value, 0);
  EXPECT_EQ(hfClicks, 0);
}

}  // namespace
}  // namespace kx
