// The chart picGraph1: paints what the model drew on it (kept until the
// model clears it) and the line controls that stand over it, and reports
// mouse releases in chart twips.
#pragma once

#include <QWidget>
#include <functional>

#include "model/main_form.h"

namespace kx {

// Paints the line controls whose parent is `container` (nullptr: the
// window's client area).
void PaintLines(QWidget* w, const MainForm& form, const Control* container);

class LineCanvas : public QWidget {
 public:
  LineCanvas(const MainForm& form, const Control* container, QWidget* parent)
      : QWidget(parent), form_(form), container_(container) {}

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

  // Repaints when the model's picture or its lines changed.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  MainForm& form_;
  size_t shownSegments_ = 0;
  uint64_t shownGeneration_ = ~uint64_t{0};
};

}  // namespace kx
