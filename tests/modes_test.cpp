// SPDX-License-Identifier: GPL-3.0-or-later
// The mode toolbar: the net tables per mode, the entries a mode leaves to
// the mode before, the serial link and the calibration discard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_select.h"
#include "fakes.h"
#include "link/lpt_bus.h"
#include "model/app.h"

namespace kx {
namespace {

using test::Rig;

// Checks what a click on the mode toolbar writes, what it leaves from the mode before, and what it
// sends over either link. The order here is the column order of both tables below and of the
// expected flags, so a mode's index picks its cell everywhere. The table tests preset the window's
// controls, select one mode and compare; the pair tests select two modes in turn to show what
// carries over. The remaining tests cover the held calibration, the opening and closing of the
// serial port and the idle word on the parallel port.
const std::vector<std::string> kModes = {"Reflection",   "Cable Loss",
                                         "Cable Length", "Xtal",
                                         "Transmission", "Generator"};

// One row of a table: one cell per mode in toolbar order, '1' checked or
// shown, '0' cleared or hidden, '-' left as it was before the click.
struct Row {
  const char* name;
  // A pointer to member, not to a control, so that one constant table serves the new window built
  // for each case.
  Control MainForm::*control;
  const char* cells;
};

// These cells are check box values. Read "10000-" for chkSWR as checked by Reflection, cleared by
// the next four modes and left alone by Generator.
const std::vector<Row> kChecks = {
    {"chkSWR", &MainForm::chkSWR, "10000-"},
    {"chkZ", &MainForm::chkZ, "001000"},
    {"chkRL", &MainForm::chkRL, "10011-"},
    {"chkPH", &MainForm::chkPH, "00111-"},
    {"chkRS", &MainForm::chkRS, "-0000-"},
    {"chkXS", &MainForm::chkXS, "00000-"},
    {"chkXJ", &MainForm::chkXJ, "--000-"},
    {"chkRLx2", &MainForm::chkRLx2, "101111"},
    {"chk50Ref", &MainForm::chk50Ref, "-0000-"},
    {"chkMinSWR", &MainForm::chkMinSWR, "-0000-"},
    {"chkMkrFull", &MainForm::chkMkrFull, "--0-0-"},
    {"chkMkr1", &MainForm::chkMkr1, "1-011-"},
    {"chkMkr2", &MainForm::chkMkr2, "0-000-"},
    // The user's choice: its frame shows in Transmission only.
    {"chkGD", &MainForm::chkGD, "------"},
};

// These cells are visibility, apart from the value: chk50Ref, chkMkrFull and chkXJ stand in both
// tables with different cells. For fraDisp "10--0-" means shown by Reflection, hidden by Cable
// Loss and Transmission, and otherwise left as it was.
const std::vector<Row> kVisible = {
    {"fraDisp", &MainForm::fraDisp, "10--0-"},
    {"fraGD", &MainForm::fraGD, "000010"},
    {"fraRL", &MainForm::fraRL, "110010"},
    {"txtRLoffset", &MainForm::txtRLoffset, "111111"},
    {"fraBWandQ", &MainForm::fraBWandQ, "10011-"},
    {"fraCableLoss", &MainForm::fraCableLoss, "010000"},
    {"fraCableLength", &MainForm::fraCableLength, "001000"},
    {"txt_VF", &MainForm::txt_VF, "--1---"},
    {"fraGEN", &MainForm::fraGEN, "000001"},
    {"fraVol", &MainForm::fraVol, "000001"},
    {"chk50Ref", &MainForm::chk50Ref, "10100-"},
    {"chkMkrFull", &MainForm::chkMkrFull, "100-0-"},
    {"chkXJ", &MainForm::chkXJ, "10000-"},
    {"chkCal", &MainForm::chkCal, "000010"},
    {"chkHold", &MainForm::chkHold, "111110"},
    {"linRL3db", &MainForm::linRL3db, "111111"},
    {"lin50ohm", &MainForm::lin50ohm, "-0-01-"},
    {"lin75ohm", &MainForm::lin75ohm, "10101-"},
    {"lin150ohm", &MainForm::lin150ohm, "10101-"},
    {"lin225ohm", &MainForm::lin225ohm, "10101-"},
    {"linSWR15", &MainForm::linSWR15, "-0-0--"},
    {"linSWR30", &MainForm::linSWR30, "-0----"},
};

// A window on the parallel port (no serial traffic), every table item set
// to `preset` beforehand without running any handler, so that an entry the
// click leaves alone shows up as the preset value.
void Preset(App& app, int preset) {
  for (const Row& r : kChecks) (app.form.*r.control).value = preset;
  for (const Row& r : kVisible) (app.form.*r.control).visible = preset != 0;
  for (Control* c : app.form.ScaleControls()) c->visible = preset != 0;
  // One entry more than Champ, all zero; the calibration tests fill the same length with a value
  // that can be told from zero.
  app.loopCal.LoopCal.assign(app.settings.Champ + 1, 0.0f);
}

// The two offsets differ so that a test can tell which setting a mode loaded, and 2.5 has a
// fraction for the locale test to lose if the separator is misread.
Settings Parallel() {
  Settings s = test::WorkingSettings();
  s.Port_type = 1;
  s.RL_OFFSET_Reflection = 2.5f;
  s.RL_OFFSET_Transmission = 10;
  return s;
}

TEST(ModesTable, EachModeFromAFreshWindowGivesItsRow) {
  // Both presets are needed: with one alone, a '-' cell would also pass if the mode wrote that
  // same value. chkGD must come out 0 from preset 0 and 1 from preset 1.
  for (int preset : {0, 1}) {
    for (size_t m = 0; m < kModes.size(); ++m) {
      Rig rig(Parallel());
      App& app = *rig;
      Preset(app, preset);
      SelectMode(app, kModes[m]);
      for (const Row& r : kChecks) {
        const char cell = r.cells[m];
        // A digit becomes 0 or 1 by subtracting '0'; a dash expects the preset back.
        const int want = cell == '-' ? preset : cell - '0';
        EXPECT_EQ((app.form.*r.control).value, want)
            << kModes[m] << " " << r.name << " value, preset " << preset;
      }
      for (const Row& r : kVisible) {
        const char cell = r.cells[m];
        const bool want = cell == '-' ? preset != 0 : cell == '1';
        EXPECT_EQ((app.form.*r.control).visible, want)
            << kModes[m] << " " << r.name << " visible, preset " << preset;
      }
      // The scale controls have no '-' case: from either preset, the five analyser modes must show
      // them and Generator must hide them.
      const bool generator = kModes[m] == "Generator";
      for (Control* c : app.form.ScaleControls())
        EXPECT_EQ(c->visible, !generator) << kModes[m] << " " << c->name;
    }
  }
}

TEST(ModesTable, FlagsOffsetsAndHeight) {
  struct Want {
    int16_t path, generator;
    float offset;
    bool keepsOffsetText;
    float height;
  };
  // In the order of kModes. Xtal and Transmission take the transmission offset 10, the others the
  // reflection offset 2.5, Generator included although its path flag is 1.
  const Want wants[] = {
      {0, 0, 2.5f, false, 9900}, {0, 0, 2.5f, false, 9900},
      {0, 0, 2.5f, false, 9900}, {1, 0, 10, false, 9900},
      {1, 0, 10, true, 9900},    {1, 1, 2.5f, false, 5165},
  };
  for (size_t m = 0; m < kModes.size(); ++m) {
    Rig rig(Parallel());
    App& app = *rig;
    Preset(app, 0);
    // Cable Loss starts from 1, so its expected 0 has to be written by the mode; Xtal,
    // Transmission and Generator start from 0 and must reach 1.
    app.modeState.TransmissionPath = kModes[m] == "Cable Loss" ? 1 : 0;
    app.modeState.GeneratorMode = 1;
    app.gen.GeneratorOn = 1;
    // Matches neither expected offset, so a mode that fails to load one is caught.
    app.modeState.RLOffset = -7;
    app.gen.GenFreq = 7050000;
    // Differs from GenFreq, so the copy that Generator makes is visible: it ends at 7050000, while
    // the analyser modes leave 1.
    app.gen.GenFreqSent = 1;
    app.form.txtRLoffset.caption = "3";
    app.form.cmdStart.caption = "&ON";  // generator output on
    app.form.cmdStart.backColor = kGreen;
    SelectMode(app, kModes[m]);
    const Want& w = wants[m];
    const bool gen = kModes[m] == "Generator";
    SCOPED_TRACE(kModes[m]);
    EXPECT_EQ(app.modeState.TransmissionPath, w.path);
    EXPECT_EQ(app.modeState.GeneratorMode, w.generator);
    // The output starts switched on. Generator must switch it off and turn its button to a red
    // "&OFF"; the analyser modes touch neither the flag nor the button.
    EXPECT_EQ(app.gen.GeneratorOn, gen ? 0 : 1);
    EXPECT_FLOAT_EQ(app.modeState.RLOffset, w.offset);
    // Transmission keeps the typed "3" in the box even though the offset in use becomes 10; the
    // other modes reset the text to "0".
    EXPECT_EQ(app.form.txtRLoffset.caption, w.keepsOffsetText ? "3" : "0");
    EXPECT_EQ(app.form.outerHeight, w.height);
    EXPECT_EQ(app.gen.GenFreqSent, gen ? 7050000 : 1);
    EXPECT_EQ(app.form.chkHold.value, gen ? 1 : 0);
    EXPECT_EQ(app.form.cmdStart.caption, gen ? "&OFF" : "&ON");
    EXPECT_EQ(app.form.cmdStart.backColor, gen ? kRed : kGreen);
  }
}

TEST(ModesTable, CaptionsSayTransmissionOnlyInTransmission) {
  for (const std::string& mode : kModes) {
    Rig rig(Parallel());
    App& app = *rig;
    Preset(app, 0);
    SelectMode(app, mode);
    const bool tl = mode == "Transmission";
    SCOPED_TRACE(mode);
    EXPECT_EQ(app.form.lblRL.caption, tl ? "T.L.[dB]" : "R.L.[dB]");
    EXPECT_EQ(app.form.lblMkrRL.caption, tl ? "T.L." : "R.L.");
    EXPECT_EQ(app.form.fraRL.caption, tl ? "T.L." : "R.L.");
    EXPECT_EQ(app.form.fraMinMkr.caption,
              tl ? "Min SWR/Max TL" : "Min SWR/Max RL");
    EXPECT_EQ(app.form.lblRL_SWR.caption, tl ? "T.L." : "R.L.");
  }
}

TEST(ModesTable, OffsetKeepsTheSettingsFractionUnderEitherLocale) {
  // The setting passes through FormatLocale and ParseDot; ParseDot reads the
  // locale's own separator, so the fraction survives under either locale.
  for (Locale loc : {Locale{'.', ','}, Locale{',', '.'}}) {
    Rig rig(Parallel(), loc);
    Preset(*rig, 0);
    SelectMode(*rig, "Reflection");
    EXPECT_FLOAT_EQ(rig->modeState.RLOffset, 2.5f) << loc.decimal;
  }
}

TEST(ModesPairs, WhatTheModeBeforeLeaves) {
  struct Pair {
    const char* first;
    const char* second;
    bool fraDisp;
  };
  // Xtal, Generator and Cable Length have '-' for fraDisp, so the result is what the first mode
  // wrote. All controls start hidden, so a true here must come from Reflection.
  for (const Pair& p :
       {Pair{"Reflection", "Xtal", true}, Pair{"Transmission", "Xtal", false},
        Pair{"Reflection", "Generator", true},
        Pair{"Cable Loss", "Cable Length", false}}) {
    Rig rig(Parallel());
    Preset(*rig, 0);
    SelectMode(*rig, p.first);
    SelectMode(*rig, p.second);
    EXPECT_EQ(rig->form.fraDisp.visible, p.fraDisp)
        << p.first << " then " << p.second;
  }
}

TEST(ModesPairs, CableLossKeepsMarkersAndSwitchesTracesOff) {
  Rig rig(Parallel());
  App& app = *rig;
  // Starting from everything checked, the cleared traces and marker 2 cannot be leftovers of the
  // preset: Reflection or Cable Loss must have cleared them.
  Preset(app, 1);
  SelectMode(app, "Reflection");  // marker 1 on, marker 2 off
  SelectMode(app, "Cable Loss");
  for (Control* c : {&app.form.chkSWR, &app.form.chkZ, &app.form.chkRL,
                     &app.form.chkPH, &app.form.chkXS, &app.form.chkRS})
    EXPECT_EQ(c->value, 0) << c->name;
  EXPECT_EQ(app.form.chkMkr1.value, 1);
  EXPECT_EQ(app.form.chkMkr2.value, 0);
}

TEST(ModesPairs, GeneratorAndBack) {
  Rig rig(Parallel());
  App& app = *rig;
  Preset(app, 0);
  SelectMode(app, "Reflection");
  EXPECT_EQ(app.form.outerHeight, 9900);
  SelectMode(app, "Generator");
  EXPECT_EQ(app.form.outerHeight, 5165);
  EXPECT_EQ(app.form.chkHold.value, 1);
  EXPECT_FALSE(app.form.chkHold.visible);
  EXPECT_EQ(app.gen.GeneratorOn, 0);
  // A second click on Generator keeps a valid height.
  SelectMode(app, "Generator");
  EXPECT_EQ(app.form.outerHeight, 5165);
  SelectMode(app, "Reflection");
  EXPECT_EQ(app.form.outerHeight, 9900);
  EXPECT_TRUE(app.form.chkHold.visible);
  // Leaving Generator shows the Hold box again but does not release it, so the analyser comes back
  // held.
  EXPECT_EQ(app.form.chkHold.value, 1);
  EXPECT_EQ(app.modeState.GeneratorMode, 0);
  EXPECT_FALSE(app.form.fraGEN.visible);
}

// A held calibration: Transmission keeps it, every other mode drops it.
TEST(ModesCalibration, OnlyTransmissionKeepsAHeldCalibration) {
  for (const std::string& mode : kModes) {
    Rig rig(Parallel());
    App& app = *rig;
    Preset(app, 0);
    // The calibration is set up in Transmission, the mode that shows chkCal, so the second
    // selection is the one under test. For Transmission itself that is a repeated click, which
    // must keep everything.
    SelectMode(app, "Transmission");
    app.form.chkCal.value = 1;
    app.form.chkCal.backColor = kBrightGreen;
    app.loopCal.LoopCal.assign(app.settings.Champ + 1, 4.5f);
    // The served flag is what makes a mode change discard the calibration; the next test leaves it
    // at 0 and the checked box survives.
    app.loopCal.LoopCalServed = 1;
    app.loopCal.LoopCalCleared = 0;
    SelectMode(app, mode);
    SCOPED_TRACE(mode);
    const bool keep = mode == "Transmission";
    EXPECT_EQ(app.form.chkCal.value, keep ? 1 : 0);
    EXPECT_EQ(app.form.chkCal.backColor, keep ? kBrightGreen : kRed);
    EXPECT_EQ(app.loopCal.LoopCalServed, keep ? 1 : 0);
    EXPECT_EQ(app.loopCal.LoopCalCleared, keep ? 0 : 1);
    // ASSERT ends the whole test at the first wrong entry, instead of reporting up to Champ + 1 of
    // them for a mode.
    for (float v : app.loopCal.LoopCal) ASSERT_EQ(v, keep ? 4.5f : 0.0f);
  }
}

TEST(ModesCalibration, AnUnservedRequestSurvivesEveryMode) {
  // Only a served calibration is discarded; the design's checked box stays.
  for (const std::string& mode : kModes) {
    Rig rig(Parallel());
    App& app = *rig;
    Preset(app, 0);
    app.form.chkCal.value = 1;
    app.loopCal.LoopCalServed = 0;
    app.loopCal.LoopCalCleared = 1;
    SelectMode(app, mode);
    EXPECT_EQ(app.form.chkCal.value, 1) << mode;
  }
}

// Serial link: the far end answers every four-line command with one group
// per requested point.
void AnswerEveryCommand(test::ScriptedSerial& s) {
  s.AnswerCommands([](const test::ScriptedSerial::Command& command) {
    // Four zero bytes a point, so the one-point idle command gets 4 bytes. The constructor with a
    // count is needed because a string built from a literal would end at its first zero.
    return std::string(
        static_cast<size_t>(test::ScriptedSerial::Points(command)) * 4, '\0');
  });
}

TEST(ModesSerial, AnalyserModesOpenThePortAndSendTheIdleCommand) {
  for (const std::string& mode : kModes) {
    // Generator closes the port instead; it has its own tests below.
    if (mode == "Generator") continue;
    for (bool wasOpen : {false, true}) {
      Rig rig;  // serial link
      App& app = *rig;
      Preset(app, 0);
      AnswerEveryCommand(rig.serial);
      // Set directly rather than through an open call, so the counter stays at 0: an open port
      // must not be opened again, and a closed one exactly once.
      rig.serial.open = wasOpen;
      SelectMode(app, mode);
      SCOPED_TRACE(mode + (wasOpen ? " open" : " closed"));
      EXPECT_TRUE(rig.serial.open);
      EXPECT_EQ(rig.serial.opens, wasOpen ? 0 : 1);
      EXPECT_EQ(rig.serial.closes, 0);
      // The idle command: transmission line, start in GHz, one point, no step.
      EXPECT_EQ(rig.serial.Lines(),
                (std::vector<std::string>{" 1", " .001", " 1", " 0"}));
      EXPECT_TRUE(rig.dialogs.messages.empty());
    }
  }
}

TEST(ModesSerial, APortThatWillNotOpenIsReportedOnceAndGetsNoIdleCommand) {
  Rig rig;
  Preset(*rig, 0);
  rig.serial.failOpen = true;
  SelectMode(*rig, "Reflection");
  // A second mode meets the same failing port, yet the count below stays at one message: the
  // failure is not reported again at each click.
  SelectMode(*rig, "Xtal");
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_TRUE(rig.serial.sent.empty());
}

TEST(ModesSerial, GeneratorClosesThePort) {
  // With 0 the mode has to set Hold itself, which may cost one idle exchange; with 1 it is set
  // already. The port must end closed in both cases.
  for (int hold : {0, 1}) {
    Rig rig;
    App& app = *rig;
    Preset(app, 0);
    AnswerEveryCommand(rig.serial);
    rig.serial.open = true;
    app.form.chkHold.value = hold;
    SelectMode(app, "Generator");
    SCOPED_TRACE(hold);
    EXPECT_FALSE(rig.serial.open);
    EXPECT_GE(rig.serial.closes, 1);
    EXPECT_TRUE(rig.dialogs.messages.empty());
    // No sweep command: at most the idle exchange of the Hold click.
    for (const std::string& line : rig.serial.Lines())
      EXPECT_NE(line, " " + std::to_string(app.settings.Champ));
  }
}

TEST(ModesSerial, GeneratorOnAClosedPortSendsNothing) {
  Rig rig;
  Preset(*rig, 0);
  // Hold is set beforehand, which leaves out the change of Hold that the test above allows an idle
  // exchange for, so nothing at all may be sent or opened.
  rig->form.chkHold.value = 1;
  SelectMode(*rig, "Generator");
  EXPECT_FALSE(rig.serial.open);
  EXPECT_EQ(rig.serial.opens, 0);
  EXPECT_TRUE(rig.serial.sent.empty());
}

TEST(ModesSerial, ParallelLinkNeverTouchesTheSerialPort) {
  for (const std::string& mode : kModes) {
    Rig rig(Parallel());
    Preset(*rig, 0);
    SelectMode(*rig, mode);
    // Neither counter goes below zero, so a sum of 0 means that the port was neither opened nor
    // closed.
    EXPECT_EQ(rig.serial.opens + rig.serial.closes, 0) << mode;
    EXPECT_TRUE(rig.serial.sent.empty()) << mode;
  }
}

TEST(ModesParallel, OnlyGeneratorLoadsTheIdleWord) {
  Rig reference(Parallel());
  LptBus bus{&reference.lpt, reference->settings.LPT_Address};
  // The expected port writes are recorded by running DdsIdle on a rig of its own with the same
  // settings. Comparing whole logs then checks their order and that Generator writes nothing more.
  DdsIdle(bus);
  // An empty reference would let Generator pass without writing anything.
  ASSERT_FALSE(reference.lpt.log.empty());
  for (const std::string& mode : kModes) {
    Rig rig(Parallel());
    Preset(*rig, 0);
    SelectMode(*rig, mode);
    if (mode == "Generator")
      EXPECT_EQ(rig.lpt.log, reference.lpt.log);
    else
      EXPECT_TRUE(rig.lpt.log.empty()) << mode;
  }
}

}  // namespace
}  // namespace kx
