// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal frame and the Virtual analyser menu in the real window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "fakes.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "sim/sim_switch.h"
#include "sim/virtual_bus.h"

namespace kx {
namespace {

// The look the program sets in main().
void ProgramLook() {
  test::EnsureQtApp();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QFont font = QApplication::font();
  font.setPointSize(8);
  QApplication::setFont(font);
}

struct CrystalWindow {
  test::Rig rig;
  sim::VirtualBus bus{rig->settings, sim::SimConfig{}};
  sim::SimSwitch simSwitch;
  std::unique_ptr<FormView> view;
  CrystalWindow() {
    ProgramLook();
    simSwitch.Attach(bus.analyser());
    rig->io.simulator = &simSwitch;
    FormLoad(*rig);
    view = std::make_unique<FormView>(*rig);
  }
  QWidget* W(const Control& c) { return view->WidgetFor(c); }
};

TEST(CrystalWindow, FrameHoldsItsWidestValuesAndOverlapsNothing) {
  CrystalWindow w;
  App& app = *w.rig;
  MainForm& f = app.form;
  SelectMode(app, "Xtal");
  // The widest texts each box can get: up to the 2.88 GHz of a x16 PLL.
  struct Widest {
    Control& box;
    const char* text;
  } widest[] = {
      {f.txtXtalFs, "2,880,000,000 Hz"}, {f.txtXtalRm, "999.9 k\u03a9"},
      {f.txtXtalLm, "999.9 mH"},         {f.txtXtalCm, "999.9 fF"},
      {f.txtXtalFp, "2,880,000,000 Hz"}, {f.txtXtalC0, "999.9 pF"},
      {f.txtXtalQ, "9,999,999"},
  };
  for (Widest& x : widest) x.box.caption = x.text;
  // With marker 2 on, BANDWIDTH and Q shows too.
  SetCheck(f.chkMkr2, 1);
  f.fraBWandQ.visible = true;
  w.view->Sync();

  QWidget* frame = w.W(f.fraXtal);
  ASSERT_NE(frame, nullptr);
  ASSERT_FALSE(frame->isHidden());
  for (Widest& x : widest) {
    auto* e = static_cast<QLineEdit*>(w.W(x.box));
    const int fw = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // QLineEdit keeps 2 px on either side of its text inside the frame.
    const int room = e->width() - 2 * fw - 4;
    EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), room)
        << x.box.name << " " << x.text;
    EXPECT_TRUE(frame->rect().contains(e->geometry())) << x.box.name;
  }
  for (Control* c : {&f.lblXtalFs, &f.lblXtalRm, &f.lblXtalLm, &f.lblXtalCm,
                     &f.lblXtalFp, &f.lblXtalC0, &f.lblXtalQ}) {
    auto* l = static_cast<QLabel*>(w.W(*c));
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width())
        << c->name;
    EXPECT_TRUE(frame->rect().contains(l->geometry())) << c->name;
  }
  auto* ref = static_cast<QPushButton*>(w.W(f.cmdXtalRef));
  EXPECT_LE(QFontMetrics(ref->font()).horizontalAdvance(ref->text()) + 12,
            ref->width());
  ASSERT_FALSE(ref->isHidden());

  // Nothing else that is on show lies over the frame or the button.
  for (QWidget* mine : {frame, static_cast<QWidget*>(ref)})
    for (Control* c : f.all) {
      QWidget* other = w.W(*c);
      if (!other || other == mine || c->kind == Kind::Line) continue;
      if (other->parentWidget() != mine->parentWidget()) continue;
      if (other->isHidden()) continue;
      EXPECT_FALSE(other->geometry().intersects(mine->geometry()))
          << c->name << " over " << mine->objectName().toStdString();
    }
}

TEST(CrystalWindow, SimulatorMenuFollowsTheModel) {
  CrystalWindow w;
  App& app = *w.rig;
  auto* menu = w.view->findChild<QMenu*>("mnuSimulator");
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->menuAction()->isVisible());
  EXPECT_EQ(menu->title(), "Virtual analyser");
  QStringList names;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) names << a->text();
  // The 50 ohm load with the unit's sign, as the window writes ohms.
  EXPECT_EQ(names, QStringList({"antenna", "50 \u03a9", "open", "short",
                                "cable", "Load from file\u2026", "cable",
                                "crystal", "Through from file\u2026",
                                "Bridge from file\u2026", "Series capacitor"}));

  auto* crystal = w.view->findChild<QAction*>("mnuSimThroughCrystal");
  auto* cable = w.view->findChild<QAction*>("mnuSimThroughCable");
  ASSERT_TRUE(crystal && cable);
  EXPECT_TRUE(cable->isChecked());
  crystal->trigger();
  EXPECT_EQ(w.simSwitch.Through(), "crystal");
  EXPECT_TRUE(crystal->isChecked());
  EXPECT_FALSE(cable->isChecked());
  // A click on the choice already made: the toolkit unchecks it, the
  // model keeps it, and the view shows the model.
  crystal->trigger();
  EXPECT_TRUE(crystal->isChecked());

  // A file dialog cancelled: the toolkit checks the entry, the view shows
  // that nothing changed.
  auto* loadFile = w.view->findChild<QAction*>("mnuSimLoadFile");
  auto* seriesC = w.view->findChild<QAction*>("mnuSimSeriesC");
  ASSERT_TRUE(loadFile && seriesC);
  w.rig.dialogs.fileAnswers = {std::nullopt};
  loadFile->trigger();
  EXPECT_EQ(w.rig.dialogs.fileRequests.size(), 1u);
  EXPECT_FALSE(loadFile->isChecked());
  EXPECT_EQ(w.simSwitch.Load(), "antenna");
  // The series capacitor goes in and out.
  seriesC->trigger();
  EXPECT_TRUE(seriesC->isChecked());
  EXPECT_TRUE(w.simSwitch.SeriesCapacitorIn());
  seriesC->trigger();
  EXPECT_FALSE(seriesC->isChecked());
  EXPECT_FALSE(w.simSwitch.SeriesCapacitorIn());

  // The port in use is no longer the virtual analyser: the menu goes.
  w.simSwitch.inUse = [] { return false; };
  w.view->RunTick();
  EXPECT_FALSE(menu->menuAction()->isVisible());
  (void)app;
}

}  // namespace
}  // namespace kx
