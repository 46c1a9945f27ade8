// SPDX-License-Identifier: GPL-3.0-or-later
// The Average menu's choice comes back in the next run from state.ini; a
// count the menu does not offer, from an edited file, is passed over.
#include "qt/average_menu_memory.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "app/handlers.h"
#include "fakes.h"
#include "platform/user_state.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

std::string Checked(MainForm& f) {
  std::string out;
  for (const MenuEntry& e : f.FindMenu("mnuAverage")->entries)
    if (e.checked) out += e.caption;
  return out;
}

TEST(AverageMemory, ChoiceComesBackInTheNextRun) {
  test::EnsureQtApp();
  test::TempDir dir;
  const QString path =
      QString::fromStdString((dir.path() / "state.ini").string());
  {
    UserState state(path);
    test::Rig rig;
    RememberAverage(*rig, state);
    EXPECT_EQ(rig->average.count, 1);
    EXPECT_EQ(Checked(rig->form), "1");
    // Chosen in the window's own menu.
    FormView view(*rig);
    QAction* eight = view.findChild<QAction*>("mnuAvg8");
    ASSERT_NE(eight, nullptr);
    eight->trigger();
    EXPECT_EQ(rig->average.count, 8);
    view.Sync();
    EXPECT_TRUE(eight->isChecked());
    EXPECT_FALSE(view.findChild<QAction*>("mnuAvg1")->isChecked());
  }
  {
    UserState state(path);
    EXPECT_EQ(state.AverageCount(), 8);
    test::Rig rig;
    RememberAverage(*rig, state);
    EXPECT_EQ(rig->average.count, 8);
    EXPECT_EQ(Checked(rig->form), "8");
    state.SetAverageCount(3);  // as an edited file might hold
  }
  UserState state(path);
  test::Rig rig;
  RememberAverage(*rig, state);
  EXPECT_EQ(rig->average.count, 1);
  EXPECT_EQ(Checked(rig->form), "1");
}

}  // namespace
}  // namespace kx
