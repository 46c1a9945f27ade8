// SPDX-License-Identifier: GPL-3.0-or-later
#include "gen/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "gen_rig.h"
#include "link/tuning_word.h"

namespace kx::test {
namespace {

// Drives the signal generator through its form and checks the frequency it settles on and what
// reaches the hardware. The tests, but for one that starts from FormLoad, build a GenRig for port
// 1 (parallel) or 2 (serial), some with a PLL factor, change options, slider or buttons, and run
// GeneratorControls or a tick. Button clicks act at once on GenFreq and GeneratorOn, while options
// and slider positions take effect at the next GeneratorControls. Results are read from the form,
// the generator state and the logs of the fake ports. This helper maps a step in Hz to its option;
// an unlisted step gives the 100 MHz one.
Control& StepOption(MainForm& f, int32_t step) {
  switch (step) {
    case 10:
      return f.Opt10Hz;
    case 100:
      return f.opt100Hz;
    case 1000:
      return f.opt1kHz;
    case 10000:
      return f.opt10kHz;
    case 100000:
      return f.opt100kHz;
    case 1000000:
      return f.opt1MHz;
    case 10000000:
      return f.opt10MHz;
    default:
      return f.opt100Mhz;
  }
}

// ---- Controls: step size, Up/Down/Reset, slider ------------------------

TEST(GeneratorControls, StepSizeFollowsFirstSelectedOption) {
  for (int32_t step :
       {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000}) {
    // A rig for each step keeps the step found in one pass from standing in for the next, since
    // GenStep survives a pass that finds no option selected.
    GenRig r(2);
    r->form.Select(StepOption(r->form, step));
    GeneratorControls(*r);
    EXPECT_EQ(r->gen.GenStep, step);
  }

  GenRig r(2);
  GeneratorControls(*r);
  EXPECT_EQ(r->gen.GenStep, 10000000) << "opt10MHz is selected at start-up";
  EXPECT_EQ(r->form.txtDisplay.caption, "10000000");

  // Two options set at once (only code can do that): table order wins.
  r->form.opt100kHz.value = 1;
  // opt10MHz is still selected here, so both options are set and the smaller step, 100 kHz, is
  // taken.
  GeneratorControls(*r);
  EXPECT_EQ(r->gen.GenStep, 100000);

  // None selected: the step is kept.
  for (int32_t s : {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000})
    StepOption(r->form, s).value = 0;
  GeneratorControls(*r);
  EXPECT_EQ(r->gen.GenStep, 100000);
}

// The clicks change GenFreq by GenStep but keep it from 1 Hz to the limit of 81017999 Hz. A step
// that would leave this range is dropped whole, not shortened to the limit: the eighth Up from 10
// MHz would give 90 MHz, so 80 MHz stays. A button is disabled only by a click made when the
// frequency is already at or beyond its end of the range, which is why a dropped step leaves it
// enabled.
TEST(GeneratorControls, UpDownTable) {
  enum Btn { Up, Down };
  struct Case {
    const char* what;
    double start;
    int32_t step;
    Btn button;
    int clicks;
    double want;
    bool upEnabled, downEnabled;
  } cases[] = {
      {"Up 10 MHz steps reaches 80 MHz", 10e6, 10000000, Up, 7, 80e6, true,
       true},
      {"a further Up stays at 80 MHz, Up still enabled", 10e6, 10000000, Up, 8,
       80e6, true, true},
      {"Up at the limit disables Up", 81017999, 10, Up, 1, 81017999, false,
       true},
      {"Down below 1 Hz is undone, Down stays enabled", 10e6, 10000000, Down, 1,
       10e6, true, true},
      {"Down 25 MHz by 10 MHz twice", 25e6, 10000000, Down, 2, 5e6, true, true},
      {"Down at 1 Hz disables Down", 1, 10, Down, 1, 1, true, false},
      {"Down at 0.5 Hz disables Down", 0.5, 10, Down, 1, 0.5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GenRig r(2);
    r->form.Select(StepOption(r->form, c.step));
    // Puts the selected step into GenStep, which the click handlers use; the start frequency is
    // set after it so that this pass cannot touch it.
    GeneratorControls(*r);
    r->gen.GenFreq = c.start;
    // Any position but 0 would do: it makes the return of the slider to 0 by the click visible,
    // even when the click leaves the frequency as it was.
    r->form.SliderF.value = 5;
    for (int i = 0; i < c.clicks; ++i)
      (c.button == Up ? r->form.cmdUP : r->form.cmdDOWN).click();
    EXPECT_DOUBLE_EQ(r->gen.GenFreq, c.want);
    EXPECT_EQ(r->form.cmdUP.enabled, c.upEnabled);
    EXPECT_EQ(r->form.cmdDOWN.enabled, c.downEnabled);
    EXPECT_EQ(r->form.SliderF.value, 0);
  }
}

// A disabled button can be freed only by its opposite, so without this the user would be stuck at
// an end of the range. From the limit, one Down of 10 MHz gives 71017999 Hz and frees Up; from 1
// Hz, one Up gives 10000001 Hz and frees Down.
TEST(GeneratorControls, EachButtonReenablesTheOther) {
  GenRig r(2);
  GeneratorControls(*r);
  // Starting exactly at the limit makes the first Up disable itself instead of just dropping a
  // step.
  r->gen.GenFreq = r->gen.GenFreqMax;
  r->form.cmdUP.click();
  ASSERT_FALSE(r->form.cmdUP.enabled);
  r->form.cmdDOWN.click();
  EXPECT_TRUE(r->form.cmdUP.enabled);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 81017999 - 10000000);

  r->gen.GenFreq = 1;
  r->form.cmdDOWN.click();
  ASSERT_FALSE(r->form.cmdDOWN.enabled);
  r->form.cmdUP.click();
  EXPECT_TRUE(r->form.cmdDOWN.enabled);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 10000001);
}

// A slider off 0 sets the frequency to position times GenStep, whatever it was before: 3 x 1 MHz
// shows 3000000 even from a start of 1 Hz. A product above the unit's limit sends the frequency
// back to 10 MHz and the slider to 0 in the same pass. The limit grows with the PLL factor: 12 x
// 100 MHz passes at x16, 14 x 100 MHz does not.
TEST(GeneratorControls, SliderTable) {
  struct Case {
    const char* what;
    int16_t pll;
    int32_t step;
    double start;
    int position;
    const char* firstTick;
    const char* secondTick;
    int sliderAfter;
  } cases[] = {
      {"3 x 1 MHz", 1, 1000000, 10e6, 3, "3000000", "3000000", 3},
      {"14 x 100 MHz above the limit falls back at once", 1, 100000000, 10e6,
       14, "10000000", "10000000", 0},
      {"14 x 100 MHz above a x16 unit's 1296 MHz falls back at once", 16,
       100000000, 10e6, 14, "10000000", "10000000", 0},
      {"12 x 100 MHz within reach of a x16 unit", 16, 100000000, 10e6, 12,
       "1200000000", "1200000000", 12},
      {"the slider's own frequency counts, not the one before it", 1, 1000000,
       1, 3, "3000000", "3000000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GenRig r(2, c.pll);
    r->form.Select(StepOption(r->form, c.step));
    // This pass loads GenStep while the slider is still at 0; the passes below then multiply by
    // the step of the case.
    GeneratorControls(*r);
    r->gen.GenFreq = c.start;
    r->form.SliderF.value = c.position;
    GeneratorControls(*r);
    EXPECT_EQ(r->form.txtDisplay.caption, c.firstTick);
    // The second pass shows that the result is stable: a held position gives the same frequency
    // again, and after a fall back the slider at 0 leaves the 10 MHz alone.
    GeneratorControls(*r);
    EXPECT_EQ(r->form.txtDisplay.caption, c.secondTick);
    EXPECT_EQ(r->form.SliderF.value, c.sliderAfter);
  }
}

// With GenStep still 0 the slider gives 3 x 0 = 0 Hz, which is below the range, so the base of 10
// MHz comes back and the slider returns to 0.
TEST(GeneratorControls, SliderBeforeTheFirstStepFallsBack) {
  GenRig r(2);
  ASSERT_EQ(r->gen.GenStep, 0) << "no tick yet";
  r->form.SliderF.value = 3;
  GeneratorControls(*r);
  EXPECT_EQ(r->form.txtDisplay.caption, "10000000");
  EXPECT_EQ(r->form.SliderF.value, 0);
}

// GeneratorControls applies the slider before it takes over a newly selected step, so a new option
// counts one pass late. With 10 MHz in GenStep and 1 MHz just selected, position 3 gives first 30
// MHz and then 3 MHz. Swapping the two would change the first value.
TEST(GeneratorControls, SliderUsesTheStepOfThePreviousTick) {
  GenRig r(2);
  GeneratorControls(*r);  // GenStep 10 MHz
  r->form.Select(r->form.opt1MHz);
  r->form.SliderF.value = 3;
  GeneratorControls(*r);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 30e6);
  GeneratorControls(*r);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 3e6);

  // Up leaves the slider and steps from where the slider put the frequency.
  r->form.cmdUP.click();
  EXPECT_EQ(r->form.SliderF.value, 0);
  // With the slider back at 0 this pass keeps the 3 MHz + 1 MHz that the click made; a slider left
  // at 3 would have put it back to 3 MHz.
  GeneratorControls(*r);
  EXPECT_EQ(r->form.txtDisplay.caption, "4000000");
}

// Two Ups take the frequency to 30 MHz, and the slider is moved without a pass after it. Reset has
// to clear both, or the pending position would replace the base frequency at the next pass.
TEST(GeneratorControls, ResetReturnsToBase) {
  GenRig r(2);
  GeneratorControls(*r);
  r->form.cmdUP.click();
  r->form.cmdUP.click();
  r->form.SliderF.value = 4;
  r->form.cmd0.click();
  EXPECT_EQ(r->form.SliderF.value, 0);
  EXPECT_DOUBLE_EQ(r->gen.GenFreq, 10e6);
}

// Without a PLL (factor 1) the limit is about 81 MHz, so a 100 MHz step could not be used and its
// option stays hidden.
TEST(GeneratorControls, SliderClickShows100MHzOnlyWithPll) {
  for (int16_t pll : {1, 8, 16}) {
    GenRig r(2, pll);
    r->form.SliderF.click();
    EXPECT_EQ(r->form.opt100Mhz.visible, pll > 1) << "DDS_PLL " << pll;
  }
}

// The same button switches on and off; its caption and colour have to follow GeneratorOn at the
// click, without waiting for a tick.
TEST(GeneratorControls, StartButtonShowsState) {
  GenRig r(1);
  r->form.cmdStart.click();
  EXPECT_EQ(r->gen.GeneratorOn, 1);
  EXPECT_EQ(r->form.cmdStart.caption, "&ON");
  EXPECT_EQ(r->form.cmdStart.backColor, kGreen);
  r->form.cmdStart.click();
  EXPECT_EQ(r->gen.GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_EQ(r->form.cmdStart.backColor, kRed);
}

// ---- Parallel port: loads on change only -------------------------------

constexpr uint64_t kWord10MHz = 238609294;  // 180 MHz clock, no PLL

// The click only marks the output as on; the next tick loads the word, and later ticks load again
// only if the word differs. The expected words are f / 180 MHz x 2^32 without the fraction:
// 238609294 for 10 MHz and 477218588 for 20 MHz.
TEST(GeneratorLpt, LoadsOnSwitchOnAndOnChangeOnly) {
  GenRig r(1);
  r.Tick();
  r->form.cmdStart.click();
  EXPECT_TRUE(DdsLoads(r.lpt).empty()) << "switching on loads at the tick";

  r.Tick();
  EXPECT_EQ(DdsLoads(r.lpt), (std::vector<uint64_t>{FreqLoad(kWord10MHz)}));

  r.Ticks(3);
  EXPECT_EQ(DdsLoads(r.lpt).size(), 1u) << "unchanged frequency: no load";
  EXPECT_FALSE(r.lpt.log.empty());

  r->form.cmdUP.click();
  // Two ticks, so that a load repeated on the second one would show as a third entry.
  r.Ticks(2);
  EXPECT_EQ(DdsLoads(r.lpt),
            (std::vector<uint64_t>{FreqLoad(kWord10MHz),
                                   FreqLoad(477218588)}));  // 20 MHz
  EXPECT_EQ(r.serial.opens, 0);
  EXPECT_TRUE(r.serial.sent.empty());
}

// Switching off replaces the word in the hardware with the idle load. The last word sent therefore
// must not count as still loaded when the output comes on again, or the unchanged 10 MHz would be
// skipped and the output would stay idle.
TEST(GeneratorLpt, SwitchingOnAgainReloadsTheSameFrequency) {
  GenRig r(1);
  r->form.cmdStart.click();
  r.Tick();
  r->form.cmdStart.click();
  r->form.cmdStart.click();
  r.Tick();
  EXPECT_EQ(DdsLoads(r.lpt),
            (std::vector<uint64_t>{FreqLoad(kWord10MHz), kIdleLoad,
                                   FreqLoad(kWord10MHz)}));
}

// The idle load goes out from the click itself, with no tick between. A frequency changed
// afterwards moves GenFreq but must not reach the port while the output is off.
TEST(GeneratorLpt, SwitchingOffSendsTheIdleLoadAndNothingAfter) {
  GenRig r(1);
  r->form.cmdStart.click();
  r.Tick();
  r->form.cmdStart.click();
  EXPECT_EQ(DdsLoads(r.lpt),
            (std::vector<uint64_t>{FreqLoad(kWord10MHz), kIdleLoad}));

  r->form.cmdUP.click();
  r.Ticks(3);
  EXPECT_EQ(DdsLoads(r.lpt).size(), 2u) << "output off: nothing loaded";
  EXPECT_EQ(r.serial.opens, 0);
  EXPECT_TRUE(r.serial.sent.empty());
}

// 14 x 100 MHz lies above the ceiling of both units (648 MHz at x8,
// 1296 MHz at x16). At x16 its word would fit the hardware, so only the
// ceiling keeps it from being loaded.
TEST(GeneratorLpt, SliderAboveTheCeilingIsNeverShownOrLoaded) {
  for (int16_t pll : {8, 16}) {
    SCOPED_TRACE(pll);
    GenRig r(1, pll);
    r->form.Select(r->form.opt100Mhz);
    // Brings the 100 MHz step into GenStep before the slider moves, as the slider is multiplied by
    // the step of an earlier tick.
    r.Tick();
    r->form.cmdStart.click();
    r.Tick();
    r->form.SliderF.value = 14;
    for (int i = 0; i < 3; ++i) {
      r.Tick();
      EXPECT_EQ(r->form.txtDisplay.caption, "10000000");
    }
    EXPECT_EQ(r->form.SliderF.value, 0);
    // The word depends on the PLL factor, so it is worked out from the rig's own settings;
    // kWord10MHz holds only without a PLL.
    const uint64_t word10MHz =
        static_cast<uint64_t>(TuningWord(r->settings, 10e6));
    EXPECT_EQ(DdsLoads(r.lpt), (std::vector<uint64_t>{FreqLoad(word10MHz)}))
        << "only the 10 MHz of switching on";
  }
}

// A clock of 0 makes the division behind the tuning word give a value that is not finite, which
// has no integer form to send. Both ports must then stay silent. On the serial port no command
// also means no wait for a reply, hence no time-out message.
TEST(GeneratorOutput, NonFiniteWordIsNeverGivenToTheHardware) {
  for (int16_t port : {1, 2}) {
    SCOPED_TRACE(port);
    Settings s = GenSettings(port);
    s.DDS_CLOCK = 0;
    GenRig r(s);
    OnePointAnalyser(r.serial, 0, 500);
    r->form.cmdStart.click();
    r.Ticks(2);
    EXPECT_TRUE(DdsLoads(r.lpt).empty());
    EXPECT_TRUE(r.serial.Lines().empty());
    EXPECT_TRUE(r.dialogs.messages.empty());
  }
}

// The output is on, so GeneratorMode alone decides here. GeneratorOutput is called directly,
// because it has to make this check itself and not lean on its caller.
TEST(GeneratorOutput, NothingOutsideGeneratorMode) {
  GenRig r(1);
  r->form.cmdStart.click();
  r->modeState.GeneratorMode = 0;
  GeneratorOutput(*r, Link(*r));
  EXPECT_TRUE(DdsLoads(r.lpt).empty());
}

// Takes the program's own way into the mode, FormLoad, SelectMode and the general Tick, where
// GenRig starts in the mode. It guards against a first load made from a frequency or step not yet
// set up.
TEST(GeneratorLpt, FromStartUpTheFirstLoadIsTenMegahertz) {
  Rig r(GenSettings(1));
  FormLoad(*r);
  SelectMode(*r, "Generator");
  Tick(*r);
  EXPECT_EQ(r->form.txtDisplay.caption, "10000000");
  EXPECT_EQ(r->gen.GenStep, 10000000);
  // Drops what start-up and the first tick wrote, so that only loads after the click are counted.
  r.lpt.log.clear();

  r->form.cmdStart.click();
  Tick(*r);
  Tick(*r);
  EXPECT_EQ(DdsLoads(r.lpt), (std::vector<uint64_t>{FreqLoad(kWord10MHz)}));
  EXPECT_NE(r->form.lblvol.caption, "OFF");
}

// ---- Serial port: one exchange per tick --------------------------------

TEST(GeneratorSerial, OneExchangePerTickWhileOn) {
  // Unlike the parallel port, the serial link repeats the whole exchange at each tick even if the
  // frequency is unchanged, because the reply carries the reading for the meter.
  GenRig r(2);
  OnePointAnalyser(r.serial, 0x134, 500);
  r.Tick();
  EXPECT_TRUE(r.serial.sent.empty()) << "output off: no exchange";

  r->form.cmdStart.click();
  EXPECT_TRUE(r.serial.open);
  EXPECT_GE(r.serial.clears, 1) << "input emptied on switching on";

  r.Ticks(3);
  // The four lines of one command; the second is the tuning word for 10 MHz, the same number as on
  // the parallel port.
  const std::vector<std::string> one = {" 1", " 238609294", " 1", " 0"};
  std::vector<std::string> want;
  for (int i = 0; i < 3; ++i) want.insert(want.end(), one.begin(), one.end());
  EXPECT_EQ(r.serial.Lines(), want);
  EXPECT_FLOAT_EQ(Buffers(*r).Adc_mag[1], 500);
  EXPECT_FLOAT_EQ(Buffers(*r).Adc_ph[1], 0x134);
  // VNA_type 0: the bar grows with the reading (it used to be 1024 - 500).
  EXPECT_EQ(r->form.volBar.value, 501) << "meter shows the last exchange";
  EXPECT_TRUE(r.dialogs.messages.empty());
  EXPECT_TRUE(r.lpt.log.empty()) << "no parallel-port access";
}

// A silent far end must end the exchange by itself. The output goes off with the message, so that
// the following ticks do not wait and report again.
TEST(GeneratorSerial, TimeOutSwitchesTheOutputOff) {
  GenRig r(2);  // far end silent
  r->form.cmdStart.click();
  const double t0 = r.clock.now;
  r.Tick();
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Problem?");
  EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(r.dialogs.messages[0].text.ends_with(", then try again."));
  // Measured on the rig's clock: the wait must last at least half a second before it gives up.
  EXPECT_GE(r.clock.now - t0, 0.5);
  EXPECT_EQ(r->gen.GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_EQ(r->form.cmdStart.backColor, kRed);

  // The failed exchange has already sent its command, so the count is compared with this value and
  // not with 0.
  const size_t lines = r.serial.Lines().size();
  r.Ticks(2);
  EXPECT_EQ(r.serial.Lines().size(), lines) << "no exchange once off";
  EXPECT_EQ(r->form.lblvol.caption, "OFF");
  EXPECT_EQ(r->form.lblvol.backColor, kRed);
  EXPECT_EQ(r.dialogs.messages.size(), 1u);
}

// The time-out leaves the port open with whatever the bad reply left in it;
// switching on again must not count those bytes into the next reply, or no
// retry could ever succeed.
TEST(GeneratorSerial, SwitchingOnAgainAfterABadReplyWorks) {
  struct Case {
    const char* name;
    std::string firstReply;
  } cases[] = {
      {"5 bytes", std::string(5, '\0')},
      {"3 bytes", std::string(3, '\0')},
      {"a late reply", std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenRig r(2);
    // The first command gets no answer within the wait.
    r.serial.AnswerCommands(
        [commands = 0](const ScriptedSerial::Command&) mutable {
          return commands++ == 0 ? std::string()
                                 : ScriptedSerial::Group(0x134, 500);
        });
    r->form.cmdStart.click();
    r.Tick();
    ASSERT_EQ(r.dialogs.messages.size(), 1u);
    ASSERT_EQ(r->gen.GeneratorOn, 0);
    // Placed in the input before the second click, since that click has to empty it. The bytes are
    // all zero, so taking them for the answer would not give the 500 and 0x134 checked below.
    r.serial.inbox += c.firstReply;  // arrived or was left after the wait
    ASSERT_TRUE(r.serial.open) << "the time-out leaves the port open";

    r->form.cmdStart.click();
    r.Tick();
    EXPECT_EQ(r.dialogs.messages.size(), 1u) << "the retry is answered";
    EXPECT_EQ(r->gen.GeneratorOn, 1);
    EXPECT_EQ(r->form.cmdStart.caption, "&ON");
    EXPECT_FLOAT_EQ(Buffers(*r).Adc_mag[1], 500);
    EXPECT_FLOAT_EQ(Buffers(*r).Adc_ph[1], 0x134);
  }
}

// The port is closed and opened again before the idle command goes out, and is left open. The idle
// command has the same four lines as a frequency, with .001 in place of the tuning word.
TEST(GeneratorSerial, SwitchingOffReopensThePortAndSendsIdle) {
  GenRig r(2);
  OnePointAnalyser(r.serial, 0, 500);
  r->form.cmdStart.click();
  r.Tick();
  // Switching on has already opened the port, so the click is judged by the change from these
  // counts.
  const int opens = r.serial.opens, closes = r.serial.closes;
  const size_t before = r.serial.Lines().size();
  r->form.cmdStart.click();
  EXPECT_EQ(r.serial.closes, closes + 1);
  EXPECT_EQ(r.serial.opens, opens + 1);
  EXPECT_TRUE(r.serial.open);
  std::vector<std::string> lines = r.serial.Lines();
  // Has to stop the test on a wrong count, as the slice below starts at `before` and would run
  // past the end of a shorter list.
  ASSERT_EQ(lines.size(), before + 4);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + before, lines.end()),
            (std::vector<std::string>{" 1", " .001", " 1", " 0"}));
  EXPECT_TRUE(r.lpt.log.empty());
  EXPECT_TRUE(r.dialogs.messages.empty());
}

// The failure is reported by the click, which leaves GeneratorOn at 0. The ticks after it
// therefore neither send nor try the port again.
TEST(GeneratorSerial, PortThatCannotOpenLeavesTheOutputOff) {
  GenRig r(2);
  r.serial.failOpen = true;
  r->form.cmdStart.click();
  EXPECT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r->gen.GeneratorOn, 0);
  EXPECT_EQ(r->form.cmdStart.caption, "&OFF");
  EXPECT_EQ(r->form.cmdStart.backColor, kRed);
  r.Ticks(3);
  EXPECT_TRUE(r.serial.sent.empty());
  EXPECT_EQ(r.dialogs.messages.size(), 1u) << "reported once, not per tick";
}

}  // namespace
}  // namespace kx::test
