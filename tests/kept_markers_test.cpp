// SPDX-License-Identifier: GPL-3.0-or-later
// Markers 1 and 2 keep their frequency when the limits change or Zoom is
// pressed (mnuMkrKeepFreq, checked at start); a marker whose frequency the
// new sweep lacks waits at its nearer edge and says so; unchecked, the
// markers keep their place on the chart.
#include <gtest/gtest.h>

#include <string>

#include "app/tick.h"
#include "fakes.h"
#include "model/app.h"
#include "readouts/markers.h"

namespace kx {
namespace {

using test::ScriptedSerial;

// 10 points over 1 to 30 MHz (2.9 MHz a point), sweeping, both markers on.
struct KeptRig : test::LoadedRig {
  KeptRig() : LoadedRig(Small()) {
    serial.AnswerCommands([](const ScriptedSerial::Command& command) {
      std::string reply;
      for (int k = 0; k < ScriptedSerial::Points(command); ++k)
        reply += ScriptedSerial::Group(100, 300);
      return reply;
    });
    test::ReleaseHold(**this);
    Sweep();
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = 10;
    return s;
  }
  float W() { return app->form.picGraph1.width; }
  // A mouse release at point `p` of the chart: button 1 or 2.
  void Place(int button, double p) {
    PlaceMarker(app->form, button, static_cast<float>(W() * p / 10));
  }
  void Limits(const char* start, const char* stop) {
    SetText(app->form.txtStart, start);
    SetText(app->form.txtStop, stop);
    Sweep();
  }
  // A sweep over the limits in the boxes, and its readouts. The tick that
  // shows the readouts sends the next command: that sweep goes first.
  void Sweep() {
    test::TickThrough(**this);
    test::TickThrough(**this);
    Tick(**this);
  }
  MarkerState& M() { return app->markers; }
  MainForm& F() { return app->form; }
};

TEST(KeptMarkers, StayOnTheirFrequencyOrWaitAtTheNearerEdge) {
  KeptRig r;
  r.Place(1, 3);  // 9.7 MHz
  r.Place(2, 8);  // 24.2 MHz
  r.Sweep();
  ASSERT_EQ(r.F().lblMkr1Freq.caption, "9,700,000");
  ASSERT_EQ(r.F().lblMkr2Freq.caption, "24,200,000");
  struct Step {
    const char *start, *stop;
    int m1, m2;  // the points they read
    const char *f1, *f2;
    bool out1, out2;
  } steps[] = {
      // 2 MHz a point: 9.7 is nearest point 2 (9 MHz), 24.2 point 10.
      {"5", "25", 2, 10, "9,000,000", "25,000,000", false, false},
      // 9.7 MHz lies below: marker 1 waits at the left edge (the clamp
      // makes it read point 1).
      {"12", "30", 1, 7, "13,800,000", "24,600,000", true, false},
      // Both below a span downwards from 40 MHz: the edge nearer to each
      // is its stop, on the right.
      {"40", "30", 10, 10, "30,000,000", "30,000,000", true, true},
      // Back where they came from, as they never moved.
      {"1", "30", 3, 8, "9,700,000", "24,200,000", false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.start) + " to " + s.stop);
    r.Limits(s.start, s.stop);
    EXPECT_EQ(r.M().Mkr1Point, s.m1);
    EXPECT_EQ(r.M().Mkr2Point, s.m2);
    EXPECT_EQ(r.F().lblMkr1Freq.caption, s.f1);
    EXPECT_EQ(r.F().lblMkr2Freq.caption, s.f2);
    EXPECT_EQ(!r.F().lblM1.tooltip.empty(), s.out1) << r.F().lblM1.tooltip;
    EXPECT_EQ(!r.F().lblM2.tooltip.empty(), s.out2) << r.F().lblM2.tooltip;
    // The caption stays beside its line, inside the chart.
    EXPECT_GE(r.F().lblM1.left, 0);
    EXPECT_LE(r.F().lblM1.left + r.F().lblM1.width, r.W());
  }
  r.Limits("12", "30");
  EXPECT_EQ(r.F().lblM1.tooltip,
            "M1 stands for 9,700,000 Hz, outside this sweep: it waits at the "
            "nearer edge and goes back once a sweep holds it");
  // Moved while it waits, it stands for where it was put.
  r.Place(1, 5);  // 21 MHz on this span
  r.Sweep();
  r.Limits("1", "30");
  EXPECT_EQ(r.F().lblMkr1Freq.caption, "21,300,000");  // nearest: point 7
  EXPECT_TRUE(r.F().lblM1.tooltip.empty());
}

TEST(KeptMarkers, ZoomSweepsBetweenThemAndTheyStandAtItsEdges) {
  KeptRig r;
  r.Place(1, 3);
  r.Place(2, 8);
  r.Sweep();
  r.F().cmdZoomSweep.click();
  EXPECT_EQ(r.F().txtStart.caption, "9.7");
  EXPECT_EQ(r.F().txtStop.caption, "24.2");
  r.Sweep();
  EXPECT_FLOAT_EQ(r.F().linM1.x1, 0);
  EXPECT_FLOAT_EQ(r.F().linM2.x1, r.W());
  EXPECT_EQ(r.F().lblMkr2Freq.caption, "24,200,000");
  EXPECT_TRUE(r.F().lblM1.tooltip.empty());
  // Recall: both back on their points of the full span.
  r.F().cmdRecallSweep.click();
  r.Sweep();
  EXPECT_EQ(r.M().Mkr1Point, 3);
  EXPECT_EQ(r.M().Mkr2Point, 8);
}

TEST(KeptMarkers, UncheckedTheyKeepTheirPlace) {
  KeptRig r;
  r.F().FindMenuEntry("mnuMkrKeepFreq")->click();
  EXPECT_FALSE(r.F().FindMenuEntry("mnuMkrKeepFreq")->checked);
  r.Place(1, 3);
  r.Sweep();
  const float x = r.F().linM1.x1;
  r.Limits("12", "30");
  EXPECT_EQ(r.F().linM1.x1, x);
  EXPECT_EQ(r.M().Mkr1Point, 3);
  EXPECT_EQ(r.F().lblMkr1Freq.caption, "17,400,000");
  EXPECT_TRUE(r.F().lblM1.tooltip.empty());
  // Checked again, they keep the frequency they stand on then.
  r.F().FindMenuEntry("mnuMkrKeepFreq")->click();
  r.Sweep();
  r.Limits("1", "30");
  EXPECT_EQ(r.F().lblMkr1Freq.caption, "18,400,000");  // 17.4 nearest: pt 6
}

}  // namespace
}  // namespace kx
