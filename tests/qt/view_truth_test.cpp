// The window never shows a value the program is not using: after typing,
// clicks and ticks every widget shows exactly its control's state.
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

#include "app/form_load.h"
#include "app/handlers.h"
#include "core/numbers.h"
#include "fakes.h"
#include "link/tuning_word.h"
#include "qt/colours.h"
#include "qt/form_view.h"
#include "qt_app.h"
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
    check(*c, "tooltip", w->toolTip(), QString::fromStdString(c->tooltip));
    const QString fore = ToQColor(c->foreColor, system).name();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      check(*c, "text", e->text(), caption);
      check(*c, "colour", e->palette().color(QPalette::Text).name(), fore);
      check(*c, "back colour", e->palette().color(QPalette::Base).name(),
            ToQColor(c->backColor, system).name());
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

// Replaces a box's text as a user does: select all, type.
void Type(FormView& view, const Control& box, const QString& text) {
  auto* e = qobject_cast<QLineEdit*>(view.WidgetFor(box));
  ASSERT_NE(e, nullptr) << box.name;
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(e, text);
  ASSERT_EQ(e->text(), text) << box.name;
}

struct Typed {
  const char* mode;
  const char* box;
  const char* text;
  float fullStart, fullStop;  // Hz
};

TEST(ViewTruth, EveryWidgetShowsItsControlAfterTypingAndTicks) {
  // Each typed value is one the tick corrects, often back to the very text
  // the box showed before it was typed over.
  const Typed cases[] = {
      {"Reflection", "txtStop", "120", 100000, 180000000},  // above 81 MHz
      {"Reflection", "txtStart", "100", 100000, 180000000},
      {"Reflection", "txtStart", "30", 1000000, 30000000},  // equal limits
      {"Reflection", "txtStop", "0", 1000000, 30000000},
      {"Cable Length", "txt_VF", "1.5", 1000000, 30000000},
      {"Cable Loss", "txtRLoffset", "90", 1000000, 30000000},
      {"Xtal", "txtRLoffset", "-81", 1000000, 30000000},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.text);
    test::EnsureQtApp();
    test::Rig rig(test::WorkingSettings(), {}, c.fullStart, c.fullStop);
    FormLoad(*rig);
    FormView view(*rig);
    view.RunTick();
    SelectMode(view, c.mode);
    EXPECT_EQ(Join(Differences(view, rig->form)), "");

    Control* box = rig->form.Find(c.box);
    ASSERT_NE(box, nullptr);
    Type(view, *box, c.text);
    // Typing goes into the control at once.
    EXPECT_EQ(box->caption, c.text);
    for (int k = 0; k < 2; ++k) {
      view.RunTick();
      EXPECT_EQ(Join(Differences(view, rig->form)), "") << "tick " << k;
    }
    EXPECT_NE(box->caption, c.text) << "the tick should have corrected it";
  }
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
  app.SweepStart = app.FullStart = 100000;
  app.SweepStop = app.FullStop = 180000000;
  WireHandlers(app);
  FormLoad(app);
  FormView view(app);
  view.RunTick();
  view.RunTick();
  QTest::mouseClick(view.WidgetFor(app.form.chkHold), Qt::LeftButton);
  ASSERT_FALSE(app.form.chkHold.Checked());

  auto* start = qobject_cast<QLineEdit*>(view.WidgetFor(app.form.txtStart));
  Type(view, app.form.txtStart, "100");
  for (int k = 0; k < 3; ++k) view.RunTick();
  EXPECT_TRUE(dialogs.messages.empty());
  // The analyser is started on point 1, one step above the start box: its
  // first reading is filed there.
  const double shownHz =
      ParseDot(start->text().toStdString(), app.io.locale) * 1e6;
  const double step = (app.SweepStop - shownHz) / s.Champ;
  EXPECT_EQ(serial.firmware().LastMeasuring().start,
            TuningWord(s, shownHz + step))
      << "start box shows " << start->text().toStdString();
}

}  // namespace
}  // namespace kx
