// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone export of a reflection sweep: points 1 to Champ as the
// readouts show them, for RF tools that read .s1p files.
#include "app/s1p_file.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/calibration.h"
#include "app/sign_check.h"
#include "app/sweep_files.h"
#include "core/time_text.h"
#include "core/tr.h"
#include "core/version.h"
#include "files/file_write.h"
#include "files/touchstone.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

std::string Filter() {
  return Tr("Files", "Touchstone files") + " (*.s1p)|*.s1p|";
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char buf[64];
  if (!localtime_r(&now, &local) ||
      std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &local) == 0)
    return "unknown";
  return buf;
}

}  // namespace

bool WriteS1pFile(App& app, std::string& reason) {
  ExportedSweep e;
  if (!SweepToExport(app, e, reason)) return false;
  const SignedSweep& signedSweep = *e.signedSweep;
  const bool withSign = e.withSign;
  const Result& shown = e.shown;
  const Sweep& s = *shown.sweep;
  if (s.start == s.stop) {
    reason = Tr("Files", "The sweep spans no frequencies");
    return false;
  }
  // The option line names the reference every S11 is taken against: none
  // that is not a positive resistance.
  const Settings& set = app.settings;
  // The file's own figure, where the setting in force is that figure.
  const double z0 = StoreFloat(set.Z_valueExact) == set.Z_value
                        ? set.Z_valueExact
                        : double{set.Z_value};
  if (!(z0 > 0)) {
    reason = Tr("Files",
                "The reference impedance Z_value is not positive; set it in "
                "Korvex.ini");
    return false;
  }

  OnePortSweep out;
  out.z0 = z0;
  out.comments = {
      std::string(kAppTitle) + " " + VersionLine(),
      "Date: " + LocalTimeText(),
      "Sweep: " + ExactNumber(s.start) + " Hz to " + ExactNumber(s.stop) +
          " Hz, " + std::to_string(s.champ) + " points",
      "Detector: VNA_type " + std::to_string(app.settings.VNA_type),
      "S11 dB: the return loss shown, as a loss (loop calibration included)",
  };
  if (shown.corrected) {
    const CalTaken& held = *app.bridgeCal.held;
    out.comments.push_back(
        "Corrected by the bridge calibration taken " +
        LocalTimeText(held.takenAt, "%Y-%m-%d %H:%M:%S") +
        " (open, short, load and load + " + ExactNumber(held.seriesPf) +
        " pF); S11 as the corrected Gamma, with the port extension of " +
        app.calForm.txtPortExt.caption + " m");
    out.comments.push_back(
        withSign ? "Angle: full angle (-180 to 180 degrees), its sign from a "
                   "sign check through the calibration with a " +
                       ExactNumber(signedSweep.seriesPf) +
                       " pF series capacitor; the points are its sweep A, "
                       "the load without the capacitor; points whose sign it "
                       "could not tell are left out"
                 : "Angle: full angle (-180 to 180 degrees); only the points "
                   "whose sign is known without a sign check are written");
  } else if (withSign) {
    out.comments.push_back(
        "Angle: full angle (-180 to 180 degrees), its sign from a sign check "
        "with a " +
        ExactNumber(signedSweep.seriesPf) + " pF series capacitor; " +
        std::to_string(signedSweep.unsure) +
        " points unsure (written with the likelier sign); the points are its "
        "sweep A, the load without the capacitor");
  } else {
    out.comments.push_back(
        "Angle: as measured, its size only (0 to 180 degrees); the detector "
        "does not give its sign");
  }
  // Only the points the sweep measured, at the frequencies they were
  // measured at; a reading without a value (from a damaged sweep file) is
  // left out as the chart and the readouts leave it out.
  for (const ResultPoint& p : shown.points) {
    if (!p.valid) continue;
    // The readouts take a level of either sign as a loss of that size.
    const double db = -std::fabs(p.level);
    double angle = p.phaseDeg;
    if (withSign && !shown.corrected) {
      const SignedPoint* sp = signedSweep.At(&p - shown.points.data());
      if (!sp) continue;  // not measured in both sweeps: no sign to give
      if (sp->x < 0) angle = -std::fabs(angle);
    }
    if (!std::isfinite(db) || !std::isfinite(angle)) continue;
    out.frequencyHz.push_back(p.freq);
    out.s11Db.push_back(db);
    out.angleDeg.push_back(angle);
  }
  // The format wants rising frequencies; a sweep may run downwards.
  if (s.stop < s.start) {
    std::reverse(out.frequencyHz.begin(), out.frequencyHz.end());
    std::reverse(out.s11Db.begin(), out.s11Db.end());
    std::reverse(out.angleDeg.begin(), out.angleDeg.end());
  }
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
