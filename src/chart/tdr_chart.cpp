// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/tdr_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chart/clip.h"
#include "core/numbers.h"

namespace kx {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The impedance scale's top: the first that holds the curve, else the
// last (an open's step runs off it).
constexpr double kOhmTops[] = {100, 150, 200, 300, 500, 1000};
// The return loss scale reaches at least this far down, and 10 dB below
// the threshold.
constexpr double kLowestDb = -60, kDeepestDb = -200;
// A curve of more than four samples a column, a column this many twips
// wide (two a pixel at the designed size), is thinned to each column's
// lowest and highest sample: no peak is lost.
constexpr float kColumnTwips = 7.5f;
// The faults marked on the chart, largest first.
constexpr size_t kMarkedFaults = 9;

// A step of 1, 2 or 5 times a power of ten that cuts `span` into at most
// `most` parts.
double NiceStep(double span, int most) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / most;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * decade >= raw * (1 - 1e-9)) return m * decade;
  return 10 * decade;
}

// Decimals that tell the values of a scale of this step apart.
int DecimalsOf(double step) {
  return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0,
                    6);
}

bool OhmView(TdrCurve v) { return v != TdrCurve::ReturnLoss; }

// The vertical scale: the values at the plot's top and bottom edges and
// the step of its grid.
struct Scale {
  double top = 0, bottom = 0, step = 0;
};

Scale ScaleOf(const TimeResponse& r, const TdrLook& look, double toM) {
  if (!OhmView(look.view)) {
    double bottom = kLowestDb;
    if (std::isfinite(look.thresholdDb))
      bottom = std::min(bottom, 10 * std::floor(look.thresholdDb / 10) - 10);
    bottom = std::max(bottom, kDeepestDb);
    // No more values than the plot's height holds, and the bottom on one.
    const double step = NiceStep(-bottom, 8);
    return {0, -step * std::ceil(-bottom / step - 1e-9), step};
  }
  double most = look.z0;
  for (size_t i = 0; i < r.distance.size() && r.distance[i] <= toM; ++i) {
    const double v = TdrViewValue(r, look.view, i);
    if (std::isfinite(v)) most = std::max(most, v);
  }
  double top = kOhmTops[std::size(kOhmTops) - 1];
  for (double t : kOhmTops)
    if (most <= t) {
      top = t;
      break;
    }
  return {top, 0, top / 5};
}

// A curve through the response's samples within the plot, each column of
// many samples thinned to its lowest and highest in the order they come.
class Curve {
 public:
  Curve(Control& pic, const TdrPlot& plot, int32_t colour)
      : pic_(pic), plot_(plot), colour_(colour) {}
  void To(float x, float y) {
    if (started_) {
      float x1 = x_, y1 = y_, x2 = x, y2 = y;
      if (ClipToBox(plot_.left, plot_.top, plot_.right, plot_.bottom, x1, y1,
                    x2, y2))
        DrawSegment(pic_, x1, y1, x2, y2, colour_);
    }
    x_ = x;
    y_ = y;
    started_ = true;
  }
  void Break() { started_ = false; }

 private:
  Control& pic_;
  TdrPlot plot_;
  int32_t colour_;
  bool started_ = false;
  float x_ = 0, y_ = 0;
};

}  // namespace

TdrPlot TdrPlotOf(const Control& pic) {
  return {900, 240, pic.width - 240, pic.height - 360};
}

double TdrAutoSpanM(const TimeResponse& r,
                    const std::vector<TdrFault>& faults) {
  if (r.distance.empty()) return 0;
  const double whole = r.distance.back();
  double farthest = 0;
  for (const TdrFault& f : faults) farthest = std::max(farthest, f.distanceM);
  if (!(farthest > 0)) return whole;
  double span = 1.5 * farthest;
  if (std::isfinite(r.resolutionM)) span = std::max(span, 10 * r.resolutionM);
  return std::min(span, whole);
}

double TdrViewValue(const TimeResponse& r, TdrCurve view, size_t i) {
  switch (view) {
    case TdrCurve::ReturnLoss:
      return i < r.db.size() ? r.db[i] : kNaN;
    case TdrCurve::Impulse:
      return i < r.impulseOhm.size() ? r.impulseOhm[i] : kNaN;
    case TdrCurve::Step:
      return i < r.stepOhm.size() ? r.stepOhm[i] : kNaN;
  }
  return kNaN;
}

void DrawTdr(Control& pic, const TimeResponse& r, const TdrLook& look) {
  ClearPicture(pic);
  pic.backColor = look.background;
  if (r.outcome != TdrOutcome::Done || r.distance.empty()) return;
  if (OhmView(look.view) && r.stepOhm.empty()) return;
  const TdrPlot p = TdrPlotOf(pic);
  const double toM = look.toM > 0 ? look.toM : r.distance.back();
  if (!(toM > 0)) return;
  const Scale s = ScaleOf(r, look, toM);
  const Locale& loc = look.locale;
  const float w = p.right - p.left, h = p.bottom - p.top;
  auto X = [&](double d) { return static_cast<float>(p.left + w * d / toM); };
  // Values beyond the scale (an open's infinite step) stay finite, off the
  // plot, so that their segments are cut at its edge.
  auto Y = [&](double v) {
    const double y = p.top + h * (s.top - v) / (s.top - s.bottom);
    return static_cast<float>(
        std::clamp(y, p.top - double{h}, p.bottom + double{h}));
  };

  // The grid and its values: distance along the bottom, the view's scale
  // at the left.
  const double dStep = NiceStep(toM, 10);
  const int dDecimals = DecimalsOf(dStep);
  for (int k = 0; k * dStep <= toM * (1 + 1e-9); ++k) {
    const double d = k * dStep;
    const float x = X(d);
    DrawSegment(pic, x, p.top, x, p.bottom, look.grid, k > 0);
    const bool last = (k + 1) * dStep > toM * (1 + 1e-9);
    DrawText(pic,
             {x, p.bottom, FormatUpTo(d, dDecimals, loc) + (last ? " m" : ""),
              look.gridText, TextSide::Below, 30, false});
  }
  const int levels = static_cast<int>(std::lround((s.top - s.bottom) / s.step));
  for (int k = 0; k <= levels; ++k) {
    const double v = s.top - k * s.step;
    const float y = Y(v);
    DrawSegment(pic, p.left, y, p.right, y, look.grid, k > 0 && k < levels);
    std::string text = FormatUpTo(v, DecimalsOf(s.step), loc);
    if (k == 0) text += OhmView(look.view) ? " \u03a9" : " dB";
    DrawText(pic, {p.left, y, text, look.gridText, TextSide::Left, 45, false});
  }
  DrawSegment(pic, p.right, p.top, p.right, p.bottom, look.grid);
  DrawSegment(pic, p.left, p.top, p.left, p.bottom, look.grid);

  // What the table counts from, or the line's own impedance.
  if (!OhmView(look.view) && look.thresholdDb < s.top &&
      look.thresholdDb > s.bottom) {
    const float y = Y(look.thresholdDb);
    DrawSegment(pic, p.left, y, p.right, y, look.threshold, true);
  }
  if (OhmView(look.view) && look.z0 < s.top && look.z0 > s.bottom) {
    const float y = Y(look.z0);
    DrawSegment(pic, p.left, y, p.right, y, look.reference, true);
    DrawText(pic, {p.right, y, "Z0", look.reference, TextSide::AboveLeft, 30,
                   false});
  }

  // The curve up to the first sample beyond the right edge, thinned where
  // the samples outnumber the columns.
  Curve curve(pic, p, look.trace);
  size_t end = 0;
  while (end < r.distance.size() && r.distance[end] <= toM) ++end;
  end = std::min(end + 1, r.distance.size());
  const size_t columns = static_cast<size_t>(std::max(1.0f, w / kColumnTwips));
  const bool thin = end > 4 * columns;
  long column = -1;
  double low = 0, high = 0;
  size_t lowAt = 0, highAt = 0;
  auto flush = [&] {
    if (column < 0) return;
    const size_t a = std::min(lowAt, highAt), b = std::max(lowAt, highAt);
    const double va = a == lowAt ? low : high, vb = b == lowAt ? low : high;
    curve.To(X(r.distance[a]), Y(va));
    if (b != a) curve.To(X(r.distance[b]), Y(vb));
  };
  for (size_t i = 0; i < end; ++i) {
    const double v = TdrViewValue(r, look.view, i);
    if (std::isnan(v)) {
      flush();
      column = -1;
      curve.Break();
      continue;
    }
    if (!thin) {
      curve.To(X(r.distance[i]), Y(v));
      continue;
    }
    const long c =
        static_cast<long>(static_cast<double>(columns) * r.distance[i] / toM);
    if (c != column) {
      flush();
      column = c;
      low = high = v;
      lowAt = highAt = i;
    } else if (v < low) {
      low = v;
      lowAt = i;
    } else if (v > high) {
      high = v;
      highAt = i;
    }
  }
  flush();

  // The largest faults by their numbers in the table (a low threshold
  // lists every side lobe), then the cursor: where they would cover a
  // value of the scales, which come first, they are left out.
  const float mark = std::min(pic.width, pic.height) / 90;
  for (size_t k = 0; k < look.faults.size() && k < kMarkedFaults; ++k) {
    const TdrFault& f = look.faults[k];
    if (!(f.distanceM >= 0 && f.distanceM <= toM)) continue;
    const TdrValue at = TdrValueAt(r, f.distanceM);
    const double v = look.view == TdrCurve::ReturnLoss ? at.db
                     : look.view == TdrCurve::Impulse  ? at.impulseOhm
                                                       : at.stepOhm;
    const float x = X(f.distanceM), y = std::clamp(Y(v), p.top, p.bottom);
    for (float side : {-1.0f, 1.0f}) {
      float x1 = x, y1 = y - 2 * mark, x2 = x + side * mark,
            y2 = y - 3.5f * mark;
      if (ClipToBox(p.left, p.top, p.right, p.bottom, x1, y1, x2, y2))
        DrawSegment(pic, x1, y1, x2, y2, look.fault);
    }
    DrawText(pic, {x, y - 3.5f * mark, std::to_string(k + 1), look.fault,
                   TextSide::Above, 0, false});
  }
  if (look.cursorM >= 0 && look.cursorM <= toM) {
    const float x = X(look.cursorM);
    DrawSegment(pic, x, p.top, x, p.bottom, look.cursor, true);
    DrawText(pic,
             {x, p.top, FormatUpTo(look.cursorM, dDecimals + 1, loc) + " m",
              look.cursor, TextSide::AboveRight, 0, false});
  }
}

double TdrDistanceAt(const Control& pic, const TdrLook& look, float x) {
  const TdrPlot p = TdrPlotOf(pic);
  if (!(look.toM > 0) || !(x >= p.left && x <= p.right)) return kNaN;
  return look.toM * (x - p.left) / (p.right - p.left);
}

}  // namespace kx
