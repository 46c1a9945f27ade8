// SPDX-License-Identifier: GPL-3.0-or-later
// The main window chart1 as plain data: every control the program reads or
// writes, at its place in twips.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/control.h"

namespace kx {

struct MenuEntry {
  MenuEntry(std::string entryName, std::string entryCaption,
            bool separator = false, std::function<void()> onClick = {})
      : name(std::move(entryName)),
        caption(std::move(entryCaption)),
        separatorBefore(separator),
        click(std::move(onClick)) {}

  std::string name;     // objectName of the action
  std::string caption;  // with the & of its access key
  bool separatorBefore = false;
  std::function<void()> click;
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
  std::string section;   // a heading above the entry, if any
  std::string shortcut;  // in the portable form "Ctrl+O"; empty for none
  std::string submenu;   // caption of the submenu it sits in, if any
};

// A checkable entry in a submenu, one of a group of choices.
inline MenuEntry SubChoice(std::string submenu, std::string name,
                           std::string caption) {
  MenuEntry e(std::move(name), std::move(caption));
  e.checkable = true;
  e.submenu = std::move(submenu);
  return e;
}

// An entry with a key that runs it.
inline MenuEntry Keyed(MenuEntry e, std::string keys) {
  e.shortcut = std::move(keys);
  return e;
}

// A checkable entry, one of a group of choices.
inline MenuEntry ChoiceEntry(std::string name, std::string caption,
                             std::string section = {}) {
  MenuEntry e(std::move(name), std::move(caption));
  e.checkable = true;
  e.section = std::move(section);
  return e;
}

struct Menu {
  std::string name;
  std::string caption;
  std::vector<MenuEntry> entries;
  bool visible = true;
};

struct ToolButton {
  std::string key;      // the mode's name, in English: its action's name
  std::string caption;  // the mode's name as shown
  std::function<void()> click;
  bool checked = false;  // shown pressed: the mode last chosen
};

struct MainForm {
  MainForm();
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // Window.
  std::string caption;
  // The caption with the current mode's name, for the title bar.
  std::string Title() const;
  float left = 0, top = 0;
  float clientWidth = 11790, clientHeight = 8160 + kAnswerRow;
  float outerHeight = 8955 + kAnswerRow;  // title and menu bar included
  float chromeHeight = 795;               // outer height minus client height

  std::vector<Menu> menus;
  std::vector<ToolButton> toolbar;  // Toolbar1, after a separator "sepOne"
  float toolbarHeight = 480;

  // Chart and everything drawn over it.
  Control picGraph1;
  Control lin10dB, lin20dB, linRL3db, linSWR15, linSWR30, lin50ohm, lin75ohm,
      lin150ohm, lin225ohm;
  Control linM1, linM2, linM3, lblM1, lblM2;
  // Frequency axis: grid lines at the divisions and their labels under the
  // chart, start to stop.
  static constexpr int kFreqDivisions = 5;
  std::array<Control, kFreqDivisions - 1> linFreq;  // linFreq1 ..
  std::array<Control, kFreqDivisions + 1> lblFreq;  // lblFreq0 ..

  // Left scale.
  Control lblRL_SWR, lblSWRy, lbl0dB, lbl3db, lbl10dB, lbl20dB, lbl30dB;
  Control lblswr10, lblswr75, lblswr50, lblswr30, lblswr15, lblswr1;
  Control y1, Line4, LineRL1, LineRL2, LineRL3, LineRL4;

  // Right scale.
  Control lblPHlab, lblPH_XRZ, lbl0ohm, lbl75ohm, lbl150ohm, lbl225ohm,
      lbl300ohm;
  Control lbl0ohm2, lbl50ohm, lbl75ohm2, lbl150ohm2, lbl225ohm2, lbl300ohm2;
  Control y2, LinePH1, LinePH2, LinePH3, LinePH4, LinePH5, Line50ohm;

  // Hold and calibration.
  Control chkHold, chkCal;
  Control fraRL, txtRLoffset, chkRLx2, lblOffset;

  // Markers.
  Control fraMarkers, cmdMrk1Down, cmdMrk1Up, cmdMrk2Down, cmdMrk2Up, chkMkr1,
      chkMkr2, cmdMkr1Colour, cmdMkr2Colour;
  Control fraMinMkr, chkMinSWR, cmdMkr3Colour;

  // Readouts.
  Control fraDataReadout, lblMkrFreq, lblMkrSWR, lblMkrZ, lblMkrRL, lblMkrPH,
      lblMKrRS, lblMkrXS, lblMkrXJ;
  Control lblMkr1Freq, txtMkr1SWR, txtMkr1Z, txtMkr1RL, txtMkr1PH, txtMkr1RS,
      txtMkr1XS, txtMkr1XJ;
  Control lblMkr2Freq, txtMkr2SWR, txtMkr2Z, txtMkr2RL, txtMkr2PH, txtMkr2RS,
      txtMkr2XS, txtMkr2XJ;
  Control fraMinSWR, lblMkr3Freq, txtMkr3SWR, txtMkr3Z, txtMkr3RL, txtMkr3PH,
      txtMkr3RS, txtMkr3XS;

  Control fraDisp, chkMkrFull, chkXJ, chk50Ref;
  // Transmission mode, in the display frame's place: the group-delay trace
  // and the points its slope is fitted over.
  Control fraGD, chkGD, lblGDAperture, txtGDAperture, lblGDPoints;

  // Sweep limits and bands.
  Control fraFreqSwpLim, txtStart, txtStop, lblMHzStart, lblMHzStop,
      cmdFullSweep, cmdZoomSweep, cmdSaveSweep, cmdRecallSweep;
  Control fraHFAmateur;
  std::array<Control, 10> optA;  // optA1 .. optA10
  Control fraVHFAmateur;
  std::array<Control, 3> optB;  // optB1 .. optB3
  Control fraUHFAmateur, opt70cm, opt23cm, opt13cm;
  Control fraControls, chkBands, optHFband, optVHFband, optUHFband;

  // Info box and file name: the points of the sweep on show (lblPoints) and
  // of the next sweep (txtPoints).
  static constexpr int kFewestPoints = 2, kMostPoints = 32766;
  Control fraInfo, lblPoints, lblPointsCaption, txtPoints, txtSpeed, lblmS;
  Control txtFileName;

  // Result frames sharing one place.
  Control fraBWandQ, txtBandwidth, txtQ, lblBandwidth, lblQ;
  Control fraCableLength, txtMeters, lblMeters, txt_VF, lblVelFactor;
  Control fraCableLoss, txtMinCL, txtAvgCL, txtMaxCL, lblMinCL, lblAvgCL,
      lblMaxCL;

  // Crystal results (Xtal mode), in the row of the marker-3 readouts, and
  // their through-reference button below Hold.
  Control fraXtal, txtXtalFs, txtXtalRm, txtXtalLm, txtXtalCm, txtXtalFp,
      txtXtalC0, txtXtalQ, cmdXtalRef;
  // Appends the frame's values to the crystal list.
  Control cmdXtalAdd;
  // The guided sign check (Reflection mode), in the same place.
  Control cmdSignCheck;
  Control lblXtalFs, lblXtalRm, lblXtalLm, lblXtalCm, lblXtalFp, lblXtalC0,
      lblXtalQ;

  // Answers of the antenna (Reflection) and filter (Transmission) sweeps, in
  // a row under the bottom frames, and the averaging progress under them at
  // the window's bottom edge.
  static constexpr float kAnswerRow = 945;
  Control fraAntenna, txtSwr2Lo, txtSwr2Hi, txtSwr2Bw, txtSwr15Lo, txtSwr15Hi,
      txtSwr15Bw, txtResF, txtResR;
  Control lblSwr2Lo, lblSwr2Hi, lblSwr2Bw, lblSwr15Lo, lblSwr15Hi, lblSwr15Bw,
      lblResF, lblResR;
  Control fraFilter, txtFilIL, txtFilF0, txtFilBw3, txtFilBw6, txtFilSF,
      txtFilGD, txtFilGDRipple;
  Control lblFilIL, lblFilF0, lblFilBw3, lblFilBw6, lblFilSF, lblFilGD,
      lblFilGDRipple;
  Control lblAverage;
  // The marker table's row, below the answers.
  static constexpr float kTableRow = 1950;
  Control fraMarkerTable, tblMarkers;

  // Trace enable and colours.
  Control fraTraceEnable, chkSWR, chkZ, chkRL, chkPH, chkRS, chkXS;
  Control cmdSWRColour, cmdZColour, cmdRLColour, cmdPHColour, cmdRSColour,
      cmdXSColour;
  Control lblSWR, lblZ, lblRL, lblPH, lblRS, lblXS;
  Control cmdAllTraces, cmdNoTraces;
  Control cmdMemory, cmdMemoryClear;  // the memory trace

  // Generator panel.
  Control fraGEN, txtDisplay, lblGHz, lblMHz, lblKHz, lblHz;
  Control cmdStart;
  Control Opt10Hz, opt100Hz, opt1kHz, opt10kHz, opt100kHz, opt1MHz, opt10MHz,
      opt100Mhz;
  Control cmdUP, cmdDOWN, SliderF, lblLO, lblHI, cmd0;
  std::array<Control, 10> txtM;  // txtM0 .. txtM9
  std::array<Control, 10> cmdM;  // cmdM0 .. cmdM9
  Control cmdRECAL;

  // Level meter.
  Control fraVol, volBar, lblvol;
  Control lblVolTop, lblVolBottom;  // the levels at the bar's two ends
  static constexpr int32_t kMeterScaleOff = 0x606060;  // grey: output off
  // The share of a long sweep's reply received, along the bottom edge.
  Control prgSweep;

  // The status bar along the window's bottom edge, below the client area
  // (outside clientHeight). Its controls have it as parent and stand at
  // their left and top in it; each keeps to its own stretch of the bar.
  Control fraStatusBar;
  Control lblPortStatus;  // the port in use and what chose it
  // In its place while the virtual analyser reads a Touchstone file: the
  // file and its range, as a warning while the sweep reaches outside it.
  Control lblSimFile;
  // What keeps the sweeps from showing anything (replies that cannot be
  // read, the program closing after a reply): before the file and the port.
  Control lblSweepStatus;

  // Non-visual.
  struct Timer {
    int interval = 0;
    bool enabled = false;
  } Timer1;
  struct FileDialog {
    std::string Filter;
    int FilterIndex = 0;
    std::string FileName;
  } CommonDialog1;

  // Every control, in creation order (parents before children).
  std::vector<Control*> all;

  Control* Find(const std::string& name);
  MenuEntry* FindMenuEntry(const std::string& name);
  Menu* FindMenu(const std::string& name);

  // Selects an option from code: the other options of its frame are cleared
  // and its Click handler runs if it was not selected already.
  void Select(Control& option);
  // lblSweepStatus says `text` (with `tooltip`), the file's and the port's
  // lines making way for it; an empty text gives them back.
  void SweepStatus(const std::string& text, const std::string& tooltip = "");
  // One line of the status bar's left stretch shows: the sweeps' trouble,
  // else the virtual analyser's file (while lblSimFile has a caption), else
  // the port.
  void StatusLine();
  // What a user click on an option does: select it and run its handler.
  void UserSelect(Control& option);

  // The chart scale controls that Generator mode hides.
  std::vector<Control*> ScaleControls();

 private:
  Control& Add(Control& c, const char* name, Kind kind, Control* parent,
               const std::string& caption, float left, float top, float width,
               float height);
  Control& AddLine(Control& c, const char* name, Control* parent, float x1,
                   float y1, float x2, float y2, int32_t color);
  void Layout();
};

}  // namespace kx
