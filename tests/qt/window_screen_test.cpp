// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the screen it opens on, whatever state.ini remembers: never
// larger than the available area, never off it, the chart and the menu in
// view and the frames below the chart scrolled into reach. Run by ctest on
// offscreen screens of several sizes and scales; on a screen where the
// designed layout fits nothing scrolls.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <fstream>

#include "app/form_load.h"
#include "fakes.h"
#include "platform/user_state.h"
#include "qt/about_box.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/qt_shell.h"
#include "qt/window_memory.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

// The program's start as main() does it, with `stateIni` as the remembered
// state.
struct OpenedWindow {
  test::TempDir dir;
  test::Rig rig;
  std::unique_ptr<UserState> state;
  std::unique_ptr<FormView> view;

  explicit OpenedWindow(const std::string& stateIni) {
    test::EnsureQtApp();
    ApplyLook();
    dir.Write("state.ini", stateIni);
    state = std::make_unique<UserState>(
        QString::fromStdString((dir.path() / "state.ini").string()));
    QtShell shell(QString::fromStdString((dir.path() / "lock").string()),
                  [] {});
    rig->session.ScreenWidth = shell.ScreenWidthTwips();
    rig->session.ScreenHeight = shell.ScreenHeightTwips();
    FormLoad(*rig);
    rig->form.Timer1.enabled = false;  // ticks are not the point here
    view = std::make_unique<FormView>(*rig);
    ShowRemembered(*view, *state);
    view->StartTimer();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QApplication::processEvents();
  }
  QScrollArea* Lower() { return view->findChild<QScrollArea*>("lowerPanel"); }
  QWidget* Widget(const Control& c) { return view->WidgetFor(c); }
  // Where a widget lies on the screen as the user sees it: clipped by the
  // scrolled panel it lies in.
  QRect Seen(QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return r;
  }
};

// What goes wrong with the window as it is placed now, one line each.
std::string Misplaced(OpenedWindow& w) {
  std::string out;
  auto add = [&](const std::string& what, const QRect& r) {
    out += what + " at " + std::to_string(r.x()) + "," + std::to_string(r.y()) +
           " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) +
           "\n";
  };
  FormView& v = *w.view;
  const QRect avail = v.screen()->availableGeometry();
  if (!avail.contains(v.frameGeometry()))
    add("window off the available area", v.frameGeometry());
  // The menu and the whole chart are in view, the chart at half its
  // designed size at least.
  for (QWidget* part :
       {static_cast<QWidget*>(v.menuBar()), static_cast<QWidget*>(v.Toolbar()),
        w.Widget(w.rig->form.picGraph1)}) {
    const QRect whole(part->mapToGlobal(QPoint(0, 0)), part->size());
    if (w.Seen(part) != whole || !avail.contains(whole))
      add((part == v.menuBar() ? std::string("menu bar")
                               : part->objectName().toStdString()) +
              " not wholly in view",
          whole);
  }
  const Control& pic = w.rig->form.picGraph1;
  const QSize chart = w.Widget(pic)->size();
  if (chart.width() < Px(pic.width) / 2 || chart.height() < Px(pic.height) / 2)
    add("chart squeezed", QRect(QPoint(), chart));
  // Each frame below the chart can be scrolled into view, whole.
  QScrollArea* lower = w.Lower();
  for (const Control* c : w.rig->form.all) {
    QWidget* widget = w.Widget(*c);
    if (!widget || c->parent || !widget->isVisible() ||
        !lower->widget()->isAncestorOf(widget))
      continue;
    lower->ensureWidgetVisible(widget, 0, 0);
    const QRect whole(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    if (w.Seen(widget) != whole || !avail.contains(whole))
      add(c->name + " out of reach", whole);
  }
  return out;
}

// The designed window does not fit the available area.
bool TooSmall(OpenedWindow& w) {
  const MainForm& f = w.rig->form;
  const QSize designed(Px(f.clientWidth), Px(f.outerHeight - f.chromeHeight) +
                                              w.view->menuBar()->height());
  const QRect room = WindowRoom(*w.view);
  return designed.width() > room.width() || designed.height() > room.height();
}

TEST(WindowScreen, OpensWithinTheScreenWhateverStateIniSays) {
  // The run on a given screen says so, lest a platform that ignored the
  // screen size let it pass on another.
  const QByteArray wanted = qgetenv("KORVEX_TEST_SCREEN");
  if (!wanted.isEmpty()) {
    test::EnsureQtApp();
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize device = s->geometry().size() * s->devicePixelRatio();
    ASSERT_EQ(QString("%1x%2").arg(device.width()).arg(device.height()),
              QString(wanted));
  }
  const char* cases[] = {
      "",
      "[window]\nwidth=100000\nheight=100000\n",
      "[window]\nwidth=60000\nheight=60000\n",
      "[window]\nwidth=3800\nheight=2100\n",
      "[window]\nwidth=30000\nheight=30000\n",
      "[window]\nwidth=3800\nheight=2100\nmaximised=true\n",
      "[window]\nwidth=-5\nheight=abc\nmaximised=banana\n",
      "[window]\nwidth=2147483647\nheight=1\n",
  };
  for (const char* ini : cases) {
    SCOPED_TRACE(ini);
    QElapsedTimer took;
    took.start();
    OpenedWindow w(ini);
    EXPECT_LT(took.elapsed(), 5000);
    EXPECT_EQ(Misplaced(w), "");
    // Where the layout cannot fit, the frames scroll, and only then.
    QScrollArea* lower = w.Lower();
    if (!w.view->isMaximized()) {
      EXPECT_EQ(lower->verticalScrollBar()->maximum() > 0, TooSmall(w));
    }
    // A mode change keeps it so.
    for (const char* mode : {"Generator", "Reflection"}) {
      for (QAction* a : w.view->Toolbar()->actions())
        if (a->text() == mode) a->trigger();
      QApplication::processEvents();
      EXPECT_EQ(Misplaced(w), "") << mode;
    }
  }
}

TEST(WindowScreen, MaximisedTheFramesStayTogetherCentredUnderTheChart) {
  OpenedWindow w("[window]\nmaximised=true\n");
  ASSERT_TRUE(w.view->isMaximized());
  EXPECT_EQ(Misplaced(w), "");
  // On a screen too small for the designed layout the frames scroll, as
  // above.
  if (TooSmall(w)) return;
  MainForm& f = w.rig->form;
  auto at = [&](const Control& c) {
    return w.Widget(c)->mapTo(w.view.get(), QPoint(0, 0));
  };
  // The designed arrangement, each frame from the first.
  const QPoint origin = at(f.fraMarkers);
  for (const Control* c : {&f.fraDataReadout, &f.fraDisp, &f.chkHold,
                           &f.fraFreqSwpLim, &f.fraTraceEnable})
    EXPECT_EQ(at(*c) - origin, QPoint(Px(c->left) - Px(f.fraMarkers.left),
                                      Px(c->top) - Px(f.fraMarkers.top)))
        << c->name;
  // Centred in the window, right under the chart's scales.
  QWidget* frames = w.Lower()->widget();
  const QRect panel(frames->mapTo(w.view.get(), QPoint(0, 0)), frames->size());
  QWidget* client = w.view->centralWidget();
  const int middle = client->mapTo(w.view.get(), client->rect().center()).x();
  EXPECT_LE(std::abs(panel.center().x() - middle), 1);
  const QRect chart(at(f.picGraph1), w.Widget(f.picGraph1)->size());
  EXPECT_EQ(
      panel.top() - chart.bottom(),
      Px(f.fraMarkers.top) - Px(f.picGraph1.top + f.picGraph1.height) + 1);
}

// Every other window opens wholly on the screen the main window is on,
// also beside a main window that fills the screen, and at any size it was
// left at.
TEST(WindowScreen, EveryOtherWindowOpensWhollyOnTheScreen) {
  for (const char* ini : {"", "[window]\nmaximised=true\n"}) {
    SCOPED_TRACE(ini);
    OpenedWindow w(ini);
    FormView& v = *w.view;
    const QRect avail = v.screen()->availableGeometry();
    auto check = [&](QWidget* window, const std::string& what) {
      ASSERT_TRUE(window) << what;
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
      QApplication::processEvents();
      EXPECT_TRUE(avail.contains(window->frameGeometry()))
          << what << " at " << window->frameGeometry().x() << ","
          << window->frameGeometry().y() << " "
          << window->frameGeometry().width() << "x"
          << window->frameGeometry().height() << " on " << avail.width() << "x"
          << avail.height();
    };
    App& app = *w.rig;
    for (DialogForm* form :
         {static_cast<DialogForm*>(&app.windows.signForm),
          static_cast<DialogForm*>(&app.windows.smithForm),
          static_cast<DialogForm*>(&app.windows.tdrForm),
          static_cast<DialogForm*>(&app.windows.crystalListForm)}) {
      v.RunHandler([&] { form->visible = true; });
      auto* window = v.findChild<QWidget*>(QString::fromStdString(form->name));
      check(window, form->name);
      if (!window) continue;
      // Left larger than the screen and far off it, it comes back whole.
      v.RunHandler([&] { form->visible = false; });
      window->resize(avail.size() * 2);
      window->move(avail.bottomRight() + QPoint(200, 200));
      v.RunHandler([&] { form->visible = true; });
      check(window, form->name + " again");
      v.RunHandler([&] { form->visible = false; });
    }
    for (QAction* a : v.findChildren<QAction*>())
      if (a->objectName() == "mnuAbout") a->trigger();
    QWidget* about = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (dynamic_cast<AboutBox*>(t) && t->isVisible()) about = t;
    check(about, "About box");
    if (about) {
      // It names the licence the package and its AppStream data name.
      auto* licence = about->findChild<QLabel*>("lblDisclaimer(1)");
      ASSERT_TRUE(licence);
      EXPECT_NE(licence->text().indexOf("GPL-3.0-or-later"), -1)
          << licence->text().toStdString();
      about->close();
    }
  }
}

}  // namespace
}  // namespace kx
