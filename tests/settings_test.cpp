// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "temp_files.h"

namespace kx {
namespace {

// Runs LoadSettings over small ini texts and checks the settings, the sweep limits and the
// warnings it leaves. A test hands its text to the fixture's Load, which writes it to a temporary
// Korvex.ini, fills a Loaded with stale values, reads the file into it and returns it; the sample
// file is read in place instead. A key that a text leaves out takes its default, which several
// tests rely on. Warnings are compared as text, so their wording and the decimal mark in them are
// part of what is tested.
const Locale kDot{'.', ','};
const Locale kComma{',', '.'};
// Grouping by a space, so that "1 000" would count as a number if the locale had a say in reading
// the file.
const Locale kSpaced{',', ' '};

// What one read leaves behind; the warnings are one string with a line feed after each.
struct Loaded {
  Settings s;
  SweepLimits l;
  std::string warnings;
  // Splits at the line feeds. getline yields no empty entry after the last one, so the size is the
  // number of warnings, and an empty string gives 0.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::istringstream in(warnings);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

class SettingsTest : public ::testing::Test {
 protected:
  // Without content the path names a file that was not written, which is the missing-file case.
  // With content each call writes the same name again, so a loop may call this many times; a call
  // without content must not follow one with content in the same test, or it would find the
  // earlier file.
  Loaded Load(const std::optional<std::string>& content,
              const Locale& loc = kDot) {
    const std::string path = content ? dir.Write("Korvex.ini", *content)
                                     : (dir.path() / "Korvex.ini").string();
    Loaded out;
    // Start from garbage so that every field must really be written.
    out.s.Champ = -7;
    out.s.F_M.fill(-1);
    out.s.RS_Device = "stale";
    out.l.SweepStart = -1;
    LoadSettings(path, loc, out.s, out.l, &out.warnings);
    return out;
  }
  // GoogleTest builds a new fixture object for each test, so this directory lives for one test and
  // serves all its Load calls.
  test::TempDir dir;
};

TEST_F(SettingsTest, NoFileGivesTheDefaultsUnderEveryLocale) {
  for (const Locale& loc : {kDot, kComma, kSpaced}) {
    SCOPED_TRACE(std::string("decimal ") + loc.decimal);
    const Loaded r = Load(std::nullopt, loc);
    const Settings& s = r.s;
    EXPECT_EQ(r.warnings, "");
    EXPECT_EQ(s.RS_Address, 1);
    EXPECT_EQ(s.DDS_PLL, 1);
    EXPECT_EQ(s.RL_OFFSET_Transmission, 10);
    EXPECT_EQ(s.RL_OFFSET_Reflection, 0);
    EXPECT_EQ(s.DDS_CLOCK, 180);
    EXPECT_EQ(s.Port_type, 2);
    EXPECT_EQ(s.LPT_Address, 888);
    EXPECT_EQ(s.VNA_type, 1);
    EXPECT_EQ(r.l.SweepStart, 1);
    EXPECT_EQ(r.l.FullStart, 1);
    // The default stop of 180 stands beside the default clock of 180 without a warning: the
    // ceiling that cuts FMax in the cases further down, where the clock is given in Hz, does not
    // apply to this pair.
    EXPECT_EQ(r.l.SweepStop, 180);
    EXPECT_EQ(r.l.FullStop, 180);
    EXPECT_EQ(s.Champ, 500);
    EXPECT_EQ(s.Step, 1);
    EXPECT_EQ(s.START_PAUSE, 10);
    EXPECT_EQ(s.STEP_PAUSE, 0);
    EXPECT_EQ(s.InputVelFactor, 0.66f);  // not 66 under a '.' locale
    for (int k = 0; k < 10; ++k) EXPECT_EQ(s.F_M[k], k) << k;
    EXPECT_EQ(s.colorS1, 1);
    EXPECT_EQ(s.colorS2, 16);
    EXPECT_EQ(s.colorS3, 32);
    EXPECT_EQ(s.colorS4, 64);
    EXPECT_EQ(s.colorS5, 128);
    EXPECT_EQ(s.colorS6, 196);
    EXPECT_EQ(s.BackGround, 255);
    EXPECT_EQ(s.RL_a, 1);  // not 10 under a '.'-grouping locale
    EXPECT_EQ(s.PH_a, 1);
    for (float v :
         {s.RL_b, s.PH_b, s.Z_value, s.Adc_phres, s.Adc_magres, s.R2d})
      EXPECT_EQ(v, 0);
    EXPECT_EQ(s.RS_Device, "");
    EXPECT_EQ(s.LPT_Device, "");
  }
}

// The values checked here all differ from the defaults checked in the test above, so a key that is
// not read, or is looked up in the wrong section, shows as a failure.
TEST_F(SettingsTest, EveryKeyLandsInItsField) {
  const std::string device =
      "/dev/serial/by-id/usb-Some_Maker_Analyser_"
      "Interface_0123456789-if00-port0";
  // Guards the test's own data: number texts are cut to 50 characters, and only a longer device
  // path can show that this cut is not applied to it.
  ASSERT_GT(device.size(), 50u);
  const Loaded r = Load(
      "[SERIALPORTSETTING]\nRS_Address=3\nRS_Device=" + device +
      "\n"
      "[DDSPARAMETERS]\nDDS_PLL=1\n"
      "[CALIBRATION]\nRL_OFFSET_Transmission=12.5\nRL_OFFSET_Reflection=-1.5\n"
      "DDS_CLOCK=180000000\n"
      "[PORTSETTING]\nPort_type=1\nLPT_Address=632\nVNA_type=0\n"
      "LPT_Device=/dev/parport0\n"
      "[PARAMETERS]\nFMax=60000000\nFMin=100000\nChamp=1000\nStep=2\n"
      "START_PAUSE=25\nSTEP_PAUSE=3\nInputVelFactor=0.8\n"
      "[MEMORY]\nF_M0=1000\nF_M1=2000\nF_M2=3000\nF_M3=4000\nF_M4=5000\n"
      "F_M5=6000\nF_M6=7000\nF_M7=8000\nF_M8=9000\nF_M9=2147483647\n"
      "[GRAF_PROP]\ncolorS1=65535\ncolorS2=65280\ncolorS3=16711935\n"
      "colorS4=16776960\ncolorS5=33023\ncolorS6=255\nBackGround=16777215\n"
      "[SPECIAL_CAL]\nRL_a=1.5\nRL_b=-2\nPH_a=0.9\nPH_b=3.25\nZ_value=50\n"
      "Adc_phres=0.17578125\nAdc_magres=0.05859375\nR2d=57.29578\n");
  const Settings& s = r.s;
  EXPECT_EQ(r.warnings, "");
  EXPECT_EQ(s.RS_Address, 3);
  EXPECT_EQ(s.RS_Device, device);  // not cut to 50 characters
  EXPECT_EQ(s.RL_OFFSET_Transmission, 12.5f);
  EXPECT_EQ(s.RL_OFFSET_Reflection, -1.5f);
  EXPECT_EQ(s.DDS_CLOCK, 180000000.0f);
  EXPECT_EQ(s.Port_type, 1);
  EXPECT_EQ(s.LPT_Address, 632);
  EXPECT_EQ(s.VNA_type, 0);
  EXPECT_EQ(s.LPT_Device, "/dev/parport0");
  EXPECT_EQ(r.l.SweepStop, 60000000.0f);
  EXPECT_EQ(r.l.SweepStart, 100000.0f);
  EXPECT_EQ(s.Champ, 1000);
  EXPECT_EQ(s.Step, 2);
  EXPECT_EQ(s.START_PAUSE, 25);
  EXPECT_EQ(s.STEP_PAUSE, 3);
  EXPECT_EQ(s.InputVelFactor, 0.8f);
  // Slots 0 to 8 hold 1000 to 9000. The last one is checked apart because a float would round
  // 2147483647 to 2147483648.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(s.F_M[k], 1000.0 * (k + 1));
  EXPECT_EQ(s.F_M[9], 2147483647.0);  // exact in the 64-bit field
  EXPECT_EQ(s.colorS1, 65535);
  EXPECT_EQ(s.colorS2, 65280);
  EXPECT_EQ(s.colorS3, 16711935);
  EXPECT_EQ(s.colorS4, 16776960);
  EXPECT_EQ(s.colorS5, 33023);
  EXPECT_EQ(s.colorS6, 255);
  EXPECT_EQ(s.BackGround, 16777215);
  EXPECT_EQ(s.RL_a, 1.5f);
  EXPECT_EQ(s.RL_b, -2);
  EXPECT_EQ(s.PH_a, 0.9f);
  EXPECT_EQ(s.PH_b, 3.25f);
  EXPECT_EQ(s.Z_value, 50);
  EXPECT_EQ(s.Adc_phres, 0.17578125f);
  EXPECT_EQ(s.Adc_magres, 0.05859375f);
  EXPECT_EQ(s.R2d, 57.29578f);
}

// The PLL factor has two effects: it shifts the sweep limits away from the file's FMin and FMax,
// and it decides which section the ten memories come from.
TEST_F(SettingsTest, PllFactorExtendsLimitsAndPicksMemorySection) {
  const std::string memories =
      "[MEMORY]\nF_M0=11\nF_M9=19\n[MEMORY2]\nF_M0=21\nF_M9=29\n";
  struct Case {
    int pll;
    float start, stop;
    double m0, m1, m9;  // F_M1 is in neither section: its default shows
  };
  // Factor 8 gives 8 x 180 MHz = 1440 MHz and 16 gives 2880 MHz, with the start raised from 100
  // kHz to 160 MHz. Factor 4 raises the start too but leaves the stop at 180 MHz, and factor 1
  // changes neither. The factors 4, 8 and 16 read [MEMORY2], where a missing F_M1 becomes 0; in
  // [MEMORY] it becomes 1.
  const std::vector<Case> cases = {
      {8, 160000000, 1440000000, 21, 0, 29},
      {16, 160000000, 2880000000.0f, 21, 0, 29},
      {4, 160000000, 180000000, 21, 0, 29},
      {1, 100000, 180000000, 11, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pll);
    // A 400 MHz clock makes 180 MHz even without a PLL.
    const Loaded r = Load("[DDSPARAMETERS]\nDDS_PLL=" + std::to_string(c.pll) +
                          "\n[CALIBRATION]\nDDS_CLOCK=400000000\n"
                          "[PARAMETERS]\nFMin=100000\nFMax=180000000\n" +
                          memories);
    EXPECT_EQ(r.s.DDS_PLL, c.pll);
    EXPECT_EQ(r.l.SweepStart, c.start);
    EXPECT_EQ(r.l.SweepStop, c.stop);
    // The full range keeps the file's own limits whatever the factor; the rule moves the sweep
    // limits only.
    EXPECT_EQ(r.l.FullStart, 100000);
    EXPECT_EQ(r.l.FullStop, 180000000);
    EXPECT_EQ(r.s.F_M[0], c.m0);
    EXPECT_EQ(r.s.F_M[1], c.m1);
    EXPECT_EQ(r.s.F_M[9], c.m9);
    EXPECT_EQ(r.warnings, "");
  }
}

// A settings file is no text this user typed: "." and "," both mark the
// fraction whatever the locale, and no grouping is taken, so the same file
// reads the same under every locale.
TEST_F(SettingsTest, TextValuesReadTheSameUnderEveryLocale) {
  struct Case {
    const char* text;
    float value;  // NaN: no number, the default with a warning
  };
  // NaN can stand for "no number" because no text in the table reads as NaN. It is unequal even to
  // itself, so it has to be found with isnan and not with a comparison.
  const float none = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"0.66", 0.66f},   {"0,66", 0.66f},   {"-1.5", -1.5f},
      {"12,5", 12.5f},   {"-,25", -0.25f},  {"1.0", 1},
      {"50", 50},        {"2.5e1", 25},     {"2,5E1", 25},
      {"1.000,5", none}, {"1,000.5", none}, {"1,000,000", none},
      {"1 000", none},   {"1..5", none},    {"1,,5", none},
  };
  const Locale kOther{'\'', '.'};  // a decimal mark neither "." nor ","
  // Each text is read under all four locales, 15 x 4 = 60 reads. None of the valid texts means 0,
  // so a text wrongly refused would show as RL_b's default of 0 as well as by its warning.
  for (const Locale& loc : {kDot, kComma, kSpaced, kOther}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("decimal ") + loc.decimal + ": " + c.text);
      const Loaded r =
          Load(std::string("[SPECIAL_CAL]\nRL_b=") + c.text + "\n", loc);
      if (std::isnan(c.value)) {
        EXPECT_EQ(r.s.RL_b, 0);
        EXPECT_EQ(r.Lines().size(), 1u) << r.warnings;
      } else {
        EXPECT_EQ(r.s.RL_b, c.value);
        EXPECT_EQ(r.warnings, "");
      }
    }
  }
}

// The sample file reads the same under a decimal point and a decimal comma.
TEST_F(SettingsTest, SampleFileReadsTheSameUnderEveryLocale) {
  // Read in place and not through Load, so the test covers the file as it ships. An edit to it
  // must keep it free of warnings and must keep the values checked below.
  const std::string sample =
      std::string(KORVEX_SOURCE_DIR) + "/config/Korvex.ini";
  Loaded ref;
  LoadSettings(sample, kDot, ref.s, ref.l, &ref.warnings);
  EXPECT_EQ(ref.warnings, "");
  EXPECT_EQ(ref.s.InputVelFactor, 0.66f);
  EXPECT_EQ(ref.s.Adc_phres, 0.17578125f);
  EXPECT_EQ(ref.s.R2d, 57.29578f);
  // Inside what its own clock can make.
  EXPECT_EQ(ref.l.FullStart, 100000.0f);
  EXPECT_EQ(ref.l.FullStop, 60000000.0f);
  // The read under kDot is the reference. Its main values were checked against literals first, so
  // agreement here cannot come from all the reads being wrong in the same way.
  for (const Locale& loc : {kComma, kSpaced}) {
    Loaded r;
    LoadSettings(sample, loc, r.s, r.l, &r.warnings);
    EXPECT_EQ(r.warnings, "");
    EXPECT_EQ(r.s.InputVelFactor, ref.s.InputVelFactor);
    EXPECT_EQ(r.s.Adc_phres, ref.s.Adc_phres);
    EXPECT_EQ(r.s.Adc_magres, ref.s.Adc_magres);
    EXPECT_EQ(r.s.R2d, ref.s.R2d);
    EXPECT_EQ(r.s.Z_value, ref.s.Z_value);
  }
}

// Whole numbers take the leading digits and ignore the rest, with a warning. Other numbers must be
// valid as a whole text, but only after the cut to 50 characters, so RL_a reads as 2.5 and adds no
// warning.
TEST_F(SettingsTest, IntegerAndTextReadRules) {
  // A text of 51 characters whose last one would make it no number: the
  // cut to 50 leaves 2.5000...
  const std::string longText = "2.5" + std::string(47, '0') + "x";
  const Loaded r = Load(
      "[PORTSETTING]\nLPT_Address=888abc\nVNA_type=abc\n"
      "[SPECIAL_CAL]\nRL_a=" +
      longText + "\n");
  EXPECT_EQ(r.s.LPT_Address, 888);
  EXPECT_EQ(r.s.VNA_type, 0);  // letters only: 0, not the default 1
  EXPECT_EQ(r.s.RL_a, 2.5f);
  // The numbers stand as the classic reader takes them, but such a value
  // is no longer taken in silence.
  EXPECT_EQ(r.warnings,
            "Setting LPT_Address = \"888abc\" is no whole number; using 888.\n"
            "Setting VNA_type = \"abc\" is no whole number; using 0.\n");
}

// Values at the edge of what is accepted, or odd but allowed. Champ=32766 with Step=1 adds up to
// 32767 and passes; the sums of 32768 in the next test are refused. InputVelFactor=1 is likewise
// the top of its range, a negative pause stays as it is, and a PLL factor of 3 is kept.
TEST_F(SettingsTest, OtherValuesAreTakenUnchecked) {
  const Loaded r = Load(
      "[PORTSETTING]\nPort_type=1\nVNA_type=0\n[PARAMETERS]\nChamp=32766\n"
      "Step=1\nSTART_PAUSE=-5\nInputVelFactor=1\n[DDSPARAMETERS]\nDDS_PLL=3\n"
      "[CALIBRATION]\nDDS_CLOCK=150000000\n");
  EXPECT_EQ(r.s.Port_type, 1);
  EXPECT_EQ(r.s.VNA_type, 0);
  EXPECT_EQ(r.s.Champ, 32766);
  EXPECT_EQ(r.s.START_PAUSE, -5);
  EXPECT_EQ(r.s.InputVelFactor, 1);
  EXPECT_EQ(r.s.DDS_PLL, 3);
  EXPECT_EQ(r.s.DDS_CLOCK, 150000000);
  EXPECT_EQ(r.warnings, "");
}

TEST_F(SettingsTest, BadValuesFallBackToTheDefaultWithAWarning) {
  struct Case {
    const char* file;
    // Key, value found and value used of each warning line.
    std::vector<std::array<std::string, 3>> lines;
    // Looks at the fields after the read, since a warning alone does not prove that the value it
    // names was stored.
    std::function<void(const Loaded&)> check;
  };
  // A number out of range is quoted bare, as 70000, and a text that is no number in quotation
  // marks, as "abc". Most faults bring back the default, but not all: Champ=1e9 is read up to the
  // "e" and stays 1, and a frequency above the ceiling is lowered to it.
  const std::vector<Case> cases = {
      {"[SERIALPORTSETTING]\nRS_Address=70000\n",
       {{"RS_Address", "70000", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.RS_Address, 1); }},
      {"[PORTSETTING]\nLPT_Address=-40000\n",
       {{"LPT_Address", "-40000", "888"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.LPT_Address, 888); }},
      {"[DDSPARAMETERS]\nDDS_PLL=99999999999\n",
       {{"DDS_PLL", "2147483647", "1"}},
       [](const Loaded& r) {
         // The whole-number reader stops at 2147483647, so the warning names that limit and not
         // the 99999999999 in the file.
         EXPECT_EQ(r.s.DDS_PLL, 1);
         // [MEMORY2] would leave 0 here, so the 5 shows that the factor was replaced before the
         // section was chosen.
         EXPECT_EQ(r.s.F_M[5], 5);  // the default PLL picks MEMORY
       }},
      {"[PARAMETERS]\nStep=40000\n",
       {{"Step", "40000", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.Step, 1); }},
      {"[SPECIAL_CAL]\nRL_a=abc\n",
       {{"RL_a", "\"abc\"", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.RL_a, 1); }},
      {"[PARAMETERS]\nInputVelFactor=\n",
       {{"InputVelFactor", "\"\"", "0.66"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.InputVelFactor, 0.66f); }},
      {"[SPECIAL_CAL]\nZ_value=1e39\n",  // finite double, no float
       {{"Z_value", "\"1e39\"", "0"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.Z_value, 0); }},
      {"[PARAMETERS]\nChamp=0\n",
       {{"Champ", "0", "500"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.Champ, 500); }},
      {"[PARAMETERS]\nChamp=-5\nStep=0\n",
       {{"Champ", "-5", "500"}, {"Step", "0", "1"}},
       [](const Loaded& r) {
         EXPECT_EQ(r.s.Champ, 500);
         EXPECT_EQ(r.s.Step, 1);
       }},
      {"[PARAMETERS]\nChamp=32767\nStep=1\n",
       {{"Champ", "32767", "500"}},
       [](const Loaded& r) {
         // 32767 + 1 = 32768 is one too many. Champ gives way and Step keeps the file's value.
         EXPECT_EQ(r.s.Champ, 500);
         EXPECT_EQ(r.s.Step, 1);
       }},
      {"[PARAMETERS]\nChamp=2000000000\nStep=32767\n",
       {{"Champ", "2000000000", "500"}, {"Step", "32767", "1"}},
       [](const Loaded& r) {
         // Each of the two is refused by itself: Step=32767 does not fit even beside the default
         // Champ of 500.
         EXPECT_EQ(r.s.Champ, 500);
         EXPECT_EQ(r.s.Step, 1);
       }},
      // Values no analyser can work with.
      {"[PORTSETTING]\nPort_type=7\n",
       {{"Port_type", "7", "2"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.Port_type, 2); }},
      {"[PORTSETTING]\nPort_type=0\nVNA_type=5\n",
       {{"Port_type", "0", "2"}, {"VNA_type", "5", "1"}},
       [](const Loaded& r) {
         EXPECT_EQ(r.s.Port_type, 2);
         EXPECT_EQ(r.s.VNA_type, 1);
       }},
      {"[PORTSETTING]\nVNA_type=-1\n",
       {{"VNA_type", "-1", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.VNA_type, 1); }},
      // The factor in force is 1, so its memories are those of a unit
      // without a PLL.
      {"[DDSPARAMETERS]\nDDS_PLL=0\n[MEMORY]\nF_M3=3000\n"
       "[MEMORY2]\nF_M3=7000\n",
       {{"DDS_PLL", "0", "1"}},
       [](const Loaded& r) {
         EXPECT_EQ(r.s.DDS_PLL, 1);
         EXPECT_EQ(r.s.F_M[3], 3000);
       }},
      {"[DDSPARAMETERS]\nDDS_PLL=-3\n",
       {{"DDS_PLL", "-3", "1"}},
       [](const Loaded& r) {
         EXPECT_EQ(r.s.DDS_PLL, 1);
         EXPECT_EQ(r.s.F_M[5], 5);  // [MEMORY]'s default
       }},
      {"[CALIBRATION]\nDDS_CLOCK=0\n",
       {{"DDS_CLOCK", "0", "180"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.DDS_CLOCK, 180); }},
      {"[CALIBRATION]\nDDS_CLOCK=-180000000\n",
       {{"DDS_CLOCK", "-180000000", "180"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.DDS_CLOCK, 180); }},
      {"[PARAMETERS]\nInputVelFactor=1.5\n",
       {{"InputVelFactor", "1.5", "0.66"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.InputVelFactor, 0.66f); }},
      {"[PARAMETERS]\nInputVelFactor=0\n",
       {{"InputVelFactor", "0", "0.66"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.InputVelFactor, 0.66f); }},
      {"[PARAMETERS]\nInputVelFactor=-0.5\n",
       {{"InputVelFactor", "-0.5", "0.66"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.InputVelFactor, 0.66f); }},
      // A full range beyond the synthesiser stops at its highest frequency:
      // the generator's ceiling (0.4501 of the clock, less 1 Hz) in whole
      // kHz; a stop just under the ceiling is left alone.
      {"[CALIBRATION]\nDDS_CLOCK=180000000\n[PARAMETERS]\nFMax=180000000\n",
       {{"FMax", "180000000", "81017000"}},
       [](const Loaded& r) {
         // 0.4501 x 180000000 = 81018000, less 1 is 81017999, and cut to whole kHz that is
         // 81017000. With a PLL factor of 1 the sweep stop follows the full stop.
         EXPECT_EQ(r.l.FullStop, 81017000);
         EXPECT_EQ(r.l.SweepStop, 81017000);
         EXPECT_EQ(r.l.FullStart, 1);
       }},
      {"[CALIBRATION]\nDDS_CLOCK=180000000\n[PARAMETERS]\nFMax=81017000\n",
       {},
       [](const Loaded& r) { EXPECT_EQ(r.l.FullStop, 81017000); }},
      {"[CALIBRATION]\nDDS_CLOCK=180000000\n"
       "[PARAMETERS]\nFMax=90000000\nFMin=95000000\n",
       {{"FMax", "90000000", "81017000"}, {"FMin", "95000000", "81017000"}},
       [](const Loaded& r) {
         // The start is held to the same ceiling, so both limits end on one frequency and the
         // range has no width.
         EXPECT_EQ(r.l.FullStop, 81017000);
         EXPECT_EQ(r.l.FullStart, 81017000);
         EXPECT_EQ(r.l.SweepStart, 81017000);
       }},
      {"[CALIBRATION]\nDDS_CLOCK=100000000\n[DDSPARAMETERS]\nDDS_PLL=8\n"
       "[PARAMETERS]\nFMax=180000000\n",  // the PLL rule's 1440 MHz
       {{"DDS_PLL", "8", "360079000"}},
       [](const Loaded& r) {
         // The rule asks for 8 x 180 MHz = 1440 MHz, but the ceiling is 8 x 0.4501 x 100 MHz, in
         // whole kHz 360079000. The warning goes to DDS_PLL because the factor, not FMax, caused
         // the excess. FMax itself is above 0.4501 of the clock yet stays, being below the
         // multiplied ceiling.
         EXPECT_EQ(r.l.SweepStart, 160000000);
         EXPECT_EQ(r.l.SweepStop, 360079000);
         EXPECT_EQ(r.l.FullStop, 180000000);
       }},
      // Values taken in silence before: more than a whole number, a
      // frequency or a resistance below 0, a pause that never ends.
      {"[PARAMETERS]\nChamp=1e9\n",
       {{"Champ", "\"1e9\"", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.Champ, 1); }},
      {"[PARAMETERS]\nFMin=-100\nFMax=-5\n",
       {{"FMax", "-5", "180"}, {"FMin", "-100", "1"}},
       [](const Loaded& r) {
         // The warning for FMax comes first although FMin stands first in the file: the order is
         // the loader's, not the file's.
         EXPECT_EQ(r.l.FullStop, 180);
         EXPECT_EQ(r.l.SweepStop, 180);
         EXPECT_EQ(r.l.FullStart, 1);
         EXPECT_EQ(r.l.SweepStart, 1);
       }},
      {"[SPECIAL_CAL]\nZ_value=-50\n",
       {{"Z_value", "-50", "0"}},
       [](const Loaded& r) {
         // Z_value has a second field beside it, and a refused value must reset both.
         EXPECT_EQ(r.s.Z_value, 0);
         EXPECT_EQ(r.s.Z_valueExact, 0);
       }},
      {"[PARAMETERS]\nSTART_PAUSE=2147483647\nSTEP_PAUSE=10001\n",
       {{"START_PAUSE", "2147483647", "10"}, {"STEP_PAUSE", "10001", "0"}},
       [](const Loaded& r) {
         // The longest pause accepted is 10000: 10001 is refused here, and 10000 passes in the
         // next case.
         EXPECT_EQ(r.s.START_PAUSE, 10);
         EXPECT_EQ(r.s.STEP_PAUSE, 0);
       }},
      {"[PARAMETERS]\nSTART_PAUSE=10000\nSTEP_PAUSE=-5\nFMin=0\n",
       {},
       [](const Loaded& r) {
         // A frequency of 0 is the lowest accepted, and a negative pause brings no warning, so
         // this case expects no lines at all.
         EXPECT_EQ(r.s.START_PAUSE, 10000);
         EXPECT_EQ(r.l.FullStart, 0);
       }},
      // What the file holds is quoted with what does not print escaped.
      {"[SPECIAL_CAL]\nRL_a=\x01\xff\n",
       {{"RL_a", "\"\\x01\\xFF\"", "1"}},
       [](const Loaded& r) { EXPECT_EQ(r.s.RL_a, 1); }},
      {"[PARAMETERS]\nChamp=100\nStep=32668\n",  // only Step is at fault
       {{"Step", "32668", "1"}},
       [](const Loaded& r) {
         // 100 + 32668 = 32768 is over the limit by one. Champ is fine by itself and is kept, so
         // Step is the one that goes back to its default.
         EXPECT_EQ(r.s.Champ, 100);
         EXPECT_EQ(r.s.Step, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Loaded r = Load(c.file);
    const auto lines = r.Lines();
    // Has to be an ASSERT: the loop below indexes c.lines by the warnings' count and would run
    // past its end if there were more. A failure here leaves the test, so the cases after it do
    // not run.
    ASSERT_EQ(lines.size(), c.lines.size()) << r.warnings;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto& [key, found, used] = c.lines[i];
      // rfind from position 0 tests for a prefix. The blank after the found value keeps "7" from
      // matching "70"; the reason that follows it is not compared.
      EXPECT_EQ(lines[i].rfind("Setting " + key + " = " + found + " ", 0), 0u)
          << lines[i];
      // Starting at "; using " keeps an expected "0" from matching a warning that ends in 10.
      const std::string tail = "; using " + used + ".";
      EXPECT_TRUE(lines[i].ends_with(tail)) << lines[i];
    }
    c.check(r);
  }
}

// The locale has no part in reading the file but does shape the message: the default is shown as
// 0,66 while the stored value is the same 0.66.
TEST_F(SettingsTest, WarningShowsTheDefaultInTheLocale) {
  const Loaded r = Load("[PARAMETERS]\nInputVelFactor=x\n", kComma);
  EXPECT_EQ(r.warnings,
            "Setting InputVelFactor = \"x\" is no number; using 0,66.\n");
  EXPECT_EQ(r.s.InputVelFactor, 0.66f);
}

}  // namespace
}  // namespace kx
