// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/marker_table.h"

#include <memory>

#include "app/marker_readouts.h"
#include "app/sign_check.h"
#include "core/tr.h"
#include "measure/group_delay.h"
#include "measure/result.h"
#include "model/app.h"
#include "modes/modes.h"
#include "readouts/marker_table.h"
#include "readouts/markers.h"

namespace kx {

// Keeps the marker table's menu choices and fills its rows from the result on show. The menu
// handlers flip a choice and hand it to a setter that ticks the entry. UpdateMarkerTable gathers
// marker points, checkboxes, a signed sweep and the group delay into one input and copies the
// computed table to the window. The group delay is cached on the session by sweep and aperture, so
// repeated updates of one sweep do not compute it again.
struct MarkerTableCache {
  std::weak_ptr<const Sweep> of;  // the phase depends on the readings alone
  int aperture = 0;
  GroupDelay gd;
};

namespace {

const GroupDelay& GroupDelayOfShown(App& app, const Result& shown) {
  if (!app.session.markerTableCache)
    app.session.markerTableCache = std::make_shared<MarkerTableCache>();
  MarkerTableCache& c = *app.session.markerTableCache;
  // At the aperture the chart's trace and the filter frame use.
  const int aperture = app.chart.gdAperture;
  // Two owner_before calls that are both false mean the same control block, so sweeps are compared
  // by identity. The expired test catches a fresh cache, whose empty pointer could otherwise match
  // a result without a sweep.
  if (c.of.owner_before(shown.sweep) || shown.sweep.owner_before(c.of) ||
      c.of.expired() || c.aperture != aperture) {
    c.gd = GroupDelayOf(FoldedPhaseOf(shown), aperture);
    c.of = shown.sweep;
    c.aperture = aperture;
  }
  return c.gd;
}

}  // namespace

void SetKeepFrequency(App& app, bool keep) {
  app.markers.keepFrequency = keep;
  if (MenuEntry* e = app.form.FindMenuEntry("mnuMkrKeepFreq"))
    e->checked = keep;
}

void OnKeepFrequency(App& app) {
  SetKeepFrequency(app, !app.markers.keepFrequency);
}

void ShowMarkerTable(App& app, bool shown) {
  if (MenuEntry* e = app.form.FindMenuEntry("mnuMarkerTable"))
    e->checked = shown;
  FitMarkerTable(app);
}

void OnMarkerTable(App& app) {
  const MenuEntry* e = app.form.FindMenuEntry("mnuMarkerTable");
  // A missing menu entry counts as unticked, so the call then asks for the table to be shown.
  ShowMarkerTable(app, !(e && e->checked));
}

void UpdateMarkerTable(App& app, const Result& shown, const Calibration& cal) {
  MainForm& f = app.form;
  if (!f.fraMarkerTable.visible) return;
  f.fraMarkerTable.caption = shown.corrected
                                 ? Tr("Window", "MARKER TABLE (cal)")
                                 : Tr("Window", "MARKER TABLE");
  const MarkerState& m = app.markers;
  MarkerTableInputs in;
  in.point = {m.Mkr1Point, m.Mkr2Point, m.Mkr3Point};
  in.on = {f.chkMkr1.Checked(), f.chkMkr2.Checked(),
           BestPointShown(f, m, app.sweep.get())};
  // The path the sweep was taken on outranks the present mode, which decides only when the result
  // has no sweep.
  in.transmission = shown.sweep ? shown.sweep->path == 1
                                : app.modeState.TransmissionPath == 1;
  in.locale = app.io.locale;
  // As the readouts: a corrected point carries its own sign, else the sign
  // check's sweep gives it in Reflection mode.
  SignedSweep corrected;
  if (shown.corrected) {
    corrected = SignedOfCorrected(shown, app.settings.Z_value);
    // The input holds a bare pointer, so `corrected` is declared outside this block to live until
    // MarkerTableOf has read it.
    in.signedSweep = &corrected;
    in.corrected = true;
  } else if (const SignedSweep& s = SignedInForce(app, cal);
             s.Held() && app.modeState.mode == Mode::Reflection) {
    in.signedSweep = &s;
  }
  if (in.transmission && shown.Any())
    in.groupDelay = &GroupDelayOfShown(app, shown);
  const MarkerTable t = MarkerTableOf(shown, in);
  f.tblMarkers.headings = t.headings;
  f.tblMarkers.rows = t.rows;
  f.tblMarkers.rowTips = t.tips;
}

}  // namespace kx
