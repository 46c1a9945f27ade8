// SPDX-License-Identifier: GPL-3.0-or-later
// Marker point indexes and the readouts of the three markers. From the
// reflection magnitude on, the readouts work from the texts the boxes show,
// so every value agrees with the rounded figures on the screen.
//
// A value without a finite result (a level and phase that put the reflection
// coefficient exactly on 1, a text that reads as no number, a frequency or
// reactance of 0 under a division, a zero R2d) shows as "---" in its box and
// in every box computed from it, the same for all markers; nothing stops.
#include "readouts/readouts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "measure/cable.h"
#include "measure/reflection.h"
#include "measure/resonance.h"
#include "measure/result.h"
#include "model/app.h"
#include "readouts/markers.h"

namespace kx {
namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A readout text read back as a number; a text that is no number gives no
// value, which formats as "---" again.
double Read(const std::string& text, const Locale& loc) {
  const auto v = ParseLocale(text, loc);
  return v ? *v : kNoValue;
}

// a / b, or no value where b is 0.
double Quot(double a, double b) { return b == 0 ? kNoValue : a / b; }

// A whole number of double as a point index, saturated to the 32-bit range;
// no value counts as point 0.
int32_t ToIndex(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

int32_t LinePoint(const App& app, const Control& line, bool clamp) {
  const Settings& s = app.settings;
  const double w = app.form.picGraph1.width;
  int32_t p = ToIndex(RoundEven(Quot(s.Champ, w) * line.x1));
  p = ToIndex(RoundEven(Quot(p, s.Step)) * s.Step);
  if (clamp) {
    if (p < s.Step) p = s.Step;
    if (p > s.Champ) p = s.Champ;
  }
  return p;
}

// The boxes and values of one marker; marker 3 has no L or C.
struct Readout {
  int32_t point;
  float& gamma;
  Control &freq, &swr, &z, &rl, &ph, &rs, &xs;
  float* uh;
  float* pf;
};

// The frequency a point was measured at; no value where it was not.
double FreqAt(const Result& result, long i) {
  const ResultPoint* p = result.At(i);
  return p ? p->freq : kNoValue;
}

int32_t TextColour(const Control& box) {
  return box.Checked() ? kBlack : kWhite;
}

}  // namespace

void CableLossReadouts(App& app, const Result& result) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  const CableLoss loss = CableLossAt(result, app.Mkr1Point, app.Mkr2Point);
  app.CableLossM1 = loss.m1;
  f.txtMinCL.caption = FormatHash2(loss.m1, loc);
  app.CableLossM2 = loss.m2;
  f.txtMaxCL.caption = FormatHash2(loss.m2, loc);
  f.txtAvgCL.caption = FormatHash2(loss.avg, loc);
}

void BandwidthQReadouts(App& app, const Result& result) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  const BandQ bq =
      BandwidthQ(FreqAt(result, app.Mkr1Point), FreqAt(result, app.Mkr2Point));
  app.MkrBandwidth = bq.bandwidth;
  f.txtBandwidth.caption = FormatGrouped(bq.bandwidth, loc);
  f.txtQ.caption = FormatGrouped(bq.q, loc);
}

void CableLengthReadout(App& app) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  Settings& s = app.settings;
  s.InputVelFactor = StoreFloat(ParseDot(f.txt_VF.caption, loc));
  const double metres =
      CableLengthMetres(app.MkrBandwidth, s.InputVelFactor, s.DDS_PLL);
  f.txtMeters.caption = FormatFixed(metres, loc);
}

void MarkerIndexes(App& app) {
  MainForm& f = app.form;
  app.Mkr1Point = LinePoint(app, f.linM1, true);
  app.Mkr2Point = LinePoint(app, f.linM2, true);
  // Marker 3 follows the search, which may leave it on point 0.
  app.Mkr3Point = LinePoint(app, f.linM3, false);
}

void UpdateReadouts(App& app, const Result& result) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  const Settings& s = app.settings;
  Readout m[3] = {
      {app.Mkr1Point, app.Mkr1Gamma, f.lblMkr1Freq, f.txtMkr1SWR, f.txtMkr1Z,
       f.txtMkr1RL, f.txtMkr1PH, f.txtMkr1RS, f.txtMkr1XS, &app.Mkr1UH,
       &app.Mkr1PF},
      {app.Mkr2Point, app.Mkr2Gamma, f.lblMkr2Freq, f.txtMkr2SWR, f.txtMkr2Z,
       f.txtMkr2RL, f.txtMkr2PH, f.txtMkr2RS, f.txtMkr2XS, &app.Mkr2UH,
       &app.Mkr2PF},
      {app.Mkr3Point, app.Mkr3Gamma, f.lblMkr3Freq, f.txtMkr3SWR, f.txtMkr3Z,
       f.txtMkr3RL, f.txtMkr3PH, f.txtMkr3RS, f.txtMkr3XS, nullptr, nullptr},
  };

  // A point this sweep did not measure has no reading: "---" from here on.
  for (Readout& r : m) {
    const ResultPoint* p = result.At(r.point);
    r.ph.caption = FormatHash2(p ? p->phaseDeg : kNoValue, loc);
  }
  for (Readout& r : m) {
    const ResultPoint* p = result.At(r.point);
    r.rl.caption = FormatHash2(p ? p->level : kNoValue, loc);
  }
  for (Readout& r : m)
    r.freq.caption = FormatGrouped(FreqAt(result, r.point), loc);

  CableLossReadouts(app, result);
  BandwidthQReadouts(app, result);
  CableLengthReadout(app);

  // From here on the shown texts are the input.
  for (Readout& r : m)
    r.gamma = StoreFloat(Quot(1, std::pow(10.0, Read(r.rl.caption, loc) / 20)));

  for (Readout& r : m) {
    const double ph = Quot(Read(r.ph.caption, loc), s.R2d);
    const float cosPh = StoreFloat(std::cos(ph));
    const float sinPh = StoreFloat(std::sin(ph));
    const double gr = double{r.gamma} * cosPh;
    const double gi = double{r.gamma} * sinPh;
    // d is 0 for a reflection coefficient of exactly 1 (level and phase
    // texts both 0): no value rather than a division by zero.
    const double d = (1 - gr) * (1 - gr) + gi * gi;
    // The 0.01 keeps the reactance text from being 0.
    r.xs.caption =
        FormatHash2(std::fabs(Quot(2 * gi, d) * s.Z_value) + 0.01, loc);
    r.rs.caption =
        FormatHash2(std::fabs(Quot(1 - gr * gr - gi * gi, d) * s.Z_value), loc);
  }

  for (Readout& r : m) {
    r.rs.foreColor = TextColour(f.chkRS);
    r.xs.foreColor = TextColour(f.chkXS);
  }

  // The guard is written in the locale's own form so that it reads back as
  // 0.0001 Hz under every locale.
  for (Readout& r : m)
    if (r.freq.caption == "0") r.freq.caption = FormatLocale(0.0001, loc);

  for (Readout& r : m) {
    if (!r.uh) continue;  // marker 3 has no L or C
    const double fr = Read(r.freq.caption, loc);
    const double x = Read(r.xs.caption, loc);
    // 6.28 is the constant the readouts have always used.
    const double uh = Quot(x, fr * 6.28) * 1e6;
    const double pf = 1e12 * Quot(1, fr * (x * 6.28));
    // Read back from the two-decimal text, as shown.
    *r.uh = StoreFloat(Read(FormatHash2(uh, loc), loc));
    *r.pf = StoreFloat(Read(FormatHash2(pf, loc), loc));
  }

  for (Readout& r : m) r.rl.foreColor = TextColour(f.chkRL);
  UpdateGridVisibility(app);
  for (Readout& r : m) r.ph.foreColor = TextColour(f.chkPH);
  for (Readout& r : m) r.swr.foreColor = TextColour(f.chkSWR);

  // The 1.001 keeps a level of 0 dB from dividing by zero.
  for (Readout& r : m)
    r.swr.caption = FormatHash2(
        std::fabs(Quot(double{r.gamma} + 1, 1.001 - double{r.gamma})), loc);

  for (Readout& r : m) {
    r.z.foreColor = TextColour(f.chkZ);
    const double rs = Read(r.rs.caption, loc);
    const double xs = Read(r.xs.caption, loc);
    r.z.caption = FormatHash2(std::sqrt(rs * rs + xs * xs), loc);
  }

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

  if (f.chkMkrFull.Checked()) {
    for (Readout& r : m)
      for (Control* c : {&r.swr, &r.z, &r.rl, &r.ph, &r.rs, &r.xs})
        c->foreColor = kBlack;
  }

  f.fraDataReadout.visible = BestPointShown(app) || on2 || on1;
  f.fraBWandQ.visible = !f.fraCableLength.visible && on1 && on2;

  if (f.chkXJ.Checked()) {
    SetCheck(f.chkXS, 1);
    f.lblMkrXJ.visible = true;
    f.txtMkr1XJ.visible = on1;
    f.txtMkr2XJ.visible = on2;
    // The detector gives no sign: an inductor shows less capacitance at the
    // higher frequency of marker 2, a capacitor the same at both.
    const double pf2 = ParseDot(FormatLocale(app.Mkr2PF, loc), loc);
    const double pf1 = ParseDot(FormatLocale(app.Mkr1PF, loc), loc);
    if (pf2 < pf1) {
      f.lblMkrXS.caption = "| Xs | +j";
      f.lblMkrXS.foreColor = kRed;
      f.txtMkr1XJ.caption = FormatLocale(app.Mkr1UH, loc);
      f.txtMkr2XJ.caption = FormatLocale(app.Mkr2UH, loc);
      f.lblMkrXJ.caption = "Xl to uH";
      f.lblMkrXJ.foreColor = kRed;
    } else {
      f.lblMkrXS.caption = "| Xs | -j";
      f.lblMkrXS.foreColor = kBlue;
      f.txtMkr1XJ.caption = FormatLocale(app.Mkr1PF, loc);
      f.txtMkr2XJ.caption = FormatLocale(app.Mkr2PF, loc);
      f.lblMkrXJ.caption = "Xc to pF";
      f.lblMkrXJ.foreColor = kBlue;
    }
  } else {
    f.lblMkrXS.caption = "| Xs |";
    f.lblMkrXS.foreColor = App::Colour(s.colorS3);
    f.lblMkrXJ.visible = false;
    f.txtMkr1XJ.visible = false;
    f.txtMkr2XJ.visible = false;
  }

  // The 50 ohm reference line and its label follow chk50Ref through
  // UpdateGridVisibility above; nothing since has changed that box.
  f.fraMinSWR.visible = BestPointShown(app);
  f.linM3.visible = f.fraMinSWR.visible;
}

}  // namespace kx
