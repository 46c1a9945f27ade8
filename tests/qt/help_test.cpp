// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu: the manual in frmHelp, opened by F1 at the chapter of what
// the pointer is over; the list of keys; where the manual is found.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "fakes.h"
#include "platform/manual_location.h"
#include "qt/dialog_view.h"
#include "qt/form_view.h"
#include "qt/help_window.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

struct HelpRig {
  test::Rig rig;
  std::unique_ptr<FormView> view;
  HelpRig() {
    test::EnsureQtApp();
    FormLoad(*rig);
    view = std::make_unique<FormView>(*rig);
    view->show();
    QApplication::setActiveWindow(view.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
  }
  ~HelpRig() {
    if (view->ManualWindow()) view->ManualWindow()->close();
  }
  // F1 with the pointer over the middle of `w`.
  HelpWindow* F1Over(QWidget* w) {
    QCursor::setPos(w->mapToGlobal(w->rect().center()));
    QTest::keyClick(w->window(), Qt::Key_F1);
    return view->ManualWindow();
  }
};

// The headings of the manual, read as the help window renders it.
std::set<QString> Headings(const QTextDocument* doc) {
  std::set<QString> out;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    if (b.blockFormat().headingLevel() > 0) out.insert(b.text().trimmed());
  return out;
}

TEST(HelpMenu, HoldsManualShortcutsAndTheAboutBox) {
  HelpRig h;
  auto* help = h.view->findChild<QMenu*>("mnuHelp");
  ASSERT_NE(help, nullptr);
  QStringList names, captions;
  for (QAction* a : help->actions())
    if (!a->isSeparator()) {
      names << a->objectName();
      captions << a->text();
    }
  EXPECT_EQ(names,
            QStringList({"mnuHelpManual", "mnuHelpShortcuts", "mnuAbout"}));
  EXPECT_EQ(captions,
            QStringList({"&Manual", "&Keyboard shortcuts", "&About"}));
  EXPECT_EQ(h.view->findChild<QAction*>("mnuHelpManual")->shortcut(),
            QKeySequence(Qt::Key_F1));
  // The last menu of the bar, and the only place the About box is.
  EXPECT_EQ(h.view->menuBar()->actions().back()->menu(), help);
  EXPECT_EQ(h.view->findChildren<QAction*>("mnuAbout").size(), 1);
}

TEST(HelpMenu, F1OpensTheChapterOfTheFrameUnderThePointer) {
  HelpRig h;
  App& app = *h.rig;
  MainForm& f = app.form;
  struct Case {
    const char* mode;
    Control* frame;
    const char* chapter;
  };
  SetCheck(f.chkMinSWR, 1);
  f.fraAntenna.visible = true;
  const Case cases[] = {
      {"Reflection", &f.fraMinMkr, "An antenna"},
      {"Reflection", &f.fraTraceEnable, "Traces, memory and references"},
      {"Reflection", &f.fraFreqSwpLim, "Sweep limits and band presets"},
      {"Reflection", &f.picGraph1, "Markers and readouts"},
      {"Cable Loss", &f.fraCableLoss, "A cable"},
      {"Cable Length", &f.fraCableLength, "A cable"},
      {"Xtal", &f.fraXtal, "A crystal and the crystal list"},
      {"Transmission", &f.fraBWandQ, "Bandwidth and Q between two markers"},
      {"Generator", &f.fraGEN, "The generator and the meter"},
      {"Generator", &f.fraVol, "The generator and the meter"},
  };
  for (const Case& c : cases) {
    h.view->RunHandler([&] { SelectMode(app, c.mode); });
    // The bandwidth frame shows with both markers on: the readouts, which
    // follow a click at once, hide it otherwise, as every tick does.
    if (c.frame == &f.fraBWandQ)
      h.view->RunHandler([&] { SetCheck(f.chkMkr2, 1); });
    QWidget* frame = h.view->WidgetFor(*c.frame);
    ASSERT_TRUE(frame && frame->isVisible()) << c.frame->name;
    // Over a box inside the frame as much as over its border.
    QWidget* target = frame;
    for (QWidget* child : frame->findChildren<QWidget*>())
      if (child->isVisible()) target = child;
    HelpWindow* manual = h.F1Over(target);
    ASSERT_NE(manual, nullptr);
    ASSERT_TRUE(manual->Loaded()) << manual->Path().toStdString();
    EXPECT_TRUE(manual->isVisible());
    EXPECT_EQ(manual->ChapterShown().toStdString(), c.chapter)
        << c.frame->name << " in " << c.mode;
  }
}

TEST(HelpMenu, F1InTheSignCheckDialogOpensItsChapter) {
  HelpRig h;
  DialogView* sign = h.view->SignView();
  sign->show();
  QApplication::setActiveWindow(sign);
  ASSERT_TRUE(QTest::qWaitForWindowActive(sign));
  HelpWindow* manual = h.F1Over(sign);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->ChapterShown(), "The sign check");
  sign->hide();
}

TEST(HelpManual, EveryFramesChapterIsAHeadingAndEveryPictureLoads) {
  HelpRig h;
  h.view->findChild<QAction*>("mnuHelpManual")->trigger();
  HelpWindow* manual = h.view->ManualWindow();
  ASSERT_NE(manual, nullptr);
  ASSERT_TRUE(manual->Loaded());
  QTextDocument* doc = manual->Browser()->document();
  const std::set<QString> headings = Headings(doc);
  for (const auto& [frame, chapter] : HelpChapters())
    EXPECT_TRUE(headings.count(chapter))
        << frame.toStdString() << " opens \"" << chapter.toStdString()
        << "\", which the manual has no heading for";
  // The pictures are in the page, none wider than the page.
  int pictures = 0;
  const double page = manual->Browser()->viewport()->width();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat cf = it.fragment().charFormat();
      if (!cf.isImageFormat()) continue;
      const QTextImageFormat image = cf.toImageFormat();
      const QImage shown =
          doc->resource(QTextDocument::ImageResource, QUrl(image.name()))
              .value<QImage>();
      EXPECT_FALSE(shown.isNull()) << image.name().toStdString();
      EXPECT_LE(image.width(), page) << image.name().toStdString();
      ++pictures;
    }
  EXPECT_GT(pictures, 0) << "no picture in the manual";
  // A link to a chapter scrolls there.
  emit manual->Browser()->anchorClicked(QUrl("#the-sign-check"));
  EXPECT_EQ(manual->ChapterShown(), "The sign check");
}

TEST(HelpManual, FoundBesideABuildAndWhereThePackageInstallsIt) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  const fs::path root = dir.path();
  fs::create_directories(root / "build" / "doc");
  fs::create_directories(root / "usr" / "bin");
  fs::create_directories(root / "usr" / "share" / "doc" / "korvex");
  const std::string built = (root / "build" / "doc" / "manual.md").string();
  const std::string installed =
      (root / "usr" / "share" / "doc" / "korvex" / "manual.md").string();
  std::ofstream(built) << "# Built\n";
  std::ofstream(installed) << "# Installed\n";

  EXPECT_EQ(FindManual((root / "build").string()), built);
  EXPECT_EQ(FindManual((root / "usr" / "bin").string()), installed);
  // A folder where the manual would be is no manual.
  fs::remove(built);
  fs::create_directory(built);
  const std::vector<std::string> looked =
      ManualCandidates((root / "build").string());
  EXPECT_EQ(looked.front(), built);
  EXPECT_EQ(looked.back(), "/usr/share/doc/korvex/manual.md");
  EXPECT_NE(FindManual((root / "build").string()), built);

  // Found nowhere: the window says where it looked.
  test::EnsureQtApp();
  HelpWindow window;
  EXPECT_FALSE(window.Load("", "- `/nowhere/manual.md`"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains("/nowhere/manual.md"));
  EXPECT_TRUE(window.Load(QString::fromStdString(installed)));
  EXPECT_EQ(window.ChapterShown(), "Installed");
}

TEST(ShortcutsList, ListsTheKeysOfEveryActionAndButton) {
  HelpRig h;
  h.view->findChild<QAction*>("mnuHelpShortcuts")->trigger();
  ShortcutsWindow* list = h.view->ShortcutsList();
  ASSERT_NE(list, nullptr);
  auto rows = [&] {
    std::map<QString, QString> out;
    QTableWidget* t = list->Table();
    for (int r = 0; r < t->rowCount(); ++r)
      out[t->item(r, 0)->text()] += t->item(r, 1)->text() + ";";
    return out;
  };
  auto text = [](const QKeySequence& k) {
    return k.toString(QKeySequence::NativeText);
  };
  std::map<QString, QString> shown = rows();
  // Every action with a key, by the key it really has.
  for (QAction* a : h.view->findChildren<QAction*>()) {
    if (a->shortcut().isEmpty()) continue;
    const QString caption = QString(a->text()).remove('&');
    EXPECT_TRUE(shown[text(a->shortcut())].contains(caption))
        << a->objectName().toStdString() << " "
        << text(a->shortcut()).toStdString();
  }
  EXPECT_TRUE(shown["F1"].contains("Help \u203a Manual"));
  EXPECT_TRUE(shown["Ctrl+O"].contains("File \u203a Open"));
  // The generator's memory buttons by their access keys.
  EXPECT_TRUE(shown["Alt+3"].contains("Set M3"));

  // It reads the actions each time: a key given since shows, one taken
  // away goes.
  QAction* open = h.view->findChild<QAction*>("mnuOpen");
  open->setShortcut(QKeySequence("Ctrl+Shift+K"));
  list->hide();
  h.view->findChild<QAction*>("mnuHelpShortcuts")->trigger();
  shown = rows();
  EXPECT_TRUE(shown[text(QKeySequence("Ctrl+Shift+K"))].contains("Open"));
  EXPECT_FALSE(shown.count("Ctrl+O"));
  list->hide();
}

}  // namespace
}  // namespace kx
