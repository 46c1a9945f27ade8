// SPDX-License-Identifier: GPL-3.0-or-later
// The window's close button parks the analyser as File > Exit does.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/form_load.h"
#include "app/handlers.h"
#include "app/window_link.h"
#include "core/control.h"
#include "fakes.h"
#include "gen_rig.h"
#include "platform/steady_clock.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

constexpr uint16_t kControl = 888 + 2;

// In Generator mode with the output on, the case where a generator left
// running keeps sending: the same traffic after the close button as after
// File > Exit.
TEST(CloseButton, ParksTheAnalyserAsExitDoes) {
  test::EnsureQtApp();
  for (int16_t type : {int16_t{2}, int16_t{1}}) {
    SCOPED_TRACE(type);
    auto running = [type](test::GenRig& r) {
      test::OnePointAnalyser(r.serial, 0, 0);
      r->form.cmdStart.click();  // output on
      r.Tick();
      r.ForgetTraffic();
    };
    test::GenRig exited(type);
    running(exited);
    exited->form.FindMenuEntry("mnuExit")->click();
    ASSERT_TRUE(exited->session.ended);

    test::GenRig closed(type);
    running(closed);
    {
      FormView view(*closed);
      view.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
      view.close();  // what the title bar's close button does
    }
    ASSERT_TRUE(closed->session.ended);

    EXPECT_EQ(closed.serial.Lines(), exited.serial.Lines());
    EXPECT_EQ(closed.lpt.log, exited.lpt.log);
    if (type == 2) {
      EXPECT_EQ(closed.serial.Lines().size(), 4u) << "the idle exchange";
      EXPECT_FALSE(closed.serial.open);
    } else {
      EXPECT_EQ(closed.lpt.WritesTo(kControl), (std::vector<uint8_t>{1, 1}));
      EXPECT_EQ(test::DdsLoads(closed.lpt).back(), test::kIdleLoad);
      EXPECT_TRUE(closed.serial.sent.empty());
    }
  }
}

// The program in its window on the serial virtual analyser, on the wall
// clock, sweeping 4000 points (16000 reply bytes, 1.39 s on the wire).
struct SweepingWindow {
  Settings s = Make();
  SteadyClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{s, Quiet(), clock};
  App app{Ports{&lpt, &serial, &clock, &dialogs, Locale{}}};
  std::unique_ptr<FormView> view;

  static Settings Make() {
    Settings s = test::WorkingSettings();
    s.Champ = 4000;
    return s;
  }
  static sim::SimConfig Quiet() {
    sim::SimConfig c;
    c.noise = 0;
    return c;
  }
  SweepingWindow() {
    test::EnsureQtApp();
    app.settings = s;
    app.limits.SweepStart = app.limits.FullStart = 1000000;
    app.limits.SweepStop = app.limits.FullStop = 30000000;
    WireHandlers(app);
    FormLoad(app);
    app.form.chkCal.value = 0;  // no loop-cable prompt
    view = std::make_unique<FormView>(app);
    view->show();
    view->StartTimer();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->RunHandler([this] { UserToggle(app.form.chkHold); });
  }
  // Runs the event loop until `done` or `seconds`; returns the longest time
  // the loop went without coming back, seconds.
  template <typename Done>
  double RunUntil(Done done, double seconds) {
    QElapsedTimer t;
    t.start();
    double worst = 0;
    qint64 last = t.elapsed();
    while (!done() && t.elapsed() < seconds * 1000) {
      QTest::qWait(5);
      worst = std::max(worst, (t.elapsed() - last) / 1000.0);
      last = t.elapsed();
    }
    return worst;
  }
  // A reply under way, a quarter of it in.
  void UnderWay() {
    RunUntil(
        [this] {
          return Link(app).SweepUnderWay() && Link(app).SweepShare() > 0.25;
        },
        5);
    ASSERT_TRUE(Link(app).SweepUnderWay());
  }
};

// Closed while a reply arrives: the window stays and keeps answering while
// the rest comes down the wire (the status bar says why, the bar shows it
// pass), then the analyser gets its idle exchange and the window closes by
// itself. Before, the port was closed at once and the analyser kept its
// last frequency on.
TEST(CloseButton, DuringASweepParksTheAnalyserOnceItsReplyIsThrough) {
  SweepingWindow w;
  w.UnderWay();
  const long commands = w.serial.firmware().Commands();
  QElapsedTimer t;
  t.start();
  w.view->close();
  EXPECT_TRUE(w.view->isVisible()) << "waits for the analyser";
  auto* status = w.view->findChild<QWidget*>("lblSweepStatus");
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  bool barShown = false;
  const double worst = w.RunUntil(
      [&] {
        if (auto* bar = w.view->findChild<QWidget*>("prgSweep"))
          barShown = barShown || bar->isVisible();
        return w.app.session.ended;
      },
      5);
  ASSERT_TRUE(w.app.session.ended);
  EXPECT_FALSE(w.view->isVisible());
  // About a second of reply left, then the idle exchange.
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_LT(worst, 0.7) << "the window kept answering";
  EXPECT_TRUE(barShown);
  EXPECT_EQ(w.serial.firmware().Commands(), commands + 1);
  EXPECT_EQ(w.serial.firmware().LastMeasuring().count, 1);
  EXPECT_FALSE(w.serial.firmware().OutputOn());
  EXPECT_TRUE(w.dialogs.messages.empty());
}

// A second close while the window waits ends the program at once, without
// the idle exchange: the user has said twice that they will not wait.
TEST(CloseButton, SecondCloseDuringTheWaitEndsAtOnce) {
  SweepingWindow w;
  w.UnderWay();
  const long commands = w.serial.firmware().Commands();
  w.view->close();
  ASSERT_FALSE(w.app.session.ended);
  QTest::qWait(50);
  w.view->close();
  EXPECT_TRUE(w.app.session.ended);
  EXPECT_FALSE(w.view->isVisible());
  EXPECT_EQ(w.serial.firmware().Commands(), commands);
  EXPECT_TRUE(w.dialogs.messages.empty());
}

}  // namespace
}  // namespace kx
