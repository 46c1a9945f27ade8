// No clipped or overlapping text anywhere in the window, in every mode and
// panel, with the program's look. Run by ctest at several QT_SCALE_FACTOR
// values and under a decimal-comma locale; it knows no control by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/shutdown.h"
#include "fakes.h"
#include "measure/analyser.h"
#include "measure/take_sweep.h"
#include "platform/system_locale.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt_app.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

// A visible text: where its ink lies (in window coordinates) and whether
// the room its widget gives it is enough.
struct Text {
  QWidget* widget;
  QString text;
  QRect ink;
  bool fits;
  int room = 0;  // width available
};

QString Plain(QString s) {
  s.remove(QRegularExpression("&(?!&)"));
  return s;
}

std::optional<Text> TextOf(QWidget* w, QWidget* window) {
  const QFontMetrics fm = w->fontMetrics();
  auto make = [&](const QString& text, const QRect& room,
                  Qt::Alignment align) -> std::optional<Text> {
    if (text.trimmed().isEmpty()) return std::nullopt;
    const int width = fm.horizontalAdvance(text);
    const QRect ink = QStyle::alignedRect(w->layoutDirection(), align,
                                          QSize(width, fm.height()), room);
    const bool fits = width <= room.width() && fm.height() <= room.height();
    return Text{w, text, ink.translated(w->mapTo(window, QPoint(0, 0))), fits,
                room.width()};
  };
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->wordWrap() || l->text().isEmpty()) return std::nullopt;
    return make(l->text(), l->contentsRect(), l->alignment());
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    const QRect room = w->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
        &opt, w);
    return make(Plain(b->text()), room, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QRect room =
        w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w);
    return make(Plain(b->text()), room, Qt::AlignCenter);
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // The frame and the line edit's own margin of 2 pixels a side.
    const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QRect room = e->rect().adjusted(frame + 2, frame, -frame - 2, -frame);
    return make(e->text(), room, e->alignment());
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                   QStyle::SC_GroupBoxLabel, w);
    // The title's own rectangle grows with the text: compare with the box.
    auto t = make(Plain(g->title()), label, Qt::AlignLeft | Qt::AlignVCenter);
    if (t) {
      t->fits = label.right() <= g->rect().right() - 4;
      t->room = g->width() - 4 - label.left();
    }
    return t;
  }
  return std::nullopt;
}

// The line controls drawn on `container` (nullptr: the client area), in
// window coordinates.
std::vector<QLineF> Lines(const MainForm& form, const Control* container,
                          QWidget* canvas, QWidget* window) {
  std::vector<QLineF> out;
  const QPointF at = canvas->mapTo(window, QPoint(0, 0));
  for (const Control* c : form.all)
    if (c->kind == Kind::Line && c->visible && c->parent == container)
      out.push_back(
          QLineF(c->x1 / 15.0, c->y1 / 15.0, c->x2 / 15.0, c->y2 / 15.0)
              .translated(at));
  return out;
}

bool Crosses(const QLineF& line, const QRectF& r) {
  // Sample the segment: lines here are horizontal or vertical ticks.
  for (int k = 0; k <= 32; ++k)
    if (r.contains(line.pointAt(k / 32.0))) return true;
  return false;
}

// True when an opaque widget stacked above `w` (a later sibling of it or of
// one of its ancestors) covers `ink`: frames lie over frames by design.
bool Covered(QWidget* w, const QRect& ink, QWidget* window) {
  for (QWidget* at = w; at && at != window; at = at->parentWidget()) {
    QWidget* parent = at->parentWidget();
    if (!parent) break;
    bool above = false;
    for (QObject* o : parent->children()) {
      if (o == at) {
        above = true;
        continue;
      }
      auto* sib = qobject_cast<QWidget*>(o);
      if (!above || !sib || !sib->isVisible() || !sib->autoFillBackground())
        continue;
      const QRect r(sib->mapTo(window, QPoint(0, 0)), sib->size());
      if (r.contains(ink)) return true;
    }
  }
  return false;
}

std::vector<std::string> Problems(FormView& view, MainForm& form) {
  std::vector<std::string> out;
  std::vector<Text> texts;
  for (QWidget* w : view.findChildren<QWidget*>()) {
    if (!w->isVisible() || w->objectName().isEmpty()) continue;
    auto t = TextOf(w, &view);
    if (!t || Covered(w, t->ink, &view)) continue;
    if (!t->fits)
      out.push_back(
          w->objectName().toStdString() + " \"" + t->text.toStdString() +
          "\" does not fit (" + std::to_string(t->ink.width()) + " x " +
          std::to_string(t->ink.height()) + " in " + std::to_string(t->room) +
          " x " + std::to_string(w->height()) + ")");
    texts.push_back(*t);
  }
  // Texts of one parent must not overlap (frames contain their children).
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Text &a = texts[i], &b = texts[j];
      if (a.widget->parentWidget() != b.widget->parentWidget()) continue;
      if (a.ink.intersects(b.ink))
        out.push_back(a.widget->objectName().toStdString() + " \"" +
                      a.text.toStdString() + "\" overlaps " +
                      b.widget->objectName().toStdString() + " \"" +
                      b.text.toStdString() + "\"");
    }
  // Nor may a scale's tick or marker line run through a caption.
  QWidget* client = view.centralWidget();
  QWidget* chart = view.WidgetFor(form.picGraph1);
  for (const Text& t : texts) {
    const QWidget* parent = t.widget->parentWidget();
    std::vector<QLineF> lines;
    if (parent == client) lines = Lines(form, nullptr, client, &view);
    if (parent == chart) lines = Lines(form, &form.picGraph1, chart, &view);
    const QRectF ink = QRectF(t.ink).adjusted(0, 1, 0, -1);
    for (const QLineF& l : lines)
      if (Crosses(l, ink))
        out.push_back("a line runs through " +
                      t.widget->objectName().toStdString() + " \"" +
                      t.text.toStdString() + "\"");
  }
  // The toolbar shows every mode without an overflow button.
  for (QToolButton* b : view.Toolbar()->findChildren<QToolButton*>())
    if (b->objectName() == "qt_toolbar_ext_button" && b->isVisible())
      out.push_back("the toolbar hides buttons");
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

testing::AssertionResult NoProblems(FormView& view, MainForm& form) {
  const auto p = Problems(view, form);
  if (p.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << Join(p);
}

struct FitWindow {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{s, sim::SimConfig{}, clock};
  App app{Ports{&lpt, &serial, &clock, &dialogs, SystemLocale()}};
  std::unique_ptr<FormView> view;

  FitWindow() {
    test::EnsureQtApp();
    ApplyLook();
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 100000;
    app.limits.SweepStop = app.limits.FullStop = 60000000;
    WireHandlers(app);
    FormLoad(app);
    view = std::make_unique<FormView>(app);
    view->show();
  }
  void Click(const Control& c) {
    QWidget* w = view->WidgetFor(c);
    ASSERT_NE(w, nullptr) << c.name;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
  }
  void Mode(const QString& mode) {
    for (QAction* a : view->Toolbar()->actions())
      if (a->text() == mode)
        QTest::mouseClick(view->Toolbar()->widgetForAction(a), Qt::LeftButton);
    EXPECT_TRUE(view->windowTitle().endsWith(mode))
        << "not in " << mode.toStdString();
  }
  void Ticks(int n) {
    for (int k = 0; k < n; ++k) view->RunTick();
  }
};

TEST(WindowFit, EveryModeAndPanel) {
  // The run under a decimal-comma locale says so, lest a locale missing on
  // the machine let it pass as a second run with ".".
  const QByteArray decimal = qgetenv("KORVEX_TEST_DECIMAL");
  if (!decimal.isEmpty()) {
    ASSERT_EQ(SystemLocale().decimal, decimal[0]);
  }
  FitWindow w;
  MainForm& f = w.app.form;
  w.Ticks(2);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "at start";
  w.Click(f.chkHold);  // release Hold: live sweeps
  for (const char* mode : {"Reflection", "Cable Loss", "Cable Length", "Xtal",
                           "Transmission", "Generator"}) {
    SCOPED_TRACE(mode);
    w.Mode(mode);
    if (f.chkHold.Checked() && f.chkHold.visible) w.Click(f.chkHold);
    // Both markers and the minimum: every readout, bandwidth and Q.
    for (Control* c : {&f.chkMkr2, &f.chkMinSWR})
      if (!c->Checked() && c->visible && c->enabled) w.Click(*c);
    w.Ticks(3);
    EXPECT_TRUE(w.dialogs.messages.empty()) << w.dialogs.messages[0].text;
    EXPECT_TRUE(NoProblems(*w.view, f)) << mode;
  }
  w.Mode("Reflection");
  w.Click(f.chkXJ);
  w.Ticks(3);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "Xc/Xl";
  w.Click(f.chk50Ref);
  w.Ticks(1);
  EXPECT_TRUE(NoProblems(*w.view, f)) << "50 ohm";
  // The band panels.
  w.Click(f.chkBands);
  for (Control* band : {&f.optHFband, &f.optVHFband, &f.optUHFband}) {
    w.Click(*band);
    w.Ticks(1);
    EXPECT_TRUE(NoProblems(*w.view, f)) << band->name;
  }
}

// What the status bar says of the sweeps, at its widest (the most bad
// groups two sweeps of 32766 points can have), and while the window closes
// after a reply.
TEST(WindowFit, SweepStatusAtItsWidest) {
  FitWindow w;
  MainForm& f = w.app.form;
  w.Ticks(2);
  w.view->RunHandler(
      [&f] { f.SweepStatus(UnreadableText(2 * int64_t{32767})); });
  EXPECT_TRUE(NoProblems(*w.view, f)) << f.lblSweepStatus.caption;
  // Exit while a reply arrives.
  w.Click(f.chkHold);
  w.Ticks(1);
  ASSERT_TRUE(Link(w.app).SweepUnderWay());
  w.view->RunHandler([&w] { OnExit(w.app); });
  ASSERT_FALSE(w.app.ended);
  ASSERT_TRUE(f.lblSweepStatus.visible);
  EXPECT_TRUE(NoProblems(*w.view, f)) << f.lblSweepStatus.caption;
}

}  // namespace
}  // namespace kx
