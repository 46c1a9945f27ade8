// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialog_forms.h"

#include "core/tr.h"

namespace kx {

namespace {
// Lays out the controls of the windows beside the main one at fixed positions. Each constructor
// gives DialogForm its name, caption and client size, then passes its control members to Add,
// which fills in the common properties and records a pointer in `all`, where Find looks them up by
// name. Those pointers lead into the form itself, so they hold only while it stays at its address.
// Add overwrites the caption and, for some kinds, the colours, so whatever is special to a control
// is set after its Add call. A control with a frame as parent is placed relative to that frame.
// The constant is the height of one row of text.
constexpr float kRow = 285;
}  // namespace

// Runs before the control members of the derived form are constructed, so it stores only the
// form's own properties. The controls are added in the body of the derived constructor.
DialogForm::DialogForm(std::string formName, std::string formCaption,
                       float width, float height)
    : name(std::move(formName)),
      caption(std::move(formCaption)),
      clientWidth(width),
      clientHeight(height) {}

// Searches in the order of the Add calls for an exact match, case included. With a duplicate name
// the control added first wins; an unknown name gives null, which the caller has to check.
Control* DialogForm::Find(const std::string& controlName) {
  for (Control* c : all)
    if (c->name == controlName) return c;
  return nullptr;
}

// Sets up a control the form already has; nothing is allocated here. A null parent places it
// directly on the form. There is no check for a control or name added before, so a second call for
// the same control would list it twice.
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
  // Kinds other than text boxes and labels keep the colours they came with.
  if (kind == Kind::TextBox) {
    c.backColor = kWindowBack;
    c.foreColor = kWindowText;
  }
  // A label lets what is behind it show through; one meant to look like a panel has to undo this
  // after Add.
  if (kind == Kind::Label) {
    c.transparent = true;
    c.foreColor = kBlack;
  }
  all.push_back(&c);
  return c;
}

// The three steps run down the left with their buttons on the right, and the outcome panel sits
// below them.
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
  // Two rows high because the text wraps: it ends at 1080 + 570 = 1650, just above step 3 at 1710.
  // A longer text needs the controls below moved down.
  Add(lblSignStepB, "lblSignStepB", Kind::Label, nullptr,
      Tr("Sign check",
         "2. Insert the capacitor in series between the analyser and the "
         "load, then press Measure B"),
      150, 1080, 5200, 2 * kRow);
  Add(cmdSignB, "cmdSignB", Kind::Button, nullptr,
      Tr("Sign check", "Measure B"), 5550, 1080, 1500, 390);
  // Starts disabled because step 2 follows step 1; nothing in this constructor enables it.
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
  // Turns the label into a bordered panel. Add made it transparent, so without clearing that the
  // background colour would not show.
  lblSignResult.border = true;
  lblSignResult.transparent = false;
  lblSignResult.backColor = kWindowBack;
  lblSignResult.accessibleName = Tr("Sign check", "Outcome of the sign check");
  Add(cmdSignClose, "cmdSignClose", Kind::Button, nullptr,
      Tr("Sign check", "Close"), 5550, 4320, 1500, 390);
}

// The chart is a square on the left. The texts share a column from 6300 to 10380, which leaves the
// same margin of 120 on the right as the chart has on the left.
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
  // One label per network, 600 apart: the first is at 930 and the fourth at 2730, ending at 3300
  // inside the frame's height of 3420. The name table must grow with kNetworks, as a missing entry
  // would be a null name.
  for (int k = 0; k < kNetworks; ++k) {
    static const char* const kNames[kNetworks] = {"lblMatch1", "lblMatch2",
                                                  "lblMatch3", "lblMatch4"};
    Add(lblMatch[k], kNames[k], Kind::Label, &fraMatch, "", 120,
        930 + 600.0f * k, 3840, 570);
  }
}

// The chart and its readouts take the left side, the settings and the fault table a column on the
// right. The response choice and the window start out as the defaults of TdrOptions.
TdrForm::TdrForm()
    : DialogForm("frmTdr", Tr("Time domain", "Time domain"), 11940, 6600) {
  Add(picTdr, "picTdr", Kind::Picture, nullptr, "", 120, 120, 8100, 5400);
  picTdr.backColor = kBlack;
  picTdr.accessibleName =
      Tr("Time domain", "Response of the signed sweep against distance");
  // The row under the chart: what the sweep allows and the cursor.
  Add(lblTdrRange, "lblTdrRange", Kind::Label, nullptr, "", 120, 5640, 4000,
      kRow);
  Add(lblTdrResolution, "lblTdrResolution", Kind::Label, nullptr, "", 4220,
      5640, 4000, kRow);
  Add(lblTdrCursor, "lblTdrCursor", Kind::Label, nullptr, "", 120, 6000, 8100,
      kRow);
  lblTdrRange.accessibleName = Tr("Time domain", "Range without aliasing");
  lblTdrResolution.accessibleName = Tr("Time domain", "Resolution");
  lblTdrCursor.accessibleName =
      Tr("Time domain", "The cursor's distance and value");

  // The right column: its left edge, its width, the width of a text box and where the boxes start.
  // boxX is 8400 + 3420 - 1020 - 600 = 10200, so a box ends at 11220 and the last 600 are left for
  // its unit.
  const float x = 8400, w = 3420, box = 1020, boxX = x + w - box - 600;
  Add(lblTdrHelp, "lblTdrHelp", Kind::Label, nullptr, "", x, 120, w, 1380);
  lblTdrHelp.accessibleName = Tr("Time domain", "What the chart shows");
  Add(fraTdrView, "fraTdrView", Kind::Frame, nullptr,
      Tr("Time domain", "Response"), x, 1560, w, 1110);
  Add(optTdrBandPass, "optTdrBandPass", Kind::Option, &fraTdrView,
      Tr("Time domain", "Band pass: return loss"), 120, 270, w - 240, kRow);
  Add(optTdrImpulse, "optTdrImpulse", Kind::Option, &fraTdrView,
      Tr("Time domain", "Low pass: impulse (\u03a9)"), 120, 540, w - 240, kRow);
  Add(optTdrStep, "optTdrStep", Kind::Option, &fraTdrView,
      Tr("Time domain", "Low pass: step (\u03a9)"), 120, 810, w - 240, kRow);
  optTdrBandPass.value = 1;
  Add(lblTdrWindow, "lblTdrWindow", Kind::Label, nullptr,
      Tr("Time domain", "Window"), x, 2820, 900, kRow);
  // Starts 600 left of the text boxes and is 2220 wide, so it ends at 11820, the right edge of the
  // column.
  Add(cboTdrWindow, "cboTdrWindow", Kind::ComboBox, nullptr, "", boxX - 600,
      2760, box + 1200, 330);
  // The entries are in the order of TdrWindow, so a position in the list matches the enum's value.
  // Keep the two in step.
  cboTdrWindow.items = {Tr("Time domain", "Rectangular"),
                        Tr("Time domain", "Hann"),
                        Tr("Time domain", "Kaiser \u03b2 6")};
  // The third entry, counted from 0: Kaiser6, the default window of TdrOptions.
  cboTdrWindow.value = 2;
  cboTdrWindow.accessibleName = Tr("Time domain", "Window function");
  Add(cmdTdrHarmonic, "cmdTdrHarmonic", Kind::Button, nullptr,
      Tr("Time domain", "Harmonic grid"), x, 3180, w, 390);
  cmdTdrHarmonic.tooltip =
      Tr("Time domain",
         "Set the limits to the nearest harmonic grid (start = step) for "
         "the stop and the points in use, which low pass needs");
  // One row of label, box and unit. The captions and accessible names are stored untranslated and
  // go through Tr in the loop below; the unit texts are used as they are. The velocity factor has
  // no unit, so its unit pointer and name are null and its unit text is never read.
  struct Row {
    Control *label, *box, *unit;
    const char *labelName, *boxName, *unitName, *caption, *unitText, *what;
  } rows[] = {
      {&lblTdrVF, &txtTdrVF, nullptr, "lblTdrVF", "txtTdrVF", nullptr,
       KX_TR_NOOP("Time domain", "Velocity factor"), "",
       KX_TR_NOOP("Time domain", "Velocity factor")},
      {&lblTdrThreshold, &txtTdrThreshold, &lblTdrThresholdUnit,
       "lblTdrThreshold", "txtTdrThreshold", "lblTdrThresholdUnit",
       KX_TR_NOOP("Time domain", "Faults above"), "dB",
       KX_TR_NOOP("Time domain", "Threshold of the fault table in dB")},
      {&lblTdrSpan, &txtTdrSpan, &lblTdrSpanUnit, "lblTdrSpan", "txtTdrSpan",
       "lblTdrSpanUnit", KX_TR_NOOP("Time domain", "Show up to"), "m",
       KX_TR_NOOP("Time domain", "Distance shown in metres")},
  };
  // The rows start at 3690, 4050 and 4410. The last box ends at 4725, above the table at 4830, so
  // a fourth row would need the table moved.
  float y = 3690;
  for (const Row& r : rows) {
    // Set 45 lower than the box so that the text lines up with what is typed in it.
    Add(*r.label, r.labelName, Kind::Label, nullptr,
        Tr("Time domain", r.caption), x, y + 45, boxX - x - 60, kRow);
    // Every box starts empty; only the threshold is given a text after the loop.
    Add(*r.box, r.boxName, Kind::TextBox, nullptr, "", boxX, y, box, kRow + 30);
    r.box->align = Control::Align::Right;
    r.box->accessibleName = Tr("Time domain", r.what);
    // Without this test the velocity factor's row would dereference a null pointer.
    if (r.unit)
      Add(*r.unit, r.unitName, Kind::Label, nullptr, r.unitText,
          boxX + box + 90, y + 45, 510, kRow);
    y += 360;
  }
  // The same value as kTdrThresholdDb, written as text; change both together.
  txtTdrThreshold.caption = "-30";
  txtTdrThreshold.tooltip = Tr(
      "Time domain", "The table lists the peaks at or above this return loss");
  txtTdrSpan.tooltip =
      Tr("Time domain",
         "Empty: up to half as far again as the farthest fault in the table");
  // Ends at 4830 + 1650 = 6480, which keeps a margin of 120 to the bottom of the form.
  Add(tblTdrFaults, "tblTdrFaults", Kind::Table, nullptr, "", x, 4830, w, 1650);
  tblTdrFaults.accessibleName =
      Tr("Time domain", "Faults found, largest first");
  // A TdrFault supplies the distance and the return loss; the number is not part of it.
  headings = {Tr("Time domain", "No."), Tr("Time domain", "Distance m"),
              Tr("Time domain", "Return loss dB")};
}

// The named buttons and labels are initialised from the array elements, and it is the elements
// that are passed to Add. The index means the same standard throughout: 0 open, 1 short, 2 load, 3
// load with the capacitor. The name, caption and accessible text tables below follow that order,
// so a standard moved in one has to move in all.
CalForm::CalForm()
    : DialogForm("frmCal", Tr("Calibration", "Calibration"), 9600, 5100),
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
  static const char* const kCaptions[kStandards] = {
      KX_TR_NOOP("Calibration", "Open"), KX_TR_NOOP("Calibration", "Short"),
      KX_TR_NOOP("Calibration", "Load"), KX_TR_NOOP("Calibration", "Load + C")};
  static const char* const kAccessible[kStandards] = {
      KX_TR_NOOP("Calibration", "State of the open"),
      KX_TR_NOOP("Calibration", "State of the short"),
      KX_TR_NOOP("Calibration", "State of the load"),
      KX_TR_NOOP("Calibration", "State of the load + C")};
  // The rows start at 150, 630, 1110 and 1590. The last button ends at 1980, above the capacitor's
  // row at 2100.
  for (int k = 0; k < kStandards; ++k) {
    const float y = 150 + 480.0f * k;
    Add(cmdStandard[k], kButtons[k], Kind::Button, nullptr,
        Tr("Calibration", kCaptions[k]), 150, y, 1500, 390);
    // Each standard reads as missing until its state is written.
    Add(lblStandard[k], kStates[k], Kind::Label, nullptr,
        Tr("Calibration", "Missing"), 1800, y + 60, 3300, kRow);
    lblStandard[k].accessibleName = Tr("Calibration", kAccessible[k]);
  }
  Add(lblCalC, "lblCalC", Kind::Label, nullptr,
      Tr("Calibration", "Series capacitor"), 150, 2130, 1800, kRow);
  Add(txtCalC, "txtCalC", Kind::TextBox, nullptr, "100", 1950, 2100, 1150,
      kRow);
  txtCalC.accessibleName =
      Tr("Calibration", "Series capacitor of the fourth standard in pF");
  txtCalC.align = Control::Align::Right;
  Add(lblCalCUnit, "lblCalCUnit", Kind::Label, nullptr,
      Tr("Calibration", "pF (Load + C)"), 3180, 2130, 1920, kRow);
  // Fills the space right of the standards: it starts at 5100, where their state labels end, and
  // stops at 2490, just above the kit's frame at 2550.
  Add(lblCalStatus, "lblCalStatus", Kind::Label, nullptr, "", 5100, 120, 4350,
      2370);
  lblCalStatus.border = true;
  lblCalStatus.transparent = false;
  lblCalStatus.backColor = kWindowBack;
  lblCalStatus.accessibleName =
      Tr("Calibration", "What the calibration covers");

  Add(fraCalKit, "fraCalKit", Kind::Frame, nullptr, Tr("Calibration", "Kit"),
      150, 2550, 9300, 1320);
  // The position in these tables is the power of the frequency, from the constant at 0 to the
  // cubic term at 3. One row of captions heads both the capacitance and the inductance boxes.
  static const char* const kTermNames[kTerms] = {"lblKitTerm0", "lblKitTerm1",
                                                 "lblKitTerm2", "lblKitTerm3"};
  static const char* const kTermCaptions[kTerms] = {
      KX_TR_NOOP("Calibration", "constant"),
      KX_TR_NOOP("Calibration", "per GHz"),
      KX_TR_NOOP("Calibration", "per GHz\u00b2"),
      KX_TR_NOOP("Calibration", "per GHz\u00b3")};
  static const char* const kCNames[kTerms] = {"txtKitC0", "txtKitC1",
                                              "txtKitC2", "txtKitC3"};
  static const char* const kLNames[kTerms] = {"txtKitL0", "txtKitL1",
                                              "txtKitL2", "txtKitL3"};
  Add(lblKitC, "lblKitC", Kind::Label, &fraCalKit,
      Tr("Calibration", "Open C, fF"), 120, 570, 1650, kRow);
  Add(lblKitL, "lblKitL", Kind::Label, &fraCalKit,
      Tr("Calibration", "Short L, pH"), 120, 930, 1650, kRow);
  // The columns start at 1800, 3000, 4200 and 5400. The last one ends at 6500, just before the
  // delay and load labels at 6600.
  for (int k = 0; k < kTerms; ++k) {
    const float x = 1800 + 1200.0f * k;
    Add(lblKitTerm[k], kTermNames[k], Kind::Label, &fraCalKit,
        Tr("Calibration", kTermCaptions[k]), x, 270, 1100, kRow);
    lblKitTerm[k].align = Control::Align::Center;
    // With every term 0, no delay and a load of 50 ohms, the boxes start out describing ideal
    // standards.
    Add(txtKitC[k], kCNames[k], Kind::TextBox, &fraCalKit, "0", x, 540, 1100,
        kRow);
    txtKitC[k].align = Control::Align::Right;
    // The number is filled in after the translation, so a translator can place it freely. For k =
    // 2 it reads "Open capacitance C2, the term in f^2".
    txtKitC[k].accessibleName =
        Fill(Tr("Calibration", "Open capacitance C%1, the term in f^%1"),
             {std::to_string(k)});
    Add(txtKitL[k], kLNames[k], Kind::TextBox, &fraCalKit, "0", x, 900, 1100,
        kRow);
    txtKitL[k].align = Control::Align::Right;
    txtKitL[k].accessibleName =
        Fill(Tr("Calibration", "Short inductance L%1, the term in f^%1"),
             {std::to_string(k)});
  }
  Add(lblKitDelay, "lblKitDelay", Kind::Label, &fraCalKit,
      Tr("Calibration", "Delay, ps"), 6600, 570, 1450, kRow);
  Add(txtKitDelay, "txtKitDelay", Kind::TextBox, &fraCalKit, "0", 8080, 540,
      1150, kRow);
  txtKitDelay.align = Control::Align::Right;
  txtKitDelay.accessibleName =
      Tr("Calibration", "Offset delay of the open and short in ps");
  Add(lblKitR, "lblKitR", Kind::Label, &fraCalKit,
      Tr("Calibration", "Load R, \u03a9"), 6600, 930, 1450, kRow);
  Add(txtKitR, "txtKitR", Kind::TextBox, &fraCalKit, "50", 8080, 900, 1150,
      kRow);
  txtKitR.align = Control::Align::Right;
  txtKitR.accessibleName =
      Tr("Calibration", "Resistance of the load in \u03a9");

  Add(chkCalOn, "chkCalOn", Kind::CheckBox, nullptr,
      Tr("Calibration", "Correct the reflection modes"), 150, 4020, 3300, kRow);
  chkCalOn.enabled = false;  // until there is a calibration
  Add(lblPortExt, "lblPortExt", Kind::Label, nullptr,
      Tr("Calibration", "Port extension"), 3600, 4050, 1700, kRow);
  Add(txtPortExt, "txtPortExt", Kind::TextBox, nullptr, "0", 5350, 4020, 1150,
      kRow);
  txtPortExt.align = Control::Align::Right;
  txtPortExt.accessibleName = Tr("Calibration", "Port extension in m");
  Add(lblPortExtUnit, "lblPortExtUnit", Kind::Label, nullptr, "m", 6570, 4050,
      2880, kRow);
  // The box and its unit share one tooltip, so it appears over either.
  lblPortExtUnit.tooltip = txtPortExt.tooltip =
      Tr("Calibration",
         "The velocity factor is the one of the Cable length frame's box");
  Add(cmdCalSave, "cmdCalSave", Kind::Button, nullptr,
      Tr("Calibration", "Save\u2026"), 150, 4530, 1500, 390);
  Add(cmdCalRecall, "cmdCalRecall", Kind::Button, nullptr,
      Tr("Calibration", "Recall\u2026"), 1800, 4530, 1500, 390);
  Add(cmdCalClose, "cmdCalClose", Kind::Button, nullptr,
      Tr("Calibration", "Close"), 7950, 4530, 1500, 390);
}

// Lists the boxes whose values are kept: the capacitor, the kit's terms, delay and load, and the
// port extension, twelve with four terms each for C and L. The correction's check box is not among
// them. The pointers are borrowed from the form, and the order is the same at every call. A new
// box has to be added here as well to be included.
std::vector<Control*> CalForm::KeptBoxes() {
  std::vector<Control*> out = {&txtCalC};
  for (Control& c : txtKitC) out.push_back(&c);
  for (Control& c : txtKitL) out.push_back(&c);
  out.push_back(&txtKitDelay);
  out.push_back(&txtKitR);
  out.push_back(&txtPortExt);
  return out;
}

// The buttons and the spread label form a row on top, and the table fills the rest down to a
// margin of 120.
CrystalListForm::CrystalListForm()
    : DialogForm("frmXtalList", Tr("Crystal list", "Crystal List"), 10500,
                 4800) {
  Add(cmdXtalExport, "cmdXtalExport", Kind::Button, nullptr,
      Tr("Crystal list", "Export CSV"), 120, 120, 1500, 390);
  Add(cmdXtalDelete, "cmdXtalDelete", Kind::Button, nullptr,
      Tr("Crystal list", "Delete"), 1740, 120, 1200, 390);
  // Starts empty and takes the rest of the row, 3120 + 7260 = 10380, in line with the table's
  // right edge.
  Add(lblXtalSpread, "lblXtalSpread", Kind::Label, nullptr, "", 3120, 180, 7260,
      kRow);
  lblXtalSpread.accessibleName =
      Tr("Crystal list", "Spread of fs of the selected crystals");
  Add(tblXtal, "tblXtal", Kind::Table, nullptr, "", 120, 630, 10260, 4050);
  tblXtal.accessibleName = Tr("Crystal list", "Crystals added");
  // Only the first two headings are words and go through Tr; the others are symbols and units that
  // read the same in any language.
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
