// SPDX-License-Identifier: GPL-3.0-or-later
#include "gen/memories.h"

#include <gtest/gtest.h>

#include "gen_rig.h"

namespace kx::test {
namespace {

// Drives the generator's ten memory boxes through their buttons. A press parses the box's text
// and, if the value lies strictly between zero and the limit, stores it as both the current and
// the base frequency, zeroes the slider and enables the step buttons. The output itself follows at
// the next tick, and the reset button goes back to the base. Recall rewrites the texts from the
// settings and leaves the frequency alone.
TEST(Memories, SetAcceptsOnlyValuesAboveZeroAndBelowTheLimit) {
  struct Case {
    const char* text;
    bool accepted;
    double freq;
  } cases[] = {
      {"7050000", true, 7050000},
      {"1", true, 1},
      {"81017998", true, 81017998},
      {"14,2", true, 14},  // a comma ends the number
      {"3.5e6", true, 3.5e6},
      {"", false, 0},
      {"0", false, 0},
      {"-5", false, 0},
      {"abc", false, 0},
      {"81017999", false, 0},  // exactly GenFreqMax
      {"90000000", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GenRig r(2);
    // These starting values differ from what an accepted press leaves, so both a missed update and
    // a refusal with side effects show up.
    r->gen.GenFreq = 12345678;
    r->form.SliderF.value = 5;
    r->form.cmdUP.enabled = false;
    r->form.cmdDOWN.enabled = false;
    r->form.txtM[3].caption = c.text;
    r->form.cmdM[3].click();
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(r->gen.GenFreq, c.freq);
      EXPECT_DOUBLE_EQ(r->gen.GenFreqBase, c.freq);
      EXPECT_EQ(r->form.SliderF.value, 0);
      EXPECT_TRUE(r->form.cmdUP.enabled);
      EXPECT_TRUE(r->form.cmdDOWN.enabled);
    } else {
      EXPECT_DOUBLE_EQ(r->gen.GenFreq, 12345678);
      // The base is not preset above, so a refusal must leave the rig's starting 10 MHz.
      EXPECT_DOUBLE_EQ(r->gen.GenFreqBase, 10000000);
      EXPECT_EQ(r->form.SliderF.value, 5);
      EXPECT_FALSE(r->form.cmdUP.enabled);
      EXPECT_FALSE(r->form.cmdDOWN.enabled);
    }
    EXPECT_TRUE(r.dialogs.messages.empty());
  }
}

TEST(Memories, SetTunesTheOutputAtTheNextTickAndResetReturnsThere) {
  GenRig r(1);
  r->form.cmdStart.click();
  r.Tick();
  r->form.txtM[3].caption = "7050000";
  r->form.cmdM[3].click();
  r.Tick();
  EXPECT_EQ(r->form.txtDisplay.caption, "7050000");
  EXPECT_EQ(DdsLoads(r.lpt),
            (std::vector<uint64_t>{FreqLoad(238609294), FreqLoad(168219552)}));

  // The step moves the frequency off the memory's value; cmd0 can restore 7050000 because the
  // press stored it as the base too.
  r->form.cmdUP.click();
  r->form.cmd0.click();
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 7050000);
}

TEST(Memories, EveryButtonSetsItsOwnBox) {
  GenRig r(2);
  for (int k = 0; k < 10; ++k) r->form.txtM[k].caption = std::to_string(k + 1);
  for (int k = 0; k < 10; ++k) {
    r->form.cmdM[k].click();
    EXPECT_DOUBLE_EQ(r->gen.GenFreq, k + 1) << "cmdM" << k;
  }
  // The loop ended with box 9, whose text is 10, so both out-of-range indexes must leave 10.
  OnSetMemory(*r, 10);  // no such memory: ignored
  OnSetMemory(*r, -1);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 10);
}

TEST(Memories, RecallRestoresPresetTextsAndLeavesTheGenerator) {
  for (Locale loc : {Locale{'.', ','}, Locale{',', '.'}}) {
    SCOPED_TRACE(loc.decimal);
    Settings s = GenSettings(2);
    s.F_M[0] = 1838.5;
    // Far above the limit for setting, yet recall must still show it: the range is checked when a
    // box is set, not when its text is restored.
    s.F_M[9] = 1296200000;
    GenRig r(s, loc);
    for (Control& box : r->form.txtM) box.caption = "edited";
    r->gen.GenFreq = 4000000;
    r->form.cmdRECAL.click();
    EXPECT_EQ(r->form.txtM[0].caption, std::string("1838") + loc.decimal + "5");
    for (int k = 1; k < 9; ++k)
      EXPECT_EQ(r->form.txtM[k].caption, std::to_string((k + 1) * 1000000));
    EXPECT_EQ(r->form.txtM[9].caption, "1296200000");
    EXPECT_DOUBLE_EQ(r->gen.GenFreq, 4000000);
  }
}

}  // namespace
}  // namespace kx::test
