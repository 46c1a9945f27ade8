// SPDX-License-Identifier: GPL-3.0-or-later
// The trace switches and the nine colour buttons. A colour button spreads
// the chosen colour over its row of the window (labels, scale ticks,
// readout headings, the button itself) and, for a trace, into the trace's
// colour value, which the drawing reads from the next sweep on.
#include "traces/trace_switches.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "core/control.h"
#include "model/app.h"

namespace kx {

namespace {

void SetAllTraces(App& app, int value) {
  MainForm& f = app.form;
  for (Control* c :
       {&f.chkSWR, &f.chkZ, &f.chkRL, &f.chkPH, &f.chkRS, &f.chkXS})
    SetCheck(*c, value);
}

struct ColourRow {
  Control MainForm::*button;
  float Settings::*value;  // nullptr for the marker buttons
  std::vector<Control MainForm::*> texts;
  std::vector<Control MainForm::*> lines;
};

const std::vector<ColourRow>& Rows() {
  using F = MainForm;
  static const std::vector<ColourRow> rows = {
      {&F::cmdSWRColour,
       &Settings::colorS6,
       {&F::lblSWR, &F::lblMkrSWR, &F::lblSWRy, &F::lblswr10, &F::lblswr75,
        &F::lblswr50, &F::lblswr30, &F::lblswr15, &F::lblswr1},
       {}},
      {&F::cmdZColour, &Settings::colorS5, {&F::lblZ, &F::lblMkrZ}, {}},
      {&F::cmdRLColour,
       &Settings::colorS2,
       {&F::lblRL_SWR, &F::lblRL, &F::lbl3db, &F::lbl10dB, &F::lbl20dB,
        &F::lbl30dB, &F::lblMkrRL},
       {&F::LineRL1, &F::LineRL2, &F::LineRL3, &F::LineRL4}},
      {&F::cmdPHColour,
       &Settings::colorS1,
       {&F::lblPH, &F::lblMkrPH, &F::lblPHlab, &F::lbl0ohm, &F::lbl75ohm,
        &F::lbl150ohm, &F::lbl225ohm, &F::lbl300ohm},
       {&F::LinePH1, &F::LinePH2, &F::LinePH3, &F::LinePH4, &F::LinePH5}},
      {&F::cmdRSColour, &Settings::colorS4, {&F::lblRS, &F::lblMKrRS}, {}},
      // lblMkrXS follows colorS3 through the readouts on every tick.
      {&F::cmdXSColour, &Settings::colorS3, {&F::lblXS}, {}},
      {&F::cmdMkr1Colour, nullptr, {&F::lblM1}, {&F::linM1}},
      {&F::cmdMkr2Colour, nullptr, {&F::lblM2}, {&F::linM2}},
      {&F::cmdMkr3Colour, nullptr, {}, {&F::linM3}},
  };
  return rows;
}

}  // namespace

void OnAllTraces(App& app) { SetAllTraces(app, 1); }

void OnNoTraces(App& app) { SetAllTraces(app, 0); }

void ApplyTraceColour(App& app, const Control& button) {
  MainForm& f = app.form;
  const ColourRow* row = nullptr;
  for (const ColourRow& r : Rows())
    if (&(f.*r.button) == &button) row = &r;
  if (!row) return;

  const std::optional<int32_t> chosen = app.io.dialogs->Color();
  if (!chosen) return;  // cancelled: keep every colour as it is
  const int32_t c = *chosen;

  if (row->value) app.settings.*row->value = static_cast<float>(c);
  for (Control MainForm::*t : row->texts) (f.*t).foreColor = c;
  for (Control MainForm::*l : row->lines) (f.*l).borderColor = c;
  (f.*row->button).backColor = c;
}

}  // namespace kx
