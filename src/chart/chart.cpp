// The traces on picGraph1 and the scale items the tick rewrites. All
// coordinates are the picture's twips, y downwards; W and H are read from
// the picture at the moment of use.
#include "chart/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chart/memory_trace.h"
#include "model/app.h"
#include "core/control.h"
#include "core/numbers.h"
#include "measure/reflection.h"

namespace kx {

namespace {

bool Finite(double v) { return std::isfinite(v); }

bool HasLevelMapping(const Settings& s) {
  return s.VNA_type == 0 || s.VNA_type == 1;
}

// One segment of a pen-drawn trace: from the pen (x1, y1) to (x2, y2), after
// which the pen stands at the new point. A point without a finite value (a
// reading the formulas cannot map) is not drawn and the pen stays where it
// was, so the trace bridges the gap to the next finite point. Pens thus only
// ever hold finite points, and nothing non-finite reaches the drawing.
void PenTo(Control& pic, float pen[4], double x2, double y2, int32_t color) {
  const auto fx = StoreFloat(x2), fy = StoreFloat(y2);
  if (!Finite(fx) || !Finite(fy)) return;
  pen[2] = fx;
  pen[3] = fy;
  DrawSegment(pic, pen[0], pen[1], fx, fy, color);
  pen[0] = fx;
  pen[1] = fy;
}

// Moves a pen to (x, y) without drawing, where a trace starts again after
// points that were not drawn. A point without a finite value leaves it.
bool LiftPen(float pen[4], double x, double y) {
  const auto fx = StoreFloat(x), fy = StoreFloat(y);
  if (!Finite(fx) || !Finite(fy)) return false;
  pen[0] = pen[2] = fx;
  pen[1] = pen[3] = fy;
  return true;
}

// One impedance segment from (x, last) one point width to the right. A
// value without a finite y (no SWR at a 0 dB level, no Rs/Xs where the
// reflection coefficient is 1, no phase without R2d) draws nothing and
// leaves `last` as it was, like the pens above.
void ImpedanceSegment(Control& pic, double x, double width, float& last,
                      double y, int32_t color, bool afterGap) {
  const auto fy = StoreFloat(y);
  if (!Finite(fy)) return;
  if (afterGap) last = fy;
  DrawSegment(pic, StoreFloat(x), last, StoreFloat(x + width), fy, color);
  last = fy;
}

}  // namespace

double LevelTraceY(App& app, int i, float mag) {
  const MainForm& f = app.form;
  const Settings& s = app.settings;
  const Locale& loc = app.io.locale;
  const double H = f.picGraph1.height;
  const double sign = app.MagSign;
  const double m = H * mag * double{s.RL_a} / 512;
  // The offsets pass through text like the level readouts' do; the
  // detector's 30 dB and MagOffset are replaced by MagSign * H (and the
  // 1250 of the second detector).
  const double l =
      ParseDot(FormatLocale(ParseDot(f.txtRLoffset.caption, loc) + s.RL_b +
                                app.RLOffset + PointValue(app.LoopCal, i),
                            loc),
               loc);
  if (!HasLevelMapping(s)) return std::numeric_limits<double>::quiet_NaN();
  const double constant = s.VNA_type == 1 ? 1250 : 0;
  return (sign * H - sign * m + (126.5 * l + constant)) / app.RLScale;
}

void DrawLevelAndPhase(App& app) {
  MainForm& f = app.form;
  const Settings& s = app.settings;
  Control& pic = f.picGraph1;

  // Only the drawing goes: grid and marker lines are controls of their own.
  ClearPicture(pic);
  // A kept sweep lies under everything measured now.
  DrawMemoryTraces(app);

  app.PhPen[0] = 1;
  app.PhPen[1] = 0;
  app.PhPen[2] = 1;
  app.PhPen[3] = app.LastPhY;
  app.RLPen[0] = 1;
  app.RLPen[1] = app.LastRLY;
  app.RLPen[2] = 1;
  app.RLPen[3] = app.LastRLY;

  const int32_t phColour = App::Colour(s.colorS1);
  const int32_t rlColour = App::Colour(s.colorS2);
  const double H = pic.height;
  const double sign = app.MagSign;

  // A point the synthesiser cannot make is not drawn, and the traces do not
  // join across it: the next one starts afresh.
  bool phGap = false, rlGap = false;
  ForEachPassPoint(s.Champ, s.Step, [&](int i) {
    if (!PointInRange(app, i)) {
      phGap = rlGap = true;
      return;
    }
    const double x = double{app.PointWidth} * i;
    const double ph =
        H * PointValue(app.Adc_ph, i) * double{s.PH_a} / 1024 + s.PH_b;
    const double m = H * PointValue(app.Adc_mag, i) * double{s.RL_a} / 512;

    if (phGap) phGap = !LiftPen(app.PhPen, x, ph);
    if (f.chkPH.Checked()) PenTo(pic, app.PhPen, x, ph, phColour);

    if (f.chkRL.Checked()) {
      // A detector variant without a mapping keeps the pen's height.
      const double y = HasLevelMapping(s)
                           ? LevelTraceY(app, i, PointValue(app.Adc_mag, i))
                           : app.RLPen[3];
      if (rlGap) rlGap = !LiftPen(app.RLPen, x, y);
      PenTo(pic, app.RLPen, x, y, rlColour);
    }

    // The next sweep's pens start from here, whether or not the traces are
    // shown. A value without a finite result keeps the last one.
    const auto lastPh = StoreFloat(ph);
    const auto lastRl = StoreFloat(sign * H - sign * m);
    if (Finite(lastPh)) app.LastPhY = lastPh;
    if (Finite(lastRl)) app.LastRLY = lastRl;
  });
}

void DrawImpedancePoint(App& app, int i, const PointResult& r,
                        bool afterGap) {
  MainForm& f = app.form;
  const Settings& s = app.settings;
  Control& pic = f.picGraph1;
  const double H = pic.height;
  const double w = app.PointWidth;
  const double x = w * i;

  if (f.chkZ.Checked())
    ImpedanceSegment(pic, x, w, app.LastZY, H * r.Zmag / 300,
                     App::Colour(s.colorS5), afterGap);
  if (f.chkXS.Checked())
    ImpedanceSegment(pic, x, w, app.LastXsY, H * r.Xs / 300,
                     App::Colour(s.colorS3), afterGap);
  if (f.chkRS.Checked())
    ImpedanceSegment(pic, x, w, app.LastRsY, H * r.Rs / 300,
                     App::Colour(s.colorS4), afterGap);
  if (f.chkSWR.Checked())
    ImpedanceSegment(pic, x, w, app.LastSwrY, H - H * r.Swr / 10,
                     App::Colour(s.colorS6), afterGap);
}

void UpdateLevelScale(App& app) {
  MainForm& f = app.form;
  const double H = f.picGraph1.height;
  const double top = f.picGraph1.top;
  auto level = [](Control& line, float y) { line.y1 = line.y2 = y; };
  if (f.chkRLx2.Checked()) {
    f.lbl3db.caption = " 3dB";
    f.lbl3db.top = static_cast<float>(H / 20 + top - 100);
    f.lbl10dB.caption = "20dB";
    f.lbl20dB.caption = "40dB";
    f.lbl30dB.caption = "60dB";
    level(f.linRL3db, 195);
    level(f.LineRL1, 705);
    app.RLScale = 2;
  } else {
    // lbl3db keeps whatever caption it had.
    f.lbl3db.top = static_cast<float>(H / 10 + top - 100);
    f.lbl10dB.caption = "10dB";
    f.lbl20dB.caption = "20dB";
    f.lbl30dB.caption = "30dB";
    level(f.linRL3db, 390);
    level(f.LineRL1, 900);
    app.RLScale = 1;
  }
}

void UpdateFrequencyAxis(App& app) {
  MainForm& f = app.form;
  constexpr int n = MainForm::kFreqDivisions;
  const double start = app.SweepStart / 1e6, stop = app.SweepStop / 1e6;
  const double step = (stop - start) / n;
  // The limits as the limit boxes show them; the divisions with two
  // decimals more than the division's size needs, so that neighbours differ
  // and a label is off its line by at most a 200th of a division; 1 Hz at
  // most.
  int decimals = 6;
  if (std::abs(step) > 0 && std::isfinite(step))
    decimals = std::clamp(
        static_cast<int>(std::ceil(-std::log10(std::abs(step)))) + 2, 0, 6);
  const Locale& loc = app.io.locale;
  f.lblFreq[0].caption = FormatLocale(static_cast<float>(start), loc);
  for (int k = 1; k < n; ++k)
    f.lblFreq[k].caption = FormatUpTo(start + step * k, decimals, loc);
  f.lblFreq[n].caption = FormatLocale(static_cast<float>(stop), loc) + " MHz";
}

void UpdateGridVisibility(App& app) {
  MainForm& f = app.form;
  const bool rl = f.chkRL.Checked();
  f.linRL3db.visible = rl;
  f.lin10dB.visible = rl;
  f.lin20dB.visible = rl;
  const bool swr = f.chkSWR.Checked();
  f.linSWR15.visible = swr;
  f.linSWR30.visible = swr;
  const bool ref = f.chk50Ref.Checked();
  f.lin50ohm.visible = ref;
  const int32_t mark = ref ? kRed : kBlack;
  f.lbl50ohm.foreColor = mark;
  f.Line50ohm.borderColor = mark;
}

}  // namespace kx
