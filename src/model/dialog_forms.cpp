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

CalForm::CalForm()
    : DialogForm("frmCal", "Calibration", 9000, 5100),
      cmdCalOpen(cmdStandard[0]),
      cmdCalShort(cmdStandard[1]),
      cmdCalLoad(cmdStandard[2]),
      cmdCalLoadC(cmdStandard[3]),
      lblCalOpen(lblStandard[0]),
      lblCalShort(lblStandard[1]),
      lblCalLoad(lblStandard[2]),
      lblCalLoadC(lblStandard[3]) {
  static const char* const kButtons[kStandards] = {"cmdCalOpen", "cmdCalShort",
                                                   "cmdCalLoad", "cmdCalLoadC"};
  static const char* const kStates[kStandards] = {"lblCalOpen", "lblCalShort",
                                                  "lblCalLoad", "lblCalLoadC"};
  static const char* const kCaptions[kStandards] = {"Open", "Short", "Load",
                                                    "Load + C"};
  for (int k = 0; k < kStandards; ++k) {
    const float y = 150 + 480.0f * k;
    Add(cmdStandard[k], kButtons[k], Kind::Button, nullptr, kCaptions[k], 150,
        y, 1500, 390);
    Add(lblStandard[k], kStates[k], Kind::Label, nullptr, "Missing", 1800,
        y + 60, 3300, kRow);
    lblStandard[k].accessibleName =
        std::string("State of the ") + kCaptions[k] + " standard";
  }
  Add(lblCalC, "lblCalC", Kind::Label, nullptr, "Series capacitor", 150, 2130,
      1800, kRow);
  Add(txtCalC, "txtCalC", Kind::TextBox, nullptr, "100", 1950, 2100, 1150,
      kRow);
  txtCalC.accessibleName = "Series capacitor of the fourth standard in pF";
  txtCalC.align = Control::Align::Right;
  Add(lblCalCUnit, "lblCalCUnit", Kind::Label, nullptr, "pF (Load + C)", 3180,
      2130, 1920, kRow);
  Add(lblCalStatus, "lblCalStatus", Kind::Label, nullptr, "", 5100, 120, 3750,
      2370);
  lblCalStatus.border = true;
  lblCalStatus.transparent = false;
  lblCalStatus.backColor = kWindowBack;
  lblCalStatus.accessibleName = "What the calibration covers";

  Add(fraCalKit, "fraCalKit", Kind::Frame, nullptr, "Kit", 150, 2550, 8700,
      1320);
  static const char* const kTermNames[kTerms] = {"lblKitTerm0", "lblKitTerm1",
                                                 "lblKitTerm2", "lblKitTerm3"};
  static const char* const kTermCaptions[kTerms] = {
      "constant", "per GHz", "per GHz\u00b2", "per GHz\u00b3"};
  static const char* const kCNames[kTerms] = {"txtKitC0", "txtKitC1",
                                              "txtKitC2", "txtKitC3"};
  static const char* const kLNames[kTerms] = {"txtKitL0", "txtKitL1",
                                              "txtKitL2", "txtKitL3"};
  Add(lblKitC, "lblKitC", Kind::Label, &fraCalKit, "Open C, fF", 120, 570, 1350,
      kRow);
  Add(lblKitL, "lblKitL", Kind::Label, &fraCalKit, "Short L, pH", 120, 930,
      1350, kRow);
  for (int k = 0; k < kTerms; ++k) {
    const float x = 1500 + 1200.0f * k;
    Add(lblKitTerm[k], kTermNames[k], Kind::Label, &fraCalKit, kTermCaptions[k],
        x, 270, 1100, kRow);
    lblKitTerm[k].align = Control::Align::Center;
    Add(txtKitC[k], kCNames[k], Kind::TextBox, &fraCalKit, "0", x, 540, 1100,
        kRow);
    txtKitC[k].align = Control::Align::Right;
    txtKitC[k].accessibleName = "Open capacitance C" + std::to_string(k) +
                                (k == 0 ? " in fF" : " in fF per GHz") +
                                (k > 1 ? "^" + std::to_string(k) : "");
    Add(txtKitL[k], kLNames[k], Kind::TextBox, &fraCalKit, "0", x, 900, 1100,
        kRow);
    txtKitL[k].align = Control::Align::Right;
    txtKitL[k].accessibleName = "Short inductance L" + std::to_string(k) +
                                (k == 0 ? " in pH" : " in pH per GHz") +
                                (k > 1 ? "^" + std::to_string(k) : "");
  }
  Add(lblKitDelay, "lblKitDelay", Kind::Label, &fraCalKit, "Delay, ps", 6350,
      570, 1050, kRow);
  Add(txtKitDelay, "txtKitDelay", Kind::TextBox, &fraCalKit, "0", 7450, 540,
      1150, kRow);
  txtKitDelay.align = Control::Align::Right;
  txtKitDelay.accessibleName = "Offset delay of the open and short in ps";
  Add(lblKitR, "lblKitR", Kind::Label, &fraCalKit, "Load R, \u03a9", 6350, 930,
      1050, kRow);
  Add(txtKitR, "txtKitR", Kind::TextBox, &fraCalKit, "50", 7450, 900, 1150,
      kRow);
  txtKitR.align = Control::Align::Right;
  txtKitR.accessibleName = "Resistance of the load in ohm";

  Add(chkCalOn, "chkCalOn", Kind::CheckBox, nullptr,
      "Correct the reflection modes", 150, 4020, 3300, kRow);
  chkCalOn.enabled = false;  // until there is a calibration
  Add(lblPortExt, "lblPortExt", Kind::Label, nullptr, "Port extension", 3600,
      4050, 1350, kRow);
  Add(txtPortExt, "txtPortExt", Kind::TextBox, nullptr, "0", 4950, 4020, 1150,
      kRow);
  txtPortExt.align = Control::Align::Right;
  txtPortExt.accessibleName = "Port extension in m";
  Add(lblPortExtUnit, "lblPortExtUnit", Kind::Label, nullptr, "m", 6170, 4050,
      2680, kRow);
  lblPortExtUnit.tooltip = txtPortExt.tooltip =
      "The velocity factor is the one of the Cable length frame's box";
  Add(cmdCalSave, "cmdCalSave", Kind::Button, nullptr, "Save\u2026", 150, 4530,
      1500, 390);
  Add(cmdCalRecall, "cmdCalRecall", Kind::Button, nullptr, "Recall\u2026", 1800,
      4530, 1500, 390);
  Add(cmdCalClose, "cmdCalClose", Kind::Button, nullptr, "Close", 7350, 4530,
      1500, 390);
}

std::vector<Control*> CalForm::KeptBoxes() {
  std::vector<Control*> out = {&txtCalC};
  for (Control& c : txtKitC) out.push_back(&c);
  for (Control& c : txtKitL) out.push_back(&c);
  out.push_back(&txtKitDelay);
  out.push_back(&txtKitR);
  out.push_back(&txtPortExt);
  return out;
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
