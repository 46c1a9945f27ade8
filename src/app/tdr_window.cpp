// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tdr_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/calibration.h"
#include "app/sign_check.h"
#include "chart/tdr_chart.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "measure/time_domain.h"
#include "model/app.h"
#include "readouts/tdr_readouts.h"

namespace kx {

// The response last made with what it was made of, and what the chart last
// drew: the transform runs again only when the signed sweep or a choice
// changes, and the chart is drawn again only when what it shows does.
struct TdrCache {
  ComplexTrace trace;
  TdrOptions options;
  std::optional<TimeResponse> response;
  std::vector<TdrFault> faults;
  TdrLook look;  // of the chart on show
  bool drawn = false;
  uint64_t generation = 0;  // the picture's, right after the drawing
};

namespace {

// The deepest threshold the box takes, as deep as the chart's scale goes.
constexpr double kLowestThresholdDb = -200;

TdrCache& CacheOf(App& app) {
  if (!app.session.tdrCache)
    app.session.tdrCache = std::make_shared<TdrCache>();
  return *app.session.tdrCache;
}

// Bit for bit: a point not measured keeps a NaN frequency, which equals
// nothing.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() ||
          std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameTrace(const ComplexTrace& a, const ComplexTrace& b) {
  return SameBits(a.freq, b.freq) && SameBits(a.value, b.value) &&
         SameBits(a.known, b.known);
}

bool SameOptions(const TdrOptions& a, const TdrOptions& b) {
  return a.mode == b.mode && a.window == b.window &&
         a.velocityFactor == b.velocityFactor && a.z0 == b.z0;
}

TdrWindow WindowOf(const TdrForm& f) {
  const int k = std::clamp(f.cboTdrWindow.value, 0,
                           static_cast<int>(std::size(kTdrWindows)) - 1);
  return kTdrWindows[k];
}

TdrCurve CurveOf(const TdrForm& f) {
  if (f.optTdrImpulse.Checked()) return TdrCurve::Impulse;
  if (f.optTdrStep.Checked()) return TdrCurve::Step;
  return TdrCurve::ReturnLoss;
}

// Whether the signed sweep's points lie on a harmonic grid.
bool Harmonic(const SignedSweep& s) {
  if (!s.Held() || s.champ < 1) return false;
  const double lo = std::min(s.start, s.stop), hi = std::max(s.start, s.stop);
  return IsHarmonicGrid(lo, (hi - lo) / s.champ);
}

// The number a box holds, none where it holds no finite one. The boxes'
// handlers take it when the window can use it, and else put the value in
// use back into the box.
std::optional<double> Number(const Control& box, const Locale& loc) {
  const auto v = ParseLocale(box.caption, loc);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

void OnThreshold(App& app) {
  TdrForm& f = app.windows.tdrForm;
  const auto v = Number(f.txtTdrThreshold, app.io.locale);
  if (v && *v <= 0 && *v >= kLowestThresholdDb)
    f.thresholdDb = *v;
  else
    SetText(f.txtTdrThreshold, FormatLocale(f.thresholdDb, app.io.locale));
  UpdateTdr(app);
}

void OnSpan(App& app) {
  TdrForm& f = app.windows.tdrForm;
  const auto v = Number(f.txtTdrSpan, app.io.locale);
  if (f.txtTdrSpan.caption.find_first_not_of(' ') == std::string::npos)
    f.spanM = 0;
  else if (v && *v > 0)
    f.spanM = *v;
  else
    SetText(f.txtTdrSpan,
            f.spanM > 0 ? FormatLocale(f.spanM, app.io.locale) : "");
  UpdateTdr(app);
}

// The box is a second view of the main window's velocity factor: a value
// it takes goes there, where the cable modes read it too.
void OnVelocityFactor(App& app) {
  TdrForm& f = app.windows.tdrForm;
  const auto v = Number(f.txtTdrVF, app.io.locale);
  if (v && *v > 0 && *v <= 1)
    SetText(app.form.txt_VF, f.txtTdrVF.caption);
  else
    SetText(f.txtTdrVF, app.form.txt_VF.caption);
  UpdateTdr(app);
}

void OnSelectRow(App& app, int row) {
  const std::vector<TdrFault>& faults = CacheOf(app).faults;
  if (row < 0 || static_cast<size_t>(row) >= faults.size()) return;
  app.windows.tdrForm.cursorM = faults[static_cast<size_t>(row)].distanceM;
  UpdateTdr(app);
}

}  // namespace

void WireTdr(App& a) {
  if (MenuEntry* e = a.form.FindMenuEntry("mnuTdr"))
    e->click = [&a] { OnTdrOpen(a); };
  TdrForm& f = a.windows.tdrForm;
  f.cmdTdrHarmonic.click = [&a] { OnTdrHarmonic(a); };
  for (Control* c :
       {&f.cboTdrWindow, &f.optTdrBandPass, &f.optTdrImpulse, &f.optTdrStep})
    c->click = [&a] { UpdateTdr(a); };
  f.txtTdrThreshold.click = [&a] { OnThreshold(a); };
  f.txtTdrSpan.click = [&a] { OnSpan(a); };
  f.txtTdrVF.click = [&a] { OnVelocityFactor(a); };
  f.selectRow = [&a](int row) { OnSelectRow(a, row); };
}

void OnTdrOpen(App& app) {
  app.windows.tdrForm.visible = true;
  UpdateTdr(app);
}

void OnTdrHarmonic(App& app) {
  const HarmonicGrid g =
      NearestHarmonicGrid(app.limits.SweepStop, app.settings.Champ);
  if (!(g.step > 0)) return;
  const Locale& loc = app.io.locale;
  SetText(app.form.txtStart, FormatLocale(g.start / 1e6, loc));
  SetText(app.form.txtStop, FormatLocale(g.stop / 1e6, loc));
}

void OnTdrChartClick(App& app, float x, float) {
  const TdrCache& c = CacheOf(app);
  if (!c.drawn) return;
  const double d = TdrDistanceAt(app.windows.tdrForm.picTdr, c.look, x);
  if (!std::isfinite(d)) return;
  app.windows.tdrForm.cursorM = d;
  UpdateTdr(app);
}

void UpdateTdr(App& app) { UpdateTdr(app, ReadCalibration(app)); }

void UpdateTdr(App& app, const Calibration& cal) {
  TdrForm& f = app.windows.tdrForm;
  if (!f.visible) return;  // made when shown
  TdrCache& c = CacheOf(app);
  const Locale& loc = app.io.locale;
  const SignedSweep& s = SignedInForce(app, cal);
  // The main window's velocity factor, while no typing waits in this box.
  f.txtTdrVF.caption = app.form.txt_VF.caption;

  const bool harmonic = Harmonic(s);
  for (Control* o : {&f.optTdrImpulse, &f.optTdrStep}) {
    o->enabled = harmonic;
    o->tooltip = harmonic ? ""
                          : Tr("Time domain",
                               "Low pass needs a sweep on a harmonic grid: "
                               "\"Harmonic grid\" sets its limits");
    // A choice that can no longer be made gives way to band pass.
    if (!harmonic && o->Checked()) {
      o->value = 0;
      f.optTdrBandPass.value = 1;
    }
  }
  const TdrCurve view = CurveOf(f);
  const TdrWindow window = WindowOf(f);

  TdrOptions options;
  options.mode =
      view == TdrCurve::ReturnLoss ? TdrMode::BandPass : TdrMode::LowPass;
  options.window = window;
  options.velocityFactor = ParseDot(app.form.txt_VF.caption, loc);
  options.z0 = s.Held() ? s.z0 : app.settings.Z_value;
  ComplexTrace trace = s.Held() ? ComplexTraceOf(s) : ComplexTrace{};
  if (!c.response || !SameTrace(trace, c.trace) ||
      !SameOptions(options, c.options)) {
    c.response = TimeDomain(trace, options);
    c.trace = std::move(trace);
    c.options = options;
  }
  const TimeResponse& r = *c.response;
  c.faults = TdrFaults(r, f.thresholdDb);

  TdrLook look;
  look.background = app.form.picGraph1.backColor;
  look.trace = App::Colour(view == TdrCurve::ReturnLoss ? app.settings.colorS2
                                                        : app.settings.colorS5);
  look.cursor = app.form.linM1.borderColor;
  look.view = view;
  const double whole = r.distance.empty() ? 0 : r.distance.back();
  look.toM = f.spanM > 0 ? std::min(f.spanM, whole) : TdrAutoSpanM(r, c.faults);
  look.thresholdDb = f.thresholdDb;
  double cursor = f.cursorM;
  if (!std::isfinite(cursor))
    cursor = c.faults.empty() ? -1 : c.faults.front().distanceM;
  look.cursorM = r.outcome == TdrOutcome::Done ? cursor : -1;
  look.z0 = options.z0;
  look.faults = c.faults;
  look.locale = loc;
  if (!c.drawn || !(look == c.look) ||
      c.generation != f.picTdr.drawingGeneration) {
    DrawTdr(f.picTdr, r, look);
    c.look = look;
    c.drawn = true;
    c.generation = f.picTdr.drawingGeneration;
  }

  const TdrTexts t =
      TdrTextsOf(r, window, view, c.faults, harmonic, s.corrected,
                 look.cursorM >= 0 ? look.cursorM
                                   : std::numeric_limits<double>::quiet_NaN(),
                 loc);
  f.lblTdrHelp.caption = t.help;
  f.lblTdrRange.caption = t.range;
  f.lblTdrResolution.caption = t.resolution;
  f.lblTdrCursor.caption = t.cursor;
  f.cells = t.rows;
}

}  // namespace kx
