// SPDX-License-Identifier: GPL-3.0-or-later
// The point count set from the window: the next sweep asks the analyser for
// it, the chart, the markers and the arrays follow, and a sweep on show
// keeps the count it was taken with.
#include "app/point_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tick.h"
#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::ScriptedSerial;

// 1 to 30 MHz at 10 points, the analyser answering every command with a
// group per point asked for.
struct PointsRig : test::LoadedRig {
  PointsRig() : LoadedRig(Small()) {
    serial.AnswerCommands([](const ScriptedSerial::Command& command) {
      std::string reply;
      for (int k = 0; k < ScriptedSerial::Points(command); ++k)
        reply += ScriptedSerial::Group(100, 200 + k % 7);
      return reply;
    });
    test::ReleaseHold(**this);
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = 10;
    return s;
  }
  // The user types `n` into txtPoints and presses Enter.
  void Enter(int n) {
    Control& box = app->form.txtPoints;
    box.value = n;
    box.caption = std::to_string(n);
    box.click();
  }
  // Points asked for by the last command sent.
  int Asked() {
    const std::string& sent = serial.sent;
    const size_t end = sent.rfind('\r', sent.size() - 2);
    const size_t third = sent.rfind('\r', end - 1);
    return std::stoi(sent.substr(third + 1, end - third - 1));
  }
  void Sweep() { test::TickThrough(**this); }
  // Marker 1 on the middle of the chart.
  void MarkerMid() { SetLineX(app->form.linM1, app->form.picGraph1.width / 2); }
};

TEST(PointCount, TheBoxSetsTheNextSweepAndEverythingFollows) {
  PointsRig r;
  App& a = *r;
  r.Sweep();
  EXPECT_EQ(r.Asked(), 10);
  EXPECT_EQ(a.form.lblPoints.caption, "10");

  r.Enter(40);
  EXPECT_EQ(a.settings.Champ, 40);
  EXPECT_EQ(a.form.txtPoints.value, 40);
  EXPECT_EQ(a.loopCal.LoopCal.size(), 41u);
  r.Sweep();
  EXPECT_EQ(r.Asked(), 40);
  ASSERT_TRUE(a.sweep);
  EXPECT_EQ(a.sweep->champ, 40);
  for (size_t i = 1; i <= 40; ++i) EXPECT_TRUE(a.sweep->Measured(i)) << i;
  EXPECT_EQ(a.form.lblPoints.caption, "40");
  // The readouts stand on the new points: the middle is point 20 of 40.
  r.MarkerMid();
  Tick(a);
  EXPECT_EQ(a.markers.Mkr1Point, 20);
  EXPECT_EQ(a.form.lblMkr1Freq.caption, "15,500,000");
  // A marker step is one point of the new sweep.
  const float x = a.form.linM1.x1;
  a.form.cmdMrk1Up.click();
  EXPECT_FLOAT_EQ(a.form.linM1.x1 - x, a.form.picGraph1.width / 40);
}

TEST(PointCount, AHeldSweepKeepsItsOwnCount) {
  PointsRig r;
  App& a = *r;
  r.Sweep();
  UserToggle(a.form.chkHold);
  r.serial.sent.clear();
  r.Enter(40);
  r.MarkerMid();
  r.Sweep();
  r.Sweep();
  EXPECT_EQ(r.serial.sent.find("\r40\r"), std::string::npos);
  EXPECT_EQ(a.sweep->champ, 10);
  EXPECT_EQ(a.form.lblPoints.caption, "10");
  EXPECT_EQ(a.form.txtPoints.value, 40);
  // The middle of the held sweep is its point 5.
  EXPECT_EQ(a.markers.Mkr1Point, 5);
  EXPECT_EQ(a.form.lblMkr1Freq.caption, "15,500,000");
  test::ReleaseHold(a);
  r.Sweep();
  EXPECT_EQ(r.Asked(), 40);
  EXPECT_EQ(a.form.lblPoints.caption, "40");
}

TEST(PointCount, TheBoxKeepsToWhatTheLoopsCanCount) {
  struct Case {
    int16_t step;
    int typed, taken;
  } cases[] = {
      {1, 1, 2},         {1, 0, 2},         {1, -5, 2},      {1, 32766, 32766},
      {1, 40000, 32766}, {3, 32766, 32764}, {1, 1000, 1000}, {3, 32764, 32764},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.typed));
    Settings s = test::WorkingSettings();
    s.Step = c.step;
    test::LoadedRig r(s);
    App& a = *r;
    a.form.txtPoints.value = c.typed;
    a.form.txtPoints.click();
    EXPECT_EQ(a.settings.Champ, c.taken);
    EXPECT_EQ(a.form.txtPoints.value, c.taken);
    EXPECT_EQ(a.form.txtPoints.caption, std::to_string(c.taken));
    EXPECT_EQ(a.form.txtPoints.maximum, 32767 - c.step);
    EXPECT_EQ(a.loopCal.LoopCal.size(), static_cast<size_t>(c.taken) + 1);
  }
}

TEST(PointCount, ACalibrationOfTheOldCountGoes) {
  PointsRig r;
  App& a = *r;
  a.form.toolbar[4].click();  // Transmission
  if (a.form.chkHold.Checked()) test::ReleaseHold(a);
  // The window opens with the box checked, a request it passes over.
  if (a.form.chkCal.Checked()) UserToggle(a.form.chkCal);
  UserToggle(a.form.chkCal);
  r.Sweep();
  ASSERT_EQ(a.loopCal.LoopCalServed, 1);
  ASSERT_TRUE(a.form.chkCal.Checked());
  r.Enter(20);
  EXPECT_FALSE(a.form.chkCal.Checked());
  EXPECT_EQ(a.loopCal.LoopCal, std::vector<float>(21, 0.0f));
  // The same count again is no change: a new calibration stays.
  UserToggle(a.form.chkCal);
  r.Sweep();
  ASSERT_TRUE(a.form.chkCal.Checked());
  r.Enter(20);
  EXPECT_TRUE(a.form.chkCal.Checked());
}

}  // namespace
}  // namespace kx
