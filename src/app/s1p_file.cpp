// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone export of a reflection sweep: points 1 to Champ as the
// readouts show them, for RF tools that read .s1p files.
#include "app/s1p_file.h"

#include "app/calibration.h"
#include "app/sign_check.h"
#include "app/sweep_files.h"
#include "core/tr.h"
#include "exports/sweep_exports.h"
#include "files/file_write.h"
#include "files/touchstone.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

std::string Filter() {
  return Tr("Files", "Touchstone files") + " (*.s1p)|*.s1p|";
}

}  // namespace

bool WriteS1pFile(App& app, std::string& reason) {
  ExportedSweep e;
  if (!SweepToExport(app, e, reason)) return false;
  const Result& shown = e.shown;
  S1pCorrection corr;
  if (shown.corrected && app.bridgeCal.held) {
    corr.takenAt = app.bridgeCal.held->takenAt;
    corr.seriesPf = app.bridgeCal.held->seriesPf;
    corr.portExtension = app.windows.calForm.txtPortExt.caption;
  }
  OnePortSweep out;
  if (!S1pOf(shown, app.settings, e.withSign ? e.signedSweep : nullptr, corr,
             out, reason))
    return false;
  return ReplaceFile(app.form.CommonDialog1.FileName, TouchstoneText(out),
                     reason);
}

void OnSaveS1p(App& app) {
  const MenuEntry* entry = app.form.FindMenuEntry("mnuSaveS1p");
  if (entry && !entry->enabled) return;
  SaveThroughDialog(app, Filter(), WriteS1pFile,
                    Tr("Files", "The sweep could not be exported to"));
}

}  // namespace kx
