// SPDX-License-Identifier: GPL-3.0-or-later
// The one QApplication the Qt tests share: whichever test needs it first
// makes it, offscreen on a screen large enough for the designed layout
// unless a platform was chosen. The plain offscreen platform, as a person
// runs the binary by hand, gets the large screen too: its own default
// screen is 800x600, smaller than the designed window. With
// KORVEX_TEST_TRANSLATE set the window is in the language of the locale, as
// the program's is; otherwise in the English the tests read.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

#include "qt/translation.h"

namespace kx::test {

inline void EnsureQtApp() {
  if (QCoreApplication::instance()) return;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
#ifdef KORVEX_LARGE_SCREEN
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KORVEX_LARGE_SCREEN);
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  static int argc = 1;
  static char name[] = "korvex_qt_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  if (qEnvironmentVariableIsSet("KORVEX_TEST_TRANSLATE")) InstallTranslations();
}

// Runs the event loop until `done` or `ms` have passed; whether it was done.
inline bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace kx::test
