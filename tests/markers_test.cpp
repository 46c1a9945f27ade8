// SPDX-License-Identifier: GPL-3.0-or-later
// Marker placement by mouse release and by the four step buttons, at and
// beyond the chart's edges.
#include "readouts/markers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::Rig;

struct Snapshot {
  float x1, x2, left;
  int checked;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Of(const Control& line, const Control& caption, const Control& box) {
  return {line.x1, line.x2, caption.left, box.value};
}

TEST(PlaceMarker, ReleasePlacesLineCaptionAndSwitch) {
  struct Case {
    int button;
    float x;
    float left;  // of the placed marker's caption
  };
  // W = 8835: half is 4417.5; the caption is 255 wide.
  const std::vector<Case> cases = {
      {1, 4417.5f, 4417.5f},  // exactly half: caption right of the line
      {1, 4418, 4163},        // just beyond: caption left of the line
      {1, 0, 0},
      {2, 6000, 5745},
      {2, -300, -300},  // released left of the chart
      {1, 9500, 9245},  // released right of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " at " << c.x);
    Rig rig;
    MainForm& f = rig->form;
    f.chkMkr1.value = 0;
    f.chkMkr2.value = 0;
    const Snapshot m1 = Of(f.linM1, f.lblM1, f.chkMkr1);
    const Snapshot m2 = Of(f.linM2, f.lblM2, f.chkMkr2);
    PlaceMarker(rig->form, c.button, c.x);
    const Snapshot placed{c.x, c.x, c.left, 1};
    EXPECT_EQ(Of(f.linM1, f.lblM1, f.chkMkr1), c.button == 1 ? placed : m1);
    EXPECT_EQ(Of(f.linM2, f.lblM2, f.chkMkr2), c.button == 2 ? placed : m2);
  }
}

TEST(PlaceMarker, OtherButtonsChangeNothing) {
  for (int button : {0, 3, 4}) {
    Rig rig;
    MainForm& f = rig->form;
    const Snapshot m1 = Of(f.linM1, f.lblM1, f.chkMkr1);
    const Snapshot m2 = Of(f.linM2, f.lblM2, f.chkMkr2);
    PlaceMarker(rig->form, button, 1234);
    EXPECT_EQ(Of(f.linM1, f.lblM1, f.chkMkr1), m1) << button;
    EXPECT_EQ(Of(f.linM2, f.lblM2, f.chkMkr2), m2) << button;
  }
}

TEST(StepMarker, OnePointWidthPerStepAndTheEdges) {
  struct Case {
    int marker;
    Control MainForm::*button;
    float from;
    // Line x after each press, and whether the press moved the caption.
    std::vector<std::pair<float, bool>> after;
  };
  // 500 points on 8835 twips: one step is 17.67 twips.
  const std::vector<Case> cases = {
      {1, &MainForm::cmdMrk1Up, 8830, {{8847.67f, true}, {8835, false}}},
      {1, &MainForm::cmdMrk1Down, 0, {{0, false}}},
      {1, &MainForm::cmdMrk1Down, 10, {{-7.67f, true}, {0, false}}},
      // A line between points stays between points.
      {1, &MainForm::cmdMrk1Up, 100, {{117.67f, true}, {135.34f, true}}},
      {2, &MainForm::cmdMrk2Down, 6000, {{5982.33f, true}, {5964.66f, true}}},
      {2, &MainForm::cmdMrk2Up, 8835, {{8835, false}}},
      {2, &MainForm::cmdMrk2Down, -3, {{0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "marker " << c.marker << " from " << c.from);
    Rig rig;
    MainForm& f = rig->form;
    rig->settings.Champ = 500;
    Control& line = c.marker == 1 ? f.linM1 : f.linM2;
    Control& caption = c.marker == 1 ? f.lblM1 : f.lblM2;
    (c.marker == 1 ? f.chkMkr1 : f.chkMkr2).value = 1;
    line.x1 = line.x2 = c.from;
    caption.left = -1000;  // a sentinel: an edge press leaves it alone
    for (auto [want, moved] : c.after) {
      const float before = caption.left;
      (f.*c.button).click();
      EXPECT_NEAR(line.x1, want, 0.005);
      EXPECT_EQ(line.x2, line.x1);
      if (!moved)
        EXPECT_EQ(caption.left, before);
      else if (c.marker == 1)
        EXPECT_EQ(caption.left, line.x1 + 40);  // always right of the line
      else
        EXPECT_EQ(caption.left, line.x1 - 255);  // always left of it
    }
  }
}

TEST(StepMarker, SwitchedOffMarkerIgnoresStepsUntilPlaced) {
  Rig rig;
  MainForm& f = rig->form;
  rig->settings.Champ = 500;
  f.chkMkr2.value = 0;
  const Snapshot off = Of(f.linM2, f.lblM2, f.chkMkr2);
  f.cmdMrk2Up.click();
  f.cmdMrk2Down.click();
  EXPECT_EQ(Of(f.linM2, f.lblM2, f.chkMkr2), off);
  PlaceMarker(rig->form, 2, 6000);
  EXPECT_EQ(f.chkMkr2.value, 1);
  f.cmdMrk2Up.click();
  EXPECT_NEAR(f.linM2.x1, 6017.67, 0.005);
}

}  // namespace
}  // namespace kx
