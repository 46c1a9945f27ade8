// SPDX-License-Identifier: GPL-3.0-or-later
// The chart picGraph1: paints what the model drew on it, scaled from the
// model's twips to the widget's size, and the line controls that stand over
// it; reports mouse releases in chart twips through the same scale, and the
// arrow keys as marker steps.
#pragma once

#include <QFontMetricsF>
#include <QWidget>
#include <functional>
#include <vector>

#include "chart/chart.h"
#include "model/main_form.h"
#include "qt/chart_paint.h"

class QPalette;

namespace kx {

struct App;

// What the chart shows besides the model's drawing and lines: the legend,
// the band in use and where the best point's marker stands.
struct ChartOverlay {
  std::vector<LegendEntry> legend;  // empty: no legend drawn
  bool band = false;
  double bandX1 = 0, bandX2 = 0;  // twips
  bool best = false;
  float bestX = 0;  // twips
  bool operator==(const ChartOverlay&) const = default;
};
ChartOverlay OverlayOf(const App& app);

// The legend's box on a chart of `pixels`: the top-right corner, or the
// top-left one when the best point's marker runs under the right one.
QRectF LegendBox(const ChartOverlay& o, const QFontMetricsF& fm,
                 const ChartScale& scale, QSizeF pixels);

using PointMap = std::function<QPointF(float x, float y)>;

// Paints the line controls whose parent is `container` (nullptr: the
// window's client area), each end point through `map`.
void PaintLines(QPainter& p, const MainForm& form, const Control* container,
                const PointMap& map, const QPalette& palette);

// The whole chart at `pixels`: background, the band's shading, traces, its
// line controls, then the legend.
void PaintChart(QPainter& p, TracePicture& traces, const MainForm& form,
                QSize pixels, qreal dpr, const QPalette& palette,
                const ChartOverlay& overlay = {}, bool paths = false);

class LineCanvas : public QWidget {
 public:
  LineCanvas(const MainForm& form, const Control* container, QWidget* parent)
      : QWidget(parent), form_(form), container_(container) {}
  // Model twips to pixels; the designed size when unset.
  PointMap map;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const MainForm& form_;
  const Control* container_;
};

class ChartWidget : public QWidget {
 public:
  ChartWidget(MainForm& form, QWidget* parent);
  // button 1 left, 2 right, 4 middle; x, y in chart twips.
  std::function<void(int button, float x, float y)> onMouseUp;
  // An arrow key: marker 1, or 2 with Shift; direction -1 left, +1 right.
  std::function<void(int marker, int direction)> onStep;

  // Repaints when the model's drawing or the chart's colour changed; the
  // line controls over it repaint through their own changes.
  void Refresh();

  ChartScale Scale() const;

  // What to draw over the drawing; none when unset.
  std::function<ChartOverlay()> overlay;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  MainForm& form_;
  TracePicture traces_;
  int32_t shownBack_ = 0;
  ChartOverlay shownOverlay_;
  bool painted_ = false;
};

}  // namespace kx
