// SPDX-License-Identifier: GPL-3.0-or-later
// The splash is on the screen, painted, before the start-up's pause begins
// (the pause handles no events, so a splash not painted by then stays blank).
#include <gtest/gtest.h>

#include <QDir>

#include "qt/qt_shell.h"
#include "qt_app.h"

namespace kx {
namespace {

TEST(Splash, IsPaintedWhenShowSplashReturns) {
  test::EnsureQtApp();
  QtShell shell(QDir::tempPath() + "/korvex-splash-test.lock", [] {});
  shell.ShowSplash("Version 1.0.5");
  ASSERT_NE(shell.Splash(), nullptr);
  EXPECT_TRUE(shell.Splash()->isVisible());
  EXPECT_TRUE(shell.Splash()->Painted());
  shell.CloseSplash();
}

}  // namespace
}  // namespace kx
