// The level meter of the generator panel: bar and dBm label from the
// magnitude reading at index 1.
#include "gen/level_meter.h"

#include <cmath>

#include "model/app.h"
#include "core/numbers.h"
#include "link/lpt_bus.h"

namespace kx {

namespace {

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

  if (app.GeneratorOn != 1 || app.GeneratorMode != 1) {
    f.lblvol.backColor = kRed;
    f.lblvol.caption = "OFF";
    f.fraVol.enabled = false;
    return;
  }

  f.fraVol.enabled = true;
  if (s.Port_type == 1) AdcRead(app, 1);
  const double reading = app.Adc_mag.size() > 1 ? app.Adc_mag[1] : 0.0;
  f.volBar.value = BarValue(reading);
  f.lblvol.backColor = kButtonFace;

  // The offset sum takes one trip through text, so the meter rounds it the
  // way a value written into a box and read back is rounded.
  const Locale& loc = app.io.locale;
  double sum = ParseDot(f.txtRLoffset.caption, loc) +
               static_cast<double>(s.RL_OFFSET_Transmission);
  double offset = ParseDot(FormatLocale(sum, loc), loc);

  double level = (static_cast<double>(s.Adc_magres) * reading *
                      static_cast<double>(s.RL_a) +
                  static_cast<double>(s.RL_b) - 23.5 -
                  static_cast<double>(app.MagOffset)) *
                     app.MagSign -
                 offset;
  f.lblvol.caption = FormatHash2(level, loc);
}

}  // namespace kx
