// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar shows the current mode: exactly one button pressed, and the
// window title names the mode.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolBar>

#include "app/form_load.h"
#include "fakes.h"
#include "qt/form_view.h"
#include "qt_app.h"

namespace kx {
namespace {

QStringList Pressed(const QToolBar& bar) {
  QStringList out;
  for (QAction* a : bar.actions())
    if (a->isCheckable() && a->isChecked()) out << a->text();
  return out;
}

TEST(ModeToolbar, ClicksPressExactlyTheCurrentMode) {
  test::EnsureQtApp();
  test::Rig rig;
  FormLoad(*rig);
  FormView view(*rig);
  QToolBar& bar = *view.Toolbar();
  EXPECT_EQ(Pressed(bar), QStringList{"Reflection"});
  EXPECT_TRUE(view.windowTitle().endsWith(" - Reflection"))
      << view.windowTitle().toStdString();

  // Every mode, coming from another, and the pressed button clicked again.
  for (const char* mode :
       {"Cable Loss", "Cable Length", "Xtal", "Transmission", "Generator",
        "Generator", "Reflection", "Reflection", "Xtal"}) {
    SCOPED_TRACE(mode);
    QAction* action = nullptr;
    for (QAction* a : bar.actions())
      if (a->text() == mode) action = a;
    ASSERT_NE(action, nullptr);
    QWidget* button = bar.widgetForAction(action);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Pressed(bar), QStringList{mode});
    EXPECT_EQ(view.windowTitle().toStdString(),
              rig->form.caption + " - " + mode);
    view.RunTick();
    EXPECT_EQ(Pressed(bar), QStringList{mode});
  }
}

}  // namespace
}  // namespace kx
