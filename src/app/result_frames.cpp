// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/result_frames.h"

#include "app/calibration.h"
#include "core/control.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/answers.h"
#include "readouts/crystal_readouts.h"
#include "readouts/markers.h"

namespace kx {

namespace {

// Writes results that describe a whole sweep into their frames and manages the crystal reference.
// The readouts carry text and tooltip together, and both are copied to each box so that neither
// goes stale. The reference taken by OnCrystalRef stays until DropStaleCrystalRef finds it no
// longer fits the limits or point count, and ShowCrystal's readout is told whether one is held.
void Put(Control& box, const AnswerBox& b) {
  box.caption = b.text;
  box.tooltip = b.tooltip;
}

}  // namespace

void ShowAnswers(App& app, const std::function<AntennaBoxes()>& antenna,
                 const std::function<FilterBoxes()>& filter) {
  MainForm& f = app.form;
  const AnswerFrames frames =
      AnswerFramesOf(app.modeState.GeneratorMode == 0, app.modeState.mode,
                     BestPointShown(f, app.markers, app.sweep.get()));
  f.fraAntenna.visible = frames.antenna;
  f.fraFilter.visible = frames.filter;
  // The callbacks run only inside these branches, so a hidden frame costs no computation and keeps
  // its old text.
  if (frames.antenna) {
    const AntennaBoxes b = antenna();
    Put(f.txtSwr2Lo, b.swr2Lo);
    Put(f.txtSwr2Hi, b.swr2Hi);
    Put(f.txtSwr2Bw, b.swr2Bw);
    Put(f.txtSwr15Lo, b.swr15Lo);
    Put(f.txtSwr15Hi, b.swr15Hi);
    Put(f.txtSwr15Bw, b.swr15Bw);
    Put(f.txtResF, b.resF);
    Put(f.txtResR, b.resR);
  }
  if (frames.filter) {
    const FilterBoxes b = filter();
    Put(f.txtFilIL, b.il);
    Put(f.txtFilF0, b.f0);
    Put(f.txtFilBw3, b.bw3);
    Put(f.txtFilBw6, b.bw6);
    Put(f.txtFilSF, b.shape);
    Put(f.txtFilGD, b.gd);
    Put(f.txtFilGDRipple, b.gdRipple);
  }
}

void ShowCrystal(App& app, const CrystalFit& fit) {
  MainForm& f = app.form;
  const CrystalReadout r =
      CrystalReadoutOf(fit, app.crystal.reference.Held(), app.io.locale);
  // The order must match that of r.boxes, since the loop pairs them by index: box 0 goes to
  // txtXtalFs, box 6 to txtXtalQ. An entry left out would leave a null pointer for the loop to
  // follow.
  Control* boxes[kCrystalFields] = {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm,
                                    &f.txtXtalCm, &f.txtXtalFp, &f.txtXtalC0,
                                    &f.txtXtalQ};
  for (int k = 0; k < kCrystalFields; ++k) {
    boxes[k]->caption = r.boxes[static_cast<size_t>(k)].text;
    boxes[k]->tooltip = r.boxes[static_cast<size_t>(k)].tooltip;
  }
  app.crystal.shown = r.shown;
  f.cmdXtalAdd.enabled = r.addEnabled;
  f.cmdXtalAdd.tooltip = r.addTooltip;
}

void OnCrystalRef(App& app) {
  // Only a sweep measured in this mode can be the through.
  if (!app.sweep || !app.sweep->Any() || app.sweep->mode != app.modeState.mode)
    return;
  const Calibration cal = ReadCalibration(app);
  // One calibration reading serves both the measurement and the reference built from it.
  app.crystal.reference = CrystalReferenceOf(Measure(app.sweep, cal), cal);
  app.form.cmdXtalRef.backColor = kBrightGreen;
}

void DropStaleCrystalRef(App& app) {
  if (!CrystalReferenceStale(app.crystal.reference, app.limits.SweepStart,
                             app.limits.SweepStop, app.settings.Champ))
    return;
  // The empty reference and the plain button colour go together, undoing both things OnCrystalRef
  // set.
  app.crystal.reference = CrystalReference{};
  app.form.cmdXtalRef.backColor = kButtonFace;
}

}  // namespace kx
