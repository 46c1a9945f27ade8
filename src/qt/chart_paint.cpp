#include "qt/chart_paint.h"

#include <QPainter>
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

QPointF Clamped(QPointF p) {
  return {std::clamp(p.x(), -kFar, kFar), std::clamp(p.y(), -kFar, kFar)};
}

}  // namespace

ChartScale ChartScale::Of(const Control& picture, QSizeF pixels) {
  ChartScale s;
  if (picture.width > 0) s.x = pixels.width() / picture.width;
  if (picture.height > 0) s.y = pixels.height() / picture.height;
  return s;
}

void TracePicture::Trace::Add(QPointF p, qreal dpr) {
  const double c = std::floor(p.x() * dpr);
  if (count == 0 || c != column) {
    Flush();
    column = c;
    first = low = high = last = p;
    lowAt = highAt = 0;
    count = 1;
    return;
  }
  if (p.y() < low.y()) {
    low = p;
    lowAt = count;
  }
  if (p.y() > high.y()) {
    high = p;
    highAt = count;
  }
  last = p;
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
  if (picture.drawingGeneration == generation_ &&
      picture.drawing.size() == drawing_.size())
    return false;
  generation_ = picture.drawingGeneration;
  if (picture.drawing == drawing_) return false;
  drawing_ = picture.drawing;
  built_ = false;
  return true;
}

void TracePicture::Build(const Control& picture, QSize pixels, qreal dpr) {
  const ChartScale scale = ChartScale::Of(picture, QSizeF(pixels));
  traces_.clear();
  Trace* trace = nullptr;
  for (const Segment& s : drawing_) {
    if (!trace || trace->color != s.color || trace->style != s.style) {
      auto it = std::find_if(traces_.begin(), traces_.end(), [&](const Trace& t) {
        return t.color == s.color && t.style == s.style;
      });
      if (it == traces_.end()) {
        traces_.emplace_back();
        traces_.back().color = s.color;
        traces_.back().style = s.style;
        it = traces_.end() - 1;
      }
      trace = &*it;
    }
    const QPointF to = Clamped(scale.ToPixels(s.x2, s.y2));
    if (trace->runs.empty() || trace->endX != s.x1 || trace->endY != s.y1) {
      trace->Flush();
      trace->runs.push_back(static_cast<uint32_t>(trace->points.size()));
      trace->Add(Clamped(scale.ToPixels(s.x1, s.y1)), dpr);
    }
    trace->Add(to, dpr);
    trace->endX = s.x2;
    trace->endY = s.y2;
  }
  for (Trace& t : traces_) t.Flush();
  built_ = true;
  builtSize_ = pixels;
  builtDpr_ = dpr;
}

void TracePicture::Paint(QPainter& p, const Control& picture, QSize pixels,
                         qreal dpr, const QPalette& palette) {
  Take(picture);
  if (!built_ || pixels != builtSize_ || dpr != builtDpr_)
    Build(picture, pixels, dpr);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const Trace& t : traces_) {
    QPen pen(ToQColor(t.color, palette));
    if (t.style == LineStyle::Dash) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    for (size_t r = 0; r < t.runs.size(); ++r) {
      const uint32_t from = t.runs[r];
      const uint32_t to =
          r + 1 < t.runs.size() ? t.runs[r + 1]
                                : static_cast<uint32_t>(t.points.size());
      if (to - from == 1)
        p.drawPoint(t.points[from]);
      else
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
