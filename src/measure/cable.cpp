// Cable loss at the markers and cable length from the marker span.
#include "measure/cable.h"

#include "model/app.h"
#include "core/control.h"
#include "core/numbers.h"
#include "measure/reflection.h"

namespace kx {

void CableLossReadouts(App& app) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  // The signal runs through the cable twice: the one-way loss is half.
  app.CableLossM1 = StoreFloat(ShownLevelDB(app, app.Mkr1Point, true) / 2);
  f.txtMinCL.caption = FormatHash2(app.CableLossM1, loc);
  app.CableLossM2 = StoreFloat(ShownLevelDB(app, app.Mkr2Point, true) / 2);
  f.txtMaxCL.caption = FormatHash2(app.CableLossM2, loc);
  const float avg = (app.CableLossM1 + app.CableLossM2) / 2;
  f.txtAvgCL.caption = FormatHash2(avg, loc);
}

void CableLengthReadout(App& app) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  app.settings.InputVelFactor = StoreFloat(ParseDot(f.txt_VF.caption, loc));
  // One phase period between the markers is one wavelength of round trip;
  // the 0.0001 Hz keeps a zero span finite.
  const double metres = 300000000.0 / (app.MkrBandwidth + 0.0001) / 2 *
                        app.settings.InputVelFactor * app.settings.DDS_PLL;
  f.txtMeters.caption = FormatFixed(metres, loc);
}

void CableMarkerRule(App& app) {
  MainForm& f = app.form;
  if (f.fraCableLoss.visible) {
    SetCheck(f.chkMkr1, 1);
    SetCheck(f.chkMkr2, 0);
  }
  if (f.fraCableLength.visible) {
    SetCheck(f.chkMkr1, 1);
    SetCheck(f.chkMkr2, 1);
  }
  const bool both = f.chkMkr1.Checked() && f.chkMkr2.Checked();
  f.lblMinCL.caption = both ? "Min." : "";
  for (Control* c : {&f.lblAvgCL, &f.lblMaxCL, &f.txtAvgCL, &f.txtMaxCL})
    c->visible = both;
}

}  // namespace kx
