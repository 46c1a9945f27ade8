// SPDX-License-Identifier: GPL-3.0-or-later
// The marker table (mnuMarkerTable): every quantity at markers 1 and 2 and
// the best point whatever traces are on, the step from M1 to M2, the
// transmission columns with the group delay, and the window's row for it.
#include "app/marker_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/sweep_files.h"
#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/group_delay.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::ScriptedSerial;

// 10 points over 1 to 30 MHz; the analyser answers point k with magnitude
// 300 + 30 k and a phase falling by 20 counts a point from 1000.
struct TableRig : test::LoadedRig {
  TableRig() : LoadedRig(Small()) {
    serial.AnswerCommands([](const ScriptedSerial::Command& command) {
      std::string reply;
      for (int k = 1; k <= ScriptedSerial::Points(command); ++k)
        reply += ScriptedSerial::Group(1000 - 20 * k, 300 + 30 * k);
      return reply;
    });
    test::ReleaseHold(**this);
  }
  static Settings Small() {
    Settings s = test::WorkingSettings();
    s.Champ = 10;
    return s;
  }
  void Sweep() {
    test::TickThrough(**this);
    test::TickThrough(**this);
    Tick(**this);
  }
  MainForm& F() { return app->form; }
  const std::vector<std::string>& Row(size_t k) {
    return F().tblMarkers.rows.at(k);
  }
  double Cell(size_t row, size_t column) {
    return ParseDot(Row(row).at(column), app->io.locale);
  }
};

TEST(MarkerTable, ShownByTheMenuInItsOwnRowOfTheWindow) {
  TableRig r;
  MainForm& f = r.F();
  const float height = f.outerHeight;
  EXPECT_FALSE(f.fraMarkerTable.visible);
  f.FindMenuEntry("mnuMarkerTable")->click();
  EXPECT_TRUE(f.FindMenuEntry("mnuMarkerTable")->checked);
  EXPECT_TRUE(f.fraMarkerTable.visible);
  EXPECT_EQ(f.outerHeight, height + MainForm::kTableRow);
  // Below everything else of the window.
  for (const Control* c : f.all) {
    if (c->parent == nullptr && c != &f.fraMarkerTable && c->visible &&
        c->kind != Kind::Line && c != &f.fraStatusBar) {
      EXPECT_LE(c->top + c->height, f.fraMarkerTable.top) << c->name;
    }
  }
  // The generator has no markers; the row comes back after it.
  f.toolbar[5].click();
  EXPECT_FALSE(f.fraMarkerTable.visible);
  f.toolbar[0].click();
  EXPECT_TRUE(f.fraMarkerTable.visible);
  EXPECT_EQ(f.outerHeight, height + MainForm::kTableRow);
  f.FindMenuEntry("mnuMarkerTable")->click();
  EXPECT_FALSE(f.fraMarkerTable.visible);
  EXPECT_EQ(f.outerHeight, height);
}

TEST(MarkerTable, EveryValueOfEveryMarkerWhateverTracesAreOn) {
  TableRig r;
  MainForm& f = r.F();
  f.FindMenuEntry("mnuMarkerTable")->click();
  f.cmdNoTraces.click();
  PlaceMarker(f, 1, f.picGraph1.width * 3 / 10);
  PlaceMarker(f, 2, f.picGraph1.width * 8 / 10);
  r.Sweep();
  ASSERT_EQ(f.tblMarkers.headings.size(), 10u);
  ASSERT_EQ(f.tblMarkers.rows.size(), 4u);
  EXPECT_EQ(r.Row(0)[0], "M1");
  EXPECT_EQ(r.Row(3)[0], "M2 \u2212 M1");
  // The boxes of a trace that is off stay blank; the table shows them.
  EXPECT_EQ(f.txtMkr1SWR.foreColor, kWhite);
  for (size_t k = 0; k < 2; ++k)
    for (size_t c = 1; c < 10; ++c)
      EXPECT_FALSE(r.Row(k)[c].empty()) << k << " " << c;
  EXPECT_EQ(r.Row(0)[1], "9,700,000");
  EXPECT_EQ(r.Row(1)[1], "24,200,000");
  // What the readouts show, with the sign unknown.
  EXPECT_EQ(r.Row(0)[2], f.txtMkr1RL.caption);
  EXPECT_EQ(r.Row(0)[4], f.txtMkr1PH.caption);
  EXPECT_EQ(r.Row(0)[6].substr(0, 2), "\u00b1");
  EXPECT_NE(r.Row(0)[8].find(" | "), std::string::npos) << r.Row(0)[8];
  // Rs, Xs and |Z| agree with each other, Q is |Xs| / Rs.
  const double rs = r.Cell(0, 5);
  const double x = ParseDot(r.Row(0)[6].substr(2), r->io.locale);
  EXPECT_NEAR(r.Cell(0, 7), std::hypot(rs, x), 0.02);
  EXPECT_NEAR(r.Cell(0, 9), x / rs, 0.01 + 0.01 * x / rs);
  // The step from M1 to M2.
  EXPECT_EQ(r.Row(3)[1], "14,500,000");
  for (size_t c : {2u, 3u, 4u})
    EXPECT_NEAR(r.Cell(3, c), r.Cell(1, c) - r.Cell(0, c), 0.011) << c;
  EXPECT_TRUE(r.Row(3)[5].empty());
  // Marker 2 off: its row and the step are empty, and say why.
  f.chkMkr2.value = 0;
  Tick(*r);
  for (size_t c = 1; c < 10; ++c) {
    EXPECT_TRUE(r.Row(1)[c].empty()) << c;
    EXPECT_TRUE(r.Row(3)[c].empty()) << c;
  }
  EXPECT_EQ(f.tblMarkers.rowTips[1],
            "Marker 2 is off: the right mouse button on the chart places it");
  EXPECT_EQ(f.tblMarkers.rowTips[3], "Needs both markers on");
  // The best point while Minimum is checked.
  EXPECT_TRUE(r.Row(2)[1].empty());
  SetCheck(f.chkMinSWR, 1);
  r.Sweep();
  EXPECT_EQ(r.Row(2)[1], f.lblMkr3Freq.caption);
}

TEST(MarkerTable, TransmissionGivesLevelPhaseAndGroupDelay) {
  TableRig r;
  MainForm& f = r.F();
  f.FindMenuEntry("mnuMarkerTable")->click();
  f.toolbar[4].click();  // Transmission
  if (f.chkHold.Checked()) test::ReleaseHold(*r);
  PlaceMarker(f, 1, f.picGraph1.width * 3 / 10);
  PlaceMarker(f, 2, f.picGraph1.width * 8 / 10);
  r.Sweep();
  ASSERT_EQ(f.tblMarkers.headings,
            (std::vector<std::string>{"", "Frequency Hz", "Level dB",
                                      "Phase \u00b0", "Group delay ns"}));
  // The phase falls by 20 x 180 / 1024 degrees each 2.9 MHz.
  const double ns = 20 * 180.0 / 1024 / 360 / 2.9e6 * 1e9;
  EXPECT_NEAR(r.Cell(0, 4), ns, 0.011);
  EXPECT_NEAR(r.Cell(1, 4), ns, 0.011);
  EXPECT_NEAR(r.Cell(3, 3), -5 * 20 * 180.0 / 1024, 0.011);
  EXPECT_EQ(r.Row(0)[2], f.txtMkr1RL.caption);
}

// The export with every column of the same sweep: its group delay too.
TEST(CsvFull, TransmissionHasLevelPhaseAndGroupDelay) {
  TableRig r;
  r.F().toolbar[4].click();
  if (r.F().chkHold.Checked()) test::ReleaseHold(*r);
  r.Sweep();
  test::TempDir dir;
  r.F().CommonDialog1.FileName = (dir.path() / "t.csv").string();
  std::string reason;
  ASSERT_TRUE(WriteCsvFullFile(*r, reason)) << reason;
  std::istringstream lines(test::TempDir::Read(r.F().CommonDialog1.FileName));
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "\"Frequency (Hz)\",\"Level (dB)\",\"Phase (deg)\",\"Group "
            "delay (ns)\"");
  const double ns = 20 * 180.0 / 1024 / 360 / 2.9e6 * 1e9;
  int rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    double f = 0, level = 0, phase = 0, gd = 0;
    ASSERT_EQ(
        std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf", &f, &level, &phase, &gd),
        4)
        << line;
    EXPECT_NEAR(gd, ns, 1e-6) << line;
    EXPECT_NEAR(phase, (1000 - 20 * rows) * 180.0 / 1024, 1e-4) << line;
  }
  EXPECT_EQ(rows, 10);
}

// The table and the export read the delay the chart draws, at the aperture
// of its box: on a phase whose slope bends (a cubic), 3 points and 9
// give different delays, and each column follows the box.
TEST(MarkerTable, GroupDelayAtTheApertureOfItsBox) {
  TableRig r;
  r->settings.Champ = 30;
  r.serial.AnswerCommands([](const ScriptedSerial::Command& command) {
    std::string reply;
    for (int k = 1; k <= ScriptedSerial::Points(command); ++k)
      reply += ScriptedSerial::Group(1000 - k * k * k / 30, 600);
    return reply;
  });
  MainForm& f = r.F();
  f.FindMenuEntry("mnuMarkerTable")->click();
  f.toolbar[4].click();  // Transmission
  if (f.chkHold.Checked()) test::ReleaseHold(*r);
  PlaceMarker(f, 1, f.picGraph1.width * 5 / 10);
  std::vector<double> shownAt;
  for (const char* aperture : {"3", "9"}) {
    SCOPED_TRACE(aperture);
    f.txtGDAperture.caption = aperture;
    r.Sweep();
    ASSERT_EQ(r->chart.gdAperture, std::stoi(aperture));
    const Result shown = ShownResult(*r);
    const GroupDelay gd =
        GroupDelayOf(FoldedPhaseOf(shown), r->chart.gdAperture);
    const long at = r->markers.Mkr1Point;
    ASSERT_GE(at, 0);
    EXPECT_NEAR(r.Cell(0, 4), gd.seconds.at(static_cast<size_t>(at)) * 1e9,
                0.011);
    shownAt.push_back(r.Cell(0, 4));
    test::TempDir dir;
    f.CommonDialog1.FileName = (dir.path() / "t.csv").string();
    std::string reason;
    ASSERT_TRUE(WriteCsvFullFile(*r, reason)) << reason;
    std::istringstream lines(test::TempDir::Read(f.CommonDialog1.FileName));
    std::string line;
    std::getline(lines, line);
    for (size_t i = 0; std::getline(lines, line);) {
      double hz = 0, level = 0, phase = 0, ns = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf", &hz, &level,
                            &phase, &ns),
                4)
          << line;
      while (i < shown.points.size() && !shown.points[i].valid) ++i;
      ASSERT_LT(i, gd.seconds.size());
      if (std::isfinite(gd.seconds[i])) {
        EXPECT_NEAR(ns, gd.seconds[i] * 1e9, 1e-6) << line;
      }
      ++i;
    }
  }
  ASSERT_EQ(shownAt.size(), 2u);
  EXPECT_GT(std::fabs(shownAt[0] - shownAt[1]), 0.05);
}

}  // namespace
}  // namespace kx
