// The signal generator: frequency, step options, slider, Up/Down/Reset, the
// output switch and the rule that decides when the hardware is retuned.
#include "gen/generator.h"

#include <cstdint>

#include "model/app.h"
#include "core/numbers.h"
#include "link/lpt_bus.h"
#include "link/serial_link.h"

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

bool SerialIsOpen(const App& app) {
  return app.io.serial != nullptr && app.io.serial->IsOpen();
}

void ShowOff(App& app) {
  app.GeneratorOn = 0;
  app.form.cmdStart.caption = "&OFF";
  app.form.cmdStart.backColor = kRed;
}

}  // namespace

void GeneratorControls(App& app) {
  MainForm& f = app.form;

  if (f.SliderF.value != 0) {
    if (app.GenFreq > 1 && app.GenFreq <= app.GenFreqMax) {
      app.GenFreq = SliderProduct(f.SliderF.value, app.GenStep);
    } else {
      app.GenFreq = app.GenFreqBase;
      f.SliderF.value = 0;
    }
  }

  for (const StepOption& s : kSteps)
    if ((f.*s.option).Checked()) {
      app.GenStep = s.step;
      break;
    }

  f.txtDisplay.caption = FormatLocale(app.GenFreq, app.io.locale);
}

void GeneratorOutput(App& app) {
  if (app.GeneratorMode != 1) return;
  const Settings& s = app.settings;

  if (app.GenFreqSent != app.GenFreq && app.GeneratorOn == 1) {
    app.GenFreqSent = app.GenFreq;
    app.GenFreq = ParseDot(app.form.txtDisplay.caption, app.io.locale);
    if (s.Port_type == 1) {
      // A word that does not fit leaves the synthesiser on its old word.
      int64_t w = TuningWord(s, app.GenFreq);
      if (WordFits(w)) DdsLoad(app, w);
    }
  }

  if (s.Port_type == 2 && app.GeneratorOn == 1) {
    app.GenFreq = ParseDot(app.form.txtDisplay.caption, app.io.locale);
    if (WordFits(TuningWord(s, app.GenFreq))) SerialGenerator(app);
  }
}

void OnStartClick(App& app) {
  MainForm& f = app.form;
  const bool serial = app.settings.Port_type == 2;

  if (app.GeneratorOn == 1) {
    DdsIdle(app);
    ShowOff(app);
    if (serial) {
      // Close and reopen so the idle exchange starts with empty buffers.
      if (SerialIsOpen(app)) SerialClose(app);
      if (SerialEnsureOpen(app)) SerialIdle(app);
    }
    return;
  }

  f.cmdStart.backColor = kGreen;
  f.cmdStart.caption = "&ON";
  app.GeneratorOn = 1;
  // Forces a load on the next tick even at an unchanged frequency.
  app.GenFreqSent = app.GenFreqSent - 1;
  // Emptied on an open port too: a generator time-out leaves the port open
  // with what the bad reply left, and those bytes would spoil every retry.
  if (serial) {
    if (SerialEnsureOpen(app)) {
      app.io.serial->ClearInput();
    } else {
      // No port to talk through: the output cannot be on. The failure was
      // reported once by SerialEnsureOpen; leave the switch off instead of
      // attempting an exchange on every tick.
      ShowOff(app);
    }
  }
}

void OnUpClick(App& app) {
  MainForm& f = app.form;
  f.SliderF.value = 0;
  if (app.GenFreq >= app.GenFreqMax) {
    f.cmdUP.enabled = false;
    return;
  }
  app.GenFreq += app.GenStep;
  if (app.GenFreq > app.GenFreqMax) app.GenFreq -= app.GenStep;
  f.cmdDOWN.enabled = true;
}

void OnDownClick(App& app) {
  MainForm& f = app.form;
  f.SliderF.value = 0;
  if (app.GenFreq > 1) {
    app.GenFreq -= app.GenStep;
    if (app.GenFreq < 1) app.GenFreq += app.GenStep;
    f.cmdDOWN.enabled = true;
    f.cmdUP.enabled = true;
  } else {
    f.cmdDOWN.enabled = false;
  }
}

void OnResetClick(App& app) {
  app.form.SliderF.value = 0;
  app.GenFreq = app.GenFreqBase;
}

void OnSliderClick(App& app) {
  if (app.settings.DDS_PLL > 1) app.form.opt100Mhz.visible = true;
}

}  // namespace kx
