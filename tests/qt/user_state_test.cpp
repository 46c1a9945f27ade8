// What is remembered between runs: the window's size, the last folder of
// the file dialogs and the port; and the dialogs and keys of the File menu.
#include "platform/user_state.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/form_load.h"
#include "fakes.h"
#include "qt/form_view.h"
#include "qt/qt_dialogs.h"
#include "qt/window_memory.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

QString Q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

TEST(UserState, EverythingComesBackInTheNextRun) {
  test::TempDir dir;
  const QString path = Q(dir.path() / "Korvex" / "state.ini");
  {
    UserState empty(path);
    EXPECT_FALSE(empty.WindowSize().isValid());
    EXPECT_FALSE(empty.WindowMaximised());
    EXPECT_EQ(empty.Folder(), "");
    EXPECT_FALSE(empty.Port());
    EXPECT_EQ(empty.SignCapacitor(), "");
    empty.SetSignCapacitor("220");
    empty.SetWindow({1000, 700}, true);
    empty.SetFolder("/home/u/sweeps");
    empty.SetPort({1, "/dev/parport0"});
  }
  UserState next(path);
  EXPECT_EQ(next.WindowSize(), QSize(1000, 700));
  EXPECT_TRUE(next.WindowMaximised());
  EXPECT_EQ(next.Folder(), "/home/u/sweeps");
  EXPECT_EQ(next.Port(), (PortChoice{1, "/dev/parport0"}));
  EXPECT_EQ(next.SignCapacitor(), "220");
}

TEST(UserState, ItsFileLiesInTheUsersConfigurationFolder) {
  test::EnsureQtApp();
  test::TempDir dir;
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().c_str());
  const QString path = UserState::DefaultPath();
  qputenv("XDG_CONFIG_HOME", old);
  EXPECT_TRUE(path.startsWith(Q(dir.path()) + "/")) << path.toStdString();
  EXPECT_TRUE(path.endsWith("/state.ini"));
}

// The real window: its size comes back in the next run, and a stored size
// below the designed one gives the designed one.
TEST(WindowMemory, SizeAndMaximisedStateComeBack) {
  test::EnsureQtApp();
  test::TempDir dir;
  UserState state(Q(dir.path() / "state.ini"));
  test::Rig rig;
  FormLoad(*rig);
  QSize designed, grown;
  {
    FormView w(*rig);
    designed = w.minimumSize();
    ShowRemembered(w, state);  // nothing stored: the designed size
    EXPECT_EQ(w.size(), designed);
    grown = designed + QSize(300, 200);
    w.resize(grown);
    RememberWindow(w, state);
  }
  {
    FormView w(*rig);
    ShowRemembered(w, state);
    EXPECT_EQ(w.size(), grown);
    w.showMaximized();
    RememberWindow(w, state);
  }
  EXPECT_TRUE(state.WindowMaximised());
  EXPECT_EQ(state.WindowSize(), grown);  // the size to return to

  state.SetWindow({100, 100}, false);
  FormView w(*rig);
  ShowRemembered(w, state);
  EXPECT_EQ(w.size(), designed);
}

// Answers the next modal file dialog: records the folder it starts in and
// the filters, then accepts `name` typed into it.
struct DialogAnswer {
  QString startFolder;
  QStringList filters;
  void Arm(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      startFolder = d->directory().absolutePath();
      filters = d->nameFilters();
      d->selectFile(name);
      QMetaObject::invokeMethod(d, "accept");
    });
  }
};

TEST(FileDialogs, StartInTheLastFolderAndAddTheExtension) {
  test::EnsureQtApp();
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "sweeps");
  UserState state(Q(dir.path() / "state.ini"));
  QtDialogs dialogs;
  dialogs.SetState(&state);
  DialogAnswer answer;

  answer.Arm(Q(dir.path() / "sweeps" / "antenna"));
  const auto saved =
      dialogs.SaveFile("Analyser files (*.vec)|*.vec|", std::string());
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, (dir.path() / "sweeps" / "antenna.vec").string());
  EXPECT_EQ(state.Folder(), Q(dir.path() / "sweeps"));

  // The next dialog, of either kind, starts there.
  dir.Write("sweeps/antenna.vec", "x");
  answer.Arm("antenna.vec");
  const auto opened = dialogs.OpenFile(
      "Analyzer_Files (*.vec)|*.vec|All files (*)|*|", std::string());
  EXPECT_EQ(answer.startFolder, Q(dir.path() / "sweeps"));
  EXPECT_EQ(answer.filters,
            (QStringList{"Analyzer_Files (*.vec)", "All files (*)"}));
  ASSERT_TRUE(opened);
  EXPECT_EQ(*opened, (dir.path() / "sweeps" / "antenna.vec").string());

  // A folder that has gone leaves the dialog where it would start anyway.
  std::filesystem::remove_all(dir.path() / "sweeps");
  answer.Arm(Q(dir.path() / "x.csv"));
  EXPECT_TRUE(dialogs.SaveFile("Analyser files (*.csv)|*.csv|", std::string()));
  EXPECT_NE(answer.startFolder, Q(dir.path() / "sweeps"));
}

TEST(FileMenu, KeysRunItsCommands) {
  test::EnsureQtApp();
  test::Rig rig;
  FormLoad(*rig);
  FormView view(*rig);
  view.show();
  QApplication::setActiveWindow(&view);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  // Typing in a box must not swallow them.
  auto* start = view.findChild<QLineEdit*>("txtStart");
  start->setFocus();

  const struct {
    char key;
    const char* filter;  // of the dialog the command opens
  } cases[] = {{'O', "Analyzer_Files (*.vec)|*.vec|All files (*)|*|"},
               {'S', "Analyser files (*.vec)|*.vec|"},
               {'E', "Analyser files (*.csv)|*.csv|"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    rig.dialogs.fileRequests.clear();
    QTest::keyClick(start, static_cast<Qt::Key>(c.key), Qt::ControlModifier);
    ASSERT_EQ(rig.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(rig.dialogs.fileRequests[0].first, c.filter);
  }
  EXPECT_FALSE(rig->ended);
  QTest::keyClick(start, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(rig->ended);
}

}  // namespace
}  // namespace kx
