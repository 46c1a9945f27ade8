// The level meter of the generator panel: bar and dBm label from the
// magnitude reading at index 1.
#include "gen/level_meter.h"

#include <cmath>

#include "core/numbers.h"
#include "measure/analyser.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

constexpr double kMeterAboveSweepDb = 30 - 23.5;

// 1024 - reading, kept inside the bar's range; a reading that is not a
// number leaves the bar full rather than reaching an integer conversion.
int BarValue(double reading) {
  double v = RoundEven(1024.0 - reading);
  if (!(v >= 0)) return 0;
  if (v > 1024) return 1024;
  return static_cast<int>(v);
}

}  // namespace

void LevelMeter(App& app) {
  MainForm& f = app.form;
  const Settings& s = app.settings;

  if (app.gen.GeneratorOn != 1 || app.GeneratorMode != 1) {
    f.lblvol.backColor = kRed;
    f.lblvol.caption = "OFF";
    f.fraVol.enabled = false;
    return;
  }

  f.fraVol.enabled = true;
  const double reading = Link(app).ReadPoint().mag;
  f.volBar.value = BarValue(reading);
  f.lblvol.backColor = kButtonFace;

  // The sweep's own mapping, with the transmission offset: the same signal
  // reads the same on both detector variants. The meter stands 6.5 dB above
  // the sweep's level (its constant is 23.5 dB where the sweep's is 30),
  // outside the detector's sign.
  const Locale& loc = app.io.locale;
  Calibration cal = ReadCalibration(app);
  cal.offsetDb = ParseDot(f.txtRLoffset.caption, loc) +
                 static_cast<double>(s.RL_OFFSET_Transmission);
  const double level =
      LevelOf(cal, static_cast<float>(reading), 1, false) + kMeterAboveSweepDb;
  f.lblvol.caption = FormatHash2(level, loc);
}

}  // namespace kx
