// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/dialog_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "qt/caption_label.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt/window_memory.h"

namespace kx {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

SmithCanvas::SmithCanvas(const Control& pic, QWidget* parent)
    : QWidget(parent), pic_(pic) {
  setMouseTracking(true);
  setMinimumSize(200, 200);
}

double SmithCanvas::Scale() const {
  if (pic_.width <= 0 || pic_.height <= 0) return 1.0 / kTwipsPerPixel;
  return std::min(width() / pic_.width, height() / pic_.height);
}

QPointF SmithCanvas::Origin() const {
  const double s = Scale();
  return {(width() - pic_.width * s) / 2, (height() - pic_.height * s) / 2};
}

void SmithCanvas::Refresh() {
  if (pic_.drawingGeneration != shownGeneration_) update();
}

void SmithCanvas::paintEvent(QPaintEvent*) {
  shownGeneration_ = pic_.drawingGeneration;
  QPainter p(this);
  const QPalette& pal = QApplication::palette();
  p.fillRect(rect(), ToQColor(pic_.backColor, pal));
  p.setRenderHint(QPainter::Antialiasing, true);
  const double s = Scale();
  const QPointF o = Origin();
  for (const Segment& seg : pic_.drawing) {
    QPen pen(ToQColor(seg.color, pal));
    pen.setWidthF(1.5);
    if (seg.dashed) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(o + QPointF(seg.x1 * s, seg.y1 * s),
               o + QPointF(seg.x2 * s, seg.y2 * s));
  }
}

void SmithCanvas::mouseMoveEvent(QMouseEvent* e) {
  const double s = Scale();
  const QPointF at = (e->position() - Origin()) / s;
  if (onMouse)
    onMouse(static_cast<float>(at.x()), static_cast<float>(at.y()), true);
}

void SmithCanvas::leaveEvent(QEvent*) {
  if (onMouse) onMouse(0, 0, false);
}

DialogView::DialogView(DialogForm& form,
                       std::function<void(const std::function<void()>&)> handle,
                       QWidget* owner)
    : QWidget(owner, Qt::Window), form_(form), handle_(std::move(handle)) {
  setObjectName(Q(form.name));
  setWindowTitle(Q(form.caption));
  resize(Px(form.clientWidth), Px(form.clientHeight));
  setMinimumSize(Px(form.clientWidth) / 2, Px(form.clientHeight) / 2);
  for (Control* c : form.all) {
    auto it = c->parent ? widgets_.find(c->parent) : widgets_.end();
    QWidget* parent = it == widgets_.end() ? this : it->second;
    QWidget* w = Create(*c, parent);
    if (!w) continue;
    w->setObjectName(Q(c->name));
    if (!c->accessibleName.empty()) w->setAccessibleName(Q(c->accessibleName));
    widgets_[c] = w;
  }
  Sync();
}

QWidget* DialogView::Create(Control& c, QWidget* parent) {
  switch (c.kind) {
    case Kind::Label: {
      auto* l = new CaptionLabel(parent);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (c.border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return l;
    }
    case Kind::TextBox: {
      auto* e = new QLineEdit(parent);
      if (c.align == Control::Align::Right) e->setAlignment(Qt::AlignRight);
      Control* m = &c;
      connect(e, &QLineEdit::textEdited, this,
              [m](const QString& t) { m->caption = t.toStdString(); });
      return e;
    }
    case Kind::Button: {
      auto* b = new QPushButton(parent);
      Control* m = &c;
      connect(b, &QPushButton::clicked, this, [this, m] {
        if (!syncing_) handle_(m->click);
      });
      return b;
    }
    case Kind::Frame:
      return new QGroupBox(parent);
    case Kind::Picture: {
      canvas_ = new SmithCanvas(c, parent);
      return canvas_;
    }
    default:
      return nullptr;
  }
}

QRect DialogView::Placed(const Control& c) const {
  QRect r(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
  if (c.parent) return r;
  // The picture takes the room the window grew by; what stands right of
  // it moves with the right edge.
  const int dx = std::max(0, width() - Px(form_.clientWidth));
  const int dy = std::max(0, height() - Px(form_.clientHeight));
  if (c.kind == Kind::Picture) return r.adjusted(0, 0, dx, dy);
  if (canvas_ && c.left > 0 && dx > 0) {
    const Control* pic = nullptr;
    for (Control* k : form_.all)
      if (k->kind == Kind::Picture) pic = k;
    if (pic && c.left >= pic->left + pic->width) r.translate(dx, 0);
  }
  return r;
}

void DialogView::Sync() {
  // A window that is hidden and stays so shows nothing: it is brought up
  // to date by the sync that shows it.
  if (!form_.visible && isHidden()) return;
  syncing_ = true;
  for (Control* c : form_.all) {
    auto it = widgets_.find(c);
    if (it == widgets_.end()) continue;
    QWidget* w = it->second;
    const QRect g = Placed(*c);
    if (w->geometry() != g) w->setGeometry(g);
    if (w->isEnabledTo(this) != c->enabled) w->setEnabled(c->enabled);
    if (w->toolTip() != Q(c->tooltip)) w->setToolTip(Q(c->tooltip));
    const QString text = Q(c->caption);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text() != text) l->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->text() != text) e->setText(text);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      if (b->text() != text) b->setText(text);
    } else if (auto* f = qobject_cast<QGroupBox*>(w)) {
      if (f->title() != text) f->setTitle(text);
    }
    if (w->isHidden() == c->visible) w->setVisible(c->visible);
  }
  if (canvas_) canvas_->Refresh();
  if (isVisible() != form_.visible) {
    if (form_.visible)
      ShowOnScreen();
    else
      hide();
  }
  syncing_ = false;
}

void DialogView::ShowOnScreen() {
  // Left to itself the window system puts a new window where it likes,
  // which may be partly below the screen's edge.
  if (!placed_) {
    if (QWidget* owner = parentWidget())
      move(owner->frameGeometry().center() - rect().center());
    placed_ = true;
  }
  show();
  KeepOnScreen(*this);
  raise();
}

QWidget* DialogView::WidgetFor(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

void DialogView::closeEvent(QCloseEvent* e) {
  // Closing the window is the model's to decide, as any other change.
  if (!syncing_ && form_.visible) handle_([this] { form_.visible = false; });
  e->accept();
}

void DialogView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!syncing_) Sync();
}

}  // namespace kx
