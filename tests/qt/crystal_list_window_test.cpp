// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal list in the real windows: Add in the crystal frame on the
// virtual crystal puts a row in frmXtalList, the table sorts on a heading's
// click, and a restart reading the same data folder finds the list intact.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/crystal_list.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "app/window_link.h"
#include "fakes.h"
#include "files/crystal_list_file.h"
#include "qt/crystal_list_view.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "serial_sim.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

// The virtual crystal under the shipped noise.
sim::SimConfig Crystal() {
  sim::SimConfig c;
  c.crystalFreq = 8e6;
  c.crystalR = 12;
  c.crystalCm = 18e-15;
  c.crystalC0 = 5e-12;
  return c;
}

// The program on the virtual analyser with its windows, the list read from
// the data folder as at start.
struct ListWindow : test::SerialSim, test::LoadedRig {
  using SerialSim::dialogs;
  std::unique_ptr<FormView> view;
  ListWindow() : SerialSim(Crystal()), LoadedRig(Io(), s) {
    test::EnsureQtApp();
    view = std::make_unique<FormView>(*app);
    OpenCrystalList(*app, CrystalListPath());
    view->RunTick();
  }
  // A whole sweep cycle: a tick, then one tick per look at the reply.
  void Cycle() {
    view->RunTick();
    while (Link(*app).SweepUnderWay() || Link(*app).Busy()) {
      SerialSim::clock.SleepMs(10);
      view->RunTick();
    }
  }
  void Menu(const char* name) {
    for (MenuEntry& e : app->form.FindMenu("mnuSimulator")->entries)
      if (e.name == name) view->RunHandler(e.click);
  }
  QTableWidget* Table() { return view->CrystalListWindow()->Table(); }
  std::vector<std::string> Row(int r) {
    std::vector<std::string> out;
    for (int c = 0; c < Table()->columnCount(); ++c)
      out.push_back(Table()->item(r, c)->text().toStdString());
    return out;
  }
};

class CrystalListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* was = std::getenv("XDG_DATA_HOME");
    had_ = was != nullptr;
    if (had_) before_ = was;
    setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (had_)
      setenv("XDG_DATA_HOME", before_.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  test::TempDir dir_;
  bool had_ = false;
  std::string before_;
};

TEST_F(CrystalListWindow, AddShowsTheRowAndARestartFindsIt) {
  std::vector<std::string> row;
  {
    ListWindow w;
    App& app = *w.app;
    MainForm& f = app.form;
    w.view->RunHandler([&] { SelectMode(app, "Xtal"); });
    if (f.chkHold.Checked()) w.view->RunHandler([&] { UserToggle(f.chkHold); });
    f.txtStart.caption = "7.985";
    f.txtStop.caption = "8.015";
    w.Menu("mnuSimThroughCable");
    w.Cycle();
    w.Cycle();
    auto* ref = static_cast<QPushButton*>(w.view->WidgetFor(f.cmdXtalRef));
    auto* add = static_cast<QPushButton*>(w.view->WidgetFor(f.cmdXtalAdd));
    ASSERT_TRUE(ref && add);
    // On the bare through there is no crystal: Add is off, looks it, and
    // says why.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->toolTip().isEmpty());
    const QPalette& system = QApplication::palette();
    EXPECT_EQ(add->palette().color(QPalette::Disabled, QPalette::ButtonText),
              system.color(QPalette::Disabled, QPalette::ButtonText));
    EXPECT_NE(add->palette().color(QPalette::Disabled, QPalette::ButtonText),
              add->palette().color(QPalette::Active, QPalette::ButtonText));
    ref->click();
    w.Menu("mnuSimThroughCrystal");
    w.Cycle();
    w.Cycle();
    ASSERT_TRUE(add->isEnabled()) << add->toolTip().toStdString();
    // The button is in the frame, holds its caption and covers no box.
    QWidget* frame = w.view->WidgetFor(f.fraXtal);
    EXPECT_EQ(add->parentWidget(), frame);
    EXPECT_TRUE(frame->rect().contains(add->geometry()));
    EXPECT_LE(QFontMetrics(add->font()).horizontalAdvance(add->text()) + 8,
              add->width());
    for (Control* c : {&f.txtXtalQ, &f.lblXtalQ})
      EXPECT_FALSE(
          w.view->WidgetFor(*c)->geometry().intersects(add->geometry()));

    add->click();
    add->click();  // the same crystal twice, as a second part alike
    DialogView* list = w.view->CrystalListWindow();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(w.Table()->rowCount(), 2);
    row = w.Row(0);
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[2] + " Hz", f.txtXtalFs.caption);
    EXPECT_EQ(row[3], f.txtXtalRm.caption);
    EXPECT_EQ(row[7], f.txtXtalC0.caption);
    EXPECT_EQ(row[8], f.txtXtalQ.caption);

    // Both selected: their spread; a heading's click sorts the other way.
    w.Table()->selectAll();
    auto* spread = list->findChild<QLabel*>("lblXtalSpread");
    ASSERT_TRUE(spread);
    EXPECT_EQ(spread->text().toStdString(),
              app.windows.crystalListForm.lblXtalSpread.caption);
    EXPECT_NE(spread->text().indexOf(": 0 Hz"), -1)
        << spread->text().toStdString();
    w.Table()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w.Table()->item(0, 0)->text(), "2");
    EXPECT_EQ(w.Table()->horizontalHeader()->sortIndicatorOrder(),
              Qt::DescendingOrder);
    EXPECT_EQ(w.Table()->selectionModel()->selectedRows().size(), 2);
    // Delete takes the selected rows; one is left after selecting it alone.
    w.Table()->selectRow(0);
    list->findChild<QPushButton*>("cmdXtalDelete")->click();
    ASSERT_EQ(w.Table()->rowCount(), 1);
    EXPECT_EQ(w.Table()->item(0, 0)->text(), "1");
    EXPECT_TRUE(w.dialogs.messages.empty());
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "Korvex" / "crystals.csv"));

  // A new program on the same folder: the list as it was left.
  ListWindow again;
  EXPECT_FALSE(again.view->CrystalListWindow()->isVisible());
  for (QAction* a : again.view->findChildren<QAction*>())
    if (a->objectName() == "mnuXtalList") a->trigger();
  ASSERT_TRUE(again.view->CrystalListWindow()->isVisible());
  ASSERT_EQ(again.Table()->rowCount(), 1);
  EXPECT_EQ(again.Row(0), row);
  EXPECT_TRUE(again.dialogs.messages.empty());
}

}  // namespace
}  // namespace kx
