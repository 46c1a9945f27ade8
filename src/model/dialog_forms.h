// SPDX-License-Identifier: GPL-3.0-or-later
// The windows beside the main one, as plain controls like the main window:
// the sign check dialog, the Smith chart with its matching networks, the
// time domain and the crystal list.
// The Qt layer mirrors them; handlers work on the structs only.
#pragma once

#include <array>
#include <complex>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/control.h"
#include "core/crystal_entry.h"

namespace kx {

struct DialogForm {
  DialogForm(std::string formName, std::string formCaption, float width,
             float height);
  DialogForm(const DialogForm&) = delete;
  DialogForm& operator=(const DialogForm&) = delete;

  std::string name, caption;
  float clientWidth, clientHeight;  // twips
  bool visible = false;
  // Every control, parents before children.
  std::vector<Control*> all;
  Control* Find(const std::string& controlName);

 protected:
  Control& Add(Control& c, const char* controlName, Kind kind, Control* parent,
               const std::string& text, float left, float top, float width,
               float height);
};

// dlgSignCheck: the guided two-sweep check of the reactance's sign.
struct SignCheckForm : DialogForm {
  SignCheckForm();
  Control lblSignC, txtSignC, lblSignCUnit;
  Control lblSignStepA, cmdSignA, lblSignStepB, cmdSignB;
  Control lblSignStepC, lblSignRemoved;
  Control lblSignResult, cmdSignClose;
  // Stores the capacitor's value for the next run (state.ini); set by the
  // program's shell, empty in tests that do not care.
  std::function<void(const std::string& pf)> remember;
};

// The part of the Smith chart the picture shows: the whole chart at scale
// 1, centred on a reflection of 0.
struct SmithZoom {
  double scale = 1;
  std::complex<double> centre{0, 0};  // the reflection at the middle
  bool operator==(const SmithZoom&) const = default;
};

// frmSmith: the signed sweep on a Smith chart, the point under the mouse,
// and fraMatch, the L-networks that match marker 1's point.
struct SmithForm : DialogForm {
  SmithForm();
  // The chart's drawing, in its own twips; the view scales it to fit.
  static constexpr float kChartSize = 6000;
  Control picSmith, lblSmithHelp, lblSmithReadout;
  SmithZoom zoom;  // the mouse wheel's
  Control fraMatch, lblMatchHead;
  static constexpr int kNetworks = 4;
  std::array<Control, kNetworks> lblMatch;  // lblMatch1 ..
};

// frmTdr: the signed reflection sweep against distance along the line,
// with the faults it finds.
struct TdrForm : DialogForm {
  TdrForm();
  // The chart's drawing, in its own twips; the view stretches it to fit.
  Control picTdr, lblTdrHelp;
  // The response drawn: band pass as return loss, or low pass as the
  // impedance of its impulse or its step.
  Control fraTdrView, optTdrBandPass, optTdrImpulse, optTdrStep;
  Control lblTdrWindow, cboTdrWindow, cmdTdrHarmonic;
  Control lblTdrVF, txtTdrVF;
  Control lblTdrThreshold, txtTdrThreshold, lblTdrThresholdUnit;
  Control lblTdrSpan, txtTdrSpan, lblTdrSpanUnit;
  Control lblTdrRange, lblTdrResolution, lblTdrCursor;
  Control tblTdrFaults;
  // tblTdrFaults' content: the headings and the rows' texts, largest fault
  // first.
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> cells;
  // The cursor's distance, m; NaN while it stands on the largest fault.
  double cursorM = std::numeric_limits<double>::quiet_NaN();
  // What the threshold and span boxes last applied: dB, and m (0 for as far
  // as the faults reach).
  double thresholdDb = -30, spanM = 0;
  // The user's click on a row of the table.
  std::function<void(int row)> selectRow;
};

// frmCal: the bridge calibration. One button per standard, each taking the
// next whole sweep; the kit's models; the switch that applies it; the port
// extension; save and recall.
struct CalForm : DialogForm {
  CalForm();
  static constexpr int kStandards = 4;          // open, short, load, load + C
  std::array<Control, kStandards> cmdStandard;  // cmdCalOpen ..
  std::array<Control, kStandards> lblStandard;  // lblCalOpen ..: its state
  Control &cmdCalOpen, &cmdCalShort, &cmdCalLoad, &cmdCalLoadC;
  Control &lblCalOpen, &lblCalShort, &lblCalLoad, &lblCalLoadC;
  Control lblCalC, txtCalC, lblCalCUnit, lblCalStatus;
  Control fraCalKit;
  static constexpr int kTerms = 4;
  std::array<Control, kTerms> lblKitTerm;  // the polynomial's columns
  Control lblKitC, lblKitL, lblKitDelay, lblKitR;
  std::array<Control, kTerms> txtKitC, txtKitL;  // txtKitC0 .., txtKitL0 ..
  Control txtKitDelay, txtKitR;
  Control chkCalOn, lblPortExt, txtPortExt, lblPortExtUnit;
  Control cmdCalSave, cmdCalRecall, cmdCalClose;
  // The boxes kept between runs, in a fixed order (see KeptBoxes).
  std::vector<Control*> KeptBoxes();
  // Stores a kept box's text for the next run (state.ini); set by the
  // program's shell, empty in tests that do not care.
  std::function<void(const std::string& box, const std::string& text)> remember;
  // What `remember` was last told of each box.
  std::map<std::string, std::string> told;
};

// frmXtalList: the crystals added from the crystal frame, for matching.
struct CrystalListForm : DialogForm {
  CrystalListForm();
  Control cmdXtalExport, cmdXtalDelete, lblXtalSpread, tblXtal;

  // tblXtal's content as shown: the headings, the rows' texts in the order
  // shown, the running number of each shown row, and the numbers selected.
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> cells;
  std::vector<int> rowNumbers;
  std::vector<int> selected;
  // The column sorted by (0 the running number) and its direction.
  int sortColumn = 0;
  bool descending = false;
  // The user's clicks: a heading, and a new selection (the shown rows).
  std::function<void(int column)> headingClick;
  std::function<void(const std::vector<int>& rows)> selectRows;
};

}  // namespace kx
