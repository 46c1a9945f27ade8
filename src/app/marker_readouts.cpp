// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/marker_readouts.h"

#include "app/calibration.h"
#include "app/point_count.h"
#include "app/sign_check.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/tr.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/markers.h"
#include "readouts/readouts.h"
#include "readouts/signed_readouts.h"

namespace kx {

namespace {

// The boxes of one marker, in the order of the readout's columns.
struct Boxes {
  // References to the form's own controls, so assigning through them changes the window. BoxesOf
  // fills them by position, so the order here and in its three lists must match.
  Control &freq, &swr, &z, &rl, &ph, &rs, &xs;
};

// k counts from 0. Values other than 0 and 1 give marker 3.
Boxes BoxesOf(MainForm& f, int k) {
  if (k == 0)
    return {f.lblMkr1Freq, f.txtMkr1SWR, f.txtMkr1Z, f.txtMkr1RL,
            f.txtMkr1PH,   f.txtMkr1RS,  f.txtMkr1XS};
  if (k == 1)
    return {f.lblMkr2Freq, f.txtMkr2SWR, f.txtMkr2Z, f.txtMkr2RL,
            f.txtMkr2PH,   f.txtMkr2RS,  f.txtMkr2XS};
  return {f.lblMkr3Freq, f.txtMkr3SWR, f.txtMkr3Z, f.txtMkr3RL,
          f.txtMkr3PH,   f.txtMkr3RS,  f.txtMkr3XS};
}

}  // namespace

// Places the markers against the limits of the sweep on show, or the limits in force while there
// is none. The shared pointer keeps that sweep alive while its limits are read.
void PlaceKeptMarkers(App& app) {
  MarkerSpan span{app.limits.SweepStart, app.limits.SweepStop};
  if (const std::shared_ptr<const Sweep> shown = ShownSweep(app); shown)
    span = {shown->start, shown->stop};
  KeepMarkerFrequencies(app.form, app.markers, span, ShownChamp(app),
                        app.settings.Step, app.io.locale);
}

void MarkerIndexes(App& app) {
  // Comes first because it may move the marker lines, whose x1 is turned into points below.
  PlaceKeptMarkers(app);
  const MainForm& f = app.form;
  const Settings& s = app.settings;
  const float w = f.picGraph1.width;
  MarkerState& m = app.markers;
  // The points of the sweep on show, whatever the next sweep takes.
  const int32_t champ = ShownChamp(app);
  m.Mkr1Point = LinePoint(f.linM1.x1, w, champ, s.Step, true);
  m.Mkr2Point = LinePoint(f.linM2.x1, w, champ, s.Step, true);
  // Marker 3 follows the search, which may leave it on point 0.
  m.Mkr3Point = LinePoint(f.linM3.x1, w, champ, s.Step, false);
}

// Gathers the form, settings and marker points into one value, so ReadMarkers needs no access to
// the window. The points are those stored by MarkerIndexes, which has to run first for them to
// match the lines.
ReadoutInputs ReadoutInputsOf(const App& app) {
  const MainForm& f = app.form;
  const Settings& s = app.settings;
  const MarkerState& m = app.markers;
  ReadoutInputs in;
  in.point = {m.Mkr1Point, m.Mkr2Point, m.Mkr3Point};
  in.R2d = s.R2d;
  in.Z_value = s.Z_value;
  in.DDS_PLL = s.DDS_PLL;
  in.xsColour = App::Colour(s.colorS3);
  // The velocity factor goes in as the text typed. ShowMarkerReadouts stores the number that comes
  // back in the settings.
  in.vfText = f.txt_VF.caption;
  in.locale = app.io.locale;
  in.swr = f.chkSWR.Checked();
  in.z = f.chkZ.Checked();
  in.rl = f.chkRL.Checked();
  in.ph = f.chkPH.Checked();
  in.rs = f.chkRS.Checked();
  in.xs = f.chkXS.Checked();
  in.mkr1 = f.chkMkr1.Checked();
  in.mkr2 = f.chkMkr2.Checked();
  in.full = f.chkMkrFull.Checked();
  in.lc = f.chkXJ.Checked();
  in.bestShown = BestPointShown(f, app.markers, app.sweep.get());
  in.cableLength = f.fraCableLength.visible;
  return in;
}

// Writes one computed set of readouts to the window and keeps the numeric results in the marker
// state. SignedMarkerReadouts replaces some of these Xs and L or C texts, so it has to run after
// this.
void ShowMarkerReadouts(App& app, const MarkerReadouts& r) {
  MainForm& f = app.form;
  MarkerState& m = app.markers;
  for (int k = 0; k < 3; ++k) {
    const MarkerReadout& v = r.marker[static_cast<size_t>(k)];
    const Boxes b = BoxesOf(f, k);
    b.freq.caption = v.freq;
    b.swr.caption = v.swr;
    b.z.caption = v.z;
    b.rl.caption = v.rl;
    b.ph.caption = v.ph;
    b.rs.caption = v.rs;
    b.xs.caption = v.xs;
    b.swr.foreColor = v.swrColour;
    b.z.foreColor = v.zColour;
    b.rl.foreColor = v.rlColour;
    b.ph.foreColor = v.phColour;
    b.rs.foreColor = v.rsColour;
    b.xs.foreColor = v.xsColour;
  }
  m.Mkr1Gamma = r.marker[0].gamma;
  m.Mkr2Gamma = r.marker[1].gamma;
  m.Mkr3Gamma = r.marker[2].gamma;
  m.Mkr1UH = r.marker[0].uh;
  m.Mkr2UH = r.marker[1].uh;
  m.Mkr1PF = r.marker[0].pf;
  m.Mkr2PF = r.marker[1].pf;

  m.CableLossM1 = r.loss.m1;
  m.CableLossM2 = r.loss.m2;
  f.txtMinCL.caption = r.loss.min;
  f.txtMaxCL.caption = r.loss.max;
  f.txtAvgCL.caption = r.loss.avg;
  m.MkrBandwidth = r.bandQ.bandwidth;
  f.txtBandwidth.caption = r.bandQ.bandwidthText;
  f.txtQ.caption = r.bandQ.qText;
  app.settings.InputVelFactor = r.length.velFactor;
  f.txtMeters.caption = r.length.metres;

  UpdateGridVisibility(f);

  const bool on1 = f.chkMkr1.Checked();
  const bool on2 = f.chkMkr2.Checked();
  for (Control* c : {&f.cmdMkr1Colour, &f.lblMkr1Freq, &f.txtMkr1SWR,
                     &f.txtMkr1Z, &f.txtMkr1RL, &f.txtMkr1PH, &f.txtMkr1RS,
                     &f.txtMkr1XS, &f.linM1, &f.lblM1})
    c->visible = on1;
  for (Control* c : {&f.cmdMkr2Colour, &f.lblMkr2Freq, &f.txtMkr2SWR,
                     &f.txtMkr2Z, &f.txtMkr2RL, &f.txtMkr2PH, &f.txtMkr2RS,
                     &f.txtMkr2XS, &f.linM2, &f.lblM2})
    c->visible = on2;
  f.fraDataReadout.visible = r.dataReadout;
  f.fraBWandQ.visible = r.bandwidthFrame;

  f.lblMkrXS.caption = r.xsHeading;
  f.lblMkrXS.foreColor = r.xsHeadingColour;
  f.lblMkrXJ.visible = r.lcShown;
  if (r.lcShown) {
    // Showing L or C also switches the Xs trace on. Nothing here switches it off again when L or C
    // is hidden.
    SetCheck(f.chkXS, 1);
    f.lblMkrXJ.caption = r.lcHeading;
    f.lblMkrXJ.foreColor = r.lcHeadingColour;
    f.txtMkr1XJ.caption = r.lc1;
    f.txtMkr2XJ.caption = r.lc2;
  }
  // A cell needs both the L or C column and its own marker to be on.
  f.txtMkr1XJ.visible = r.lcShown && on1;
  f.txtMkr2XJ.visible = r.lcShown && on2;

  // The 50 ohm reference line and its label follow chk50Ref through
  // UpdateGridVisibility above; nothing since has changed that box.
  f.fraMinSWR.visible = r.bestRow;
  f.linM3.visible = r.bestRow;
}

void UpdateReadouts(App& app, const Result& result) {
  ShowMarkerReadouts(app, ReadMarkers(result, ReadoutInputsOf(app)));
}

// Turns a corrected result into the form the signed readouts take. Both have the same number of
// points, so a marker's index fits either. Invalid points keep their place and are left unfilled.
SignedSweep SignedOfCorrected(const Result& r, double z0) {
  SignedSweep s;
  s.corrected = true;
  s.z0 = z0;
  s.points.resize(r.points.size());
  for (size_t i = 0; i < r.points.size(); ++i) {
    const ResultPoint& p = r.points[i];
    if (!p.valid) continue;
    SignedPoint& q = s.points[i];
    q.valid = true;
    q.freq = p.freq;
    q.r = p.z.Rs;
    // The sign comes from the imaginary part of the reflection coefficient, which for a real,
    // positive z0 has the sign of the reactance. An Xs of 25 with GammaIm -0.3 gives -25; a
    // GammaIm of 0 leaves it positive.
    q.x = p.z.GammaIm < 0 ? -double{p.z.Xs} : double{p.z.Xs};
    q.state = SignState::Sure;
  }
  return s;
}

// Overrides the plain Xs and L or C readouts with signed ones where a corrected result or a sign
// check provides them. Corrected values take precedence over the check.
void SignedMarkerReadouts(App& app, const Result& shown,
                          const Calibration& cal) {
  MainForm& f = app.form;
  // Corrected values carry their sign wherever they are shown at all.
  f.fraDataReadout.caption =
      shown.corrected ? Tr("Window", "VALUES (cal)") : Tr("Window", "VALUES");
  // Held in a named local because s below may refer to it until the end of the function.
  const SignedSweep corrected =
      shown.corrected ? SignedOfCorrected(shown, app.settings.Z_value)
                      : SignedSweep{};
  const SignedSweep& s = shown.corrected ? corrected : SignedInForce(app, cal);
  // The heading spans the Xs and the L or C columns while it needs the
  // room, its own column otherwise.
  const float span = f.lblMkrXJ.left + f.lblMkrXJ.width - f.lblMkrXS.left;
  const bool reflection =
      shown.corrected || app.modeState.mode == Mode::Reflection;
  // Without signed values the texts already written stand. The heading's width still has to be
  // reset, as an earlier call may have widened it; the L or C heading's width is not changed here
  // and serves as the measure.
  if (!s.Held() || !reflection || app.modeState.GeneratorMode != 0) {
    f.lblMkrXS.width = f.lblMkrXJ.width;
    return;
  }
  const MarkerState& m = app.markers;
  const SignedReadouts r = SignedReadoutsOf(
      s, {m.Mkr1Point, m.Mkr2Point, m.Mkr3Point}, app.io.locale);
  f.lblMkrXS.caption =
      s.corrected ? Tr("Window", "Xs (cal)") : Tr("Window", "Xs (checked)");
  f.lblMkrXS.foreColor = kBlack;
  f.lblMkrXS.width = span;
  // The widened Xs heading now covers this one's place.
  f.lblMkrXJ.visible = false;
  Control* xs[] = {&f.txtMkr1XS, &f.txtMkr2XS};
  Control* lc[] = {&f.txtMkr1XJ, &f.txtMkr2XJ};
  const bool on[] = {f.chkMkr1.Checked(), f.chkMkr2.Checked()};
  for (size_t k = 0; k < 2; ++k) {
    xs[k]->caption = r.xs[k];
    // The sign is what the check was made for: shown whatever the trace.
    xs[k]->foreColor = kBlack;
    lc[k]->caption = r.lc[k];
    // Depends on the marker alone, so L or C appears here even when the plain readouts had the
    // column hidden.
    lc[k]->visible = on[k];
  }
  // Without a value for marker 3, its box keeps the text from ShowMarkerReadouts.
  if (r.xs3) f.txtMkr3XS.caption = *r.xs3;
}

}  // namespace kx
