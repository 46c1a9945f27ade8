// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/chart_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/chart_choices.h"
#include "model/app.h"
#include "qt/colours.h"
#include "sweep_range/sweep_range.h"

namespace kx {

// Draws the chart in layers and turns mouse releases and arrow keys into model terms. PaintChart
// reads all it shows from the form and an overlay: background, band shading, traces, line
// controls, then the legend on top. The widget keeps only notes of what it last showed, which
// paintEvent writes and Refresh compares with the form to decide on a repaint. Painting and mouse
// input go through the same ChartScale, so a release is reported at the place where the chart was
// drawn.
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

namespace {

// The sample is long enough for two rounds of the longest dash.
constexpr double kLegendPad = 4, kLegendSample = 36, kLegendGap = 5;

// LegendBox measures with the same font as the rows drawn here, so stepping by the font's height
// from the padded top ends at the padded bottom. The painter's state is saved because the caller
// goes on using it.
void PaintLegend(QPainter& p, const ChartOverlay& o, const ChartScale& scale,
                 QSizeF pixels, const QColor& back, const QPalette& palette) {
  if (o.legend.empty()) return;
  const QFontMetricsF fm(p.font());
  const QRectF box = LegendBox(o, fm, scale, pixels);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80)));
  p.setBrush(back);
  p.drawRect(box);
  double y = box.top() + kLegendPad;
  for (const LegendEntry& e : o.legend) {
    const QColor c = ToQColor(e.colour, palette);
    p.setPen(TracePen(c, e.dashed, e.pattern));
    // Rounded to a whole pixel row: with y at 10 and a font height of 15 the middle is 17.5, and
    // the sample is drawn at 18.
    const double mid = std::round(y + fm.height() / 2);
    const double x = box.left() + kLegendPad;
    p.drawLine(QPointF(x, mid), QPointF(x + kLegendSample, mid));
    p.setPen(ReadableOn(c, back));
    // drawText takes the baseline, hence the ascent added to the row's top.
    p.drawText(QPointF(x + kLegendSample + kLegendGap, y + fm.ascent()),
               QString::fromStdString(e.text));
    y += fm.height();
  }
  p.restore();
}

}  // namespace

// In any generator mode other than 0 the overlay stays empty, which also hides a legend the user
// has switched on.
ChartOverlay OverlayOf(const App& app) {
  ChartOverlay o;
  if (app.modeState.GeneratorMode != 0) return o;
  const MainForm& f = app.form;
  if (app.chart.choices.legend) o.legend = LegendOf(app);
  const double start = app.limits.SweepStart, stop = app.limits.SweepStop;
  if (const auto band = BandInUse(f, app.limits, app.io.locale);
      band && stop != start) {
    // A sweep of no width would divide by zero, so it gets no band. With a picture 6000 twips
    // wide, a sweep from 10 to 20 and a band from 14 to 14.35, the band runs from 2400 to 2610. A
    // sweep running downwards gives bandX1 above bandX2.
    const double w = f.picGraph1.width;
    o.band = true;
    o.bandX1 = w * (band->low - start) / (stop - start);
    o.bandX2 = w * (band->high - start) / (stop - start);
  }
  o.best = f.linM3.visible;
  o.bestX = f.linM3.x1;
  return o;
}

// For a widest text of 50 pixels the box is 8 + 36 + 5 + 50 = 99 wide; on a chart 600 pixels wide
// its left edge is then at 600 - 6 - 99 = 495.
QRectF LegendBox(const ChartOverlay& o, const QFontMetricsF& fm,
                 const ChartScale& scale, QSizeF pixels) {
  double textW = 0;
  for (const LegendEntry& e : o.legend)
    textW =
        std::max(textW, fm.horizontalAdvance(QString::fromStdString(e.text)));
  const double w =
      std::ceil(2 * kLegendPad + kLegendSample + kLegendGap + textW);
  const double h = std::ceil(
      2 * kLegendPad + fm.height() * static_cast<double>(o.legend.size()));
  const double margin = 6;
  QRectF box(pixels.width() - margin - w, margin, w, h);
  if (o.best) {
    const double x = o.bestX * scale.x;
    if (x >= box.left() - 2 && x <= box.right() + 2) box.moveLeft(margin);
  }
  return box;
}

void PaintChart(QPainter& p, TracePicture& traces, const MainForm& form,
                QSize pixels, qreal dpr, const QPalette& palette,
                const ChartOverlay& overlay, bool paths) {
  const Control& pic = form.picGraph1;
  const QColor back = ToQColor(pic.backColor, palette);
  p.fillRect(QRect(QPoint(0, 0), pixels), back);
  const ChartScale scale = ChartScale::Of(pic, QSizeF(pixels));
  if (overlay.band) {
    // The band itself a shade lighter (or darker) than the chart.
    const double x1 = std::min(overlay.bandX1, overlay.bandX2) * scale.x;
    // The smaller end goes first, as a downward sweep delivers the two swapped.
    const double x2 = std::max(overlay.bandX1, overlay.bandX2) * scale.x;
    const QColor shade = back.lightnessF() < 0.5 ? QColor(255, 255, 255, 48)
                                                 : QColor(0, 0, 0, 36);
    // The shade is translucent and goes under the traces, so their colours are not tinted.
    p.fillRect(QRectF(QPointF(x1, 0), QPointF(x2, pixels.height())), shade);
  }
  traces.Paint(p, pic, pixels, dpr, palette, paths);
  PaintLines(
      p, form, &pic, [&](float x, float y) { return scale.ToPixels(x, y); },
      palette);
  PaintLegend(p, overlay, scale, QSizeF(pixels), back, palette);
}

void LineCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (map) {
    PaintLines(p, form_, container_, map, palette());
    return;
  }
  PaintLines(
      p, form_, container_,
      [](float x, float y) {
        return QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel);
      },
      palette());
}

ChartWidget::ChartWidget(MainForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  // Qt then does not clear the widget before a paint, so PaintChart has to fill every pixel
  // itself, which its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  // Clicks and Tab give it the focus, so the arrow keys can step markers.
  setFocusPolicy(Qt::StrongFocus);
}

ChartScale ChartWidget::Scale() const {
  return ChartScale::Of(form_.picGraph1, QSizeF(size()));
}

// Take notes the drawing as it compares, so a change is reported once; the rebuild it calls for
// stays pending until Paint. Before the first paint the shown values are only defaults, so
// painted_ forces an update.
void ChartWidget::Refresh() {
  const bool newDrawing = traces_.Take(form_.picGraph1);
  const bool newBack = form_.picGraph1.backColor != shownBack_;
  const bool newOverlay = overlay && overlay() != shownOverlay_;
  if (painted_ && !newDrawing && !newBack && !newOverlay) return;
  update();
}

// What is shown is noted here and not in Refresh, so a repaint the window system asks for also
// brings the notes up to date.
void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  shownOverlay_ = overlay ? overlay() : ChartOverlay{};
  PaintChart(p, traces_, form_, size(), devicePixelRatioF(), palette(),
             shownOverlay_);
  shownBack_ = form_.picGraph1.backColor;
  painted_ = true;
  if (hasFocus()) {
    // A thin frame in the highlight colour says the arrow keys act here.
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle: at a width
    // of 300 they would fall on column 300, outside 0 to 299.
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
  // A button pressed on the chart may be released outside it, so the twips can be negative or
  // beyond the picture's size.
  const ChartScale s = Scale();
  if (onMouseUp)
    onMouseUp(button, static_cast<float>(s.ToTwipsX(e->position().x())),
              static_cast<float>(s.ToTwipsY(e->position().y())));
}

void ChartWidget::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  // Arrow keys on the number pad carry the keypad modifier, which must not make them count as a
  // different combination.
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
