// SPDX-License-Identifier: GPL-3.0-or-later
// The busy cursor shows while one stretch of waits keeps the event loop from
// running for longer than the threshold, and goes once the loop runs again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/window_link.h"
#include "fakes.h"
#include "qt/busy_clock.h"
#include "qt/form_view.h"
#include "qt_app.h"

namespace kx {
namespace {

bool WaitCursorShown() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

TEST(BusyCursor, OnlyAStretchLongerThanTheThresholdTurnsItBusy) {
  test::EnsureQtApp();
  struct Case {
    std::vector<int> sleeps;  // ms, one stretch: the loop does not run
    bool busy;
  } cases[] = {
      {{100, 100}, false},
      {{100, 100, 99}, false},
      {{100, 100, 100, 10}, true},
      {{400}, true},
      {std::vector<int>(400, 1), true},  // many short pauses add up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sleeps.size());
    test::VirtualClock clock;
    BusyClock busy(clock, 0.3, 0);
    for (int ms : c.sleeps) busy.SleepMs(ms);
    EXPECT_EQ(busy.Busy(), c.busy);
    EXPECT_EQ(WaitCursorShown(), c.busy);
    // The event loop runs again: the cursor is restored.
    QTest::qWait(20);
    EXPECT_FALSE(busy.Busy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST(BusyCursor, TheLoopRunningBetweenWaitsStartsAFreshStretch) {
  test::EnsureQtApp();
  test::VirtualClock clock;
  BusyClock busy(clock, 0.3, 0);
  for (int k = 0; k < 5; ++k) {
    busy.SleepMs(200);
    busy.SleepMs(50);
    EXPECT_FALSE(busy.Busy()) << k;
    QCoreApplication::processEvents();
  }
}

TEST(BusyCursor, BackToBackLongStretchesKeepItBusyUntilTheLoopIsFree) {
  test::EnsureQtApp();
  test::VirtualClock clock;
  BusyClock busy(clock, 0.3, 50);
  for (int k = 0; k < 3; ++k) {
    busy.SleepMs(400);
    EXPECT_TRUE(busy.Busy());
    QCoreApplication::processEvents();  // ends the stretch, not the cue
    EXPECT_TRUE(busy.Busy()) << k;
  }
  QTest::qWait(100);
  EXPECT_FALSE(busy.Busy());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BusyCursor, AModalBoxThatEndsTheWaitShowsTheNormalCursor) {
  test::EnsureQtApp();
  test::VirtualClock clock;
  BusyClock busy(clock, 0.3, 10000);
  busy.SleepMs(400);
  ASSERT_TRUE(busy.Busy());
  QDialog box;
  bool busyInBox = true;
  QTimer::singleShot(20, &box, [&] {
    busyInBox = busy.Busy() || QGuiApplication::overrideCursor() != nullptr;
    box.accept();
  });
  box.exec();
  EXPECT_FALSE(busyInBox);
}

// A silent analyser on the serial path: the sweep's wait for the reply runs
// beside the window into its 4 s time-out, a look every 10 ms, so the busy
// cursor never comes; the time-out still shows its box and sets Hold.
TEST(BusyCursor, NotShownWhileASweepWaitsBesideTheWindow) {
  test::EnsureQtApp();
  test::ScriptedSerial serial;  // takes every command, never answers
  test::VirtualClock clock;
  BusyClock busy(clock, 0.3, 0);
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  App app(Ports{&lpt, &serial, &busy, &dialogs, Locale{}});
  app.settings = test::WorkingSettings();
  app.limits.SweepStart = app.limits.FullStart = 1e6;
  app.limits.SweepStop = app.limits.FullStop = 30e6;
  WireHandlers(app);
  FormLoad(app);
  FormView view(app);
  view.RunTick();
  QTest::mouseClick(view.WidgetFor(app.form.chkHold), Qt::LeftButton);
  QTest::qWait(20);
  ASSERT_FALSE(WaitCursorShown());
  test::CarryRestart(app);

  bool busyAtTimeOut = true;
  dialogs.onMessage = [&] {
    if (dialogs.messages.size() == 1) busyAtTimeOut = WaitCursorShown();
  };
  view.RunTick();
  ASSERT_TRUE(Link(app).SweepUnderWay());
  bool everBusy = false;
  for (int k = 0; k < 1000 && dialogs.messages.empty(); ++k) {
    clock.SleepMs(10);  // the timer's poll interval, the window idle
    QCoreApplication::processEvents();
    everBusy = everBusy || WaitCursorShown();
    view.RunTick();
  }
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages[0].title, "Problem?");
  EXPECT_FALSE(busyAtTimeOut);
  EXPECT_FALSE(everBusy);
  EXPECT_TRUE(app.form.chkHold.Checked());
  EXPECT_GE(clock.Seconds(), 4.0);
}

}  // namespace
}  // namespace kx
