// SPDX-License-Identifier: GPL-3.0-or-later
// The memory trace on the virtual analyser: a kept sweep drawn in a colour
// and a dash of its own under the live one, and what drops it.
#include "measure/trace_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "chart/chart.h"
#include "chart/kept_colours.h"
#include "fakes.h"
#include "measure/result.h"
#include "model/settings.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

// Two virtual analysers on the serial port, one per load, built before the
// program's Load event talks to the first. Its own dialogs keep what the
// Load event shows.
struct MemoryPorts {
  Settings s = Make();
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial antenna{s, Quiet(sim::ReflectionLoad::Antenna), clock};
  sim::VirtualSerial dummy{s, Quiet(sim::ReflectionLoad::Ohm50), clock};

  static Settings Make() {
    Settings s = test::WorkingSettings();
    s.Champ = 100;
    return s;
  }
  static sim::SimConfig Quiet(sim::ReflectionLoad load) {
    sim::SimConfig c;
    c.load = load;
    c.noise = 0;
    return c;
  }
};

// The program on the antenna's analyser, whose load can be swapped for the
// other's, after its Load event and one sweep.
struct MemoryRig : MemoryPorts, test::LoadedRig {
  using MemoryPorts::clock;
  using MemoryPorts::dialogs;

  MemoryRig()
      : LoadedRig(Ports{nullptr, &antenna, &clock, &dialogs, Locale{}}, s) {
    test::TickThrough(*app);
    UserToggle(app->form.chkHold);  // the window starts on Hold
    test::TickThrough(*app);
  }
  const kx::Drawing& Drawing() { return app->form.picGraph1.drawing; }
  std::vector<Segment> Pen(int32_t colour, bool dashed) {
    std::vector<Segment> out;
    for (const Segment& seg : Drawing())
      if (seg.color == colour && seg.dashed == dashed) out.push_back(seg);
    return out;
  }
  int32_t Level() { return App::Colour(s.colorS2); }
  int32_t Swr() { return App::Colour(s.colorS6); }
  // The memory's pen: its level chain, then its SWR chain.
  std::vector<Segment> Kept() {
    return Pen(KeptColoursOn(app->form.picGraph1.backColor).memory, true);
  }
};

// The points a trace passes through: every segment's end.
std::vector<std::pair<float, float>> Ends(const std::vector<Segment>& segs) {
  std::vector<std::pair<float, float>> out;
  for (const Segment& seg : segs) out.push_back({seg.x2, seg.y2});
  return out;
}

TEST(TraceMemory, HalfBrightness) {
  EXPECT_EQ(HalfBright(255), 127);            // red
  EXPECT_EQ(HalfBright(65280), 127 * 256);    // green
  EXPECT_EQ(HalfBright(16777215), 0x7F7F7F);  // white
  EXPECT_EQ(HalfBright(0x010203), 0x000101);  // each byte on its own
}

// CIELAB (sRGB, D65) of a colour red + 256 green + 65536 blue: a distance
// of about 2 is the least the eye tells apart.
std::array<double, 3> Lab(int32_t colour) {
  const auto rgb = static_cast<uint32_t>(colour);
  auto linear = [](uint32_t byte) {
    const double c = (byte & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(rgb), g = linear(rgb >> 8), b = linear(rgb >> 16);
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
double Apart(int32_t a, int32_t b) {
  const auto p = Lab(a), q = Lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The memory and the references each in a colour of their own: apart from
// every colour a user starts with (the sample file's traces, the built-in
// ones without a file, the three markers), from each other and from the
// chart behind them.
TEST(TraceMemory, KeptColoursStandApartFromTracesMarkersAndEachOther) {
  std::vector<int32_t> start;
  std::vector<int32_t> backs;  // the sample's chart, then the built-in one
  for (const std::string& path :
       {std::string(KORVEX_SOURCE_DIR) + "/config/Korvex.ini",
        std::string(KORVEX_SOURCE_DIR) + "/no such file.ini"}) {
    Settings s;
    SweepLimits l;
    std::string warnings;
    LoadSettings(path, Locale{}, s, l, &warnings);
    for (float c :
         {s.colorS1, s.colorS2, s.colorS3, s.colorS4, s.colorS5, s.colorS6})
      start.push_back(App::Colour(c));
    backs.push_back(App::Colour(s.BackGround));
  }
  ASSERT_EQ(start[1], 65280);  // the sample's green level trace was read
  test::Rig rig;
  const MainForm& f = rig->form;
  for (const Control* m : {&f.linM1, &f.linM2, &f.linM3})
    start.push_back(m->borderColor);

  backs.insert(backs.end(), {kWhite, 0x402000});  // and a navy one
  for (int32_t back : backs) {
    SCOPED_TRACE(back);
    const KeptColours k = KeptColoursOn(back);
    std::vector<int32_t> kept = {k.memory};
    kept.insert(kept.end(), k.references.begin(), k.references.end());
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(Apart(kept[i], back), 40);
      for (int32_t c : start) EXPECT_GE(Apart(kept[i], c), 30) << c;
      for (size_t j = 0; j < i; ++j) EXPECT_GE(Apart(kept[i], kept[j]), 30);
    }
  }
}

// The kept sweep used to take its live traces' colours; it has one of its
// own now, apart from every trace colour.
TEST(TraceMemory, KeptSweepIsDrawnDashedInItsOwnColourUnderTheLiveOne) {
  MemoryRig r;
  App& a = *r;
  // Reflection mode: level and SWR traces on.
  SelectMode(a, "Reflection");
  test::TickThrough(a);
  ASSERT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
  // The serial sweep measures points 1 to 100: a chain of 99 segments.
  const auto antennaLevel = Ends(r.Pen(r.Level(), false));
  const auto antennaSwr = Ends(r.Pen(r.Swr(), false));
  ASSERT_EQ(antennaLevel.size(), 99u);
  ASSERT_EQ(antennaSwr.size(), 99u);
  EXPECT_EQ(a.form.cmdMemory.caption, "Memory");

  a.form.cmdMemory.click();
  EXPECT_EQ(a.form.cmdMemory.caption, "Memory \u2713");
  // It keeps the sweep on show itself, not the link's buffers.
  const std::shared_ptr<const Sweep> kept = a.sweep;
  EXPECT_EQ(a.chart.memory.sweep, kept);

  // Another load on the analyser, and a new sweep of it.
  a.io.serial = &r.dummy;
  ChooseLink(a);  // the link on that port, started as the Load event does
  Link(a).Start();
  test::TickThrough(a);
  ASSERT_TRUE(r.dialogs.messages.empty()) << r.dialogs.messages[0].text;
  ASSERT_NE(a.sweep, kept);
  EXPECT_EQ(a.chart.memory.sweep, kept);

  // Nothing of the memory in the live traces' colours.
  EXPECT_TRUE(r.Pen(r.Level(), true).empty());
  EXPECT_TRUE(r.Pen(r.Swr(), true).empty());
  const auto mem = r.Kept();
  ASSERT_EQ(mem.size(), 2 * 99u);
  // The memory's own dash, which no grid line uses.
  for (const Segment& seg : mem) EXPECT_EQ(seg.pattern, kDashMemory);
  const std::vector<Segment> memLevel(mem.begin(), mem.begin() + 99);
  const std::vector<Segment> memSwr(mem.begin() + 99, mem.end());
  // Through the very points the antenna's live traces were drawn at.
  EXPECT_EQ(Ends(memLevel), antennaLevel);
  EXPECT_EQ(Ends(memSwr), antennaSwr);
  // One chain each: every segment starts where the one before ended.
  for (const auto* chain : {&memLevel, &memSwr})
    for (size_t k = 1; k < chain->size(); ++k) {
      EXPECT_EQ((*chain)[k].x1, (*chain)[k - 1].x2);
      EXPECT_EQ((*chain)[k].y1, (*chain)[k - 1].y2);
    }

  // The live traces show the new load, in their own solid pens, and they
  // are drawn after the memory, so they lie on top of it.
  const auto liveLevel = Ends(r.Pen(r.Level(), false));
  const auto liveSwr = Ends(r.Pen(r.Swr(), false));
  ASSERT_EQ(liveLevel.size(), 99u);
  ASSERT_EQ(liveSwr.size(), 99u);
  EXPECT_NE(liveLevel, antennaLevel);
  EXPECT_NE(liveSwr, antennaSwr);
  size_t lastDashed = 0, firstSolid = r.Drawing().size();
  for (size_t k = 0; k < r.Drawing().size(); ++k) {
    if (r.Drawing()[k].dashed)
      lastDashed = k;
    else
      firstSolid = std::min(firstSolid, k);
  }
  EXPECT_LT(lastDashed, firstSolid);

  // New limits: the kept sweep no longer stands for these frequencies.
  a.form.txtStop.caption = "20";
  test::TickThrough(a);
  EXPECT_FALSE(a.chart.memory.held);
  EXPECT_EQ(a.form.cmdMemory.caption, "Memory");
  EXPECT_TRUE(r.Kept().empty());
  EXPECT_FALSE(r.Pen(r.Level(), false).empty());
}

// Each row keeps a sweep, does one thing and says whether the memory
// survives it.
TEST(TraceMemory, WhatDropsTheMemory) {
  struct Case {
    const char* what;
    std::function<void(App&)> act;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"a sweep of the same limits", [](App&) {}, true},
      {"both limits moved together",
       [](App& a) {
         a.form.txtStart.caption = "2";
         a.form.txtStop.caption = "31";
       },
       false},
      {"the start alone", [](App& a) { a.form.txtStart.caption = "1.5"; },
       false},
      {"another point count", [](App& a) { a.settings.Champ = 50; }, false},
      {"Clear", [](App& a) { a.form.cmdMemoryClear.click(); }, false},
      {"the same mode again", [](App& a) { SelectMode(a, "Reflection"); },
       true},
      {"Cable Loss", [](App& a) { SelectMode(a, "Cable Loss"); }, false},
      {"Cable Length", [](App& a) { SelectMode(a, "Cable Length"); }, false},
      {"Xtal", [](App& a) { SelectMode(a, "Xtal"); }, false},
      {"Transmission", [](App& a) { SelectMode(a, "Transmission"); }, false},
      {"Generator", [](App& a) { SelectMode(a, "Generator"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryRig r;
    App& a = *r;
    SelectMode(a, "Reflection");
    test::TickThrough(a);
    a.form.cmdMemory.click();
    c.act(a);
    test::TickThrough(a);
    EXPECT_EQ(a.chart.memory.held, c.kept);
    EXPECT_EQ(a.form.cmdMemory.caption, c.kept ? "Memory \u2713" : "Memory");
    EXPECT_EQ(r.Kept().empty(), !c.kept);
  }
}

// With the 180 MHz clock the word folds back at 90 MHz. A sweep file may
// hold limits the tick would correct: the points past the fold were not
// made. The kept traces stop where the kept sweep's points stop, the live
// ones go on.
TEST(TraceMemory, ChainsStopAtPointsTheSynthesiserCannotMake) {
  MemoryRig r;
  App& a = *r;
  SelectMode(a, "Reflection");
  test::TickThrough(a);
  auto folded = std::make_shared<Sweep>(*a.sweep);
  for (size_t i = 51; i < folded->Size(); ++i)
    folded->measured[i] = kCannotMake;
  const std::shared_ptr<const Sweep> live = a.sweep;
  a.sweep = folded;
  a.form.cmdMemory.click();
  ASSERT_TRUE(a.chart.memory.held);
  a.sweep = live;
  DrawSweep(a, ShownResult(a));
  const double w = a.form.picGraph1.width;
  const double x50 =
      w * (folded->freq[50] - folded->start) / (folded->stop - folded->start);
  const auto kept = r.Kept();
  ASSERT_EQ(kept.size(), 2 * 49u);  // points 1 to 50, level and SWR
  for (const Segment& seg : kept) EXPECT_LE(seg.x2, x50 + 0.01);
  for (int32_t colour : {r.Level(), r.Swr()})
    EXPECT_EQ(r.Pen(colour, false).size(), 99u);
}

TEST(TraceMemory, FollowsTheTraceSwitchesAndNeedsASweep) {
  MemoryRig r;
  App& a = *r;
  SelectMode(a, "Reflection");
  test::TickThrough(a);
  a.form.cmdMemory.click();
  SetCheck(a.form.chkSWR, 0);
  test::TickThrough(a);
  // The same load on show: the kept trace lies on the live one.
  EXPECT_EQ(Ends(r.Kept()), Ends(r.Pen(r.Level(), false)));
  SetCheck(a.form.chkSWR, 1);
  SetCheck(a.form.chkRL, 0);
  test::TickThrough(a);
  EXPECT_EQ(Ends(r.Kept()), Ends(r.Pen(r.Swr(), false)));
  ASSERT_EQ(r.Kept().size(), 99u);

  // The generator has no sweep to keep.
  SelectMode(a, "Generator");
  a.form.cmdMemory.click();
  EXPECT_FALSE(a.chart.memory.held);
  EXPECT_EQ(a.form.cmdMemory.caption, "Memory");
}

// Memory keeps only a sweep measured in the mode the window is in: not the
// empty arrays of a fresh start, nor a sweep of another mode still on show.
TEST(TraceMemory, KeepsNothingWithoutASweepOfThisMode) {
  {
    test::LoadedRig rig;
    App& a = *rig;
    ASSERT_TRUE(a.form.chkHold.Checked());
    ASSERT_EQ(a.sweep, nullptr);
    a.form.cmdMemory.click();
    EXPECT_FALSE(a.chart.memory.held);
    EXPECT_EQ(a.form.cmdMemory.caption, "Memory");
    test::TickThrough(a);
    EXPECT_FALSE(a.chart.memory.held);
    EXPECT_TRUE(a.form.picGraph1.drawing.empty());
  }
  MemoryRig r;
  App& a = *r;
  SelectMode(a, "Reflection");
  test::TickThrough(a);
  SetCheck(a.form.chkHold, 1);
  SelectMode(a, "Transmission");
  test::TickThrough(a);  // on Hold: the reflection sweep stays on show
  ASSERT_EQ(a.sweep->mode, Mode::Reflection);
  a.form.cmdMemory.click();
  EXPECT_FALSE(a.chart.memory.held);
  EXPECT_EQ(a.form.cmdMemory.caption, "Memory");
  // Back in Reflection it is this mode's sweep again.
  SelectMode(a, "Reflection");
  a.form.cmdMemory.click();
  EXPECT_TRUE(a.chart.memory.held);
  EXPECT_EQ(a.chart.memory.sweep, a.sweep);
}

}  // namespace
}  // namespace kx
