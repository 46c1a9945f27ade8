// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fakes.h"
#include "model/app.h"

namespace kx {
namespace {

using test::RecordingPort;
using test::Rig;
using test::WorkingSettings;

// The first character is the decimal sign: with this locale the start box reads "0,1" where the
// default one gives "0.1".
const Locale kComma{',', '.'};

// Everything but the two types comes from WorkingSettings, so a test states just what it depends
// on. In the tests below port type 2 is the serial mode and 1 the parallel one.
Settings With(int16_t portType, int16_t vnaType = 0) {
  Settings s = WorkingSettings();
  s.Port_type = portType;
  s.VNA_type = vnaType;
  return s;
}

TEST(FormLoad, DetectorConstantsByVnaType) {
  struct Case {
    int16_t vna;
    bool frameShown;
    float offset;
    int16_t sign;
  };
  // Type 1 is the one case with the frame shown and a non-zero offset. Type 2 differs from type 0
  // in the sign alone, 0 against 1, so treating the two alike would fail here.
  for (const Case& c : std::vector<Case>{
           {0, false, 0, 1}, {1, true, -9.84f, -1}, {2, false, 0, 0}}) {
    SCOPED_TRACE(c.vna);
    Rig rig(With(2, c.vna));
    FormLoad(*rig);
    EXPECT_EQ(rig->form.fraRL.visible, c.frameShown);
    // The offset box is checked just where its frame is shown; for types 0 and 2 the test leaves
    // its state open.
    if (c.frameShown) {
      EXPECT_TRUE(rig->form.txtRLoffset.visible);
    }
    // Exact comparison works because the expected value is the float -9.84f; a double -9.84 would
    // not compare equal to it.
    EXPECT_EQ(rig->detector.MagOffset, c.offset);
    EXPECT_EQ(rig->detector.MagSign, c.sign);
  }
}

TEST(FormLoad, SerialModeChecksHoldWithThePortClosed) {
  Settings s = With(2);
  // An address of 3 must come out unchanged as the port number of the fake serial port, although
  // loading does not open that port.
  s.RS_Address = 3;
  Rig rig(s);
  FormLoad(*rig);
  EXPECT_EQ(rig.serial.commPort, 3);
  EXPECT_EQ(rig->form.chkHold.value, 1);
  // The hold has to show in two places, the check box and the link's pause state; one without the
  // other would leave window and link disagreeing.
  EXPECT_EQ(Link(*rig).CommandPause(), 1);
  EXPECT_FALSE(rig.serial.IsOpen());
  EXPECT_EQ(rig.serial.opens, 0);
  EXPECT_EQ(rig.serial.sent, "");
  EXPECT_TRUE(rig.lpt.log.empty());  // no parallel-port access at all
  EXPECT_TRUE(rig.clock.sleeps.empty());
}

// What the nested Hold click does with the port still closed (the handler
// lives with the serial link).
TEST(FormLoad, SerialModeHoldClickColoursAndHidesTheLimitButtons) {
  Rig rig(With(2));
  // Both controls are switched off beforehand, so finding them enabled afterwards proves that the
  // load did it and that it is not just their starting state.
  rig->form.txtStart.enabled = false;
  rig->form.chkBands.enabled = false;
  FormLoad(*rig);
  const MainForm& f = rig->form;
  EXPECT_EQ(f.chkHold.backColor, kRed);
  EXPECT_TRUE(f.txtStart.enabled);
  EXPECT_TRUE(f.chkBands.enabled);
  for (const Control* b :
       {&f.cmdSaveSweep, &f.cmdRecallSweep, &f.cmdZoomSweep, &f.cmdFullSweep})
    EXPECT_FALSE(b->visible) << b->name;
  EXPECT_EQ(rig.serial.opens, 0);
  EXPECT_EQ(rig.serial.sent, "");
}

// The control register lies two above the base address. Port types 0 and 3 get the same pulse as
// the parallel mode, but without the synthesiser load that follows there.
TEST(FormLoad, OtherPortTypesPulseTheControlRegister) {
  struct Case {
    int16_t port;
    int16_t base;
    // Unsigned, because a base of 32767 gives 32769, which no longer fits the signed 16 bits of
    // the base.
    uint16_t control;
  };
  // The last two cases cover the ends of the address sum: 32767 + 2 must not overflow or go
  // negative, and -2 + 2 must come to 0.
  for (const Case& c : std::vector<Case>{
           {1, 888, 890}, {3, 888, 890}, {1, 32767, 32769}, {0, -2, 0}}) {
    SCOPED_TRACE(std::to_string(c.port) + " at " + std::to_string(c.base));
    Settings s = With(c.port);
    s.LPT_Address = c.base;
    Rig rig(s);
    FormLoad(*rig);
    // Must stop the test when it fails: the next statement takes an iterator four entries into the
    // log, which is undefined for a shorter one.
    ASSERT_GE(rig.lpt.log.size(), 4u);
    const std::vector<RecordingPort::Access> first(rig.lpt.log.begin(),
                                                   rig.lpt.log.begin() + 4);
    // Each entry is a write flag, an address and a value: low, high, low, high on the control
    // register, with no read in between. Only the first four are compared, since port type 1 goes
    // on to write more.
    EXPECT_EQ(first,
              (std::vector<RecordingPort::Access>{{true, c.control, 0},
                                                  {true, c.control, 1},
                                                  {true, c.control, 0},
                                                  {true, c.control, 1}}));
    // Four pauses of zero length are expected for port type 1 too, so the synthesiser load must
    // add none of its own.
    EXPECT_EQ(rig.clock.sleeps, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Link(*rig).CommandPause(), 0);
    EXPECT_EQ(rig->form.chkHold.value, 0);
    EXPECT_EQ(rig.serial.opens, 0);
    if (c.port != 1) {
      // No synthesiser clear outside parallel mode.
      EXPECT_EQ(rig.lpt.log.size(), 4u);
    }
  }
}

// The clear load itself is built by the bus operations.
TEST(FormLoad, ParallelModeClearsTheSynthesiser) {
  // The load is 40 pairs of 24 and 26, then 24, 28, 24: 83 writes in all. Each 26 raises the bit
  // of value 2 once, giving 40 rising edges, and the single 28 raises the bit of value 4 after
  // them. The bits that make up 24 stay set throughout.
  Rig rig(With(1));
  FormLoad(*rig);
  std::vector<uint8_t> want;
  for (int i = 0; i < 40; ++i) want.insert(want.end(), {24, 26});
  want.insert(want.end(), {24, 28, 24});
  EXPECT_EQ(rig.lpt.WritesTo(888), want);
  // The control register sees just the start-up pulse; the load itself goes to the data register
  // at 888.
  EXPECT_EQ(rig.lpt.WritesTo(890), (std::vector<uint8_t>{0, 1, 0, 1}));
}

TEST(FormLoad, LeavesTheStateForTheFirstTick) {
  // The last two arguments are the sweep's start and stop in Hz; the boxes checked at the end show
  // them in MHz, as "1" and "30".
  Rig rig(WorkingSettings(), {}, 1000000, 30000000);
  App& app = *rig;
  // Leftovers that Load must reset.
  app.modeState.TransmissionPath = 1;
  app.modeState.GeneratorMode = 1;
  app.gen.GeneratorOn = 1;
  app.loopCal.LoopCalServed = 1;
  // One buffer starts too short and the other too long for the 501 values expected, both filled
  // with non-zero numbers. Resizing alone would leave old values behind, so this checks that the
  // load also clears them.
  Buffers(app).Adc_mag.assign(3, 7.0f);
  app.loopCal.LoopCal.assign(900, 1.0f);
  app.form.txtRLoffset.caption = "5";
  FormLoad(app);

  EXPECT_EQ(app.modeState.TransmissionPath, 0);
  EXPECT_EQ(app.loopCal.LoopCalServed, 0);
  EXPECT_EQ(app.limits.ZoomAutoSave, 1);
  EXPECT_EQ(app.form.cmdSaveSweep.backColor, 0xC000);
  EXPECT_EQ(app.loopCal.LoopCalCleared, 1);
  EXPECT_EQ(app.modeState.GeneratorMode, 0);
  EXPECT_EQ(app.gen.GeneratorOn, 0);
  // The three frequencies must agree after loading; a differing one would mean that the base or
  // the last value sent had drifted from the one set.
  EXPECT_EQ(app.gen.GenFreq, 10000000);
  EXPECT_EQ(app.gen.GenFreqBase, 10000000);
  EXPECT_EQ(app.gen.GenFreqSent, 10000000);
  EXPECT_EQ(app.form.picGraph1.backColor, 0);  // BackGround of the settings
  EXPECT_EQ(app.form.txt_VF.caption, "0.66");
  // The memory boxes show whole Hz, unlike the start and stop boxes: the first reads "1000000",
  // not "1".
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(app.form.txtM[k].caption, std::to_string((k + 1) * 1000000));
  EXPECT_EQ(app.form.txtRLoffset.caption, "0");
  EXPECT_EQ(app.modeState.RLOffset, 0);
  EXPECT_EQ(app.form.lblPoints.caption, "500");
  for (const auto* v :
       {&Buffers(app).Adc_ph, &Buffers(app).Adc_mag, &app.loopCal.LoopCal}) {
    // 500 points need 501 values, one more than the count. The assertions end the test at the
    // first wrong element rather than reporting hundreds.
    ASSERT_EQ(v->size(), 501u);
    for (float x : *v) ASSERT_EQ(x, 0);
  }
  ASSERT_EQ(Buffers(app).DdsWord.size(), 501u);
  for (double x : Buffers(app).DdsWord) ASSERT_EQ(x, 0);
  EXPECT_EQ(app.chart.PointWidth, 17.67f);
  EXPECT_EQ(app.form.Timer1.interval, 50);
  // Loading ends with the timer running, so the work that follows is left to its ticks.
  EXPECT_TRUE(app.form.Timer1.enabled);
  EXPECT_EQ(app.form.txtStart.caption, "1");
  EXPECT_EQ(app.form.txtStop.caption, "30");
}

TEST(FormLoad, GeneratorLimitAndBoxesFollowThePll) {
  struct Case {
    int16_t pll;
    float clock, start, stop;
    double genMax;
    const char *startText, *stopText;
  };
  // Both limits equal 0.4501 times the clock times the multiplier, less 1: 0.4501 * 180000000 - 1
  // = 81017999, and 0.4501 * 400000000 * 8 - 1 = 1440319999. The third case repeats the first
  // limit to check that six decimals survive in the start box.
  for (const Case& c : std::vector<Case>{
           {1, 180000000, 100000, 180000000, 81017999, "0.1", "180"},
           {8, 400000000, 160000000, 1440000000, 1440319999, "160", "1440"},
           {1, 180000000, 1234567, 144500000, 81017999, "1.234567", "144.5"}}) {
    SCOPED_TRACE(c.pll);
    Settings s = WorkingSettings();
    s.DDS_PLL = c.pll;
    s.DDS_CLOCK = c.clock;
    Rig rig(s, {}, c.start, c.stop);
    FormLoad(*rig);
    // The narrow tolerance also demands double precision: floats near 81 million lie 8 apart and
    // could not hold 81017999.
    EXPECT_NEAR(rig->gen.GenFreqMax, c.genMax, 1e-6);
    EXPECT_EQ(rig->form.txtStart.caption, c.startText);
    EXPECT_EQ(rig->form.txtStop.caption, c.stopText);
  }
}

TEST(FormLoad, CommaLocaleWritesCommasAndKeepsTheOffsetFraction) {
  Settings s = WorkingSettings();
  // -1.5 is exact in binary, so the comparison at the end can be exact. Cutting the number off at
  // the decimal comma would give -1 and fail there.
  s.RL_OFFSET_Reflection = -1.5f;
  for (int k = 0; k < 10; ++k) s.F_M[k] = 1500000.5;
  Rig rig(s, kComma, 100000, 144500000);
  FormLoad(*rig);
  EXPECT_EQ(rig->form.txtStart.caption, "0,1");
  EXPECT_EQ(rig->form.txtStop.caption, "144,5");
  EXPECT_EQ(rig->form.txt_VF.caption, "0,66");
  EXPECT_EQ(rig->form.txtM[0].caption, "1500000,5");
  EXPECT_EQ(rig->modeState.RLOffset, -1.5f);
}

TEST(FormLoad, CentresTheWindowOnTheScreen) {
  struct Case {
    float screenW, screenH, left, top;
  };
  // Window 11790 wide (client) and 9900 high (outer).
  for (const Case& c :
       std::vector<Case>{{19200, 10845, 3705, 472},   // 945 / 2 truncated
                         {9600, 7201, -1095, -1349},  // too small: toward zero
                         {11790.5f, 9900, 0, 0},      // 0.5 rounds to even 0
                         {11791.5f, 9901.5f, 1, 1}}) {  // 1.5 rounds to 2
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
    Rig rig;
    // The screen size has to be set before the load, which works out the window's position from
    // it.
    rig->session.ScreenWidth = c.screenW;
    rig->session.ScreenHeight = c.screenH;
    FormLoad(*rig);
    EXPECT_EQ(rig->form.left, c.left);
    EXPECT_EQ(rig->form.top, c.top);
  }
}

TEST(FormLoad, ScalePositionsFollowTheChart) {
  Rig rig;
  MainForm& f = rig->form;
  // The chart is moved and resized before the load, so the expected positions can come only from
  // its top and height.
  f.picGraph1.top = 500;      // T
  f.picGraph1.height = 3600;  // H: H/6 600, H/4 900, H/10 360, H/3 1200
  FormLoad(*rig);
  // Most labels sit 100 above their level, measured from T: 20 dB is 500 + 2400 - 100 = 2800. The
  // SWR scale runs from 10 at the top, so SWR 3 is seven tenths down: 500 + 2520 - 100 = 2920. The
  // 50 and 75 ohm labels of the first scale sit 55 and 75 above theirs, and the SWR 10 label 130.
  const std::vector<std::pair<const Control*, float>> tops = {
      {&f.lbl0ohm, 400},
      {&f.lbl50ohm, 1045},
      {&f.lbl75ohm, 1325},
      {&f.lbl150ohm, 2200},
      {&f.lbl225ohm, 3100},
      {&f.lbl300ohm, 4000},
      {&f.lbl0ohm2, 400},
      {&f.lbl75ohm2, 1300},
      {&f.lbl150ohm2, 2200},
      {&f.lbl225ohm2, 3100},
      {&f.lbl300ohm2, 4000},
      {&f.lbl3db, 760},
      {&f.lbl10dB, 1600},
      {&f.lbl20dB, 2800},
      {&f.lbl30dB, 4000},
      {&f.lblswr10, 370},
      {&f.lblswr75, 1300},
      {&f.lblswr50, 2200},
      {&f.lblswr30, 2920},
      {&f.lblswr1, 3640},  // SWR 1, not 0    {&f.lblM1,
                           // 3350},
      {&f.lblM2, 3350},
  };
  for (const auto& [c, top] : tops) EXPECT_EQ(c->top, top) << c->name;
  // Lines are placed inside the chart, so T is not added: the 50 ohm line is at H/6 = 600, while
  // its label is at 500 + 600 - 55 = 1045. Equal ends keep each line level.
  const std::vector<std::pair<const Control*, float>> levels = {
      {&f.lin10dB, 1200}, {&f.lin20dB, 2400},   {&f.lin50ohm, 600},
      {&f.lin75ohm, 900}, {&f.lin150ohm, 1800}, {&f.lin225ohm, 2700},
  };
  for (const auto& [c, y] : levels) {
    EXPECT_EQ(c->y1, y) << c->name;
    EXPECT_EQ(c->y2, y) << c->name;
  }
  // Marker lines span the full height of the chart, from 0 to H.
  for (const Control* m : {&f.linM1, &f.linM2}) {
    EXPECT_EQ(m->y1, 0) << m->name;
    EXPECT_EQ(m->y2, 3600) << m->name;
  }
}

TEST(FormLoad, TraceColoursFromTheSettings) {
  Settings s = WorkingSettings();
  // Six different numbers, so that a colour handed to the wrong trace shows up as a mismatch.
  s.colorS1 = 101;     // phase
  s.colorS2 = 102;     // R.L.
  s.colorS3 = 103;     // |Xs|
  s.colorS4 = 104;     // Rs
  s.colorS5 = 105;     // |Z|
  s.colorS6 = 106.5f;  // SWR, ties to even: 106
  s.BackGround = 16777215;
  Rig rig(s);
  MainForm& f = rig->form;
  // Taken before the load, because these five must keep their design colours. They sit beside
  // labels that do change, such as lblswr50 between lblswr75 and lblswr30.
  const int32_t design50 = f.lblswr50.foreColor, designY = f.lblSWRy.foreColor,
                designRl = f.lblRL_SWR.foreColor, design0 = f.lbl0dB.foreColor,
                design30 = f.lbl30dB.foreColor;
  FormLoad(*rig);
  // One trace's controls, grouped by the property that carries its colour: text colour for labels,
  // background for buttons, border for lines.
  struct Expect {
    std::vector<const Control*> text, back, line;
    int32_t colour;
  };
  const std::vector<Expect> table = {
      {{&f.lblSWR, &f.lblMkrSWR, &f.lblswr10, &f.lblswr75, &f.lblswr30,
        &f.lblswr15, &f.lblswr1},
       {&f.cmdSWRColour},
       {},
       106},
      {{&f.lblZ, &f.lblMkrZ}, {&f.cmdZColour}, {}, 105},
      {{&f.lblRL, &f.lblMkrRL},
       {&f.cmdRLColour},
       {&f.LineRL1, &f.LineRL2, &f.LineRL3, &f.LineRL4},
       102},
      {{&f.lblPH, &f.lblMkrPH, &f.lblPHlab, &f.lbl0ohm, &f.lbl75ohm,
        &f.lbl150ohm, &f.lbl225ohm, &f.lbl300ohm},
       {&f.cmdPHColour},
       {&f.LinePH1, &f.LinePH2, &f.LinePH3, &f.LinePH4, &f.LinePH5},
       101},
      {{&f.lblRS, &f.lblMKrRS}, {&f.cmdRSColour}, {}, 104},
      {{&f.lblXS, &f.lblMkrXS}, {&f.cmdXSColour}, {}, 103},
  };
  for (const Expect& e : table) {
    for (const Control* c : e.text)
      EXPECT_EQ(c->foreColor, e.colour) << c->name;
    for (const Control* c : e.back)
      EXPECT_EQ(c->backColor, e.colour) << c->name;
    for (const Control* c : e.line)
      EXPECT_EQ(c->borderColor, e.colour) << c->name;
  }
  EXPECT_EQ(f.picGraph1.backColor, 16777215);
  EXPECT_EQ(f.lblswr50.foreColor, design50);
  EXPECT_EQ(f.lblSWRy.foreColor, designY);
  EXPECT_EQ(f.lblRL_SWR.foreColor, designRl);
  EXPECT_EQ(f.lbl0dB.foreColor, design0);
  EXPECT_EQ(f.lbl30dB.foreColor, design30);
}

// The window the first tick finds, by control name (the names are what the
// view and the other handlers reach the controls by). Parallel mode, so the
// Hold click does not reshape anything.
TEST(FormLoad, WindowStartsInItsDesignState) {
  Rig rig(With(1, 0));
  FormLoad(*rig);
  MainForm& f = rig->form;
  // An unknown name is reported and answered with a static blank control, so the reference stays
  // valid and the remaining names are still checked. ASSERT_NE could not be used here, as it
  // returns no value from a function that must return one.
  auto find = [&f](const char* name) -> const Control& {
    static const Control missing;
    const Control* c = f.Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? *c : missing;
  };

  // fraRL belongs in this list because the settings use VNA type 0; with type 1 the load would
  // show it.
  for (const char* name :
       {"lin50ohm", "chkCal", "fraRL", "fraDataReadout", "lblMkrXJ",
        "txtMkr1XJ", "txtMkr2XJ", "fraMinSWR", "fraVHFAmateur", "fraUHFAmateur",
        "fraCableLength", "fraCableLoss", "fraGEN", "opt100Mhz", "fraVol"})
    EXPECT_FALSE(find(name).visible) << name;
  for (const char* name :
       {"picGraph1", "linM1", "linM2", "linM3", "chkHold", "fraMarkers",
        "fraMinMkr", "fraDisp", "fraFreqSwpLim", "fraHFAmateur", "fraControls",
        "fraInfo", "txtFileName", "fraBWandQ", "fraTraceEnable", "cmdSaveSweep",
        "cmdFullSweep"})
    EXPECT_TRUE(find(name).visible) << name;

  for (const char* name :
       {"chkCal", "chkRLx2", "chkMkr1", "chkSWR", "chkRL", "opt10MHz"})
    EXPECT_EQ(find(name).value, 1) << name;
  for (const char* name :
       {"chkHold", "chkMkr2", "chkMinSWR", "chkMkrFull", "chkXJ", "chk50Ref",
        "chkBands", "chkZ", "chkPH", "chkRS", "chkXS", "Opt10Hz"})
    EXPECT_EQ(find(name).value, 0) << name;
  for (const char* name : {"optHFband", "optVHFband", "optUHFband"})
    EXPECT_FALSE(find(name).enabled) << name;

  // Marker lines and their colour buttons share one colour each.
  const std::vector<std::pair<const char*, int32_t>> lines = {
      {"linM1", kRed}, {"linM2", kBlue}, {"linM3", 0xC000}};
  for (const auto& [name, colour] : lines)
    EXPECT_EQ(find(name).borderColor, colour) << name;
  const std::vector<std::pair<const char*, int32_t>> backs = {
      {"cmdMkr1Colour", kRed},
      {"cmdMkr2Colour", kBlue},
      {"cmdMkr3Colour", 0xC000},
      {"cmdStart", kRed}};
  for (const auto& [name, colour] : backs)
    EXPECT_EQ(find(name).backColor, colour) << name;

  // Captions whose blanks and signs are easy to lose (ohms as the unit's
  // sign, as SI writes it).
  const std::vector<std::pair<const char*, std::string>> captions = {
      {"lblMkrZ", "| Z |"},
      {"lblMkrXS", "| X s |"},
      {"lblZ", "| Z | [\u03a9]"},
      {"lblXS", "| Xs | [\u03a9]"},
      {"lblPH", "PHASE [\u00b0] "},
      {"lbl0ohm", "0 \u00b0"},
      {"lbl300ohm", "180\u00b0"},
      {"lblswr75", "--- 7.5"},
      {"fraRL", "R.L"},
      {"lblMHzStart", "MHz  (Start)"},
      {"lblMHzStop", "MHz  (Stop)"},
      {"cmdStart", "&OFF"},
      {"cmdRECAL", "Recall  Preset  Memories"},
      {"cmdM0", "Set M&0"},
      {"cmdM9", "Set M&9"},
      {"fraUHFAmateur", "UHF/SHF AMATEUR BANDS"},
  };
  // Captions are compared as stored, ampersands and blanks included: "Set M&0" must keep its
  // ampersand and "PHASE [°] " its trailing blank.
  for (const auto& [name, caption] : captions)
    EXPECT_EQ(find(name).caption, caption) << name;
  EXPECT_EQ(find("txtStart").maxLength, 9);
  EXPECT_EQ(find("txtStop").maxLength, 9);
}

TEST(FormLoad, PointCountBelowOneStillGivesUsableArrays) {
  // By the rule of one value more than the count, 0 gives one element, but -4 would give -3; a
  // negative count must therefore end up like 0.
  for (int32_t champ : {0, -4}) {
    SCOPED_TRACE(champ);
    Settings s = WorkingSettings();
    s.Champ = champ;
    Rig rig(s);
    FormLoad(*rig);
    EXPECT_EQ(Buffers(*rig).Adc_mag.size(), 1u);
    EXPECT_EQ(Buffers(*rig).DdsWord.size(), 1u);
    // Dividing a width by a point count of 0 would give infinity, which would spread into whatever
    // is computed from it.
    EXPECT_TRUE(std::isfinite(rig->chart.PointWidth));
  }
}

}  // namespace
}  // namespace kx
