// SPDX-License-Identifier: GPL-3.0-or-later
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
    // A device name that is no UTF-8 is kept byte for byte.
    empty.SetPort({2, "/dev/k\xff\xfe"}, "Port_type=2\nRS_Device=/dev/\xff");
  }
  UserState next(path);
  EXPECT_EQ(next.WindowSize(), QSize(1000, 700));
  EXPECT_TRUE(next.WindowMaximised());
  EXPECT_EQ(next.Folder(), "/home/u/sweeps");
  EXPECT_EQ(next.Port(), (PortChoice{2, "/dev/k\xff\xfe"}));
  EXPECT_EQ(next.PortKeys(), "Port_type=2\nRS_Device=/dev/\xff");
  EXPECT_EQ(next.SignCapacitor(), "220");
  next.ForgetPort();
  EXPECT_FALSE(UserState(path).Port());
  EXPECT_EQ(UserState(path).PortKeys(), "");
  EXPECT_EQ(UserState(path).Folder(), "/home/u/sweeps");
}

// QSettings reads the whole file at start and again before each write: a
// file far too large is left alone, untouched, and the run remembers nothing.
TEST(UserState, AFileBeyondTheLimitIsNeitherReadNorWritten) {
  test::TempDir dir;
  const std::string file = dir.Write("state.ini", "[files]\nfolder=/x\n");
  std::filesystem::resize_file(file, UserState::kStateFileLimit + 1);
  const auto before = std::filesystem::last_write_time(file);
  {
    UserState state(Q(file));
    EXPECT_NE(state.Problem().find("larger than 1 MiB"), std::string::npos)
        << state.Problem();
    EXPECT_NE(state.Problem().find(file), std::string::npos);
    EXPECT_EQ(state.Folder(), "");
    state.SetFolder("/home/u");
    state.SetWindow({900, 600}, false);
    state.SetPort({2, "simulator"}, "Port_type=2");
    EXPECT_EQ(state.Folder(), "");
    EXPECT_FALSE(state.Port());
  }
  EXPECT_EQ(std::filesystem::file_size(file), UserState::kStateFileLimit + 1);
  EXPECT_EQ(std::filesystem::last_write_time(file), before);

  std::filesystem::resize_file(file, UserState::kStateFileLimit);
  EXPECT_EQ(UserState(Q(file)).Problem(), "");
}

// The file is the user's to edit: a size no window could have is none, and
// only "true" maximises.
TEST(UserState, WindowValuesNoWindowCouldHaveReadAsNone) {
  const struct {
    const char* ini;
    QSize size;
    bool maximised;
  } cases[] = {
      {"width=1000\nheight=700\nmaximised=true\n", {1000, 700}, true},
      {"width=32767\nheight=32767\nmaximised=false\n", {32767, 32767}, false},
      {"width=100000\nheight=100000\n", {}, false},
      {"width=2147483648\nheight=700\n", {}, false},
      {"width=-5\nheight=700\nmaximised=banana\n", {}, false},
      {"width=abc\nheight=\nmaximised=1e9\n", {}, false},
      {"width=1000\n", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ini);
    test::TempDir dir;
    dir.Write("state.ini", std::string("[window]\n") + c.ini);
    UserState state(Q(dir.path() / "state.ini"));
    EXPECT_EQ(state.WindowSize(), c.size);
    EXPECT_EQ(state.WindowMaximised(), c.maximised);
  }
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
