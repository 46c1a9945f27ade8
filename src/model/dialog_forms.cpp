// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialog_forms.h"

#include "core/tr.h"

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
    : DialogForm("dlgSignCheck", Tr("Sign check", "Sign check"), 7200, 4800) {
  Add(lblSignC, "lblSignC", Kind::Label, nullptr,
      Tr("Sign check", "Series capacitor"), 150, 180, 1800, kRow);
  Add(txtSignC, "txtSignC", Kind::TextBox, nullptr, "100", 1950, 150, 900,
      kRow);
  txtSignC.accessibleName = Tr("Sign check", "Series capacitor in pF");
  txtSignC.align = Control::Align::Right;
  Add(lblSignCUnit, "lblSignCUnit", Kind::Label, nullptr, "pF", 2940, 180, 450,
      kRow);
  Add(lblSignStepA, "lblSignStepA", Kind::Label, nullptr,
      Tr("Sign check", "1. Connect the load as it is, then press Measure A"),
      150, 630, 5200, kRow);
  Add(cmdSignA, "cmdSignA", Kind::Button, nullptr,
      Tr("Sign check", "Measure A"), 5550, 570, 1500, 390);
  Add(lblSignStepB, "lblSignStepB", Kind::Label, nullptr,
      Tr("Sign check",
         "2. Insert the capacitor in series between the analyser and the "
         "load, then press Measure B"),
      150, 1080, 5200, 2 * kRow);
  Add(cmdSignB, "cmdSignB", Kind::Button, nullptr,
      Tr("Sign check", "Measure B"), 5550, 1080, 1500, 390);
  cmdSignB.enabled = false;
  // After B: the capacitor comes out again, and the live sweep shows
  // whether it has.
  Add(lblSignStepC, "lblSignStepC", Kind::Label, nullptr,
      Tr("Sign check",
         "3. Take the capacitor out again and connect the load as in step 1"),
      150, 1710, 6900, kRow);
  lblSignStepC.enabled = false;
  Add(lblSignRemoved, "lblSignRemoved", Kind::Label, nullptr, "", 150, 2040,
      6900, 2 * kRow);
  lblSignRemoved.accessibleName =
      Tr("Sign check", "Whether the capacitor is out again");
  Add(lblSignResult, "lblSignResult", Kind::Label, nullptr, "", 150, 2700, 6900,
      1500);
  lblSignResult.border = true;
  lblSignResult.transparent = false;
  lblSignResult.backColor = kWindowBack;
  lblSignResult.accessibleName = Tr("Sign check", "Outcome of the sign check");
  Add(cmdSignClose, "cmdSignClose", Kind::Button, nullptr,
      Tr("Sign check", "Close"), 5550, 4320, 1500, 390);
}

SmithForm::SmithForm()
    : DialogForm("frmSmith", Tr("Smith chart", "Smith Chart"), 10500, 6600) {
  Add(picSmith, "picSmith", Kind::Picture, nullptr, "", 120, 120, kChartSize,
      kChartSize);
  picSmith.backColor = kBlack;
  picSmith.accessibleName =
      Tr("Smith chart", "Smith chart of the signed sweep");
  Add(lblSmithHelp, "lblSmithHelp", Kind::Label, nullptr, "", 6300, 120, 4080,
      1500);
  Add(lblSmithReadout, "lblSmithReadout", Kind::Label, nullptr, "", 6300, 1700,
      4080, 900);
  lblSmithReadout.accessibleName =
      Tr("Smith chart", "The point under the mouse");
  Add(fraMatch, "fraMatch", Kind::Frame, nullptr,
      Tr("Smith chart", "Matching network (marker 1)"), 6300, 2700, 4080, 3420);
  Add(lblMatchHead, "lblMatchHead", Kind::Label, &fraMatch, "", 120, 270, 3840,
      600);
  for (int k = 0; k < kNetworks; ++k) {
    static const char* const kNames[kNetworks] = {"lblMatch1", "lblMatch2",
                                                  "lblMatch3", "lblMatch4"};
    Add(lblMatch[k], kNames[k], Kind::Label, &fraMatch, "", 120,
        930 + 600.0f * k, 3840, 570);
  }
}

XtalListForm::XtalListForm()
    : DialogForm("frmXtalList", Tr("Crystal list", "Crystal List"), 10500,
                 4800) {
  Add(cmdXtalExport, "cmdXtalExport", Kind::Button, nullptr,
      Tr("Crystal list", "Export CSV"), 120, 120, 1500, 390);
  Add(cmdXtalDelete, "cmdXtalDelete", Kind::Button, nullptr,
      Tr("Crystal list", "Delete"), 1740, 120, 1200, 390);
  Add(lblXtalSpread, "lblXtalSpread", Kind::Label, nullptr, "", 3120, 180, 7260,
      kRow);
  lblXtalSpread.accessibleName =
      Tr("Crystal list", "Spread of fs of the selected crystals");
  Add(tblXtal, "tblXtal", Kind::Table, nullptr, "", 120, 630, 10260, 4050);
  tblXtal.accessibleName = Tr("Crystal list", "Crystals added");
  headings = {Tr("Crystal list", "No."),
              Tr("Crystal list", "Time"),
              "fs Hz",
              "Rm",
              "Lm",
              "Cm",
              "fp Hz",
              "C0",
              "Q"};
}

}  // namespace kx
