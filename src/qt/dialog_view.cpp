// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/dialog_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "qt/caption_label.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt/window_memory.h"

namespace kx {

namespace {
// Mirrors a form's controls as Qt widgets and paints its picture with texts that avoid each other.
// DialogView makes one widget per supported control; user input goes through handle_ into the
// model, and Sync copies the model back into the widgets, with syncing_ set so that the handlers
// checking it ignore changes made meanwhile. Text typed into a box with a click handler waits in
// edited_ until it is applied or dropped. SmithCanvas uses one scale and origin for painting, for
// placing texts and for turning mouse positions into twips.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

SmithCanvas::SmithCanvas(const Control& pic, QWidget* parent)
    : QWidget(parent), pic_(pic) {
  // Without tracking Qt reports moves only while a button is held, and onMouse would miss plain
  // hovering.
  setMouseTracking(true);
  setMinimumSize(200, 200);
}

// Unless stretched, both axes take the smaller ratio so that circles stay round: a picture of 6000
// by 4500 twips on 600 by 600 pixels has ratios 0.1 and 0.133 and is drawn at 0.1. A picture
// without a size gets the designed scale, which also keeps Twips from dividing by zero.
QSizeF SmithCanvas::Scale() const {
  if (pic_.width <= 0 || pic_.height <= 0)
    return {1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel};
  const double x = width() / pic_.width, y = height() / pic_.height;
  if (stretch_) return {x, y};
  return {std::min(x, y), std::min(x, y)};
}

// Centres the picture in the space left over: 6000 by 4500 twips at 0.1 fill 600 by 450 of 600 by
// 600 pixels, so the origin is (0, 75). When stretched it is (0, 0).
QPointF SmithCanvas::Origin() const {
  const QSizeF s = Scale();
  return {(width() - pic_.width * s.width()) / 2,
          (height() - pic_.height * s.height()) / 2};
}

// Only drawingGeneration is compared, so a change that leaves it as it was causes no repaint from
// here.
void SmithCanvas::Refresh() {
  if (pic_.drawingGeneration != shownGeneration_) update();
}

QRectF SmithCanvas::Frame() const {
  const QSizeF s = Scale();
  return {Origin(), QSizeF(pic_.width * s.width(), pic_.height * s.height())};
}

// The inverse of the painting: the origin comes off before the division. A point in the margin
// beside the picture gives twips below zero or beyond its size.
QPointF SmithCanvas::Twips(QPointF pixels) const {
  const QPointF d = pixels - Origin();
  const QSizeF s = Scale();
  return {d.x() / s.width(), d.y() / s.height()};
}

namespace {

// A text's box on its side of a point, `off` pixels away (both ways on a
// diagonal) plus a small gap.
QRectF BoxBeside(QPointF at, QSizeF size, TextSide side, double off) {
  // For a point at (100, 100), a text of 40 by 12 and off 4, d is 7: Right puts the box's corner
  // at (107, 94), AboveLeft at (53, 81).
  const double d = off + 3, w = size.width(), h = size.height();
  const double x = at.x(), y = at.y();
  switch (side) {
    case TextSide::Right:
      return {x + d, y - h / 2, w, h};
    case TextSide::AboveRight:
      return {x + d, y - d - h, w, h};
    case TextSide::Above:
      return {x - w / 2, y - d - h, w, h};
    case TextSide::AboveLeft:
      return {x - d - w, y - d - h, w, h};
    case TextSide::Left:
      return {x - d - w, y - h / 2, w, h};
    case TextSide::BelowLeft:
      return {x - d - w, y + d, w, h};
    case TextSide::Below:
      return {x - w / 2, y + d, w, h};
    case TextSide::BelowRight:
      return {x + d, y + d, w, h};
    case TextSide::Centre:
      break;
  }
  return {x - w / 2, y - h / 2, w, h};
}

// The sides a movable text tries: its own, then the others nearest first.
std::vector<TextSide> SidesFrom(TextSide first) {
  if (first == TextSide::Centre) return {first};
  // This relies on Centre being 0 and the other sides being numbered 1 to 8 in order round the
  // point.
  const int k = static_cast<int>(first) - 1;  // 0..7 round the compass
  std::vector<TextSide> out = {first};
  for (int step = 1; step <= 4; ++step)
    for (int sign : {1, -1}) {
      // From k = 0 the steps give 1, 7, 2, 6, 3, 5, 4 and 4 again; the repeated opposite side is
      // dropped by the search below. Adding 8 keeps the remainder from going negative.
      const auto side = static_cast<TextSide>((k + sign * step + 8) % 8 + 1);
      if (std::find(out.begin(), out.end(), side) == out.end())
        out.push_back(side);
    }
  return out;
}

}  // namespace

// Returns one box per text, at the same index; an empty box means the text found no room and is
// not drawn. Movable texts are settled first and may take a fixed text's place when nothing else
// is left, in which case the fixed one is dropped.
std::vector<QRectF> SmithCanvas::TextBoxes() const {
  // Measured on this widget, as the painter will lay the texts out.
  const QFontMetricsF fm(font(), this);
  const QSizeF scale = Scale();
  const double sx = scale.width(), sy = scale.height();
  // A clearance is as far across as down, at the smaller scale.
  const double s = std::min(sx, sy);
  const QPointF o = Origin();
  // Texts keep two pixels inside the frame, off its edge line.
  const QRectF frame = Frame().adjusted(2, 2, -2, -2);
  const size_t n = pic_.texts.size();
  auto boxOn = [&](const PictureText& t, TextSide side) {
    const QString text = QString::fromStdString(t.text);
    const QSizeF size(std::ceil(fm.horizontalAdvance(text)),
                      std::ceil(fm.height()));
    return BoxBeside(o + QPointF(t.x * sx, t.y * sy), size, side,
                     t.clearance * s);
  };
  // Whether a box keeps a pixel clear of every box of a list.
  auto clear = [](const QRectF& box, const std::vector<QRectF>& others) {
    // The box is grown by a pixel before the test, so one ending at 50 conflicts with one starting
    // at 50.5. Empty boxes are texts without a place and block nothing.
    const QRectF apart = box.adjusted(-1, -1, 1, 1);
    return std::none_of(others.begin(), others.end(), [&](const QRectF& b) {
      return !b.isEmpty() && b.intersects(apart);
    });
  };
  // A box moved as little as it takes to lie inside the frame; an empty one
  // where it cannot.
  auto within = [&](QRectF box) {
    // The size is checked first because std::clamp needs its lower bound not to exceed its upper
    // one.
    if (box.width() > frame.width() || box.height() > frame.height())
      return QRectF();
    box.moveLeft(
        std::clamp(box.left(), frame.left(), frame.right() - box.width()));
    box.moveTop(
        std::clamp(box.top(), frame.top(), frame.bottom() - box.height()));
    return box;
  };
  // The fixed texts' places, which a movable one keeps clear of where it
  // can; the movable ones are placed first, in their order.
  std::vector<QRectF> fixed(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    const PictureText& t = pic_.texts[i];
    if (!t.movable) fixed[i] = within(boxOn(t, t.side));
  }
  for (size_t i = 0; i < n; ++i) {
    const PictureText& t = pic_.texts[i];
    if (!t.movable) continue;
    QRectF covering;
    for (TextSide side : SidesFrom(t.side)) {
      const QRectF box = boxOn(t, side);
      // At this stage out holds only the movable texts placed so far; those are never covered,
      // whichever side is tried.
      if (!frame.contains(box) || !clear(box, out)) continue;
      if (clear(box, fixed)) {
        out[i] = box;
        break;
      }
      // Remembers the nearest side that collides with fixed texts only, for use if no side is free
      // of both.
      if (covering.isEmpty()) covering = box;
    }
    if (out[i].isEmpty()) out[i] = covering;
    // In a corner no side fits: its own side, pushed inside.
    if (out[i].isEmpty()) {
      const QRectF pushed = within(boxOn(t, t.side));
      // The pushed box may cover a fixed text but not a movable one; failing that, the text stays
      // without a box.
      if (!pushed.isEmpty() && clear(pushed, out)) out[i] = pushed;
    }
  }
  // Fixed texts fill what is left, in order, so of two that overlap the earlier is kept and the
  // later goes undrawn.
  for (size_t i = 0; i < n; ++i)
    if (!fixed[i].isEmpty() && clear(fixed[i], out)) out[i] = fixed[i];
  return out;
}

void SmithCanvas::paintEvent(QPaintEvent*) {
  shownGeneration_ = pic_.drawingGeneration;
  QPainter p(this);
  const QPalette& pal = QApplication::palette();
  const QColor back = ToQColor(pic_.backColor, pal);
  // Filled before the clip is set, so that the margins beside the frame get the background too.
  p.fillRect(rect(), back);
  // A pen's width straddles the frame's edge: what would spill is cut.
  p.setClipRect(Frame());
  p.setRenderHint(QPainter::Antialiasing, true);
  const QSizeF s = Scale();
  const QPointF o = Origin();
  for (const Segment& seg : pic_.drawing) {
    QPen pen(ToQColor(seg.color, pal));
    pen.setWidthF(1.5);
    if (seg.dashed) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(o + QPointF(seg.x1 * s.width(), seg.y1 * s.height()),
               o + QPointF(seg.x2 * s.width(), seg.y2 * s.height()));
  }
  const std::vector<QRectF> boxes = TextBoxes();
  for (size_t i = 0; i < boxes.size() && i < pic_.texts.size(); ++i) {
    if (boxes[i].isEmpty()) continue;
    const PictureText& t = pic_.texts[i];
    const QString text = QString::fromStdString(t.text);
    // A rim of the background round the letters, so that the text reads
    // over the lines it stands on, which still show between the letters.
    p.setPen(back);
    for (QPointF d :
         {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1),
          QPointF(-1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)})
      p.drawText(boxes[i].translated(d), Qt::AlignCenter, text);
    p.setPen(ReadableOn(ToQColor(t.color, pal), back));
    p.drawText(boxes[i], Qt::AlignCenter, text);
  }
}

void SmithCanvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF at = Twips(e->position());
  if (onMouse)
    onMouse(static_cast<float>(at.x()), static_cast<float>(at.y()), true);
}

// Other buttons go to QWidget, which ignores the event and so lets the parent have it.
void SmithCanvas::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !onPress)
    return QWidget::mousePressEvent(e);
  const QPointF at = Twips(e->position());
  onPress(static_cast<float>(at.x()), static_cast<float>(at.y()));
  e->accept();
}

// Qt delivers the first click of the pair as an ordinary press, so onPress has already run once by
// the time onDoubleClick does.
void SmithCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(e);
  if (onDoubleClick) onDoubleClick();
  e->accept();
}

void SmithCanvas::wheelEvent(QWheelEvent* e) {
  // A common wheel turns 120 units a notch; finer devices send less, so 30 becomes a step of 0.25.
  // A purely sideways scroll has no vertical part and is passed on.
  const double steps = e->angleDelta().y() / 120.0;
  if (steps == 0) return QWidget::wheelEvent(e);
  const QPointF at = Twips(e->position());
  if (onWheel)
    onWheel(static_cast<float>(at.x()), static_cast<float>(at.y()), steps);
  e->accept();
}

void SmithCanvas::leaveEvent(QEvent*) {
  // The false says the pointer has left; the zeros are no position.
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
    // A parent has to stand before its children in form.all: a child whose parent has no widget
    // yet is placed directly in the window.
    auto it = c->parent ? widgets_.find(c->parent) : widgets_.end();
    QWidget* parent = it == widgets_.end() ? this : it->second;
    QWidget* w = Create(*c, parent);
    // Kinds that Create does not know have no entry in widgets_, and Sync passes over them.
    if (!w) continue;
    w->setObjectName(Q(c->name));
    if (!c->accessibleName.empty()) w->setAccessibleName(Q(c->accessibleName));
    widgets_[c] = w;
  }
  Sync();
}

// The value is stored before click runs, within the same handle_ call, so the handler finds the
// new value in the control.
void DialogView::SetByUser(Control& c, int value) {
  if (syncing_) return;
  Control* m = &c;
  handle_([m, value] {
    m->value = value;
    if (m->click) m->click();
  });
}

// Only builds the widget and connects its signals; text, state, place and visibility come from
// Sync.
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
      // With a click handler typed text is held back until editing finishes; without one each
      // keystroke goes straight into the caption. Qt sends textEdited for the user's typing but
      // not for setText, so Sync never marks a box as edited.
      if (c.click) {
        connect(e, &QLineEdit::textEdited, this, [this, m] {
          edited_.insert(m);
          ShowPending(*m);
        });
        connect(e, &QLineEdit::editingFinished, this,
                [this, m] { ApplyEdit(*m); });
        e->installEventFilter(this);
        editBoxes_[e] = m;
      } else {
        connect(e, &QLineEdit::textEdited, this,
                [m](const QString& t) { m->caption = t.toStdString(); });
      }
      return e;
    }
    case Kind::Option: {
      auto* b = new QRadioButton(parent);
      // Qt would otherwise switch off sibling buttons by itself; which options belong together is
      // left to SelectOption, and Sync shows the result.
      b->setAutoExclusive(false);
      Control* m = &c;
      connect(b, &QRadioButton::clicked, this, [this, m] {
        if (syncing_) return;
        handle_([this, m] {
          // Read before SelectOption runs, so it tells the state before this click; an option that
          // was already on has its click handler run here.
          const bool was = m->value != 0;
          SelectOption(form_.all, *m);
          if (was && m->click) m->click();
        });
      });
      return b;
    }
    case Kind::ComboBox: {
      auto* b = new QComboBox(parent);
      Control* m = &c;
      // Qt sends activated only for a user's choice, and also when the current item is chosen
      // again.
      connect(b, &QComboBox::activated, this,
              [this, m](int index) { SetByUser(*m, index); });
      return b;
    }
    case Kind::Button: {
      auto* b = new QPushButton(parent);
      Control* m = &c;
      connect(b, &QPushButton::clicked, this, [this, m] {
        if (!syncing_) handle_(m->click);
      });
      return b;
    }
    case Kind::CheckBox: {
      auto* b = new QCheckBox(parent);
      Control* m = &c;
      connect(b, &QCheckBox::clicked, this,
              [this, m](bool checked) { SetByUser(*m, checked ? 1 : 0); });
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

// Gives the picture the window's extra size and moves the controls beyond its right or bottom edge
// along. Designed at 600 by 400 pixels and opened to 700 by 450, the picture grows by 100 and 50,
// a control to its right shifts by 100 and one below it by 50.
QRect DialogView::Placed(const Control& c) const {
  QRect r(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
  // A control inside another is placed relative to it and moves with it.
  if (c.parent) return r;
  // A window smaller than designed counts as no extra space, so nothing shrinks or overlaps the
  // picture by moving back.
  const int dx = std::max(0, width() - Px(form_.clientWidth));
  const int dy = std::max(0, height() - Px(form_.clientHeight));
  if (c.kind == Kind::Picture) return r.adjusted(0, 0, dx, dy);
  const Control* pic = nullptr;
  for (Control* k : form_.all)
    if (k->kind == Kind::Picture) pic = k;
  if (!canvas_ || !pic) return r;
  if (c.left >= pic->left + pic->width) r.translate(dx, 0);
  if (c.top >= pic->top + pic->height) r.translate(0, dy);
  return r;
}

void DialogView::ShowPending(Control& c) {
  auto* e = qobject_cast<QLineEdit*>(WidgetFor(c));
  if (!e) return;
  // Both conditions matter: typing the text in use back again removes the mark, although the box
  // still counts as edited.
  const bool pending = edited_.count(&c) && e->text() != Q(c.caption);
  // Starting from the application's palette brings the normal background back once nothing is
  // pending.
  QPalette p = QApplication::palette();
  if (pending)
    p.setColor(QPalette::Base, PendingEditBack(p.color(QPalette::Text)));
  if (e->palette().color(QPalette::Base) != p.color(QPalette::Base))
    e->setPalette(p);
  const QString tip = pending ? PendingEditTip(Q(c.caption)) : Q(c.tooltip);
  if (e->toolTip() != tip) e->setToolTip(tip);
}

// Enter ends editing, and leaving the box afterwards can end it again; the second call finds the
// box gone from edited_ and does nothing.
void DialogView::ApplyEdit(Control& c) {
  if (!edited_.count(&c) || syncing_) return;
  auto* e = qobject_cast<QLineEdit*>(WidgetFor(c));
  // Taken out before the handler runs, so the next Sync may replace the typed text with what the
  // model made of it.
  edited_.erase(&c);
  if (!e) return;
  const std::string text = e->text().toStdString();
  Control* m = &c;
  handle_([m, text] {
    SetText(*m, text);
    if (m->click) m->click();
  });
}

bool DialogView::eventFilter(QObject* watched, QEvent* event) {
  auto box = editBoxes_.find(watched);
  if (box != editBoxes_.end() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      edited_.count(box->second)) {
    // Escape puts the text in use back.
    edited_.erase(box->second);
    // As the box is no longer in edited_, Sync writes the caption over the typed text and
    // ShowPending removes the mark.
    Sync();
    // The key ends here; an Escape in a box without a pending edit goes on as usual.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Each property is set only where it differs, which avoids needless repaints and leaves the cursor
// of an unchanged text box where it is.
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
    // isEnabledTo leaves the window's own state out; isEnabled would be false for every widget
    // while the window itself is disabled.
    if (w->isEnabledTo(this) != c->enabled) w->setEnabled(c->enabled);
    // Boxes with a click handler get their tooltip from ShowPending, since a pending edit shows
    // another one.
    if (!editBoxes_.count(w) && w->toolTip() != Q(c->tooltip))
      w->setToolTip(Q(c->tooltip));
    const QString text = Q(c->caption);
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text() != text) l->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A box being typed in keeps the user's text until it is applied.
      if (e->text() != text && !edited_.count(c)) e->setText(text);
      if (editBoxes_.count(e)) ShowPending(*c);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      if (b->text() != text) b->setText(text);
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
      if (r->text() != text) r->setText(text);
      if (r->isChecked() != c->Checked()) r->setChecked(c->Checked());
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
      QStringList items;
      for (const std::string& i : c->items) items << Q(i);
      QStringList shown;
      for (int k = 0; k < box->count(); ++k) shown << box->itemText(k);
      // The items must be right before the index is set, because clearing the box loses its
      // current item.
      if (shown != items) {
        box->clear();
        box->addItems(items);
      }
      if (box->currentIndex() != c->value) box->setCurrentIndex(c->value);
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
      if (k->text() != text) k->setText(text);
      if (k->isChecked() != c->Checked()) k->setChecked(c->Checked());
    } else if (auto* f = qobject_cast<QGroupBox*>(w)) {
      if (f->title() != text) f->setTitle(text);
    }
    // isHidden looks at the widget's own flag. isVisible would be false for every child while the
    // window is still hidden, which is when they are prepared.
    if (w->isHidden() == c->visible) w->setVisible(c->visible);
  }
  if (canvas_) canvas_->Refresh();
  // Done last, so the window appears with its controls filled and placed. As syncing_ is still
  // set, a resize caused by showing it does not start another Sync.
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
    // Centred on its owner the first time only; afterwards the window comes back where the user
    // left it.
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
  // Placed depends on the window's size, so a resize by the user has to lay the controls out anew.
  if (!syncing_) Sync();
}

}  // namespace kx
