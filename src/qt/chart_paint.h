// SPDX-License-Identifier: GPL-3.0-or-later
// The traces as the chart paints them: the model's segments, drawn in the
// picture's twips, scaled to the widget's pixels and gathered into one set
// of polylines per pen. Where the points outnumber the pixel columns each
// column keeps only its first, lowest, highest and last point, which covers
// the same pixels as the full chain, so no peak is lost.
#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <vector>

#include "core/control.h"

class QPainter;
class QPalette;

namespace kx {

// The pen of a trace or line: solid, the grid's dash, or one of the dashes
// kept for the memory and the reference traces.
QPen TracePen(const QColor& colour, bool dashed, uint8_t pattern);

// Pixels per twip of a picture box shown at a given pixel size.
struct ChartScale {
  double x = 1.0 / kTwipsPerPixel, y = 1.0 / kTwipsPerPixel;

  static ChartScale Of(const Control& picture, QSizeF pixels);
  QPointF ToPixels(double tx, double ty) const { return {tx * x, ty * y}; }
  double ToTwipsX(double px) const { return px / x; }
  double ToTwipsY(double py) const { return py / y; }
};

class TracePicture {
 public:
  // Notes the picture's drawing; true when it differs from the one noted
  // before, that is when the chart needs a repaint. A clear followed by the
  // same segments (a held sweep drawn again) is no change.
  bool Take(const Control& picture);

  // Paints the traces at `pixels`, rebuilding the polylines first if the
  // drawing, the size or the device pixel ratio changed since the last one;
  // with `paths` each run is one painter path (a vector file's path).
  void Paint(QPainter& p, const Control& picture, QSize pixels, qreal dpr,
             const QPalette& palette, bool paths = false);

  // Points that the last build kept, over all pens.
  size_t PointCount() const;

 private:
  // One pen's polylines: runs of chained segments, reduced column by column
  // while they are built.
  struct Trace {
    int32_t color = 0;
    bool dashed = false;
    uint8_t pattern = 0;
    std::vector<QPointF> points;
    std::vector<uint32_t> runs;  // index of each run's first point
    float endX = 0, endY = 0;    // last segment's end, twips

    // The pixel column being gathered: its first, lowest, highest and last
    // point and where in the column the extremes came.
    long column = 0;
    int count = 0;
    QPointF first, low, high, last;
    int lowAt = 0, highAt = 0;

    size_t next = 0;  // the trace whose segment came after this one's
    inline void Add(double x, double y, double dpr);
    void Flush();
  };
  void Build(const Control& picture, QSize pixels, qreal dpr);

  uint64_t generation_ = ~uint64_t{0};
  size_t segments_ = 0;
  bool built_ = false;
  QSize builtSize_;
  qreal builtDpr_ = 0;
  std::vector<Trace> traces_;
  std::vector<Trace> spare_;  // earlier builds' traces, kept for their memory
};

}  // namespace kx
