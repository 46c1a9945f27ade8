// SPDX-License-Identifier: GPL-3.0-or-later
// The real window, built offscreen on fake ports.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <map>

#include "app/form_load.h"
#include "fakes.h"
#include "qt/form_view.h"
#include "qt_app.h"

namespace kx {
namespace {

// Builds the real window over a fake-backed model and checks traffic both ways: fields written by
// a test reach the widgets at Sync, and widget or action signals reach the model through the
// view's handlers. The Qt application must exist before any widget, and FormLoad runs before the
// view is built from the model. The view is declared after the rig, so it is destroyed first,
// while the model it was built on still lives. Widgets are mostly found by object name, which
// makes those names part of what the tests fix.
struct WindowRig {
  test::Rig rig;
  std::unique_ptr<FormView> view;
  WindowRig() {
    test::EnsureQtApp();
    FormLoad(*rig);
    view = std::make_unique<FormView>(*rig);
  }
};

TEST(Window, ControlsAreFoundByName) {
  WindowRig w;
  for (const char* name :
       {"chkHold", "txtStart", "txtStop", "txtMkr1SWR", "txtMkr2XS",
        "lblMkr3Freq", "fraGEN", "fraVol", "picGraph1", "cmdStart", "txtM9",
        "cmdM0", "optA10", "optB3", "opt13cm", "fraTraceEnable", "volBar"}) {
    EXPECT_NE(w.view->findChild<QWidget*>(name), nullptr) << name;
  }
  for (const char* name : {"mnuOpen", "mnuSaveVec", "mnuSaveCsv", "mnuSaveS1p",
                           "mnuExit", "mnuAbout"})
    EXPECT_NE(w.view->findChild<QAction*>(name), nullptr) << name;

  auto* bar = w.view->findChild<QToolBar*>("Toolbar1");
  ASSERT_NE(bar, nullptr);
  QStringList modes;
  for (QAction* a : bar->actions())
    if (!a->isSeparator()) modes << a->text();
  // The lists are compared whole, so the order of the mode buttons counts as well as their texts.
  EXPECT_EQ(modes, QStringList({"Reflection", "Cable Loss", "Cable Length",
                                "Xtal", "Transmission", "Generator"}));
}

TEST(Window, WidgetsFollowTheModel) {
  WindowRig w;
  App& app = *w.rig;
  auto* start = w.view->findChild<QLineEdit*>("txtStart");
  ASSERT_NE(start, nullptr);
  // The test has not called Sync yet: building the view must already show the model's captions.
  EXPECT_EQ(start->text().toStdString(), app.form.txtStart.caption);
  EXPECT_EQ(start->maxLength(), 9);

  app.form.txtStart.caption = "14.2";
  app.form.fraCableLoss.visible = true;
  app.form.chkMkr2.value = 1;
  w.view->Sync();
  EXPECT_EQ(start->text(), "14.2");
  // The window is never shown here, so isVisible would be false for every child; isHidden tells
  // whether this frame itself is switched off.
  EXPECT_FALSE(w.view->findChild<QGroupBox*>("fraCableLoss")->isHidden());
  EXPECT_TRUE(w.view->findChild<QCheckBox*>("chkMkr2")->isChecked());

  // Typed text goes into the model: a limit box's once it is applied, any
  // other box's at once. The tick reads it from there.
  start->setText("");
  // Inserting marks the box as modified, as typing does, whereas setText clears that mark.
  start->insert("7.1");
  emit start->textEdited(start->text());
  EXPECT_EQ(app.form.txtStart.caption, "14.2");
  emit start->returnPressed();
  EXPECT_EQ(app.form.txtStart.caption, "7.1");
  auto* memory = w.view->findChild<QLineEdit*>("txtM9");
  memory->setText("3.5");
  // setText does not emit textEdited, so the signal that typing would send is emitted by hand.
  emit memory->textEdited(memory->text());
  EXPECT_EQ(app.form.txtM[9].caption, "3.5");
}

TEST(Window, ControlsWithoutCaptionSayWhatTheyShow) {
  WindowRig w;
  for (const char* name : {"txtMkr1SWR", "lblMkr1Freq", "picGraph1",
                           "cmdSWRColour", "chkZ", "txtSpeed", "volBar"}) {
    QWidget* widget = w.view->findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
  }
}

TEST(Window, ClientAreaHasTheDesignedSize) {
  WindowRig w;
  QWidget* client = w.view->centralWidget();
  EXPECT_EQ(client->width(), Px(11790));
  EXPECT_EQ(client->height(), Px(8160 + MainForm::kAnswerRow));
  w.rig->form.outerHeight = 5165;
  w.view->Sync();
  // The client height is the outer height less 795 units: 5165 gives 4370, with no kAnswerRow
  // added on top.
  EXPECT_EQ(client->height(), Px(5165 - 795));
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST(Window, NoTickStartsInsideAHandlersModalBox) {
  WindowRig w;
  App& app = *w.rig;
  // Starts true so that the test fails if the message callback never runs.
  bool tickRanInside = true;
  // A silent analyser: the mode switch's idle exchange ends in the
  // no-answer box, whose event loop lets the timer fire.
  w.rig.dialogs.onMessage = [&] {
    // A tick that really runs overwrites this text, so finding the marker intact means RunTick did
    // no work.
    app.form.txtSpeed.caption = "marker";
    w.view->RunTick();
    tickRanInside = app.form.txtSpeed.caption != "marker";
  };
  QAction* reflection = nullptr;
  for (QAction* a : w.view->Toolbar()->actions())
    if (a->text() == "Reflection") reflection = a;
  ASSERT_NE(reflection, nullptr);
  // The handler runs synchronously: when trigger returns, the box has come and gone and the flag
  // is final.
  reflection->trigger();
  ASSERT_EQ(w.rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(w.rig.dialogs.messages[0].title, "Problem?");
  EXPECT_FALSE(tickRanInside);

  // Between handlers the timer's tick runs as usual.
  w.rig.dialogs.onMessage = nullptr;
  // Also proves the marker method itself: a tick that is let through does change the text.
  app.form.txtSpeed.caption = "marker";
  w.view->RunTick();
  EXPECT_NE(app.form.txtSpeed.caption, "marker");
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// Matches the whole shown text and gives null when no action carries it.
QAction* ModeButton(FormView& view, const char* mode) {
  for (QAction* a : view.Toolbar()->actions())
    if (a->text() == mode) return a;
  return nullptr;
}

TEST(Window, TouchstoneEntryAndMemoryButtonsFollowTheModel) {
  WindowRig w;
  auto* s1p = w.view->findChild<QAction*>("mnuSaveS1p");
  ASSERT_NE(s1p, nullptr);
  EXPECT_TRUE(s1p->isEnabled());
  ModeButton(*w.view, "Xtal")->trigger();
  // There is no Sync call here: the mode handler itself has to bring the menu entry up to date.
  EXPECT_FALSE(s1p->isEnabled());
  ModeButton(*w.view, "Cable Loss")->trigger();
  EXPECT_TRUE(s1p->isEnabled());

  auto* memory = w.view->findChild<QPushButton*>("cmdMemory");
  auto* clear = w.view->findChild<QPushButton*>("cmdMemoryClear");
  ASSERT_NE(memory, nullptr);
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(memory->text(), "Memory");
  EXPECT_EQ(clear->text(), "Clear");
  // Nothing measured yet: nothing to keep.
  memory->click();
  EXPECT_EQ(memory->text(), "Memory");
  // Gives the model a sweep on show, so the same click now has something to keep.
  test::ShowArrays(*w.rig);
  memory->click();
  EXPECT_EQ(memory->text(), QString::fromUtf8("Memory \u2713"));
  clear->click();
  EXPECT_EQ(memory->text(), "Memory");
}

// Short dashed segments that continue one another are painted as one
// dashed line: along it some pixels carry the colour and some do not.
TEST(Window, DashedChainKeepsItsPatternAcrossShortSegments) {
  WindowRig w;
  Control& pic = w.rig->form.picGraph1;
  ClearPicture(pic);
  const float y = 1500, step = 15;  // one pixel a segment
  // The segments join end to end from pixel 0 to 300 on row 100 (1500 / 15). If the dash pattern
  // restarted at each one, every pixel would be the start of a dash and none would stay dark.
  for (int k = 0; k < 300; ++k)
    DrawSegment(pic, k * step, y, (k + 1) * step, y, 255, true);
  w.view->Sync();
  auto* chart = w.view->findChild<QWidget*>("picGraph1");
  ASSERT_NE(chart, nullptr);
  // grab renders the widget without the window being shown.
  const QImage image = chart->grab().toImage();
  int lit = 0, dark = 0;
  // Skips the ends of the line and sorts 290 pixels; one that is not exactly pure red counts as
  // dark.
  for (int x = 5; x < 295; ++x)
    (image.pixelColor(x, Px(y)) == QColor(255, 0, 0) ? lit : dark)++;
  EXPECT_GT(lit, 50);
  EXPECT_GT(dark, 50);
}

// The cycle-time box changes on most ticks, also on Hold: its new text
// repaints the box alone, not the frame it stands in.
TEST(Window, ANewTextRepaintsItsBoxAlone) {
  WindowRig w;
  MainForm& f = w.rig->form;
  w.view->show();
  // Paint events reach only an exposed window, so counting before this would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.view.get()));
  QWidget* box = w.view->WidgetFor(f.txtSpeed);
  QWidget* frame = w.view->WidgetFor(f.fraInfo);
  ASSERT_TRUE(box && frame && box->parentWidget() == frame);
  struct Paints : QObject {
    std::map<QObject*, int> n;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n[o];
      // False lets the event go on to the widget, which still paints normally.
      return false;
    }
  } paints;
  box->installEventFilter(&paints);
  frame->installEventFilter(&paints);
  // Drains the paints caused by showing the window, so that the counts start from zero.
  QApplication::processEvents();
  paints.n.clear();
  for (const char* text : {"49", "50", "51"}) {
    f.txtSpeed.caption = text;
    w.view->Sync();
    // Qt merges pending updates of a widget; handling events after each text keeps three changes
    // as three paints.
    QApplication::processEvents();
  }
  EXPECT_EQ(paints.n[box], 3);
  EXPECT_EQ(paints.n[frame], 0);
}

}  // namespace
}  // namespace kx
