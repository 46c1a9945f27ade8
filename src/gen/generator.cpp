// SPDX-License-Identifier: GPL-3.0-or-later
// The signal generator: frequency, step options, slider, Up/Down/Reset, the
// output switch and the rule that decides when the hardware is retuned.
#include "gen/generator.h"

#include <cstdint>

#include "core/numbers.h"
#include "core/problem_boxes.h"
#include "core/tr.h"
#include "link/analyser_link.h"
#include "link/tuning_word.h"
#include "model/app.h"

namespace kx {

namespace {

// GenStep of each step option, in the order the first selected one wins.
struct StepOption {
  Control MainForm::*option;
  int32_t step;
};
constexpr StepOption kSteps[] = {
    {&MainForm::Opt10Hz, 10},        {&MainForm::opt100Hz, 100},
    {&MainForm::opt1kHz, 1000},      {&MainForm::opt10kHz, 10000},
    {&MainForm::opt100kHz, 100000},  {&MainForm::opt1MHz, 1000000},
    {&MainForm::opt10MHz, 10000000}, {&MainForm::opt100Mhz, 100000000},
};

// Slider position x step as the 32-bit product. The model's slider value is
// a plain int, so compute wide and narrow modulo 2^32 (well defined) rather
// than risk signed overflow; with positions 0..14 it never wraps.
int32_t SliderProduct(int position, int32_t step) {
  int64_t p = static_cast<int64_t>(position) * step;
  return static_cast<int32_t>(static_cast<uint32_t>(p));
}

void ShowOff(App& app) {
  app.gen.GeneratorOn = 0;
  app.form.cmdStart.caption = Tr("Window", "&OFF");
  app.form.cmdStart.backColor = kRed;
}

}  // namespace

void GeneratorControls(App& app) {
  MainForm& f = app.form;

  // The slider's frequency is checked before it is taken, so that nothing
  // above the synthesiser's ceiling is ever shown or loaded, not even for
  // one tick.
  if (f.SliderF.value != 0) {
    const int32_t wanted = SliderProduct(f.SliderF.value, app.gen.GenStep);
    if (wanted > 1 && wanted <= app.gen.GenFreqMax) {
      app.gen.GenFreq = wanted;
    } else {
      app.gen.GenFreq = app.gen.GenFreqBase;
      f.SliderF.value = 0;
    }
  }

  for (const StepOption& s : kSteps)
    if ((f.*s.option).Checked()) {
      app.gen.GenStep = s.step;
      break;
    }

  f.txtDisplay.caption = FormatLocale(app.gen.GenFreq, app.io.locale);
}

void GeneratorOutput(App& app, AnalyserLink& link) {
  if (app.modeState.GeneratorMode != 1 || app.gen.GeneratorOn != 1) return;
  const std::string& shown = app.form.txtDisplay.caption;

  const bool retuned = app.gen.GenFreqSent != app.gen.GenFreq;
  if (retuned) {
    app.gen.GenFreqSent = app.gen.GenFreq;
    app.gen.GenFreq = ParseDot(shown, app.io.locale);
  }
  // An analyser that answers is sent the point on every tick, at the
  // frequency on show.
  if (link.PointAnswers()) {
    app.gen.GenFreq = ParseDot(shown, app.io.locale);
    if (!WordFits(TuningWord(app.settings, app.gen.GenFreq))) return;
    if (app.settings.DDS_PLL > 1) app.form.opt100Mhz.visible = true;
  }
  if (!link.Point(TuningWord(app.settings, app.gen.GenFreq), retuned))
    ShowOff(app);
  ShowProblems(app.io.dialogs, link.TakeFaults());
}

void OnStartClick(App& app, AnalyserLink& link) {
  MainForm& f = app.form;

  if (app.gen.GeneratorOn == 1) {
    // Parked first: a serial port is closed and reopened so the idle
    // exchange starts with empty buffers.
    link.Park();
    ShowOff(app);
    link.Idle(app.limits.SweepStart);
    ShowProblems(app.io.dialogs, link.TakeFaults());
    return;
  }

  f.cmdStart.backColor = kGreen;
  f.cmdStart.caption = Tr("Window", "&ON");
  app.gen.GeneratorOn = 1;
  // Forces a load on the next tick even at an unchanged frequency.
  app.gen.GenFreqSent = app.gen.GenFreqSent - 1;
  // The input is emptied on an open port too: a generator time-out leaves
  // the port open with what the bad reply left, and those bytes would spoil
  // every retry. With no port to talk through the output cannot be on: the
  // failure is reported once; the switch stays off instead of attempting an
  // exchange on every tick.
  if (!link.Open()) ShowOff(app);
  ShowProblems(app.io.dialogs, link.TakeFaults());
}

void OnUpClick(App& app) {
  MainForm& f = app.form;
  f.SliderF.value = 0;
  if (app.gen.GenFreq >= app.gen.GenFreqMax) {
    f.cmdUP.enabled = false;
    return;
  }
  app.gen.GenFreq += app.gen.GenStep;
  if (app.gen.GenFreq > app.gen.GenFreqMax) app.gen.GenFreq -= app.gen.GenStep;
  f.cmdDOWN.enabled = true;
}

void OnDownClick(App& app) {
  MainForm& f = app.form;
  f.SliderF.value = 0;
  if (app.gen.GenFreq > 1) {
    app.gen.GenFreq -= app.gen.GenStep;
    if (app.gen.GenFreq < 1) app.gen.GenFreq += app.gen.GenStep;
    f.cmdDOWN.enabled = true;
    f.cmdUP.enabled = true;
  } else {
    f.cmdDOWN.enabled = false;
  }
}

void OnResetClick(App& app) {
  app.form.SliderF.value = 0;
  app.gen.GenFreq = app.gen.GenFreqBase;
}

void OnSliderClick(App& app) {
  if (app.settings.DDS_PLL > 1) app.form.opt100Mhz.visible = true;
}

}  // namespace kx
