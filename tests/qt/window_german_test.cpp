// SPDX-License-Identifier: GPL-3.0-or-later
// The window in German: built once in English and once under the German
// translation, through every mode, the menus and the other windows, every
// text a person sees or hears read out differs from its English, unless it
// is made of what German writes the same (units, numbers, names, "SWR").
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <map>
#include <set>

#include "app/form_load.h"
#include "app/handlers.h"
#include "core/tr.h"
#include "fakes.h"
#include "model/app.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/port_keeper.h"
#include "qt/port_menu.h"
#include "qt/translation.h"
#include "qt_app.h"
#include "sim/sim_switch.h"
#include "sim/virtual_serial.h"
#include "temp_files.h"

namespace kx {
namespace {

// Words German writes as English does: units, signs of quantities (any
// single letter, or letters with a digit: M1, C0, x2), names, and the few
// words both languages share.
bool SameInGerman(const QString& text) {
  static const std::set<QString> kWords = {
      "SWR",    "Q",     "Rs",       "Rm",      "Lm",         "Cm",
      "Xs",     "Xj",    "Xc",       "Xl",      "Z",          "R",
      "L",      "X",     "T",        "RL",      "TL",         "HF",
      "VHF",    "UHF",   "SHF",      "LO",      "HI",         "dB",
      "dBm",    "Hz",    "kHz",      "MHz",     "GHz",        "ms",
      "pF",     "m",     "cm",       "Korvex",  "Touchstone", "CSV",
      "PNG",    "SVG",   "OK",       "Marker",  "MARKER",     "Generator",
      "FILTER", "Zoom",  "Offset",   "Minimum", "Min",        "Max",
      "PHASE",  "Start", "parallel", "Smith",   "Version",    "fs",
      "fp",     "x2",    "GNU",      "GPL",     "LPT_Address"};
  for (const QString& w : QString(text).remove('&').split(
           QRegularExpression("[^\\p{L}\\p{N}_]+"), Qt::SkipEmptyParts))
    if (!kWords.count(w) && w.size() > 1 &&
        !w.contains(QRegularExpression("\\d")))
      return false;
  return true;
}

// Every text of the program's windows and menus, by where it stands.
using Texts = std::map<std::string, QString>;

void Add(Texts& out, const std::string& where, const QString& text) {
  if (!text.trimmed().isEmpty()) out[where] = text;
}

void Collect(QWidget* top, Texts& out) {
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  widgets.prepend(top);
  for (QWidget* w : widgets) {
    const std::string name = w->objectName().toStdString();
    if (name.empty() || !w->isVisibleTo(top)) continue;
    if (w == top) Add(out, name + " title", w->windowTitle());
    if (auto* l = qobject_cast<QLabel*>(w)) Add(out, name, l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(out, name, b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) Add(out, name, g->title());
    Add(out, name + " tooltip", w->toolTip());
    Add(out, name + " accessible", w->accessibleName());
  }
  for (QAction* a : top->findChildren<QAction*>()) {
    const std::string name = a->objectName().toStdString();
    if (name.empty() || a->isSeparator()) continue;
    Add(out, name, a->text());
    Add(out, name + " tooltip",
        a->toolTip() == a->iconText() ? "" : a->toolTip());
  }
  for (QMenu* m : top->findChildren<QMenu*>())
    Add(out, m->objectName().toStdString() + " title", m->title());
}

struct GermanWindow {
  Settings s = test::WorkingSettings();
  test::VirtualClock clock;
  test::RecordingPort lpt;
  test::ScriptedDialogs dialogs;
  sim::VirtualSerial serial{s, sim::SimConfig{}, clock};
  sim::SimSwitch simSwitch;
  std::unique_ptr<App> app;
  test::TempDir dir;
  // Only for the Port menu's texts: the window's ports are the fixture's.
  std::unique_ptr<PortKeeper> keeper;
  std::unique_ptr<FormView> view;

  GermanWindow() {
    test::EnsureQtApp();
    ApplyLook();
    simSwitch.Attach(serial.firmware().analyser());
    simSwitch.inUse = [] { return true; };
    app = std::make_unique<App>(
        Ports{&lpt, &serial, &clock, &dialogs, Locale{}, &simSwitch});
    app->settings = s;
    app->limits.SweepStart = app->limits.FullStart = 1000000;
    app->limits.SweepStop = app->limits.FullStop = 30000000;
    WireHandlers(*app);
    FormLoad(*app);
    view = std::make_unique<FormView>(*app);
    keeper = std::make_unique<PortKeeper>(dir.Write("Korvex.ini", ""), clock,
                                          dialogs, nullptr);
    keeper->Attach(*app);
    emit AddPortMenu(*view, *keeper)->aboutToShow();
    view->show();
  }
  ~GermanWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible()) t->close();
  }

  // Every text of every mode, of the dialogs, the About box, the help
  // windows and the menus.
  Texts Walk() {
    Texts out;
    MainForm& f = app->form;
    view->RunTick();
    view->RunHandler([&] { UserToggle(f.chkHold); });
    for (ToolButton& b : f.toolbar) {
      view->RunHandler(b.click);
      view->RunTick();
      view->RunTick();
      Texts mode;
      Collect(view.get(), mode);
      for (const auto& [where, text] : mode) out[b.key + ": " + where] = text;
    }
    // The other windows as a person opens them, with what they say then.
    view->RunHandler(f.toolbar.front().click);
    view->RunHandler(f.cmdSignCheck.click);
    for (const char* entry :
         {"mnuSmith", "mnuTdr", "mnuXtalList", "mnuCalibrate"})
      view->RunHandler(f.FindMenuEntry(entry)->click);
    for (DialogForm* form :
         {static_cast<DialogForm*>(&app->windows.signForm),
          static_cast<DialogForm*>(&app->windows.smithForm),
          static_cast<DialogForm*>(&app->windows.tdrForm),
          static_cast<DialogForm*>(&app->windows.crystalListForm),
          static_cast<DialogForm*>(&app->windows.calForm)}) {
      EXPECT_TRUE(form->visible) << form->name;
      if (auto* w =
              view->findChild<QWidget*>(QString::fromStdString(form->name)))
        Collect(w, out);
      view->RunHandler([&] { form->visible = false; });
    }
    for (QAction* a : view->findChildren<QAction*>())
      if (a->objectName() == "mnuAbout" || a->objectName() == "mnuHelpManual" ||
          a->objectName() == "mnuHelpShortcuts")
        a->trigger();
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t != view.get() && t->isVisible() && !t->objectName().isEmpty())
        Collect(t, out);
    return out;
  }
};

// Puts the language the suite runs in back when the test ends.
struct LanguageGuard {
  ~LanguageGuard() {
    if (qEnvironmentVariableIsSet("KORVEX_TEST_TRANSLATE"))
      InstallTranslations();
    else
      RemoveTranslations();
  }
};

TEST(WindowGerman, EveryTextIsTranslated) {
  test::EnsureQtApp();
  LanguageGuard guard;
  RemoveTranslations();
  Texts english = GermanWindow().Walk();
  ASSERT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)),
            "de");
  Texts german = GermanWindow().Walk();
  ASSERT_GT(english.size(), 300u);
  std::vector<std::string> untranslated;
  int compared = 0;
  for (const auto& [where, text] : german) {
    const auto e = english.find(where);
    if (e == english.end()) continue;
    ++compared;
    if (text == e->second && !SameInGerman(text))
      untranslated.push_back(where + ": \"" + text.toStdString() + "\"");
  }
  // Nothing English went missing in German either.
  for (const auto& [where, text] : english)
    if (!german.count(where))
      untranslated.push_back(where + ": nothing in place of \"" +
                             text.toStdString() + "\"");
  EXPECT_GT(compared, 300);
  std::string all;
  for (const std::string& u : untranslated) all += u + "\n";
  EXPECT_TRUE(untranslated.empty())
      << untranslated.size() << " texts in English:\n"
      << all;
}

// The key after "&" picks one entry of a menu, or one menu of the bar: in
// either language no two share it.
TEST(WindowGerman, AccessKeysDifferWithinEachMenu) {
  test::EnsureQtApp();
  LanguageGuard guard;
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "German" : "English");
    if (german)
      ASSERT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)),
                "de");
    else
      RemoveTranslations();
    GermanWindow w;
    std::vector<std::pair<QString, QList<QAction*>>> groups = {
        {"menu bar", w.view->menuBar()->actions()}};
    for (QMenu* m : w.view->findChildren<QMenu*>())
      groups.push_back({m->title(), m->actions()});
    for (const auto& [where, actions] : groups) {
      std::map<QChar, QString> keys;
      for (QAction* a : actions) {
        const QString text = QString(a->text()).replace("&&", "");
        const qsizetype at = text.indexOf('&');
        if (at < 0 || at + 1 >= text.size()) continue;
        const QChar key = text[at + 1].toLower();
        EXPECT_FALSE(keys.count(key))
            << where.toStdString() << ": " << a->text().toStdString() << " and "
            << keys[key].toStdString();
        keys[key] = a->text();
      }
    }
  }
}

// The language follows the locale; one without a translation keeps the
// English, and the English comes back when the translation is taken out.
TEST(WindowGerman, ChosenByTheLocaleWithEnglishAsTheFallback) {
  test::EnsureQtApp();
  LanguageGuard guard;
  EXPECT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Austria)),
            "de");
  EXPECT_EQ(Tr("Window", "Hold"), "Halt");
  EXPECT_EQ(InstallTranslations(QLocale(QLocale::French, QLocale::France)), "");
  EXPECT_EQ(Tr("Window", "Hold"), "Hold");
  EXPECT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)),
            "de");
  RemoveTranslations();
  EXPECT_EQ(Tr("Window", "Hold"), "Hold");
}

}  // namespace
}  // namespace kx
