#include "qt/chart_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include "qt/colours.h"

namespace kx {

namespace {
QPointF Pt(float x, float y) { return QPointF(x / 15.0, y / 15.0); }
}  // namespace

void PaintLines(QWidget* w, const MainForm& form, const Control* container) {
  QPainter p(w);
  for (const Control* c : form.all) {
    if (c->kind != Kind::Line || c->parent != container || !c->visible)
      continue;
    QPen pen(ToQColor(c->borderColor, w->palette()));
    pen.setWidth(1);
    if (c->dashed) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(Pt(c->x1, c->y1), Pt(c->x2, c->y2));
  }
}

void LineCanvas::paintEvent(QPaintEvent*) {
  PaintLines(this, form_, container_);
}

ChartWidget::ChartWidget(MainForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

void ChartWidget::Refresh() {
  const Control& pic = form_.picGraph1;
  if (pic.drawingGeneration != shownGeneration_ ||
      pic.drawing.size() != shownSegments_) {
    shownGeneration_ = pic.drawingGeneration;
    shownSegments_ = pic.drawing.size();
  }
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(form_.picGraph1.backColor, palette()));
    p.setRenderHint(QPainter::Antialiasing, false);
    // Segments that continue one another in one pen go out as one
    // polyline, so that a dashed trace keeps its pattern across points.
    QPolygonF run;
    auto flush = [&] {
      if (run.size() > 1) p.drawPolyline(run);
      run.clear();
    };
    const Segment* last = nullptr;
    for (const Segment& s : form_.picGraph1.drawing) {
      if (!last || s.color != last->color || s.dashed != last->dashed) {
        flush();
        QPen pen(ToQColor(s.color, palette()));
        if (s.dashed) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
      } else if (s.x1 != last->x2 || s.y1 != last->y2) {
        flush();
      }
      if (run.isEmpty()) run << Pt(s.x1, s.y1);
      run << Pt(s.x2, s.y2);
      last = &s;
    }
    flush();
  }
  PaintLines(this, form_, &form_.picGraph1);
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* e) {
  int button = 0;
  switch (e->button()) {
    case Qt::LeftButton:
      button = 1;
      break;
    case Qt::RightButton:
      button = 2;
      break;
    case Qt::MiddleButton:
      button = 4;
      break;
    default:
      return;
  }
  if (onMouseUp)
    onMouseUp(button, static_cast<float>(e->position().x() * 15.0),
              static_cast<float>(e->position().y() * 15.0));
}

}  // namespace kx
