// The chart picGraph1: paints what the model drew on it, scaled from the
// model's twips to the widget's size, and the line controls that stand over
// it; reports mouse releases in chart twips through the same scale, and the
// arrow keys as marker steps.
#pragma once

#include <QWidget>
#include <functional>

#include "model/main_form.h"
#include "qt/chart_paint.h"

class QPalette;

namespace kx {

using PointMap = std::function<QPointF(float x, float y)>;

// Paints the line controls whose parent is `container` (nullptr: the
// window's client area), each end point through `map`.
void PaintLines(QPainter& p, const MainForm& form, const Control* container,
                const PointMap& map, const QPalette& palette);

// The whole chart at `pixels`: background, traces, then its line controls.
void PaintChart(QPainter& p, TracePicture& traces, const MainForm& form,
                QSize pixels, qreal dpr, const QPalette& palette);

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
  bool painted_ = false;
};

}  // namespace kx
