// The Touchstone export of a reflection sweep: points 1 to Champ as the
// readouts show them, for RF tools that read .s1p files.
#include "files/s1p_file.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/version.h"
#include "files/file_write.h"
#include "files/touchstone.h"
#include "measure/reflection.h"
#include "model/app.h"

namespace kx {

namespace {

const char kFilter[] = "Touchstone files (*.s1p)|*.s1p|";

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
  const int32_t champ = app.settings.Champ;
  const size_t points = champ > 0 ? static_cast<size_t>(champ) : 0;
  if (points == 0 || app.Adc_mag.size() <= points ||
      app.Adc_ph.size() <= points) {
    reason = "There is no sweep to save";
    return false;
  }
  app.FreqStep = (static_cast<double>(app.SweepStop) - app.SweepStart) / champ;
  if (!std::isfinite(app.FreqStep) || app.FreqStep == 0) {
    reason = "The sweep spans no frequencies";
    return false;
  }

  OnePortSweep out;
  out.z0 = app.settings.Z_value;
  out.comments = {
      std::string(kAppTitle) + " " + VersionLine(),
      "Date: " + LocalTimeText(),
      "Sweep: " + ExactNumber(app.SweepStart) + " Hz to " +
          ExactNumber(app.SweepStop) + " Hz, " + std::to_string(champ) +
          " points",
      "Detector: VNA_type " + std::to_string(app.settings.VNA_type),
      "S11 dB: the return loss shown, as a loss (loop calibration included)",
      "Angle: as measured, its size only (0 to 180 degrees); the detector "
      "does not give its sign",
  };
  for (size_t i = 1; i <= points; ++i) {
    const int p = static_cast<int>(i);
    const double f = static_cast<double>(i) * app.FreqStep + app.SweepStart;
    // A point the synthesiser cannot make holds no reading of its own, and
    // a reading without a value (from a damaged sweep file) has no level:
    // both are left out, as the chart and the readouts leave them out.
    if (!PointInRange(app, p)) continue;
    // The readouts take a level of either sign as a loss of that size.
    const double db = -std::fabs(LevelDB(app, p, true));
    const double angle = PhaseDeg(app, p);
    if (!std::isfinite(db) || !std::isfinite(angle)) continue;
    out.frequencyHz.push_back(f);
    out.s11Db.push_back(db);
    out.angleDeg.push_back(angle);
  }
  // The format wants rising frequencies; a sweep may run downwards.
  if (app.FreqStep < 0) {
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
  SaveThroughDialog(app, kFilter, WriteS1pFile,
                    "The sweep could not be exported to");
}

}  // namespace kx
