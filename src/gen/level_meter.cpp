// SPDX-License-Identifier: GPL-3.0-or-later
// The level meter of the generator panel: bar and dBm label from the
// magnitude reading at index 1.
#include "gen/level_meter.h"

#include <cmath>

#include "core/numbers.h"
#include "core/tr.h"
#include "link/analyser_link.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

constexpr double kMeterAboveSweepDb = 30 - 23.5;

// The bar grows with the level it shows: 1024 - reading where the level
// falls as the reading rises (VNA_type 1), reading + 1 where it rises with
// it (VNA_type 0), so one end of the readings fills the bar and the other
// leaves one step. Kept inside the bar's range; a reading that is not a
// number leaves the bar empty rather than reaching an integer conversion.
int BarValue(double reading, bool levelRises) {
  double v = RoundEven(levelRises ? reading + 1 : 1024.0 - reading);
  if (!(v >= 0)) return 0;
  if (v > 1024) return 1024;
  return static_cast<int>(v);
}

}  // namespace

void LevelMeter(App& app, AnalyserLink& link) {
  MainForm& f = app.form;
  const Settings& s = app.settings;

  // The sweep's own mapping, with the transmission offset: the same signal
  // reads the same on both detector variants. The meter stands 6.5 dB above
  // the sweep's level (its constant is 23.5 dB where the sweep's is 30),
  // outside the detector's sign.
  const Locale& loc = app.io.locale;
  Calibration cal = DetectorCalibration(app.settings, app.detector.MagOffset,
                                        app.detector.MagSign, loc);
  cal.offsetDb = ParseDot(f.txtRLoffset.caption, loc) +
                 static_cast<double>(s.RL_OFFSET_Transmission);
  const auto levelAt = [&](double r) {
    return LevelOf(cal, static_cast<float>(r), 1, false) + kMeterAboveSweepDb;
  };
  // The scale beside the bar, also while the output is off.
  const double atLowest = levelAt(0), atHighest = levelAt(1023);
  const bool rises = !(atHighest < atLowest);
  f.lblVolTop.caption = FormatHash2(rises ? atHighest : atLowest, loc);
  f.lblVolBottom.caption = FormatHash2(rises ? atLowest : atHighest, loc);

  const bool on = app.gen.GeneratorOn == 1 && app.modeState.GeneratorMode == 1;
  for (Control* c : {&f.lblVolTop, &f.lblVolBottom})
    c->foreColor = on ? kBlack : MainForm::kMeterScaleOff;

  if (!on) {
    f.lblvol.backColor = kRed;
    f.lblvol.caption = Tr("Window", "OFF");
    f.fraVol.enabled = false;
    return;
  }

  f.fraVol.enabled = true;
  const double reading = link.ReadPoint().mag;
  f.lblvol.backColor = kButtonFace;
  f.lblvol.caption = FormatHash2(levelAt(reading), loc);
  f.volBar.value = BarValue(reading, rises);
}

}  // namespace kx
