// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone export: the text itself, the handler around it (Hold, the
// dialog, failures, the modes it is offered in), and the file as scikit-rf
// reads it back.
#include "files/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/form_load.h"
#include "app/handlers.h"
#include "app/mode_select.h"
#include "app/s1p_file.h"
#include "app/tick.h"
#include "fakes.h"
#include "measure/reflection.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::LevelDB;

using test::TempDir;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos;
       at = end + 1)
    out.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "text after the last line end";
  return out;
}

TEST(Touchstone, TextOfASmallSweep) {
  OnePortSweep s;
  s.frequencyHz = {1000000, 1058000.5, 2.5e9};
  s.s11Db = {-0.00001, -12.345678, -3.5};
  s.angleDeg = {0, 179.99996, 90.125};
  s.z0 = 75;
  s.comments = {"Korvex", "two\nlines"};
  EXPECT_EQ(TouchstoneText(s),
            "! Korvex\n"
            "! two lines\n"
            "# HZ S DB R 75\n"
            "1000000 0.0000 0.0000\n"
            "1058000.5 -12.3457 180.0000\n"
            "2500000000 -3.5000 90.1250\n");
  EXPECT_EQ(ExactNumber(50.5), "50.5");
  EXPECT_EQ(ExactNumber(1058000.0000001), "1058000.0000001");
}

// A loaded window sweeping four points of known readings (Hold cleared
// without the Hold handler's exchange), and Hold counting its clicks.
struct S1pRig : test::LoadedRig {
  int holdClicks = 0;
  TempDir dir;
  std::string path;
  S1pRig(float start, float stop, Locale loc = {})
      : LoadedRig(Four(), loc, start, stop) {
    App& a = *app;
    Buffers(a).Adc_mag = {7, 0, 256, 1023, 601};
    Buffers(a).Adc_ph = {7, 0, 512, 1023, 3};
    a.loopCal.LoopCal = {0, 0, 0, 2, 0};
    Buffers(a).DdsWord.assign(5, 0);
    a.form.chkHold.value = 0;
    a.form.chkHold.click = [this] { ++holdClicks; };
    path = (dir.path() / "sweep.s1p").string();
  }
  static Settings Four() {
    Settings s = test::WorkingSettings();
    s.Champ = 4;
    return s;
  }
  // Exports the buffers as a sweep that read points 1 to 4.
  std::vector<std::string> Export() {
    test::ShowArrays(*app, 1);
    dialogs.fileAnswers.push_back(path);
    OnSaveS1p(*app);
    return Lines(TempDir::Read(path));
  }
};

TEST(Touchstone, ExportOfTheSweepOnShow) {
  // A decimal comma in the locale changes nothing in the file.
  S1pRig r(1000000, 2000000, Locale{',', '.'});
  App& a = *r;
  const auto lines = r.Export();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "! Korvex Version 1.0.5");
  EXPECT_TRUE(std::regex_match(
      lines[1],
      std::regex(R"(! Date: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4})")))
      << lines[1];
  EXPECT_EQ(lines[2], "! Sweep: 1000000 Hz to 2000000 Hz, 4 points");
  EXPECT_EQ(lines[3], "! Detector: VNA_type 0");
  EXPECT_NE(lines[5].find("0 to 180 degrees"), std::string::npos) << lines[5];
  EXPECT_EQ(lines[6], "# HZ S DB R 50");
  // Points 1 to 4; point 3 with its 2 dB of loop calibration taken off.
  EXPECT_EQ(lines[7], "1250000 -30.0000 0.0000");
  EXPECT_EQ(lines[8], "1500000 -15.0000 90.0000");
  EXPECT_EQ(lines[9], "1750000 -27.9414 179.8242");
  EXPECT_EQ(lines[10], "2000000 -5.2148 0.5273");

  EXPECT_EQ(a.form.chkHold.value, 1);
  EXPECT_EQ(r.holdClicks, 1);
  ASSERT_EQ(r.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(r.dialogs.fileRequests[0].first, "Touchstone files (*.s1p)|*.s1p|");
  EXPECT_EQ(r.dialogs.fileRequests[0].second, "");
  EXPECT_EQ(a.form.CommonDialog1.FileName, r.path);
  EXPECT_TRUE(r.dialogs.messages.empty());
}

TEST(Touchstone, DownwardSweepIsWrittenInRisingFrequency) {
  S1pRig r(2000000, 1000000);
  const auto lines = r.Export();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "! Sweep: 2000000 Hz to 1000000 Hz, 4 points");
  EXPECT_EQ(lines[7], "1000000 -5.2148 0.5273");    // point 4
  EXPECT_EQ(lines[10], "1750000 -30.0000 0.0000");  // point 1
}

TEST(Touchstone, PointsTheSynthesiserCannotMakeAreLeftOut) {
  // A 180 MHz clock makes up to 90 MHz: of 75, 90, 105 and 120 MHz only
  // the first holds a reading of its own.
  S1pRig r(60000000, 120000000);
  const auto lines = r.Export();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], "75000000 -30.0000 0.0000");
}

TEST(Touchstone, FailureWarnsAndCancelStaysSilent) {
  S1pRig r(1000000, 2000000);
  App& a = *r;
  const std::string plain = r.dir.Write("plain", "not a folder");
  r.path = plain + "/sweep.s1p";
  r.Export();
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
  EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(r.dialogs.messages[0].text.find(r.path), std::string::npos);
  EXPECT_EQ(a.form.CommonDialog1.FileName, "");
  EXPECT_EQ(TempDir::Read(plain), "not a folder");

  r.dialogs.fileAnswers.push_back(std::nullopt);
  OnSaveS1p(a);
  EXPECT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(a.form.chkHold.value, 1);
}

TEST(Touchstone, OfferedInTheReflectionModesOnly) {
  const std::vector<std::pair<const char*, bool>> modes = {
      {"Xtal", false},      {"Reflection", true}, {"Transmission", false},
      {"Cable Loss", true}, {"Generator", false}, {"Cable Length", true},
  };
  S1pRig r(1000000, 2000000);
  App& a = *r;
  MenuEntry* entry = a.form.FindMenuEntry("mnuSaveS1p");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->caption, "Save As &Touchstone (.s1p)");
  EXPECT_TRUE(entry->enabled);  // the window starts on the reflection path
  for (const auto& [mode, enabled] : modes) {
    SCOPED_TRACE(mode);
    SelectMode(a, mode);
    EXPECT_EQ(entry->enabled, enabled);
    // A disabled entry does nothing, whoever calls it.
    const size_t asked = r.dialogs.fileRequests.size();
    r.dialogs.fileAnswers = {std::nullopt};
    entry->click();
    EXPECT_EQ(r.dialogs.fileRequests.size(), asked + (enabled ? 1 : 0));
  }
}

// scikit-rf reads what the program wrote: a sweep of the virtual antenna
// through the whole program, compared point by point with the program's own
// level and phase.
TEST(Touchstone, ScikitRfReadsTheProgramsValues) {
  Settings s = test::WorkingSettings();
  sim::SimConfig cfg;
  cfg.load = sim::ReflectionLoad::Antenna;  // with the shipped noise
  test::VirtualClock clock;
  test::ScriptedDialogs dialogs;
  test::RecordingPort lpt;
  sim::VirtualSerial serial(s, cfg, clock);
  test::LoadedRig rig(Ports{&lpt, &serial, &clock, &dialogs, Locale{}}, s);
  App& app = *rig;
  test::TickThrough(app);
  UserToggle(app.form.chkHold);
  SelectMode(app, "Reflection");
  app.form.txtRLoffset.caption = "1.5";  // an operator offset counts too
  for (int k = 0; k < 2; ++k) test::TickThrough(app);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;

  TempDir dir;
  const std::string file = (dir.path() / "antenna.s1p").string();
  dialogs.fileAnswers.push_back(file);
  OnSaveS1p(app);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;

  std::string expected;
  char line[200];
  // The values the readouts show, at the frequencies they were measured at.
  const Result shown = ShownResult(app);
  for (const ResultPoint& pt : shown.points) {
    if (!pt.valid) continue;
    std::snprintf(line, sizeof line, "%.17g %.17g %.9g\n", pt.freq,
                  -std::fabs(pt.level), static_cast<double>(pt.phaseDeg));
    expected += line;
  }
  const std::string want = dir.Write("expected.txt", expected);

  const std::string command = std::string(KORVEX_PYTHON) + " " +
                              KORVEX_TOUCHSTONE_READER + " " + file + " " +
                              want + " 50 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr) << command;
  std::string output;
  for (int c; (c = std::fgetc(p)) != EOF;) output += static_cast<char>(c);
  const int status = pclose(p);
  EXPECT_EQ(status, 0) << command << "\n" << output;
  EXPECT_NE(output.find("points 500"), std::string::npos) << output;
}

}  // namespace
}  // namespace kx
