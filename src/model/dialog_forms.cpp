// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialog_forms.h"

namespace kx {

namespace {
constexpr float kRow = 285;
}  // namespace

DialogForm::DialogForm(std::string formName, std::string formCaption,
                       float width, float height)
    : name(std::move(formName)),
      caption(std::move(formCaption)),
      clientWidth(width),
      clientHeight(height) {}

Control* DialogForm::Find(const std::string& controlName) {
  for (Control* c : all)
    if (c->name == controlName) return c;
  return nullptr;
}

Control& DialogForm::Add(Control& c, const char* controlName, Kind kind,
                         Control* parent, const std::string& text, float left,
                         float top, float width, float height) {
  c.name = controlName;
  c.kind = kind;
  c.parent = parent;
  c.caption = text;
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  if (kind == Kind::TextBox) {
    c.backColor = kWindowBack;
    c.foreColor = kWindowText;
  }
  if (kind == Kind::Label) {
    c.transparent = true;
    c.foreColor = kBlack;
  }
  all.push_back(&c);
  return c;
}

SignCheckForm::SignCheckForm()
    : DialogForm("dlgSignCheck", "Sign check", 7200, 3900) {
  Add(lblSignC, "lblSignC", Kind::Label, nullptr, "Series capacitor", 150, 180,
      1800, kRow);
  Add(txtSignC, "txtSignC", Kind::TextBox, nullptr, "100", 1950, 150, 900,
      kRow);
  txtSignC.accessibleName = "Series capacitor in pF";
  txtSignC.align = Control::Align::Right;
  Add(lblSignCUnit, "lblSignCUnit", Kind::Label, nullptr, "pF", 2940, 180, 450,
      kRow);
  Add(lblSignStepA, "lblSignStepA", Kind::Label, nullptr,
      "1. Connect the load as it is, then press Measure A", 150, 630, 5200,
      kRow);
  Add(cmdSignA, "cmdSignA", Kind::Button, nullptr, "Measure A", 5550, 570, 1500,
      390);
  Add(lblSignStepB, "lblSignStepB", Kind::Label, nullptr,
      "2. Insert the capacitor in series between the analyser and the load, "
      "then press Measure B",
      150, 1080, 5200, 2 * kRow);
  Add(cmdSignB, "cmdSignB", Kind::Button, nullptr, "Measure B", 5550, 1080,
      1500, 390);
  cmdSignB.enabled = false;
  Add(lblSignResult, "lblSignResult", Kind::Label, nullptr, "", 150, 1800, 6900,
      1500);
  lblSignResult.border = true;
  lblSignResult.transparent = false;
  lblSignResult.backColor = kWindowBack;
  lblSignResult.accessibleName = "Outcome of the sign check";
  Add(cmdSignClose, "cmdSignClose", Kind::Button, nullptr, "Close", 5550, 3420,
      1500, 390);
}

SmithForm::SmithForm() : DialogForm("frmSmith", "Smith Chart", 10500, 6600) {
  Add(picSmith, "picSmith", Kind::Picture, nullptr, "", 120, 120, kChartSize,
      kChartSize);
  picSmith.backColor = kBlack;
  picSmith.accessibleName = "Smith chart of the signed sweep";
  Add(lblSmithHelp, "lblSmithHelp", Kind::Label, nullptr, "", 6300, 120, 4080,
      1500);
  Add(lblSmithReadout, "lblSmithReadout", Kind::Label, nullptr, "", 6300, 1700,
      4080, 900);
  lblSmithReadout.accessibleName = "The point under the mouse";
  Add(fraMatch, "fraMatch", Kind::Frame, nullptr, "Matching network (marker 1)",
      6300, 2700, 4080, 3420);
  Add(lblMatchHead, "lblMatchHead", Kind::Label, &fraMatch, "", 120, 270, 3840,
      600);
  for (int k = 0; k < kNetworks; ++k) {
    static const char* const kNames[kNetworks] = {"lblMatch1", "lblMatch2",
                                                  "lblMatch3", "lblMatch4"};
    Add(lblMatch[k], kNames[k], Kind::Label, &fraMatch, "", 120,
        930 + 600.0f * k, 3840, 570);
  }
}

TdrForm::TdrForm() : DialogForm("frmTdr", "Time domain", 11940, 6600) {
  Add(picTdr, "picTdr", Kind::Picture, nullptr, "", 120, 120, 8100, 5400);
  picTdr.backColor = kBlack;
  picTdr.accessibleName = "Response of the signed sweep against distance";
  // The row under the chart: what the sweep allows and the cursor.
  Add(lblTdrRange, "lblTdrRange", Kind::Label, nullptr, "", 120, 5640, 4000,
      kRow);
  Add(lblTdrResolution, "lblTdrResolution", Kind::Label, nullptr, "", 4220,
      5640, 4000, kRow);
  Add(lblTdrCursor, "lblTdrCursor", Kind::Label, nullptr, "", 120, 6000, 8100,
      kRow);
  lblTdrRange.accessibleName = "Range without aliasing";
  lblTdrResolution.accessibleName = "Resolution";
  lblTdrCursor.accessibleName = "The cursor's distance and value";

  const float x = 8400, w = 3420, box = 1020, boxX = x + w - box - 600;
  Add(lblTdrHelp, "lblTdrHelp", Kind::Label, nullptr, "", x, 120, w, 1380);
  lblTdrHelp.accessibleName = "What the chart shows";
  Add(fraTdrView, "fraTdrView", Kind::Frame, nullptr, "Response", x, 1560, w,
      1110);
  Add(optTdrBandPass, "optTdrBandPass", Kind::Option, &fraTdrView,
      "Band pass: return loss", 120, 270, w - 240, kRow);
  Add(optTdrImpulse, "optTdrImpulse", Kind::Option, &fraTdrView,
      "Low pass: impulse (ohm)", 120, 540, w - 240, kRow);
  Add(optTdrStep, "optTdrStep", Kind::Option, &fraTdrView,
      "Low pass: step (ohm)", 120, 810, w - 240, kRow);
  optTdrBandPass.value = 1;
  Add(lblTdrWindow, "lblTdrWindow", Kind::Label, nullptr, "Window", x, 2820,
      900, kRow);
  Add(cboTdrWindow, "cboTdrWindow", Kind::ComboBox, nullptr, "", boxX - 600,
      2760, box + 1200, 330);
  cboTdrWindow.items = {"Rectangular", "Hann", "Kaiser \u03b2 6"};
  cboTdrWindow.value = 2;
  cboTdrWindow.accessibleName = "Window function";
  Add(cmdTdrHarmonic, "cmdTdrHarmonic", Kind::Button, nullptr, "Harmonic grid",
      x, 3180, w, 390);
  cmdTdrHarmonic.tooltip =
      "Set the limits to the nearest harmonic grid (start = step) for "
      "today's stop and points, which low pass needs";
  struct Row {
    Control *label, *box, *unit;
    const char *labelName, *boxName, *unitName, *caption, *unitText, *what;
  } rows[] = {
      {&lblTdrVF, &txtTdrVF, nullptr, "lblTdrVF", "txtTdrVF", nullptr,
       "Velocity factor", "", "Velocity factor"},
      {&lblTdrThreshold, &txtTdrThreshold, &lblTdrThresholdUnit,
       "lblTdrThreshold", "txtTdrThreshold", "lblTdrThresholdUnit",
       "Faults above", "dB", "Threshold of the fault table in dB"},
      {&lblTdrSpan, &txtTdrSpan, &lblTdrSpanUnit, "lblTdrSpan", "txtTdrSpan",
       "lblTdrSpanUnit", "Show up to", "m", "Distance shown in metres"},
  };
  float y = 3690;
  for (const Row& r : rows) {
    Add(*r.label, r.labelName, Kind::Label, nullptr, r.caption, x, y + 45,
        boxX - x - 60, kRow);
    Add(*r.box, r.boxName, Kind::TextBox, nullptr, "", boxX, y, box, kRow + 30);
    r.box->align = Control::Align::Right;
    r.box->accessibleName = r.what;
    if (r.unit)
      Add(*r.unit, r.unitName, Kind::Label, nullptr, r.unitText,
          boxX + box + 90, y + 45, 510, kRow);
    y += 360;
  }
  txtTdrThreshold.caption = "-30";
  txtTdrThreshold.tooltip =
      "The table lists the peaks at or above this return loss";
  txtTdrSpan.tooltip =
      "Empty: up to half as far again as the farthest fault in the table";
  Add(tblTdrFaults, "tblTdrFaults", Kind::Table, nullptr, "", x, 4830, w, 1650);
  tblTdrFaults.accessibleName = "Faults found, largest first";
  headings = {"No.", "Distance m", "Return loss dB"};
}

XtalListForm::XtalListForm()
    : DialogForm("frmXtalList", "Crystal List", 10500, 4800) {
  Add(cmdXtalExport, "cmdXtalExport", Kind::Button, nullptr, "Export CSV", 120,
      120, 1500, 390);
  Add(cmdXtalDelete, "cmdXtalDelete", Kind::Button, nullptr, "Delete", 1740,
      120, 1200, 390);
  Add(lblXtalSpread, "lblXtalSpread", Kind::Label, nullptr, "", 3120, 180, 7260,
      kRow);
  lblXtalSpread.accessibleName = "Spread of fs of the selected crystals";
  Add(tblXtal, "tblXtal", Kind::Table, nullptr, "", 120, 630, 10260, 4050);
  tblXtal.accessibleName = "Crystals added";
  headings = {"No.", "Time", "fs Hz", "Rm", "Lm", "Cm", "fp Hz", "C0", "Q"};
}

}  // namespace kx
