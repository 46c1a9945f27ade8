#include "qt/chart_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "qt/colours.h"

namespace kx {

void PaintLines(QPainter& p, const MainForm& form, const Control* container,
                const PointMap& map, const QPalette& palette) {
  for (const Control* c : form.all) {
    if (c->kind != Kind::Line || c->parent != container || !c->visible)
      continue;
    QPen pen(ToQColor(c->borderColor, palette));
    pen.setWidth(1);
    if (c->dashed) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(map(c->x1, c->y1), map(c->x2, c->y2));
  }
}

void PaintChart(QPainter& p, TracePicture& traces, const MainForm& form,
                QSize pixels, qreal dpr, const QPalette& palette) {
  const Control& pic = form.picGraph1;
  p.fillRect(QRect(QPoint(0, 0), pixels), ToQColor(pic.backColor, palette));
  traces.Paint(p, pic, pixels, dpr, palette);
  const ChartScale scale = ChartScale::Of(pic, QSizeF(pixels));
  PaintLines(
      p, form, &pic,
      [&](float x, float y) { return scale.ToPixels(x, y); }, palette);
}

void LineCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (map) {
    PaintLines(p, form_, container_, map, palette());
    return;
  }
  PaintLines(
      p, form_, container_,
      [](float x, float y) { return QPointF(x / 15.0, y / 15.0); },
      palette());
}

ChartWidget::ChartWidget(MainForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  // Clicks and Tab give it the focus, so the arrow keys can step markers.
  setFocusPolicy(Qt::StrongFocus);
}

ChartScale ChartWidget::Scale() const {
  return ChartScale::Of(form_.picGraph1, QSizeF(size()));
}

void ChartWidget::Refresh() {
  const bool newDrawing = traces_.Take(form_.picGraph1);
  const bool newBack = form_.picGraph1.backColor != shownBack_;
  if (painted_ && !newDrawing && !newBack) return;
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintChart(p, traces_, form_, size(), devicePixelRatioF(), palette());
  shownBack_ = form_.picGraph1.backColor;
  painted_ = true;
  if (hasFocus()) {
    // A thin frame in the highlight colour says the arrow keys act here.
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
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
  const ChartScale s = Scale();
  if (onMouseUp)
    onMouseUp(button, static_cast<float>(s.ToTwipsX(e->position().x())),
              static_cast<float>(s.ToTwipsY(e->position().y())));
}

void ChartWidget::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  if ((key == Qt::Key_Left || key == Qt::Key_Right) &&
      (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
    if (onStep)
      onStep(mods == Qt::ShiftModifier ? 2 : 1, key == Qt::Key_Left ? -1 : 1);
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void ChartWidget::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void ChartWidget::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

}  // namespace kx
