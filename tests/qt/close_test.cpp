// SPDX-License-Identifier: GPL-3.0-or-later
// The window's close button parks the analyser as File > Exit does.
#include <gtest/gtest.h>

#include <QTest>

#include "fakes.h"
#include "gen_rig.h"
#include "qt/form_view.h"
#include "qt_app.h"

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
    ASSERT_TRUE(exited->ended);

    test::GenRig closed(type);
    running(closed);
    {
      FormView view(*closed);
      view.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
      view.close();  // what the title bar's close button does
    }
    ASSERT_TRUE(closed->ended);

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

}  // namespace
}  // namespace kx
