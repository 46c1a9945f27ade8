// SPDX-License-Identifier: GPL-3.0-or-later
// The window never shows a value the program is not using: after typing,
// clicks and ticks every widget shows exactly its control's state. The one
// exception is a box whose typed text is not yet applied, and it says so by
// its background.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "app/form_load.h"
#include "app/handlers.h"
#include "core/numbers.h"
#include "fakes.h"
#include "link/tuning_word.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt_app.h"
#include "sim/sim_switch.h"
#include "sim/virtual_bus.h"
#include "sim/virtual_serial.h"

namespace kx {
namespace {

// Every way in which a widget differs from its control, one line each. It
// goes by widget kind and knows no control by name.
std::vector<std::string> Differences(const FormView& view, MainForm& form) {
  std::vector<std::string> out;
  auto check = [&](const Control& c, const char* what, const QString& shown,
                   const QString& model) {
    if (shown != model)
      out.push_back(c.name + " " + what + ": widget \"" + shown.toStdString() +
                    "\", control \"" + model.toStdString() + "\"");
  };
  auto flag = [](bool b) { return QString(b ? "1" : "0"); };
  auto num = [](int v) { return QString::number(v); };
  const QPalette& system = QApplication::palette();
  for (Control* c : form.all) {
    QWidget* w = view.WidgetFor(*c);
    if (!w) continue;
    const QString caption = QString::fromStdString(c->caption);
    check(*c, "visible", flag(!w->isHidden()), flag(c->visible));
    check(*c, "enabled", flag(w->isEnabledTo(w->parentWidget())),
          flag(c->enabled));
    auto* box = qobject_cast<QLineEdit*>(w);
    const bool pending = box && box->text() != caption;
    check(
        *c, "tooltip", w->toolTip(),
        pending ? PendingEditTip(caption) : QString::fromStdString(c->tooltip));
    const QString fore = ToQColor(c->foreColor, system).name();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // Typed text not yet applied is marked, and its tooltip says what is
      // in use; any other text is the control's.
      const QColor back = pending
                              ? PendingEditBack(ToQColor(c->foreColor, system))
                              : ToQColor(c->backColor, system);
      check(*c, pending ? "pending back colour" : "back colour",
            e->palette().color(QPalette::Base).name(), back.name());
      check(*c, "colour", e->palette().color(QPalette::Text).name(), fore);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      check(*c, "caption", b->text(), caption);
      if (b->isCheckable())
        check(*c, "value", flag(b->isChecked()), flag(c->value != 0));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      check(*c, "caption", l->text(), caption);
      check(*c, "colour", l->palette().color(QPalette::WindowText).name(),
            fore);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      check(*c, "caption", g->title(), caption);
    } else if (auto* s = qobject_cast<QSlider*>(w)) {
      check(*c, "value", num(s->value()), num(c->value));
      check(*c, "range", num(s->minimum()) + ".." + num(s->maximum()),
            num(c->minimum) + ".." + num(c->maximum));
    } else if (auto* p = qobject_cast<QProgressBar*>(w)) {
      check(*c, "value", num(p->value()),
            num(std::clamp(c->value, c->minimum, c->maximum)));
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

void SelectMode(FormView& view, const char* mode) {
  for (QAction* a : view.Toolbar()->actions())
    if (a->text() == mode) {
      a->trigger();
      return;
    }
  ADD_FAILURE() << "no toolbar button " << mode;
}

QLineEdit* Box(FormView& view, const Control& box) {
  return qobject_cast<QLineEdit*>(view.WidgetFor(box));
}

// Replaces a box's text as a user does: into the box, select all, type.
void Type(FormView& view, const Control& box, const QString& text) {
  QLineEdit* e = Box(view, box);
  ASSERT_NE(e, nullptr) << box.name;
  QTest::mouseClick(e, Qt::LeftButton);
  ASSERT_TRUE(e->hasFocus()) << box.name;
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, text);
  ASSERT_EQ(e->text(), text) << box.name;
}

// The shown window with the keyboard focus, as the user has it.
void ShowActive(FormView& view) {
  view.show();
  QApplication::setActiveWindow(&view);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
}

// The ways a typed text is applied.
enum class Apply { Enter, Tab, ClickElsewhere };

void Finish(FormView& view, QLineEdit* e, Apply how, MainForm& form) {
  switch (how) {
    case Apply::Enter:
      QTest::keyClick(e, Qt::Key_Return);
      break;
    case Apply::Tab:
      QTest::keyClick(e, Qt::Key_Tab);
      break;
    case Apply::ClickElsewhere:
      QTest::mouseClick(view.WidgetFor(form.picGraph1), Qt::LeftButton);
      break;
  }
}

struct Typed {
  const char* mode;
  const char* box;
  const char* text;
  float fullStart, fullStop;  // Hz
  Apply how;
};

TEST(ViewTruth, EveryWidgetShowsItsControlWhileTypingAndAfterApplying) {
  // Each typed value is one the tick corrects, often back to the very text
  // the box showed before it was typed over.
  const Typed cases[] = {
      {"Reflection", "txtStop", "120", 100000, 180000000,
       Apply::Enter},  // above 81 MHz
      {"Reflection", "txtStart", "100", 100000, 180000000, Apply::Tab},
      {"Reflection", "txtStart", "30", 1000000, 30000000,
       Apply::ClickElsewhere},  // equal limits
      {"Reflection", "txtStop", "0", 1000000, 30000000, Apply::Enter},
      {"Cable Length", "txt_VF", "1.5", 1000000, 30000000, Apply::Tab},
      {"Cable Loss", "txtRLoffset", "90", 1000000, 30000000, Apply::Enter},
      {"Xtal", "txtRLoffset", "-81", 1000000, 30000000, Apply::ClickElsewhere},
      // On the way to "13" the "1" is no aperture.
      {"Transmission", "txtGDAperture", "1", 1000000, 30000000, Apply::Tab},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.text);
    test::EnsureQtApp();
    test::Rig rig(test::WorkingSettings(), {}, c.fullStart, c.fullStop);
    FormLoad(*rig);
    FormView view(*rig);
    ShowActive(view);
    view.RunTick();
    SelectMode(view, c.mode);
    EXPECT_EQ(Join(Differences(view, rig->form)), "");

    Control* box = rig->form.Find(c.box);
    ASSERT_NE(box, nullptr);
    const std::string applied = box->caption;
    const float start = rig->limits.SweepStart, stop = rig->limits.SweepStop;
    Type(view, *box, c.text);
    // Typed text stays in the box, marked, while the program keeps using
    // the applied text.
    for (int k = 0; k < 2; ++k) {
      view.RunTick();
      EXPECT_EQ(box->caption, applied) << "tick " << k;
      EXPECT_EQ(Box(view, *box)->text(), c.text) << "tick " << k;
      EXPECT_EQ(Join(Differences(view, rig->form)), "") << "tick " << k;
    }
    EXPECT_EQ(rig->limits.SweepStart, start);
    EXPECT_EQ(rig->limits.SweepStop, stop);

    Finish(view, Box(view, *box), c.how, rig->form);
    EXPECT_EQ(box->caption, c.text) << "applied";
    EXPECT_EQ(Join(Differences(view, rig->form)), "");
    // The tick's correction shows at once, whether or not the box still
    // has the focus.
    view.RunTick();
    EXPECT_NE(box->caption, c.text) << "the tick should have corrected it";
    EXPECT_EQ(Join(Differences(view, rig->form)), "");
  }
}

// Typing "15" over a stop of 30 never sweeps from 13 down to 1 MHz on the
// way, and Escape puts the text in use back.
TEST(ViewTruth, HalfTypedLimitsAreNotSwept) {
  test::EnsureQtApp();
  test::Rig rig;
  FormLoad(*rig);
  FormView view(*rig);
  ShowActive(view);
  MainForm& f = rig->form;
  Type(view, f.txtStart, "13");
  QTest::keyClick(Box(view, f.txtStart), Qt::Key_Return);
  view.RunTick();
  ASSERT_EQ(rig->limits.SweepStart, 13e6f);
  ASSERT_EQ(rig->limits.SweepStop, 30e6f);

  Type(view, f.txtStop, "1");
  view.RunTick();
  EXPECT_EQ(rig->limits.SweepStop, 30e6f);
  EXPECT_GT(rig->limits.FreqStep, 0) << "a downward sweep after the \"1\"";
  QTest::keyClicks(Box(view, f.txtStop), "5");
  view.RunTick();
  EXPECT_EQ(rig->limits.SweepStop, 30e6f);
  EXPECT_EQ(f.txtStop.caption, "30");
  QTest::keyClick(Box(view, f.txtStop), Qt::Key_Enter);
  view.RunTick();
  EXPECT_EQ(rig->limits.SweepStop, 15e6f);
  EXPECT_GT(rig->limits.FreqStep, 0);
  EXPECT_EQ(Join(Differences(view, f)), "");

  // Escape: the box shows the stop in use again, unmarked.
  Type(view, f.txtStop, "2");
  QTest::keyClick(Box(view, f.txtStop), Qt::Key_Escape);
  EXPECT_EQ(Box(view, f.txtStop)->text(), "15");
  EXPECT_EQ(Join(Differences(view, f)), "");
  view.RunTick();
  EXPECT_EQ(rig->limits.SweepStop, 15e6f);

  // A handler's write to a box being typed in wins, and the typed text
  // goes: leaving the box puts nothing unseen in use. (The write used to
  // wait for the edit's end, which then replaced it.)
  Type(view, f.txtStop, "4");
  view.RunHandler([&] { SetText(f.txtStop, "20"); });
  EXPECT_EQ(Box(view, f.txtStop)->text(), "20");
  EXPECT_EQ(Join(Differences(view, f)), "");
  QTest::keyClick(Box(view, f.txtStop), Qt::Key_Return);
  EXPECT_EQ(f.txtStop.caption, "20");
  // Typing after the write is an edit of its own.
  QTest::keyClicks(Box(view, f.txtStop), "5");
  view.RunTick();
  EXPECT_EQ(f.txtStop.caption, "20");
  QTest::keyClick(Box(view, f.txtStop), Qt::Key_Return);
  EXPECT_EQ(f.txtStop.caption, "205");
}

// A mode that hides the box being typed in ends the edit as leaving the box
// does: the text is applied once the mode's handler is over.
TEST(ViewTruth, AModeHidingTheBoxAppliesItsText) {
  test::EnsureQtApp();
  test::Rig rig;
  FormLoad(*rig);
  FormView view(*rig);
  ShowActive(view);
  SelectMode(view, "Cable Length");
  MainForm& f = rig->form;
  Type(view, f.txt_VF, "0.8");
  SelectMode(view, "Reflection");
  ASSERT_FALSE(view.WidgetFor(f.txt_VF)->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(f.txt_VF.caption, "0.8");
  EXPECT_EQ(Join(Differences(view, f)), "");
}

// Every mode but Transmission sets the offset box to "0". Typed over and
// not applied, the box then shows "0" and the program uses 0, also once the
// focus has moved: the mode's reset wins over the typing, even where the
// box held "0" already. (The typed text used to come back when the focus
// moved, and went into every reading of the new mode unseen.)
TEST(ViewTruth, AModeThatResetsTheOffsetDropsItsTypedText) {
  const struct {
    const char* mode;
    bool resets;
  } cases[] = {
      {"Reflection", true}, {"Cable Loss", true}, {"Cable Length", true},
      {"Xtal", true},       {"Generator", true},  {"Transmission", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    test::EnsureQtApp();
    test::Rig rig;
    FormLoad(*rig);
    FormView view(*rig);
    ShowActive(view);
    view.RunTick();
    MainForm& f = rig->form;
    SelectMode(view, "Reflection");
    ASSERT_EQ(f.txtRLoffset.caption, "0");
    Type(view, f.txtRLoffset, "5");
    SelectMode(view, c.mode);
    QApplication::processEvents();
    QLineEdit* box = Box(view, f.txtRLoffset);
    EXPECT_EQ(box->text(), c.resets ? "0" : "5");
    EXPECT_EQ(Join(Differences(view, f)), "");
    // The focus moves on.
    if (box->hasFocus()) QTest::keyClick(box, Qt::Key_Tab);
    QTest::qWait(60);  // an edit ended under a handler is applied after it
    view.RunTick();
    EXPECT_EQ(f.txtRLoffset.caption, c.resets ? "0" : "5");
    EXPECT_EQ(box->text(), QString::fromStdString(f.txtRLoffset.caption));
    EXPECT_EQ(Join(Differences(view, f)), "");
  }
}

// The way in: 5 typed over the Reflection offset, then Xtal. The
// virtual crystal (25 ohm, 25 fF) reads as itself, not through 5 dB that
// no box shows (Rm read 122.5 ohm and Q 9,259 that way).
TEST(ViewTruth, AnOffsetTypedBeforeXtalStaysOutOfTheCrystal) {
  test::EnsureQtApp();
  Settings s = test::WorkingSettings();
  s.Port_type = 1;
  s.LPT_Device = "simulator";
  test::Rig rig(s);
  sim::VirtualBus bus(s, sim::SimConfig{});
  sim::SimSwitch simSwitch;
  simSwitch.Attach(bus.analyser());
  rig->io.lpt = &bus;
  rig->io.simulator = &simSwitch;
  FormLoad(*rig);
  FormView view(*rig);
  ShowActive(view);
  MainForm& f = rig->form;
  view.RunTick();
  view.RunHandler([&] { SetCheck(f.chkHold, 0); });
  view.RunHandler([&] { f.FindMenuEntry("mnuSimThroughCrystal")->click(); });
  Type(view, f.txtStart, "9.995");
  QTest::keyClick(Box(view, f.txtStart), Qt::Key_Return);
  Type(view, f.txtStop, "10.045");
  QTest::keyClick(Box(view, f.txtStop), Qt::Key_Return);

  Type(view, f.txtRLoffset, "5");
  SelectMode(view, "Xtal");
  // The focus moves on, as it does once the user goes on.
  if (Box(view, f.txtRLoffset)->hasFocus())
    QTest::keyClick(Box(view, f.txtRLoffset), Qt::Key_Tab);
  QTest::qWait(60);
  for (int k = 0; k < 4; ++k) view.RunTick();
  EXPECT_EQ(f.txtRLoffset.caption, "0");
  auto value = [](const Control& box) {
    const std::string& t = box.caption;
    return ParseLocale(t.substr(0, t.find(' ')), Locale{}).value_or(0);
  };
  EXPECT_NEAR(value(f.txtXtalRm), 25, 2.5) << f.txtXtalRm.caption;
  EXPECT_NEAR(value(f.txtXtalQ), 25451, 2500) << f.txtXtalQ.caption;
}

TEST(ViewTruth, ClicksAHandlerUndoesShowTheControlsState) {
  struct Click {
    const char* mode;
    const char* control;
    bool portFails;
  } cases[] = {
      // An option already selected stays selected when clicked again.
      {"Generator", "opt10MHz", false},
      // Releasing Hold with a port that cannot be opened.
      {"Reflection", "chkHold", true},
  };
  for (const Click& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.control);
    test::EnsureQtApp();
    test::Rig rig;
    FormLoad(*rig);
    FormView view(*rig);
    view.RunTick();
    SelectMode(view, c.mode);
    rig.serial.failOpen = c.portFails;
    Control* control = rig->form.Find(c.control);
    ASSERT_NE(control, nullptr);
    auto* button = qobject_cast<QAbstractButton*>(view.WidgetFor(*control));
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isHidden());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Join(Differences(view, rig->form)), "");
    for (int k = 0; k < 2; ++k) {
      view.RunTick();
      EXPECT_EQ(Join(Differences(view, rig->form)), "") << "tick " << k;
    }
  }
}

// A sync that finds nothing changed does no work on the widgets; one change
// anywhere, in the control or behind its back in the widget, still shows.
TEST(ViewTruth, AQuietSyncStillCatchesEveryChange) {
  test::EnsureQtApp();
  test::Rig rig;
  FormLoad(*rig);
  FormView view(*rig);
  view.RunTick();
  MainForm& f = rig->form;
  SelectMode(view, "Generator");
  struct Change {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"label caption", [&] { f.lblPoints.caption = "77"; }},
      {"tooltip", [&] { f.chkHold.tooltip = "held"; }},
      {"disabled", [&] { f.cmdXtalRef.enabled = false; }},
      {"hidden", [&] { f.fraInfo.visible = false; }},
      {"fore colour", [&] { f.lblPoints.foreColor = 0x0000ff; }},
      {"back colour", [&] { f.txtStart.backColor = 0x00ffff; }},
      {"moved", [&] { f.txtSpeed.left += 300; }},
      {"check box value", [&] { f.chkMkr2.value = 1 - f.chkMkr2.value; }},
      {"slider range", [&] { f.SliderF.maximum = 9; }},
      {"progress", [&] { f.volBar.value = f.volBar.maximum / 2; }},
      // The toolkit's own changes, which no handler saw.
      {"box text in the widget",
       [&] { Box(view, f.txtM[3])->setText("widget only"); }},
      {"check mark in the widget",
       [&] {
         auto* b = qobject_cast<QAbstractButton*>(view.WidgetFor(f.chkMkr1));
         b->setChecked(!b->isChecked());
       }},
      {"slider in the widget",
       [&] { qobject_cast<QSlider*>(view.WidgetFor(f.SliderF))->setValue(3); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    view.Sync();
    view.Sync();  // nothing changed since the last one
    ASSERT_EQ(Join(Differences(view, f)), "");
    c.change();
    view.Sync();
    EXPECT_EQ(Join(Differences(view, f)), "");
    EXPECT_EQ(view.WidgetFor(f.txtSpeed)->geometry(), view.Placed(f.txtSpeed));
  }
}

// The start word the analyser received is the one the start box shows.
TEST(ViewTruth, StartWordOnTheWireMatchesTheStartBox) {
  test::EnsureQtApp();
  Settings s = test::WorkingSettings();
  sim::SimConfig config;
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial(s, config, clock);
  App app(Ports{&lpt, &serial, &clock, &dialogs, Locale{}});
  app.settings = s;
  app.limits.SweepStart = app.limits.FullStart = 100000;
  app.limits.SweepStop = app.limits.FullStop = 180000000;
  WireHandlers(app);
  FormLoad(app);
  FormView view(app);
  ShowActive(view);
  view.RunTick();
  view.RunTick();
  QTest::mouseClick(view.WidgetFor(app.form.chkHold), Qt::LeftButton);
  ASSERT_FALSE(app.form.chkHold.Checked());
  test::CarryRestart(app);

  auto* start = qobject_cast<QLineEdit*>(view.WidgetFor(app.form.txtStart));
  Type(view, app.form.txtStart, "100");
  QTest::keyClick(start, Qt::Key_Return);
  for (int k = 0; k < 3; ++k) view.RunTick();
  EXPECT_TRUE(dialogs.messages.empty());
  // The command's start word is the start box's own.
  const double shownHz =
      ParseDot(start->text().toStdString(), app.io.locale) * 1e6;
  EXPECT_EQ(serial.firmware().LastMeasuring().start, TuningWord(s, shownHz))
      << "start box shows " << start->text().toStdString();
}

}  // namespace
}  // namespace kx
