// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/calibration.h"

#include <atomic>

#include "app/cal_window.h"
#include "core/numbers.h"
#include "model/app.h"

namespace kx {

namespace {
// Builds the calibration from the boxes, the settings and the held loop calibration, and measures
// the sweep on show under it. The shorter ReadCalibration passes txtRLoffset's text to the longer
// one, which counts its runs here.
std::atomic<uint64_t> reads{0};
}  // namespace

Calibration ReadCalibration(const App& app) {
  return ReadCalibration(app, app.form.txtRLoffset.caption);
}

Calibration ReadCalibration(const App& app, const std::string& offsetText) {
  ++reads;
  Calibration c = DetectorCalibration(app.settings, app.detector.MagOffset,
                                      app.detector.MagSign, app.io.locale);
  c.offsetDb = ParseDot(offsetText, app.io.locale) + app.modeState.RLOffset;
  c.loopCal = HeldLoopCal(app.loopCal.LoopCal);
  // Comes last: BridgeCorrectionOf is given `c` as filled in so far, with its bridge not yet set.
  c.bridge = BridgeCorrectionOf(app, c);
  return c;
}

uint64_t CalibrationReads() { return reads; }

std::shared_ptr<const Sweep> ShownSweep(const App& app) {
  return SweepInMode(app.sweep, app.modeState.mode);
}

Result ShownResult(const App& app) {
  std::shared_ptr<const Sweep> shown = ShownSweep(app);
  if (!shown) return Measure(nullptr, {});
  return Measure(std::move(shown), ReadCalibration(app));
}

}  // namespace kx
