// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/form_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "app/point_count.h"
#include "app/shutdown.h"
#include "app/sign_check.h"
#include "app/tdr_window.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "platform/manual_location.h"
#include "qt/about_box.h"
#include "qt/caption_label.h"
#include "qt/chart_paint.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"
#include "qt/crystal_list_view.h"
#include "qt/dialog_view.h"
#include "qt/help_window.h"
#include "qt/mode_icons.h"
#include "qt/tdr_view.h"
#include "qt/window_memory.h"
#include "readouts/markers.h"

namespace kx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool SameLine(const Control& a, const Control& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.visible == b.visible && a.borderColor == b.borderColor &&
         a.dashed == b.dashed;
}

}  // namespace

FormView::FormView(App& app) : QMainWindow(nullptr), app_(app) {
  setObjectName("chart1");
  Build();
  Sync();
}

FormView::~FormView() {
  if (about_) delete about_;
}

bool FormView::InLower(const Control& c) const {
  const Control& pic = app_.form.picGraph1;
  return !c.parent && c.kind != Kind::Label && c.kind != Kind::Line &&
         c.top >= pic.top + pic.height;
}

QWidget* FormView::ParentWidget(const Control& c) const {
  if (!c.parent) return InLower(c) ? lower_ : client_;
  auto it = widgets_.find(c.parent);
  return it == widgets_.end() ? client_ : it->second;
}

void FormView::Build() {
  MainForm& f = app_.form;
  setWindowTitle(Q(f.Title()));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);

  for (Menu& m : f.menus) {
    QMenu* menu = menuBar()->addMenu(Q(m.caption));
    menu->setObjectName(Q(m.name));
    menus_.push_back({&m, menu});
    QMenu* sub = nullptr;
    for (MenuEntry& e : m.entries) {
      if (e.separatorBefore) menu->addSeparator();
      if (!e.section.empty()) menu->addSection(Q(e.section));
      if (e.submenu.empty()) {
        sub = nullptr;
      } else if (!sub || sub->title() != Q(e.submenu)) {
        sub = menu->addMenu(Q(e.submenu));
      }
      QAction* a = (sub ? sub : menu)->addAction(Q(e.caption));
      a->setObjectName(Q(e.name));
      if (!e.shortcut.empty())
        a->setShortcut(QKeySequence(Q(e.shortcut), QKeySequence::PortableText));
      a->setCheckable(e.checkable);
      actions_.push_back({&e, a});
      if (e.name == "mnuHelpManual") {
        // F1 in any of the program's windows: the chapter of what the
        // pointer is over, else of what has the keyboard.
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, this,
                [this] { OpenManual(HelpChapterAtPointer()); });
      } else if (e.name == "mnuHelpShortcuts") {
        connect(a, &QAction::triggered, this, [this] {
          if (!shortcuts_) shortcuts_ = new ShortcutsWindow(this);
          shortcuts_->show();
          shortcuts_->raise();
        });
      } else if (e.name == "mnuAbout") {
        connect(a, &QAction::triggered, this, [this] {
          if (!about_) about_ = new AboutBox(app_);
          about_->show();
          about_->raise();
        });
      } else {
        MenuEntry* entry = &e;
        connect(a, &QAction::triggered, this,
                [this, entry] { Handle(entry->click); });
      }
    }
  }

  auto* canvas = new LineCanvas(f, nullptr, this);
  canvas->map = [this](float x, float y) {
    return QPointF(stretch_.x.ToPixels(x), stretch_.y.ToPixels(y));
  };
  client_ = canvas;
  client_->setObjectName("chart1Client");
  client_->installEventFilter(this);
  setCentralWidget(client_);

  // The frames below the chart keep their designed arrangement in a panel
  // of their own, centred, and scrolled when the window is too short.
  lowerTop_ = f.clientHeight;
  for (const Control* c : f.all)
    if (InLower(*c)) lowerTop_ = std::min(lowerTop_, c->top);
  lowerArea_ = new QScrollArea(client_);
  lowerArea_->setObjectName("lowerPanel");
  lowerArea_->setFrameShape(QFrame::NoFrame);
  lowerArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lowerArea_->setWidgetResizable(false);
  lowerArea_->viewport()->setAutoFillBackground(false);
  lower_ = new QWidget;
  lower_->setObjectName("lowerFrames");
  lowerArea_->setWidget(lower_);

  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setMovable(false);
  toolbar_->setGeometry(0, 0, Px(f.clientWidth), Px(f.toolbarHeight));
  toolbar_->addSeparator()->setObjectName("sepOne");
  for (ToolButton& b : f.toolbar) {
    QAction* a = toolbar_->addAction(MakeModeIcon(b.key), Q(b.caption));
    a->setObjectName(Q(b.key));
    a->setCheckable(true);
    modeActions_.push_back(a);
    ToolButton* button = &b;
    connect(a, &QAction::triggered, this,
            [this, button] { Handle(button->click); });
  }

  for (Control* c : f.all) {
    QWidget* w = Create(*c, ParentWidget(*c));
    if (!w) continue;
    w->setObjectName(Q(c->name));
    if (!c->accessibleName.empty()) w->setAccessibleName(Q(c->accessibleName));
    widgets_[c] = w;
    // Whatever changes what the user can change marks the widget, so that
    // a sync compares it with its control again.
    const size_t k = bound_.size();
    auto touched = [this, k] { bound_[k].touched = true; };
    if (auto* e = qobject_cast<QLineEdit*>(w))
      connect(e, &QLineEdit::textChanged, this, touched);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      connect(b, &QAbstractButton::toggled, this, touched);
    else if (auto* sl = qobject_cast<QSlider*>(w))
      connect(sl, &QSlider::valueChanged, this, touched);
    bound_.push_back({c, w, Control{}, Look{}, true, true});
  }
  for (Control* c : f.all)
    if (c->kind == Kind::Line)
      bound_.push_back({c, nullptr, Control{}, Look{}, true, true});

  auto handle = [this](const std::function<void()>& h) { Handle(h); };
  signView_ = new DialogView(app_.windows.signForm, handle, this);
  smithView_ = new DialogView(app_.windows.smithForm, handle, this);
  calView_ = new DialogView(app_.windows.calForm, handle, this);
  crystalView_ =
      new CrystalListView(app_.windows.crystalListForm, handle, this);
  SmithCanvas* smith = smithView_->Canvas();
  smith->onMouse = [this](float x, float y, bool inside) {
    Handle([this, x, y, inside] { OnSmithMouse(app_, x, y, inside); });
  };
  smith->onWheel = [this](float x, float y, double steps) {
    Handle([this, x, y, steps] { OnSmithWheel(app_, x, y, steps); });
  };
  smith->onDoubleClick = [this] { Handle([this] { OnSmithWhole(app_); }); };
  tdrView_ = new TdrView(app_.windows.tdrForm, handle, this);
  if (SmithCanvas* tdr = tdrView_->Canvas())
    tdr->onPress = [this](float x, float y) {
      Handle([this, x, y] { OnTdrChartClick(app_, x, y); });
    };

  timer_ = new QTimer(this);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &FormView::RunTick);
  ApplyWindowGeometry();
}

QWidget* FormView::Create(Control& c, QWidget* parent) {
  switch (c.kind) {
    case Kind::Picture: {
      chart_ = new ChartWidget(app_.form, parent);
      chart_->overlay = [this] { return OverlayOf(app_); };
      chart_->onMouseUp = [this](int button, float x, float) {
        Handle([this, button, x] { PlaceMarker(app_.form, button, x); });
      };
      chart_->onStep = [this](int marker, int direction) {
        Handle([this, marker, direction] {
          StepMarker(app_.form, ShownChamp(app_), marker, direction);
        });
      };
      return chart_;
    }
    case Kind::Line:
    case Kind::ComboBox:  // the main window has none
      return nullptr;
    case Kind::Table: {
      auto* t = new QTableWidget(parent);
      t->setEditTriggers(QAbstractItemView::NoEditTriggers);
      t->setSelectionMode(QAbstractItemView::NoSelection);
      t->setFocusPolicy(Qt::NoFocus);
      t->verticalHeader()->setVisible(false);
      // ApplyTable gives each column the room of its widest text.
      t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      t->horizontalHeader()->setHighlightSections(false);
      t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      t->setWordWrap(false);
      return t;
    }
    case Kind::SpinBox: {
      auto* sp = new QSpinBox(parent);
      sp->setAlignment(ToAlign(c.align));
      // Typing and stepping stay in the box until Enter, Tab or leaving it,
      // as in the limit boxes: half a number is never put in use.
      sp->setKeyboardTracking(false);
      sp->setRange(c.minimum, c.maximum);
      sp->setAccelerated(true);
      Control* m = &c;
      connect(sp, &QSpinBox::textChanged, this, [this, m, sp] {
        if (syncing_) return;
        edited_.emplace(m, m->textWrites);
        const bool pending = Pending(*m);
        ApplyColours(*m, sp, pending);
        sp->setToolTip(pending ? PendingEditTip(Q(m->caption)) : Q(m->tooltip));
      });
      connect(sp, &QAbstractSpinBox::editingFinished, this,
              [this, m] { ApplyEdit(*m); });
      sp->installEventFilter(this);
      editBoxes_[sp] = m;
      return sp;
    }
    case Kind::Label:
    case Kind::Image: {
      auto* l = new CaptionLabel(parent);
      l->setAlignment(ToAlign(c.align));
      if (c.border) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return l;
    }
    case Kind::TextBox: {
      auto* e = new QLineEdit(parent);
      e->setAlignment(ToAlign(c.align));
      e->setReadOnly(c.readOnly);
      if (c.maxLength > 0) e->setMaxLength(c.maxLength);
      e->setFrame(true);
      e->setBackgroundRole(QPalette::Window);  // its corners: see ApplyColours
      Control* m = &c;
      if (AppliedOnEnter(c)) {
        // Typing stays in the box until applied; the sweep keeps the text
        // in use.
        connect(e, &QLineEdit::textEdited, this, [this, m, e] {
          edited_.emplace(m, m->textWrites);
          const bool pending = Pending(*m);
          ApplyColours(*m, e, pending);
          e->setToolTip(pending ? PendingEditTip(Q(m->caption))
                                : Q(m->tooltip));
        });
        connect(e, &QLineEdit::returnPressed, this,
                [this, m] { ApplyEdit(*m); });
        e->installEventFilter(this);
        editBoxes_[e] = m;
      } else {
        connect(e, &QLineEdit::textEdited, this,
                [m](const QString& t) { m->caption = t.toStdString(); });
      }
      return e;
    }
    case Kind::CheckBox: {
      auto* b = new QCheckBox(parent);
      Control* m = &c;
      connect(b, &QCheckBox::clicked, this, [this, m](bool checked) {
        if (syncing_) return;
        Handle([m, checked] {
          m->value = checked ? 1 : 0;
          if (m->click) m->click();
        });
      });
      return b;
    }
    case Kind::Option: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);
      Control* m = &c;
      connect(b, &QRadioButton::clicked, this, [this, m] {
        if (syncing_) return;
        Handle([this, m] { app_.form.UserSelect(*m); });
      });
      return b;
    }
    case Kind::Button: {
      auto* b = new QPushButton(parent);
      b->setFocusPolicy(Qt::TabFocus);
      Control* m = &c;
      connect(b, &QPushButton::clicked, this, [this, m] {
        if (syncing_) return;
        Handle(m->click);
      });
      return b;
    }
    case Kind::Frame: {
      if (&c == &app_.form.fraStatusBar) {
        // Its controls stand in it where the model puts them.
        auto* bar = new QStatusBar(this);
        bar->setSizeGripEnabled(false);
        bar->setFixedHeight(Px(c.height));
        setStatusBar(bar);
        return bar;
      }
      auto* g = new QGroupBox(parent);
      return g;
    }
    case Kind::Slider: {
      auto* s = new QSlider(Qt::Horizontal, parent);
      s->setTickPosition(QSlider::TicksBelow);
      s->setPageStep(1);
      Control* m = &c;
      connect(s, &QSlider::valueChanged, this, [this, m](int v) {
        if (syncing_) return;
        Handle([m, v] {
          m->value = v;
          if (m->click) m->click();
        });
      });
      return s;
    }
    case Kind::ProgressBar: {
      auto* p = new QProgressBar(parent);
      p->setOrientation(c.width > c.height ? Qt::Horizontal : Qt::Vertical);
      p->setTextVisible(false);
      return p;
    }
  }
  return nullptr;
}

void FormView::Apply(Bound& b) {
  Control& m = *b.model;
  if (m.kind == Kind::Line) {
    // Lines are painted straight from the model; the record only saves a
    // repaint when nothing about the line changed.
    if (!b.first && SameLine(m, b.shown)) return;
    b.first = false;
    b.shown.x1 = m.x1;
    b.shown.y1 = m.y1;
    b.shown.x2 = m.x2;
    b.shown.y2 = m.y2;
    b.shown.visible = m.visible;
    b.shown.borderColor = m.borderColor;
    b.shown.dashed = m.dashed;
    if (m.parent == &app_.form.picGraph1)
      chart_->update();
    else
      client_->update();
    return;
  }
  // Every property is compared with what the widget itself shows, not with
  // a record of what was last written: the user changes widgets too (typing,
  // clicking), and a handler that sets a control back to its old value must
  // still reach the widget. The record only spares that work when neither
  // the control nor what the user can change in the widget has moved.
  QWidget* w = b.widget;
  // Code wrote the box since the user began typing in it (a mode resetting
  // the offset, a preset, Zoom, an opened file): the write wins, and the
  // typed text goes, so that nothing the user cannot see is put in use when
  // the box is left.
  if (auto edit = edited_.find(&m);
      edit != edited_.end() &&
      (edit->second != m.textWrites || m.caption != b.look.caption))
    edited_.erase(edit);
  const QRect geometry = Placed(m);
  const bool pending = Pending(m);
  if (!b.first && Unchanged(b, geometry, pending)) {
    b.touched = false;
    return;
  }
  b.first = false;

  // The window places its status bar.
  if (&m != &app_.form.fraStatusBar && w->geometry() != geometry)
    w->setGeometry(geometry);
  if (w->isEnabledTo(w->parentWidget()) != m.enabled) w->setEnabled(m.enabled);
  const QString tip = pending ? PendingEditTip(Q(m.caption)) : Q(m.tooltip);
  if (w->toolTip() != tip) w->setToolTip(tip);
  if (m.bold || m.fontPoints) {
    QFont font = w->font();
    const bool sized = !m.fontPoints || font.pointSize() == m.fontPoints;
    if (font.bold() != m.bold || !sized) {
      font.setBold(m.bold);
      if (m.fontPoints) font.setPointSize(m.fontPoints);
      w->setFont(font);
    }
  }
  ApplyColours(m, w, pending);

  const QString text = Q(m.caption);
  switch (m.kind) {
    case Kind::Label:
    case Kind::Image: {
      auto* l = static_cast<QLabel*>(w);
      if (l->text() != text) l->setText(text);
      if (m.showsValue) FitValue(m, w, text);
      break;
    }
    case Kind::TextBox: {
      // A box being typed in keeps the user's text; it shows the control's
      // once the edit is applied or undone.
      auto* e = static_cast<QLineEdit*>(w);
      if (e->text() != text && !edited_.count(&m)) e->setText(text);
      if (!edited_.count(&m)) FitValue(m, w, e->text());
      break;
    }
    case Kind::CheckBox:
    case Kind::Option: {
      auto* c = static_cast<QAbstractButton*>(w);
      if (c->text() != text) c->setText(text);
      if (c->isChecked() != (m.value != 0)) c->setChecked(m.value != 0);
      break;
    }
    case Kind::Button: {
      auto* c = static_cast<QPushButton*>(w);
      if (c->text() != text) c->setText(text);
      break;
    }
    case Kind::Frame: {
      auto* g = qobject_cast<QGroupBox*>(w);
      if (g && g->title() != text) g->setTitle(text);
      break;
    }
    case Kind::Slider: {
      auto* sl = static_cast<QSlider*>(w);
      if (sl->minimum() != m.minimum || sl->maximum() != m.maximum)
        sl->setRange(m.minimum, m.maximum);
      if (sl->value() != m.value) sl->setValue(m.value);
      break;
    }
    case Kind::SpinBox: {
      // A box being typed in keeps the user's number until it is applied
      // or undone.
      auto* sp = static_cast<QSpinBox*>(w);
      if (sp->minimum() != m.minimum || sp->maximum() != m.maximum)
        sp->setRange(m.minimum, m.maximum);
      if (!edited_.count(&m) && sp->value() != m.value) sp->setValue(m.value);
      break;
    }
    case Kind::Table:
      ApplyTable(m, static_cast<QTableWidget*>(w));
      break;
    case Kind::ProgressBar: {
      auto* p = static_cast<QProgressBar*>(w);
      if (p->minimum() != m.minimum || p->maximum() != m.maximum)
        p->setRange(m.minimum, m.maximum);
      const int v = std::clamp(m.value, m.minimum, m.maximum);
      if (p->value() != v) p->setValue(v);
      break;
    }
    default:
      break;
  }
  // Visibility last, so a control appears with its new look. A widget never
  // shown or hidden on purpose would follow its parent, whatever the model
  // says.
  if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) ||
      w->isHidden() == m.visible)
    w->setVisible(m.visible);
  Remember(b, geometry, pending);
}

void FormView::FitValue(const Control& m, QWidget* w, const QString& text) {
  // The font the control asks for, at its own size.
  QFont font = w->parentWidget() ? w->parentWidget()->font() : w->font();
  font.setBold(m.bold);
  if (m.fontPoints) font.setPointSize(m.fontPoints);
  int room = w->width();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // The frame and the line edit's own margin of 2 pixels a side.
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QMargins margins = e->textMargins();
    room -= 2 * frame + 4 + margins.left() + margins.right();
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    room = l->contentsRect().width();
  }
  const auto wide = [&] {
    return QFontMetrics(font).horizontalAdvance(text) > room;
  };
  // Narrower letters first, which keep their height, then smaller ones; in
  // small steps, since text does not shrink exactly with its font.
  for (int stretch = 95; stretch >= 65 && wide(); stretch -= 5)
    font.setStretch(stretch);
  const double full = font.pointSizeF();
  for (double size = full - full / 20; size > full / 4 && wide();
       size -= full / 20)
    font.setPointSizeF(size);
  if (w->font() != font) w->setFont(font);
}

bool FormView::Unchanged(const Bound& b, const QRect& geometry,
                         bool pending) const {
  const Control& m = *b.model;
  const Look& l = b.look;
  const QWidget* w = b.widget;
  const int32_t under = m.parent ? m.parent->backColor : 0;
  if (m.caption != l.caption || m.tooltip != l.tooltip ||
      geometry != l.geometry || m.foreColor != l.fore ||
      m.backColor != l.back || under != l.under || m.value != l.value ||
      m.minimum != l.minimum || m.maximum != l.maximum ||
      m.fontPoints != l.fontPoints || m.visible != l.visible ||
      m.enabled != l.enabled || m.bold != l.bold ||
      m.transparent != l.transparent || pending != l.pending ||
      m.headings != l.headings || m.rows != l.rows || m.rowTips != l.rowTips)
    return false;
  // What the user may have changed on the widget since. Its place, size,
  // visibility and looks only this view sets.
  if (!b.touched) return true;
  switch (m.kind) {
    case Kind::TextBox:
      return static_cast<const QLineEdit*>(w)->text() == l.text;
    case Kind::CheckBox:
    case Kind::Option:
      return static_cast<const QAbstractButton*>(w)->isChecked() ==
             (m.value != 0);
    case Kind::Slider:
      return static_cast<const QSlider*>(w)->value() == m.value;
    case Kind::SpinBox:
      return static_cast<const QSpinBox*>(w)->value() == m.value;
    default:
      return true;
  }
}

void FormView::Remember(Bound& b, const QRect& geometry, bool pending) {
  const Control& m = *b.model;
  Look& l = b.look;
  l.caption = m.caption;
  l.tooltip = m.tooltip;
  l.geometry = geometry;
  if (m.kind == Kind::TextBox)
    l.text = static_cast<const QLineEdit*>(b.widget)->text();
  l.fore = m.foreColor;
  l.back = m.backColor;
  l.under = m.parent ? m.parent->backColor : 0;
  l.value = m.value;
  l.minimum = m.minimum;
  l.maximum = m.maximum;
  l.fontPoints = m.fontPoints;
  l.visible = m.visible;
  l.enabled = m.enabled;
  l.bold = m.bold;
  l.transparent = m.transparent;
  l.pending = pending;
  l.headings = m.headings;
  l.rows = m.rows;
  l.rowTips = m.rowTips;
  b.touched = false;
}

void FormView::changeEvent(QEvent* event) {
  // The system's colours or style changed: every widget's look is due
  // again.
  if (event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::ApplicationPaletteChange ||
      event->type() == QEvent::StyleChange ||
      event->type() == QEvent::FontChange)
    for (Bound& b : bound_) b.first = true;
  QMainWindow::changeEvent(event);
}

void FormView::ApplyColours(const Control& m, QWidget* w, bool pending) {
  const QPalette& system = QApplication::palette();
  const QColor fore = ToQColor(m.foreColor, system);
  const QColor back =
      pending ? PendingEditBack(fore) : ToQColor(m.backColor, system);
  QPalette::ColorRole foreRole = QPalette::WindowText,
                      backRole = QPalette::Window;
  QColor foreWanted = fore;
  switch (m.kind) {
    case Kind::TextBox:
    case Kind::SpinBox:
      foreRole = QPalette::Text;
      backRole = QPalette::Base;
      break;
    case Kind::Button:
      foreRole = QPalette::ButtonText;
      backRole = QPalette::Button;
      if (m.foreColor == kWindowText)
        foreWanted = system.color(QPalette::ButtonText);
      break;
    default:
      break;
  }
  const QPalette& pal = w->palette();
  const bool buttonRole = m.kind != Kind::TextBox && m.kind != Kind::SpinBox &&
                          m.kind != Kind::Button;
  // A button in the system's text colour greys it when disabled, as the
  // system's buttons do, so that it looks as disabled as it is.
  const bool systemText = m.kind == Kind::Button && m.foreColor == kWindowText;
  // A box fills its corners with what it stands on, so that it is opaque:
  // a new text then repaints the box alone, not the frame behind it (the
  // cycle-time box changes on most ticks).
  const bool box = m.kind == Kind::TextBox || m.kind == Kind::SpinBox;
  const QColor standsOn = m.parent ? ToQColor(m.parent->backColor, system)
                                   : system.color(QPalette::Window);
  if (pal.color(QPalette::Active, foreRole) != foreWanted ||
      pal.color(backRole) != back ||
      (buttonRole && pal.color(QPalette::Button) != back) ||
      (box && pal.color(QPalette::Window) != standsOn)) {
    QPalette p = system;
    if (!systemText) p.setColor(foreRole, foreWanted);
    p.setColor(backRole, back);
    // Check boxes and options fill with the button role.
    if (buttonRole) p.setColor(QPalette::Button, back);
    if (box) p.setColor(QPalette::Window, standsOn);
    w->setPalette(p);
  }
  // Frames are opaque, so that one frame covers another at its place.
  const bool fill = m.kind == Kind::Frame || box ||
                    (m.kind == Kind::Label && !m.transparent) ||
                    (m.kind == Kind::CheckBox && m.backColor != kButtonFace);
  if (w->autoFillBackground() != fill) w->setAutoFillBackground(fill);

  if (auto* caption = qobject_cast<CaptionLabel*>(w)) {
    // What the text stands on: its own background, else the frame or chart
    // it lies in, else the window.
    const Control* under = fill ? &m : m.parent;
    const QColor backdrop = under ? ToQColor(under->backColor, system)
                                  : system.color(QPalette::Window);
    caption->SetBacking(CaptionBacking(fore, backdrop));
  }
}

void FormView::Sync() {
  syncing_ = true;
  const QString title = Q(app_.form.Title());
  if (windowTitle() != title) setWindowTitle(title);
  for (size_t k = 0; k < modeActions_.size(); ++k) {
    // A click on the pressed button toggles it in Qt; the model decides.
    const bool checked = app_.form.toolbar[k].checked;
    if (modeActions_[k]->isChecked() != checked)
      modeActions_[k]->setChecked(checked);
  }
  // The window first: a mode's new height changes where everything lands.
  ApplyWindowGeometry();
  UpdateStretch();
  for (Bound& b : bound_) Apply(b);
  for (auto& [m, menu] : menus_)
    if (menu->menuAction()->isVisible() != m->visible)
      menu->menuAction()->setVisible(m->visible);
  // Compared with the actions' own state, so a check mark the toolkit
  // toggled on a click is set back to what the model says.
  for (auto& [e, a] : actions_) {
    if (a->isEnabled() != e->enabled) a->setEnabled(e->enabled);
    if (a->isCheckable() && a->isChecked() != e->checked)
      a->setChecked(e->checked);
  }
  if (chart_) chart_->Refresh();
  if (signView_) signView_->Sync();
  if (smithView_) smithView_->Sync();
  if (tdrView_) tdrView_->Sync();
  if (calView_) calView_->Sync();
  if (crystalView_) crystalView_->Sync();
  syncing_ = false;
}

void FormView::ApplyWindowGeometry() {
  const MainForm& f = app_.form;
  if (f.outerHeight == shownOuterHeight_) return;
  const bool first = shownOuterHeight_ < 0;
  // The menu bar above the client area and the status bar below it.
  const int menu = menuBar()->sizeHint().height() +
                   (f.fraStatusBar.visible ? Px(f.fraStatusBar.height) : 0);
  // The height the user added to the window stays when a mode changes the
  // designed height.
  const int added =
      first ? 0
            : std::max(
                  0, height() - menu - Px(shownOuterHeight_ - f.chromeHeight));
  shownOuterHeight_ = f.outerHeight;
  const QSize designed(Px(f.clientWidth), Px(f.outerHeight - f.chromeHeight));
  const QSize room = FitMinimum();
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    resize(QSize(first ? minimumWidth() : width(),
                 designed.height() + menu + added)
               .boundedTo(room));
    // A mode that makes the window taller keeps it on the screen.
    if (isVisible()) KeepOnScreen(*this);
  }
  // Lays the client area out at once, also while the window is hidden.
  if (layout()) layout()->activate();
  UpdateStretch();
}

QSize FormView::FitMinimum() {
  // Never beyond the screen's available area: the lower panel scrolls
  // instead.
  const MainForm& f = app_.form;
  // The menu bar above the client area and the status bar below it.
  const int menu = menuBar()->sizeHint().height() +
                   (f.fraStatusBar.visible ? Px(f.fraStatusBar.height) : 0);
  const QSize designed(Px(f.clientWidth), Px(f.outerHeight - f.chromeHeight));
  const QSize room = WindowRoom(*this).size();
  QSize window(designed.width(), designed.height() + menu);
  // A panel that will scroll down needs room for its scroll bar beside it.
  if (window.height() > room.height())
    window.rwidth() +=
        lowerArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  window = window.boundedTo(room);
  client_->setMinimumSize(window.width(),
                          std::min(designed.height(), window.height() - menu));
  setMinimumSize(window);
  return room;
}

void FormView::UpdateStretch() {
  const MainForm& f = app_.form;
  const Control& pic = f.picGraph1;
  const QSize designed(Px(f.clientWidth), Px(f.outerHeight - f.chromeHeight));
  // The chart's part and the lower panel's, as designed.
  const int designedTop = std::min(Px(lowerTop_), designed.height());
  const int designedLower = designed.height() - designedTop;
  const int width = client_->width(), height = client_->height();
  // Extra height goes to the chart; too little, and the lower panel gives
  // up its rows first, keeping its tallest frame in view, then the chart
  // shrinks.
  int lower = designedLower;
  if (height < designed.height()) {
    int kept = 0;
    for (const Control* c : f.all)
      if (InLower(*c)) kept = std::max(kept, Px(c->height));
    if (width < designed.width())
      kept += lowerArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    lower = std::max(height - designedTop, std::min(designedLower, kept));
  }
  const int shrinkY = Px(pic.height) / 2, shrinkX = Px(pic.width) / 2;
  const int extraY = std::max(height - lower - designedTop, -shrinkY);
  lower = std::max(0, std::min(lower, height - designedTop - extraY));
  stretch_.x = {pic.left, pic.left + pic.width,
                std::max(width - designed.width(), -shrinkX)};
  stretch_.y = {pic.top, pic.top + pic.height, extraY};
  const QRect panel(0, height - lower, width, lower);
  if (lowerArea_->geometry() != panel) lowerArea_->setGeometry(panel);
  const QSize frames(designed.width(), designedLower);
  if (lower_->size() != frames) lower_->resize(frames);
  if (lowerArea_->isHidden() != (lower <= 0)) lowerArea_->setVisible(lower > 0);
  if (toolbar_ && toolbar_->width() != width)
    toolbar_->setGeometry(0, 0, width, Px(f.toolbarHeight));
}

QRect FormView::Placed(const Control& c) const {
  QRect r(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
  const MainForm& f = app_.form;
  // A control keeps its size and moves by the extra pixels at the point its
  // text hangs from: the aligned edge across, the middle down.
  auto anchored = [&](const AxisStretch& sx, const AxisStretch& sy) {
    double ax = c.left;
    if (c.align == Control::Align::Center) ax += c.width / 2;
    if (c.align == Control::Align::Right) ax += c.width;
    r.translate(static_cast<int>(std::lround(sx.Shift(ax))),
                static_cast<int>(std::lround(sy.Shift(c.top + c.height / 2))));
  };
  if (InLower(c)) return r.translated(0, -Px(lowerTop_));
  if (!c.parent) {
    const Control& pic = f.picGraph1;
    const bool overChart =
        c.left < pic.left + pic.width && pic.left < c.left + c.width &&
        c.top < pic.top + pic.height && pic.top < c.top + c.height;
    if (c.kind == Kind::Picture || (c.kind == Kind::Frame && overChart)) {
      // The chart and the panels that cover it in Generator mode grow.
      auto edge = [](const AxisStretch& s, double t) {
        return static_cast<int>(std::lround(s.Shift(t)));
      };
      const int l = edge(stretch_.x, c.left), t = edge(stretch_.y, c.top);
      r.adjust(l, t, edge(stretch_.x, c.left + c.width),
               edge(stretch_.y, c.top + c.height));
    } else {
      anchored(stretch_.x, stretch_.y);
    }
    return r;
  }
  if (c.parent == &f.picGraph1) {
    const Control& pic = f.picGraph1;
    const QRect chart = Placed(pic);
    const ChartScale s = ChartScale::Of(pic, QSizeF(chart.size()));
    // Over the chart a point moves with the chart's scale.
    const AxisStretch sx{0, pic.width,
                         static_cast<int>(std::lround(
                             pic.width * (s.x - 1.0 / kTwipsPerPixel)))};
    const AxisStretch sy{0, pic.height,
                         static_cast<int>(std::lround(
                             pic.height * (s.y - 1.0 / kTwipsPerPixel)))};
    const Control* line = &c == &f.lblM1   ? &f.linM1
                          : &c == &f.lblM2 ? &f.linM2
                                           : nullptr;
    if (line) {
      // A marker caption keeps its pixel distance from its line.
      r.moveLeft(
          static_cast<int>(std::lround(line->x1 * s.x) +
                           std::lround((c.left - line->x1) / kTwipsPerPixel)));
      r.translate(
          0, static_cast<int>(std::lround(sy.Shift(c.top + c.height / 2))));
    } else {
      anchored(sx, sy);
    }
  }
  return r;
}

bool FormView::AppliedOnEnter(const Control& c) const {
  const MainForm& f = app_.form;
  return &c == &f.txtStart || &c == &f.txtStop || &c == &f.txt_VF ||
         &c == &f.txtRLoffset || &c == &f.txtGDAperture ||
         c.kind == Kind::SpinBox;
}

bool FormView::Pending(const Control& c) const {
  if (!edited_.count(&c)) return false;
  if (auto* sp = qobject_cast<QSpinBox*>(WidgetFor(c)))
    return sp->text() != QString::number(c.value);
  auto* e = qobject_cast<QLineEdit*>(WidgetFor(c));
  return e && e->text() != Q(c.caption);
}

void FormView::ApplyEdit(Control& c) {
  if (!edited_.count(&c)) return;
  if (syncing_ || handlerDepth_ > 0 || app_.session.inTick) {
    // Focus leaves a box while a handler or the view is busy (a mode hides
    // the box): the text goes in once that is over.
    QTimer::singleShot(handlerDepth_ > 0 ? 50 : 0, this,
                       [this, &c] { ApplyEdit(c); });
    return;
  }
  if (auto* sp = qobject_cast<QSpinBox*>(WidgetFor(c))) {
    const int value = sp->value();
    edited_.erase(&c);
    if (value == c.value) {
      Sync();
      return;
    }
    Handle([&c, value] {
      c.value = value;
      c.caption = std::to_string(value);
      if (c.click) c.click();
    });
    return;
  }
  auto* e = static_cast<QLineEdit*>(WidgetFor(c));
  const std::string text = e->text().toStdString();
  edited_.erase(&c);
  Handle([&c, text] { c.caption = text; });
}

void FormView::ApplyTable(const Control& m, QTableWidget* t) {
  const int columns = static_cast<int>(m.headings.size());
  const int rows = static_cast<int>(m.rows.size());
  if (t->columnCount() != columns) t->setColumnCount(columns);
  if (t->rowCount() != rows) t->setRowCount(rows);
  for (int c = 0; c < columns; ++c) {
    const QString heading = Q(m.headings[static_cast<size_t>(c)]);
    QTableWidgetItem* h = t->horizontalHeaderItem(c);
    if (!h) {
      t->setHorizontalHeaderItem(c, new QTableWidgetItem(heading));
    } else if (h->text() != heading) {
      h->setText(heading);
    }
  }
  // Rows as tall as their text, so that every row is in view.
  const int rowHeight = t->fontMetrics().height() + 4;
  for (int r = 0; r < rows; ++r) {
    if (t->rowHeight(r) != rowHeight) t->setRowHeight(r, rowHeight);
    const std::vector<std::string>& cells = m.rows[static_cast<size_t>(r)];
    const QString tip = static_cast<size_t>(r) < m.rowTips.size()
                            ? Q(m.rowTips[static_cast<size_t>(r)])
                            : QString();
    for (int c = 0; c < columns; ++c) {
      const QString text = static_cast<size_t>(c) < cells.size()
                               ? Q(cells[static_cast<size_t>(c)])
                               : QString();
      QTableWidgetItem* item = t->item(r, c);
      if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(r, c, item);
      }
      if (item->text() != text) item->setText(text);
      if (item->toolTip() != tip) item->setToolTip(tip);
    }
  }
  // Each column as wide as its widest text, the room left shared out, so
  // that no value is cut short while a narrow one stands beside it.
  if (columns == 0) return;
  const QFontMetrics fm = t->fontMetrics();
  const QFontMetrics hm = t->horizontalHeader()->fontMetrics();
  const int pad =
      2 * t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 8;
  std::vector<int> need(static_cast<size_t>(columns));
  int total = 0;
  for (int c = 0; c < columns; ++c) {
    int w = hm.horizontalAdvance(Q(m.headings[static_cast<size_t>(c)])) + pad;
    for (int r = 0; r < rows; ++r)
      if (const QTableWidgetItem* item = t->item(r, c))
        w = std::max(w, fm.horizontalAdvance(item->text()) + pad);
    need[static_cast<size_t>(c)] = w;
    total += w;
  }
  const int spare = std::max(0, t->viewport()->width() - total);
  for (int c = 0; c < columns; ++c) {
    const int w = need[static_cast<size_t>(c)] + spare / columns +
                  (c < spare % columns ? 1 : 0);
    if (t->columnWidth(c) != w) t->setColumnWidth(c, w);
  }
}

void FormView::RevertEdit(Control& c) {
  edited_.erase(&c);
  Sync();
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize && !syncing_)
    Sync();
  auto box = editBoxes_.find(watched);
  if (box != editBoxes_.end() && edited_.count(box->second)) {
    Control& c = *box->second;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      RevertEdit(c);
      return true;
    }
    // Focus that moves within the window ends the edit; a menu or another
    // window taking it for a while does not.
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason)
        ApplyEdit(c);
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void FormView::StartTimer() {
  const auto& t = app_.form.Timer1;
  // A maximised window stays so: a window manager takes a move of it as
  // the user's wish to have it back at its normal size.
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
    move(Px(app_.form.left), Px(app_.form.top));
    KeepOnScreen(*this);
  }
  if (t.enabled) timer_->start(t.interval);
}

void FormView::RunTick() {
  // A handler's modal box or dialog runs a nested event loop; the timer
  // fires in it, but no tick may start in the middle of a handler.
  if (app_.session.inTick || app_.session.ended || handlerDepth_ > 0) return;
  const bool underWay = Link(app_).SweepUnderWay();
  Tick(app_);
  Sync();
  CheckEnded();
  PaceTimer(underWay);
}

// While a reply is under way the timer looks at it every poll interval, and
// the port tells when the reply is in, which is looked at at once; once it is
// filed the next command goes out at once, as the next tick came at once
// after a sweep that held the window. A restart after Hold is carried on at
// the same pace, so that the analyser's pauses take little more than their
// due. A sweep in slices goes on once the window has run its events.
void FormView::PaceTimer(bool wasUnderWay) {
  if (closing_ || !timer_->isActive()) return;
  const AnalyserLink& link = Link(app_);
  const bool underWay = link.SweepUnderWay();
  const int interval = link.SweepInSlices()      ? kSliceGapMs
                       : underWay || link.Busy() ? kLookMs
                                                 : app_.form.Timer1.interval;
  if (timer_->interval() != interval) timer_->start(interval);
  if (underWay && app_.io.serial != nullptr)
    app_.io.serial->WhenReplyIn([this] { LookSoon(); });
  if (wasUnderWay && !underWay) LookSoon();
}

void FormView::LookSoon() {
  if (lookSoon_) return;
  lookSoon_ = true;
  QTimer::singleShot(0, this, [this] {
    lookSoon_ = false;
    RunTick();
  });
}

void FormView::OpenManual(const QString& chapter) {
  const bool first = !help_;
  if (first) {
    help_ = new HelpWindow(this);
    QStringList looked;
    for (const std::string& p :
         ManualCandidates(QCoreApplication::applicationDirPath().toStdString()))
      looked << "- `" + QString::fromStdString(p) + "`";
    help_->Load(QString::fromStdString(FindManual()), looked.join("\n"));
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
  // Where nothing names a chapter, an open manual stays where it is read.
  if (first || !chapter.isEmpty()) help_->ShowChapter(chapter);
}

void FormView::Handle(const std::function<void()>& handler) {
  ++handlerDepth_;
  if (handler) handler();
  --handlerDepth_;
  // A click's readout shows with the click, not a tick later.
  if (handlerDepth_ == 0) RefreshReadouts(app_);
  Sync();
  CheckEnded();
  // A release of Hold starts the restart, which the ticks carry on.
  if (handlerDepth_ == 0) PaceTimer(false);
}

void FormView::CheckEnded() {
  if (!app_.session.ended || closing_) return;
  closing_ = true;
  timer_->stop();
  if (about_) about_->close();
  if (signView_) signView_->hide();
  if (smithView_) smithView_->hide();
  if (tdrView_) tdrView_->hide();
  if (calView_) calView_->hide();
  if (crystalView_) crystalView_->hide();
  if (help_) help_->hide();
  if (shortcuts_) shortcuts_->hide();
  close();
  QApplication::quit();
}

void FormView::FitFramed() {
  // The window system frames the window when it is shown or some time
  // after; only then is it known how much room the frame takes.
  if (framedFit_ || !isVisible() || frameGeometry() == geometry()) return;
  framedFit_ = true;
  FitMinimum();
  KeepOnScreen(*this);
}

void FormView::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FitFramed();
}

void FormView::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  FitFramed();
}

void FormView::closeEvent(QCloseEvent* event) {
  // The close button parks the analyser as File > Exit does. While the
  // analyser finishes a reply the window stays, answering, and the tick that
  // finds the line quiet ends the program (or a second close does).
  if (!app_.session.ended) OnExit(app_);
  if (!app_.session.ended) {
    event->ignore();
    Sync();
    return;
  }
  closing_ = true;
  timer_->stop();
  if (about_) about_->close();
  if (signView_) signView_->hide();
  if (smithView_) smithView_->hide();
  if (tdrView_) tdrView_->hide();
  if (calView_) calView_->hide();
  if (crystalView_) crystalView_->hide();
  event->accept();
  QApplication::quit();
}

QWidget* FormView::WidgetFor(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

}  // namespace kx
