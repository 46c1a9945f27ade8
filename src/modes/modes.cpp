// SPDX-License-Identifier: GPL-3.0-or-later
// The mode toolbar. There is no mode variable: a mode is what SelectMode
// leaves behind (flags, visibility of the cable frames), and whatever a mode
// does not touch keeps the state of the mode before. The six steps therefore
// run in a fixed order, each testing the clicked key on its own.
#include "modes/modes.h"

#include <memory>

#include "core/control.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/trace_memory.h"
#include "model/app.h"
#include "modes/crystal_frame.h"

namespace kx {

namespace {

constexpr float kAnalyserHeight = 8955 + MainForm::kAnswerRow;
// The generator panel covers the chart; the bottom frames and the answers'
// row lie below the window's edge.
constexpr float kGeneratorHeight = 8955 - 3790;

// A stored number passes through text on its way to the offset, as
// everywhere the program moves a value through a box.
float OffsetFrom(const App& app, float setting) {
  return static_cast<float>(
      ParseDot(FormatLocale(setting, app.io.locale), app.io.locale));
}

void Show(std::initializer_list<Control*> controls, bool visible) {
  for (Control* c : controls) c->visible = visible;
}

void Reflection(App& app) {
  MainForm& f = app.form;
  app.modeState.TransmissionPath = 0;
  SetCheck(f.chkSWR, 1);
  SetCheck(f.chkZ, 0);
  SetCheck(f.chkRL, 1);
  SetCheck(f.chkPH, 0);
  SetCheck(f.chkXS, 0);
  SetCheck(f.chkRLx2, 1);
  SetCheck(f.chkMkr1, 1);
  SetCheck(f.chkMkr2, 0);
  Show({&f.fraDisp, &f.fraRL, &f.txtRLoffset, &f.fraBWandQ, &f.chk50Ref,
        &f.chkMkrFull, &f.chkXJ, &f.linRL3db, &f.lin75ohm, &f.lin150ohm,
        &f.lin225ohm},
       true);
  Show({&f.fraCableLoss, &f.fraCableLength, &f.chkCal}, false);
}

void CableLoss(App& app) {
  MainForm& f = app.form;
  app.modeState.TransmissionPath = 0;
  for (Control* c : {&f.chkSWR, &f.chkZ, &f.chkRL, &f.chkPH, &f.chkRS, &f.chkXS,
                     &f.chk50Ref, &f.chkMinSWR})
    SetCheck(*c, 0);
  Show({&f.fraRL, &f.txtRLoffset, &f.fraCableLoss, &f.linRL3db}, true);
  Show({&f.fraDisp, &f.fraBWandQ, &f.fraCableLength, &f.chk50Ref, &f.chkMkrFull,
        &f.chkXJ, &f.chkCal, &f.lin50ohm, &f.lin75ohm, &f.lin150ohm,
        &f.lin225ohm, &f.linSWR15, &f.linSWR30},
       false);
  SetCheck(f.chkRLx2, 0);
}

void CableLength(App& app) {
  MainForm& f = app.form;
  app.modeState.TransmissionPath = 0;
  for (Control* c :
       {&f.chkSWR, &f.chkRL, &f.chkRS, &f.chkXS, &f.chkXJ, &f.chk50Ref,
        &f.chkMinSWR, &f.chkMkrFull, &f.chkMkr1, &f.chkMkr2})
    SetCheck(*c, 0);
  SetCheck(f.chkZ, 1);
  SetCheck(f.chkPH, 1);
  Show({&f.txtRLoffset, &f.fraCableLength, &f.txt_VF, &f.chk50Ref, &f.linRL3db,
        &f.lin75ohm, &f.lin150ohm, &f.lin225ohm},
       true);
  Show({&f.fraRL, &f.fraBWandQ, &f.fraCableLoss, &f.chkMkrFull, &f.chkXJ,
        &f.chkCal},
       false);
}

void Xtal(App& app) {
  MainForm& f = app.form;
  app.modeState.TransmissionPath = 1;
  app.modeState.RLOffset = OffsetFrom(app, app.settings.RL_OFFSET_Transmission);
  for (Control* c : {&f.chkSWR, &f.chkZ, &f.chkRS, &f.chkXS, &f.chkXJ,
                     &f.chk50Ref, &f.chkMinSWR, &f.chkMkr2})
    SetCheck(*c, 0);
  SetCheck(f.chkRL, 1);
  SetCheck(f.chkPH, 1);
  SetCheck(f.chkMkr1, 1);
  Show({&f.txtRLoffset, &f.fraBWandQ, &f.linRL3db}, true);
  Show({&f.fraRL, &f.fraCableLoss, &f.fraCableLength, &f.chk50Ref, &f.chkXJ,
        &f.chkCal, &f.lin50ohm, &f.lin75ohm, &f.lin150ohm, &f.lin225ohm,
        &f.linSWR15},
       false);
}

void Captions(MainForm& f, bool transmission) {
  f.lblRL.caption = transmission ? "T.L.[dB]" : "R.L.[dB]";
  f.lblMkrRL.caption = transmission ? "T.L." : "R.L.";
  f.fraRL.caption = transmission ? "T.L." : "R.L.";
  f.fraMinMkr.caption = transmission ? Tr("Window", "Min SWR/Max TL")
                                     : Tr("Window", "Min SWR/Max RL");
  f.lblRL_SWR.caption = transmission ? "T.L." : "R.L.";
}

void Transmission(App& app) {
  MainForm& f = app.form;
  app.modeState.TransmissionPath = 1;
  app.modeState.RLOffset = OffsetFrom(app, app.settings.RL_OFFSET_Transmission);
  for (Control* c : {&f.chkSWR, &f.chkZ, &f.chkRS, &f.chkXS, &f.chkXJ,
                     &f.chk50Ref, &f.chkMinSWR, &f.chkMkrFull, &f.chkMkr2})
    SetCheck(*c, 0);
  SetCheck(f.chkRL, 1);
  SetCheck(f.chkPH, 1);
  SetCheck(f.chkMkr1, 1);
  Show({&f.fraRL, &f.txtRLoffset, &f.fraBWandQ, &f.chkCal, &f.linRL3db,
        &f.lin50ohm, &f.lin75ohm, &f.lin150ohm, &f.lin225ohm},
       true);
  Show({&f.fraDisp, &f.fraCableLoss, &f.fraCableLength, &f.chk50Ref,
        &f.chkMkrFull, &f.chkXJ},
       false);
  Captions(f, true);
}

void EnterGenerator(App& app) {
  MainForm& f = app.form;
  Show({&f.fraGEN, &f.fraVol}, true);
  app.modeState.GeneratorMode = 1;
  app.modeState.TransmissionPath = 1;
  app.gen.GeneratorOn = 0;
  app.gen.GenFreqSent = app.gen.GenFreq;
  f.cmdStart.caption = Tr("Window", "&OFF");
  f.cmdStart.backColor = kRed;
  // Set, not subtracted: a second click on Generator keeps the height.
  f.outerHeight = kGeneratorHeight;
  f.fraMarkerTable.visible = false;
  Show({&f.fraRL, &f.chkHold, &f.chkCal}, false);
  for (Control* c : f.ScaleControls()) c->visible = false;
}

void EnterAnalyser(App& app) {
  MainForm& f = app.form;
  Show({&f.fraGEN, &f.fraVol}, false);
  app.modeState.GeneratorMode = 0;
  FitMarkerTable(app);
  f.chkHold.visible = true;
  for (Control* c : f.ScaleControls()) c->visible = true;
}

// What tells one mode from another, as SelectMode leaves it behind.
struct ModeMarks {
  int16_t generator, path;
  bool cableLoss, cableLength, calibration;
  bool operator==(const ModeMarks&) const = default;
};

ModeMarks MarksOf(const App& app) {
  const MainForm& f = app.form;
  return {app.modeState.GeneratorMode, app.modeState.TransmissionPath,
          f.fraCableLoss.visible, f.fraCableLength.visible, f.chkCal.visible};
}

}  // namespace

void FitMarkerTable(App& app) {
  MainForm& f = app.form;
  if (app.modeState.GeneratorMode != 0) return;
  const MenuEntry* table = f.FindMenuEntry("mnuMarkerTable");
  f.fraMarkerTable.visible = table != nullptr && table->checked;
  f.outerHeight =
      kAnalyserHeight + (f.fraMarkerTable.visible ? MainForm::kTableRow : 0);
}

void ArrangeMode(App& app, const std::string& key) {
  MainForm& f = app.form;
  for (ToolButton& b : f.toolbar) b.checked = b.key == key;
  const ModeMarks before = MarksOf(app);

  if (key == "Reflection") Reflection(app);

  if (key == "Cable Loss") {
    CableLoss(app);
  } else {
    f.fraCableLoss.visible = false;
    SetCheck(f.chkRLx2, 1);
  }

  if (key == "Cable Length") {
    CableLength(app);
  } else {
    f.fraCableLength.visible = false;
    SetCheck(f.chkZ, 0);
    f.linRL3db.visible = true;
  }

  if (key == "Xtal") Xtal(app);

  // The group delay reads the through's phase: Transmission only.
  f.fraGD.visible = key == "Transmission";
  if (key == "Transmission") {
    Transmission(app);
  } else {
    f.txtRLoffset.visible = true;
    Captions(f, false);
    if (key != "Xtal")
      app.modeState.RLOffset =
          OffsetFrom(app, app.settings.RL_OFFSET_Reflection);
    SetText(f.txtRLoffset, "0");
  }

  if (key == "Generator")
    EnterGenerator(app);
  else
    EnterAnalyser(app);
  // The modes that uncheck "Minimum" end what a file's name kept of it.
  if (key != "Reflection" && key != "Generator")
    app.markers.MinimumKept = false;

  // Touchstone holds reflection data: the modes on the reflection path.
  if (MenuEntry* s1p = f.FindMenuEntry("mnuSaveS1p"))
    s1p->enabled = app.modeState.TransmissionPath == 0;
  // A kept sweep compares only with sweeps of the same kind.
  if (!(MarksOf(app) == before)) DropMemory(app.chart.memory, f.cmdMemory);

  // The crystal results are not one of the original frames: they follow
  // the mode, and start empty until the next sweep is fitted.
  static const struct {
    const char* key;
    Mode mode;
  } kModes[] = {
      {"Reflection", Mode::Reflection},     {"Cable Loss", Mode::CableLoss},
      {"Cable Length", Mode::CableLength},  {"Xtal", Mode::Xtal},
      {"Transmission", Mode::Transmission}, {"Generator", Mode::Generator}};
  for (const auto& m : kModes)
    if (key == m.key) app.modeState.mode = m.mode;
  // An opened file holds raw readings only, and is read in the mode of the
  // moment; a measured sweep belongs to the mode it was taken in.
  if (app.sweep && app.sweep->source == SweepSource::File &&
      app.modeState.mode != Mode::Generator &&
      app.sweep->mode != app.modeState.mode) {
    auto opened = std::make_shared<Sweep>(*app.sweep);
    opened->mode = app.modeState.mode;
    opened->path = app.modeState.TransmissionPath;
    app.sweep = std::move(opened);
  }
  if (key == "Xtal") ClearCrystal(f, app.crystal.shown);
  UpdateCrystalFrame(f, app.modeState.mode);
}

}  // namespace kx
