// SPDX-License-Identifier: GPL-3.0-or-later
// The .csv export character for character: the lines, the number form and
// the return-loss column's offsets and sign.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/sweep_files.h"
#include "fakes.h"
#include "measure/result.h"
#include "model/app.h"
#include "temp_files.h"

namespace kx {
namespace {

using test::LoadedRig;
using test::Rig;
using test::TempDir;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = text.find("\r\n", at)) != std::string::npos;
       at = end + 2)
    out.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "text after the last CR LF";
  return out;
}

const char kHeader[] = "\"Frequency(Hz)\",\"Return Loss(dB)\",\"Phase(deg)\"";

// VNA_type 0 detector constants, no offsets, arrays for `champ` points and
// Hold counting its clicks.
struct CsvRig : LoadedRig {
  int holdClicks = 0;
  TempDir dir;
  std::string path;
  CsvRig(int champ, float start, float stop)
      : LoadedRig(WithChamp(champ), {}, start, stop) {
    App& a = *app;
    a.form.chkHold.value = 0;  // sweeping
    a.form.chkHold.click = [this] { ++holdClicks; };
    path = (dir.path() / "sweep.csv").string();
  }
  static Settings WithChamp(int champ) {
    Settings s = test::WorkingSettings();
    s.Champ = champ;
    return s;
  }
  // Exports the buffers as a sweep that read points 1 to Champ.
  std::vector<std::string> Export() {
    test::ShowArrays(*app, 1);
    dialogs.fileAnswers.push_back(path);
    OnSaveCsv(*app);
    return Lines(TempDir::Read(path));
  }
};

TEST(CsvFile, SmallSweepExactText) {
  CsvRig r(4, 1000000, 2000000);
  App& a = *r;
  // Index 0 is never written.
  Buffers(a).Adc_mag = {7, 0, 512, 1023, 100};
  Buffers(a).Adc_ph = {7, 0, 512, 1023, 3};
  a.limits.FreqStep = 123;
  // A longer file there before must not leave anything behind.
  r.dir.Write("sweep.csv", std::string(500, 'z'));
  a.form.CommonDialog1.FileName = "old.vec";

  r.Export();
  const std::string text = TempDir::Read(r.path);
  EXPECT_EQ(text, std::string(kHeader) +
                      "\r\n"
                      "1250000,30,0\r\n"
                      "1500000,0,90\r\n"
                      "1750000,-29.94,179.82\r\n"
                      "2000000,24.14,.53\r\n"
                      "1000000,2000000\r\n");
  EXPECT_EQ(a.form.chkHold.value, 1);
  EXPECT_EQ(r.holdClicks, 1);
  ASSERT_EQ(r.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(r.dialogs.fileRequests[0].first, "Analyser files (*.csv)|*.csv|");
  EXPECT_EQ(r.dialogs.fileRequests[0].second, "");
  EXPECT_EQ(a.form.CommonDialog1.FileName, r.path);
  EXPECT_TRUE(r.dialogs.messages.empty());
}

TEST(CsvFile, DefaultSweepHasOneLinePerPointEndingAtTheStop) {
  CsvRig r(500, 1000000, 30000000);
  const auto lines = r.Export();
  ASSERT_EQ(lines.size(), 502u);
  EXPECT_EQ(lines[0], kHeader);
  EXPECT_EQ(lines[1].substr(0, 8), "1058000,");
  EXPECT_EQ(lines[500].substr(0, 9), "30000000,");
  EXPECT_EQ(lines[501], "1000000,3E+07");
}

// One point; the settings of each case shape its line.
TEST(CsvFile, NumberFormOfThePointLine) {
  struct Case {
    const char* what;
    float start, stop;
    float rlB = 0, phB = 0;
    const char* offsetBox = "0";
    int16_t magSign = 1;
    float magOffset = 0;
    const char* line;
    float rlOffset = 0;  // the mode's offset
  };
  const std::vector<Case> cases = {
      {"half Hz down to even", 1000000, 1000000.5f, 0, 0, "0", 1, 0,
       "1000000,30,0"},
      {"half Hz up to even", 1000001, 1000001.5f, 0, 0, "0", 1, 0,
       "1000002,30,0"},
      {"phase below 1", 1000000, 2000000, 0, 0.5f, "0", 1, 0, "2000000,30,.5"},
      {"negative phase below 1", 1000000, 2000000, 0, -0.25f, "0", 1, 0,
       "2000000,30,-.25"},
      {"phase half down to even", 1000000, 2000000, 0, 0.125f, "0", 1, 0,
       "2000000,30,.12"},
      {"phase half up to even", 1000000, 2000000, 0, -0.375f, "0", 1, 0,
       "2000000,30,-.38"},
      {"return loss half to even", 1000000, 2000000, 29.875f, 0, "0", 1, 0,
       "2000000,.12,0"},
      {"return loss below -1", 1000000, 2000000, 31.625f, 0, "0", 1, 0,
       "2000000,-1.62,0"},
      // Minus the level shown: an offset moves the column the same way as
      // the chart and the markers for either detector variant.
      {"offset box, sign +1", 1000000, 2000000, 0, 0, "2", 1, 0,
       "2000000,32,0"},
      {"offset box, sign -1", 1000000, 2000000, 0, 0, "2", -1, 0,
       "2000000,-28,0"},
      {"VNA_type 1 constants", 1000000, 2000000, 0, 0, "2", -1, -9.84f,
       "2000000,-18.16,0"},
      // Level 20.16 - 10 dB on the screen; the mode's offset once read
      // the other way, 20 dB off.
      {"Transmission offset, sign -1", 1000000, 2000000, 0, 0, "0", -1, -9.84f,
       "2000000,-10.16,0", 10},
      {"Transmission offset, sign +1", 1000000, 2000000, 0, 0, "0", 1, 0,
       "2000000,40,0", 10},
      {"both offsets, sign -1", 1000000, 2000000, 0, 0, "-2.5", -1, -9.84f,
       "2000000,-12.66,0", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CsvRig r(1, c.start, c.stop);
    App& a = *r;
    a.settings.RL_b = c.rlB;
    a.settings.PH_b = c.phB;
    a.form.txtRLoffset.caption = c.offsetBox;
    a.detector.MagSign = c.magSign;
    a.detector.MagOffset = c.magOffset;
    a.modeState.RLOffset = c.rlOffset;
    const auto lines = r.Export();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], c.line);
  }
}

// The return-loss column leaves a held loop calibration out, as the
// impedance results do, while the level shown includes it.
TEST(CsvFile, LoopCalibrationStaysOutOfTheReturnLoss) {
  CsvRig r(2, 1000000, 2000000);
  App& a = *r;
  Buffers(a).Adc_mag = {0, 512, 256};
  Buffers(a).Adc_ph = {0, 0, 0};
  a.loopCal.LoopCal = {0, 3, -4.5f};
  const auto lines = r.Export();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "1500000,0,0");
  EXPECT_EQ(lines[2], "2000000,15,0");
  // The levels on show do include it.
  const Result shown = ShownResult(a);
  ASSERT_NE(shown.At(1), nullptr);
  EXPECT_NEAR(shown.At(1)->level, -3, 1e-9);
  EXPECT_NEAR(shown.At(2)->level, -15 + 4.5, 1e-9);
}

TEST(CsvFile, LimitsLineAsFloats) {
  struct Case {
    float start, stop;
    const char* line;
  };
  const std::vector<Case> cases = {
      {140000000, 150000000, "1.4E+08,1.5E+08"},
      {1500000, 2500000, "1500000,2500000"},
      {160000000, 450000000, "1.6E+08,4.5E+08"},
      {11500000, 180000000, "1.15E+07,1.8E+08"},
      {9999999, 10000000, "9999999,1E+07"},
      {1234567, 1234567.5f, "1234567,1234568"},  // 7 digits, half to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CsvRig r(2, c.start, c.stop);
    r->settings.DDS_PLL = 16;  // a synthesiser that makes them all
    const auto lines = r.Export();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), c.line);
  }
}

TEST(CsvFile, FailureWarnsAndCancelStaysSilent) {
  CsvRig r(4, 1000000, 2000000);
  App& a = *r;
  const std::string plain = r.dir.Write("plain", "not a folder");
  r.path = plain + "/sweep.csv";
  r.dialogs.fileAnswers.push_back(r.path);
  OnSaveCsv(a);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
  EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(r.dialogs.messages[0].text.find(r.path), std::string::npos);
  EXPECT_EQ(a.form.CommonDialog1.FileName, "");
  EXPECT_EQ(TempDir::Read(plain), "not a folder");

  r.dialogs.fileAnswers.push_back(std::nullopt);
  OnSaveCsv(a);
  EXPECT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(a.form.CommonDialog1.FileName, "");
  EXPECT_EQ(a.form.chkHold.value, 1);
}

}  // namespace
}  // namespace kx
