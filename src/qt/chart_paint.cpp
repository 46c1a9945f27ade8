// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/chart_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "qt/colours.h"

namespace kx {

namespace {

// A value far outside the chart (an SWR near a 0 dB level) is pulled in to
// a bound the rasteriser's fixed-point arithmetic handles; the visible part
// of such a steep line moves by far less than a pixel.
constexpr double kFar = 1e5;

}  // namespace

QPen TracePen(const QColor& colour, bool dashed, uint8_t pattern) {
  QPen pen(colour);
  if (!dashed) return pen;
  // In pen widths; the grid's dash is Qt's 4 on, 2 off.
  switch (pattern) {
    case kDashMemory:
      pen.setDashPattern({9, 3, 2, 3});
      break;
    case kDashReference:
      pen.setDashPattern({1, 2});
      break;
    case kDashReference + 1:
      pen.setDashPattern({7, 2, 1, 2, 1, 2});
      break;
    case kDashReference + 2:
      pen.setDashPattern({14, 4});
      break;
    case kDashReference + 3:
      pen.setDashPattern({2, 5});
      break;
    default:
      pen.setStyle(Qt::DashLine);
      break;
  }
  return pen;
}

ChartScale ChartScale::Of(const Control& picture, QSizeF pixels) {
  ChartScale s;
  if (picture.width > 0) s.x = pixels.width() / picture.width;
  if (picture.height > 0) s.y = pixels.height() / picture.height;
  return s;
}

inline void TracePicture::Trace::Add(double x, double y, double dpr) {
  x = std::clamp(x, -kFar, kFar);
  y = std::clamp(y, -kFar, kFar);
  // floor() without the library call: x is clamped, so it fits a long.
  const double v = x * dpr;
  long c = static_cast<long>(v);
  if (v < static_cast<double>(c)) --c;
  if (count == 0 || c != column) {
    Flush();
    column = c;
    first = low = high = last = QPointF(x, y);
    lowAt = highAt = 0;
    count = 1;
    return;
  }
  if (y < low.y()) {
    low = QPointF(x, y);
    lowAt = count;
  } else if (y > high.y()) {
    high = QPointF(x, y);
    highAt = count;
  }
  last = QPointF(x, y);
  ++count;
}

void TracePicture::Trace::Flush() {
  if (count == 0) return;
  const int lastAt = count - 1;
  points.push_back(first);
  // The extremes in the order they came, each once.
  auto inner = [&](QPointF q, int at) {
    if (at != 0 && at != lastAt) points.push_back(q);
  };
  if (lowAt < highAt) {
    inner(low, lowAt);
    inner(high, highAt);
  } else {
    inner(high, highAt);
    inner(low, lowAt);
  }
  if (lastAt > 0) points.push_back(last);
  count = 0;
}

bool TracePicture::Take(const Control& picture) {
  const uint64_t gen = picture.drawingGeneration;
  const size_t size = picture.drawing.size();
  if (gen == generation_ && size == segments_) return false;
  // Segments are only ever added or cleared. One clear since the drawing
  // noted, which then held exactly what was noted, and the same segments
  // drawn again: nothing changed. Compared by the bytes' digests, so a -0
  // against a 0 only costs a needless repaint.
  const bool same = gen == generation_ + 1 &&
                    picture.drawingBeforeSize == segments_ &&
                    size == segments_ &&
                    DigestOf(picture.drawing) == picture.drawingBeforeDigest;
  generation_ = gen;
  segments_ = size;
  if (same) return false;
  built_ = false;
  return true;
}

void TracePicture::Build(const Control& picture, QSize pixels, qreal dpr) {
  const ChartScale scale = ChartScale::Of(picture, QSizeF(pixels));
  for (Trace& t : traces_) spare_.push_back(std::move(t));
  traces_.clear();
  auto add = [&](const Segment& s) {
    Trace t;
    if (!spare_.empty()) {
      t = std::move(spare_.back());
      spare_.pop_back();
      t.points.clear();
      t.runs.clear();
      t.count = 0;
    }
    t.color = s.color;
    t.dashed = s.dashed;
    t.pattern = s.pattern;
    t.next = traces_.size();
    traces_.push_back(std::move(t));
    return traces_.size() - 1;
  };
  auto is = [](const Trace& t, const Segment& s) {
    return t.color == s.color && t.dashed == s.dashed && t.pattern == s.pattern;
  };
  size_t at = 0;  // the current pen's trace
  for (const Segment& s : picture.drawing) {
    if (traces_.empty()) {
      at = add(s);
    } else if (!is(traces_[at], s)) {
      // The traces come interleaved point by point in a fixed order, so
      // the pen that followed this one last time is the likeliest.
      size_t i = traces_[at].next;
      if (!is(traces_[i], s)) {
        i = 0;
        while (i < traces_.size() && !is(traces_[i], s)) ++i;
        if (i == traces_.size()) i = add(s);
      }
      traces_[at].next = i;
      at = i;
    }
    Trace& t = traces_[at];
    if (t.runs.empty() || t.endX != s.x1 || t.endY != s.y1) {
      t.Flush();
      t.runs.push_back(static_cast<uint32_t>(t.points.size()));
      t.Add(s.x1 * scale.x, s.y1 * scale.y, dpr);
    }
    t.Add(s.x2 * scale.x, s.y2 * scale.y, dpr);
    t.endX = s.x2;
    t.endY = s.y2;
  }
  for (Trace& t : traces_) t.Flush();
  built_ = true;
  builtSize_ = pixels;
  builtDpr_ = dpr;
}

void TracePicture::Paint(QPainter& p, const Control& picture, QSize pixels,
                         qreal dpr, const QPalette& palette, bool paths) {
  Take(picture);
  if (!built_ || pixels != builtSize_ || dpr != builtDpr_)
    Build(picture, pixels, dpr);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const Trace& t : traces_) {
    p.setPen(TracePen(ToQColor(t.color, palette), t.dashed, t.pattern));
    for (size_t r = 0; r < t.runs.size(); ++r) {
      const uint32_t from = t.runs[r];
      const uint32_t to = r + 1 < t.runs.size()
                              ? t.runs[r + 1]
                              : static_cast<uint32_t>(t.points.size());
      if (to - from == 1) {
        p.drawPoint(t.points[from]);
      } else if (paths) {
        QPainterPath path(t.points[from]);
        for (uint32_t k = from + 1; k < to; ++k) path.lineTo(t.points[k]);
        p.drawPath(path);
      } else
        p.drawPolyline(t.points.data() + from, static_cast<int>(to - from));
    }
  }
}

size_t TracePicture::PointCount() const {
  size_t n = 0;
  for (const Trace& t : traces_) n += t.points.size();
  return n;
}

}  // namespace kx
