#include "qt/form_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>

#include "app/shutdown.h"
#include "readouts/markers.h"
#include "app/tick.h"
#include "qt/about_box.h"
#include "qt/chart_widget.h"
#include "qt/colours.h"
#include "qt/mode_icons.h"

namespace kx {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

Qt::Alignment ToAlign(Control::Align a) {
  switch (a) {
    case Control::Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Control::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool SameLook(const Control& a, const Control& b) {
  return a.caption == b.caption && a.visible == b.visible &&
         a.enabled == b.enabled && a.left == b.left && a.top == b.top &&
         a.width == b.width && a.height == b.height &&
         a.foreColor == b.foreColor && a.backColor == b.backColor &&
         a.value == b.value && a.tooltip == b.tooltip &&
         a.minimum == b.minimum && a.maximum == b.maximum;
}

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

QWidget* FormView::ParentWidget(const Control& c) const {
  if (!c.parent) return client_;
  auto it = widgets_.find(c.parent);
  return it == widgets_.end() ? client_ : it->second;
}

void FormView::Build() {
  MainForm& f = app_.form;
  setWindowTitle(Q(f.caption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  for (Menu& m : f.menus) {
    QMenu* menu = menuBar()->addMenu(Q(m.caption));
    menu->setObjectName(Q(m.name));
    menus_.push_back({&m, menu});
    for (MenuEntry& e : m.entries) {
      if (e.separatorBefore) menu->addSeparator();
      if (!e.section.empty()) menu->addSection(Q(e.section));
      QAction* a = menu->addAction(Q(e.caption));
      a->setObjectName(Q(e.name));
      if (!e.shortcut.empty())
        a->setShortcut(QKeySequence(Q(e.shortcut), QKeySequence::PortableText));
      a->setCheckable(e.checkable);
      actions_.push_back({&e, a});
      if (e.name == "mnuAbout") {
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

  client_ = new LineCanvas(f, nullptr, this);
  client_->setObjectName("chart1Client");
  setCentralWidget(client_);

  toolbar_ = new QToolBar(client_);
  toolbar_->setObjectName("Toolbar1");
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  toolbar_->setIconSize(QSize(16, 16));
  toolbar_->setMovable(false);
  toolbar_->setGeometry(0, 0, Px(f.clientWidth), Px(f.toolbarHeight));
  toolbar_->addSeparator()->setObjectName("sepOne");
  for (ToolButton& b : f.toolbar) {
    QAction* a = toolbar_->addAction(MakeModeIcon(b.key), Q(b.key));
    a->setObjectName(Q(b.key));
    ToolButton* button = &b;
    connect(a, &QAction::triggered, this,
            [this, button] { Handle(button->click); });
  }

  for (Control* c : f.all) {
    QWidget* w = Create(*c, ParentWidget(*c));
    if (!w) continue;
    w->setObjectName(Q(c->name));
    widgets_[c] = w;
    bound_.push_back({c, w, Control{}, true});
  }
  for (Control* c : f.all)
    if (c->kind == Kind::Line) bound_.push_back({c, nullptr, Control{}, true});

  timer_ = new QTimer(this);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &FormView::RunTick);
  ApplyWindowGeometry();
}

QWidget* FormView::Create(Control& c, QWidget* parent) {
  switch (c.kind) {
    case Kind::Picture: {
      chart_ = new ChartWidget(app_.form, parent);
      chart_->onMouseUp = [this](int button, float x, float) {
        Handle([this, button, x] { PlaceMarker(app_, button, x); });
      };
      return chart_;
    }
    case Kind::Line:
      return nullptr;
    case Kind::Label:
    case Kind::Image: {
      auto* l = new QLabel(parent);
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
      Control* m = &c;
      connect(e, &QLineEdit::textEdited, this,
              [m](const QString& t) { m->caption = t.toStdString(); });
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
      p->setOrientation(Qt::Vertical);
      p->setTextVisible(false);
      return p;
    }
  }
  return nullptr;
}

void FormView::Apply(Bound& b) {
  Control& m = *b.model;
  if (m.kind == Kind::Line) {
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
  if (!b.first && SameLook(m, b.shown)) return;
  QWidget* w = b.widget;
  const bool first = b.first;
  const Control& s = b.shown;
  b.first = false;

  if (first || m.left != s.left || m.top != s.top || m.width != s.width ||
      m.height != s.height)
    w->setGeometry(Px(m.left), Px(m.top), Px(m.width), Px(m.height));
  if (first || m.enabled != s.enabled) w->setEnabled(m.enabled);
  if (first || m.tooltip != s.tooltip) w->setToolTip(Q(m.tooltip));
  if (first) {
    if (!m.accessibleName.empty()) w->setAccessibleName(Q(m.accessibleName));
    if (m.bold || m.fontPoints) {
      QFont font = w->font();
      font.setBold(m.bold);
      if (m.fontPoints) font.setPointSize(m.fontPoints);
      w->setFont(font);
    }
  }

  if (first || m.foreColor != s.foreColor || m.backColor != s.backColor) {
    QPalette pal = QApplication::palette();
    QColor fore = ToQColor(m.foreColor, pal);
    QColor back = ToQColor(m.backColor, pal);
    switch (m.kind) {
      case Kind::TextBox:
        pal.setColor(QPalette::Text, fore);
        pal.setColor(QPalette::Base, back);
        break;
      case Kind::Button:
        pal.setColor(QPalette::ButtonText,
                     m.foreColor == kWindowText
                         ? QApplication::palette().color(QPalette::ButtonText)
                         : fore);
        pal.setColor(QPalette::Button, back);
        break;
      default:
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::Window, back);
        // Check boxes and options fill with the button role.
        pal.setColor(QPalette::Button, back);
        break;
    }
    w->setPalette(pal);
    // Frames are opaque, so that one frame covers another at its place.
    bool fill = m.kind == Kind::Frame ||
                (m.kind == Kind::Label && !m.transparent) ||
                (m.kind == Kind::CheckBox && m.backColor != kButtonFace);
    w->setAutoFillBackground(fill);
  }

  if (first || m.caption != s.caption || m.value != s.value ||
      m.minimum != s.minimum || m.maximum != s.maximum) {
    switch (m.kind) {
      case Kind::Label:
      case Kind::Image:
        static_cast<QLabel*>(w)->setText(Q(m.caption));
        break;
      case Kind::TextBox: {
        auto* e = static_cast<QLineEdit*>(w);
        if (e->text().toStdString() != m.caption) e->setText(Q(m.caption));
        break;
      }
      case Kind::CheckBox:
        static_cast<QCheckBox*>(w)->setText(Q(m.caption));
        static_cast<QCheckBox*>(w)->setChecked(m.value != 0);
        break;
      case Kind::Option:
        static_cast<QRadioButton*>(w)->setText(Q(m.caption));
        static_cast<QRadioButton*>(w)->setChecked(m.value != 0);
        break;
      case Kind::Button:
        static_cast<QPushButton*>(w)->setText(Q(m.caption));
        break;
      case Kind::Frame:
        static_cast<QGroupBox*>(w)->setTitle(Q(m.caption));
        break;
      case Kind::Slider: {
        auto* sl = static_cast<QSlider*>(w);
        sl->setRange(m.minimum, m.maximum);
        sl->setValue(m.value);
        break;
      }
      case Kind::ProgressBar: {
        auto* p = static_cast<QProgressBar*>(w);
        p->setRange(m.minimum, m.maximum);
        p->setValue(std::clamp(m.value, m.minimum, m.maximum));
        break;
      }
      default:
        break;
    }
  }
  // Visibility last, so a control appears with its new look.
  if (first || m.visible != s.visible) w->setVisible(m.visible);

  Control& shown = b.shown;
  shown.caption = m.caption;
  shown.visible = m.visible;
  shown.enabled = m.enabled;
  shown.left = m.left;
  shown.top = m.top;
  shown.width = m.width;
  shown.height = m.height;
  shown.foreColor = m.foreColor;
  shown.backColor = m.backColor;
  shown.value = m.value;
  shown.tooltip = m.tooltip;
  shown.minimum = m.minimum;
  shown.maximum = m.maximum;
}

void FormView::Sync() {
  syncing_ = true;
  setWindowTitle(Q(app_.form.caption));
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
  ApplyWindowGeometry();
  syncing_ = false;
}

void FormView::ApplyWindowGeometry() {
  const MainForm& f = app_.form;
  if (f.outerHeight == shownOuterHeight_) return;
  shownOuterHeight_ = f.outerHeight;
  float clientHeight = f.outerHeight - f.chromeHeight;
  client_->setFixedSize(Px(f.clientWidth), Px(clientHeight));
  int menu = menuBar()->sizeHint().height();
  setFixedSize(Px(f.clientWidth), Px(clientHeight) + menu);
}

void FormView::StartTimer() {
  const auto& t = app_.form.Timer1;
  move(Px(app_.form.left), Px(app_.form.top));
  if (t.enabled) timer_->start(t.interval);
}

void FormView::RunTick() {
  // A handler's modal box or dialog runs a nested event loop; the timer
  // fires in it, but no tick may start in the middle of a handler.
  if (app_.inTick || app_.ended || handlerDepth_ > 0) return;
  Tick(app_);
  Sync();
  CheckEnded();
}

void FormView::Handle(const std::function<void()>& handler) {
  ++handlerDepth_;
  if (handler) handler();
  --handlerDepth_;
  Sync();
  CheckEnded();
}

void FormView::CheckEnded() {
  if (!app_.ended || closing_) return;
  closing_ = true;
  timer_->stop();
  if (about_) about_->close();
  close();
  QApplication::quit();
}

void FormView::closeEvent(QCloseEvent* event) {
  if (!app_.ended) OnUnload(app_);
  closing_ = true;
  timer_->stop();
  if (about_) about_->close();
  event->accept();
  QApplication::quit();
}

QWidget* FormView::WidgetFor(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

}  // namespace kx
