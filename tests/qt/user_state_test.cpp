// SPDX-License-Identifier: GPL-3.0-or-later
// What is remembered between runs: the window's size, the last folder of
// the file dialogs and the port; and the dialogs and keys of the File menu.
#include "platform/user_state.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// state.ini a link to a device, FIFO or socket (a device as root only):
// nothing is written there, one Warning names it, and the node stays.
TEST(UserState, ALinkToADeviceFifoOrSocketIsNeverWrittenOver) {
  std::vector<test::Node> kinds = {test::Node::Fifo, test::Node::Socket};
  if (geteuid() == 0) kinds.push_back(test::Node::Device);
  for (const test::Node kind : kinds) {
    SCOPED_TRACE(test::NodeName(kind));
    test::TempDir dir;
    const std::string node = (dir.path() / "node").string();
    ASSERT_TRUE(test::MakeNode(kind, node));
    const mode_t type = test::NodeType(node);
    std::filesystem::create_directory(dir.path() / "Korvex");
    const auto link = dir.path() / "Korvex" / "state.ini";
    std::filesystem::create_symlink(node, link);
    std::vector<std::string> warnings;
    {
      UserState state(Q(link));
      state.SetWarn([&](const std::string& w) { warnings.push_back(w); });
      state.SetChart(3, false);
      state.SetFolder("/home/u");
      // What changed holds for this run.
      EXPECT_EQ(state.SwrTop(), 3);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(link.string()), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find(node), std::string::npos) << warnings[0];
    EXPECT_EQ(test::NodeType(node), type);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              2);
  }
}

// A link to a regular file saves into that file and stays a link; what
// another run saved there meanwhile is kept beside this run's change.
TEST(UserState, ALinkToAFileSavesIntoItAndKeepsOtherRunsChanges) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "elsewhere");
  const std::string real =
      dir.Write("elsewhere/state.ini", "[chart]\nswrScale=2\n");
  const auto link = dir.path() / "state.ini";
  std::filesystem::create_symlink("elsewhere/state.ini", link);
  std::vector<std::string> warnings;
  UserState one(Q(link)), other(Q(link));
  one.SetWarn([&](const std::string& w) { warnings.push_back(w); });
  EXPECT_EQ(one.SwrTop(), 2);
  one.SetChart(3, false);
  other.SetFolder("/home/u/sweeps");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "elsewhere/state.ini");
  UserState next(Q(link));
  EXPECT_EQ(next.SwrTop(), 3);
  EXPECT_FALSE(next.Legend());
  EXPECT_EQ(next.Folder(), "/home/u/sweeps");
  EXPECT_NE(test::TempDir::Read(real).find("swrScale=3"), std::string::npos);
  EXPECT_TRUE(warnings.empty());
}

// A run that was killed (a logout's SIGTERM, kill -9) leaves its working
// copy behind: the next run removes it, never that of a run still going;
// a run that ends takes its own along.
TEST(UserState, ACopyLeftByAKilledRunGoes) {
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  const std::filesystem::path temp = QDir::tempPath().toStdString();
  const auto left = temp / ("korvex-state-" + std::to_string(dead) + "-AbC123");
  const auto live =
      temp / ("korvex-state-" + std::to_string(getpid()) + "-AbC123");
  for (const auto& d : {left, live}) {
    std::filesystem::create_directory(d);
    std::ofstream(d / "state.ini") << "[chart]\nlegend=false\n";
  }
  test::TempDir dir;
  {
    UserState state(Q(dir.path() / "state.ini"));
    state.SetChart(3, true);
  }
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(live / "state.ini"));
  std::filesystem::remove_all(live);
  for (const auto& e : std::filesystem::directory_iterator(temp))
    EXPECT_NE(e.path().filename().string().rfind(
                  "korvex-state-" + std::to_string(getpid()) + "-", 0),
              0u)
        << e.path();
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

// Answers the next modal file dialog with `name` as the dialog itself shows
// it, says Yes to a question it asks then, and gives up on a dialog that
// stays open (as after its own "File not found"), recording what it said.
struct DialogChoice {
  QStringList said;
  void Arm(const QString& name) {
    said.clear();
    QTimer::singleShot(0, [this, name] {
      QPointer<QFileDialog> d =
          qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      auto* poll = new QTimer;
      QObject::connect(poll, &QTimer::timeout, [this, d, poll] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
          said << box->text();
          QAbstractButton* yes = box->button(QMessageBox::Yes);
          (yes ? yes : box->button(QMessageBox::Ok))->click();
        } else if (d && d->isVisible() && w == d) {
          d->reject();
        } else if (!d || !d->isVisible()) {
          poll->stop();
          poll->deleteLater();
        }
      });
      poll->start(20);
      d->selectFile(name);
      QMetaObject::invokeMethod(d, "accept");
    });
  }
};

// Names that are no UTF-8 lose their bytes in the dialog: the path it
// returns is the one on the disk, to open, to save into such a folder, and
// to replace such a file (asked first, as any other).
TEST(FileDialogs, NamesThatAreNoUtf8ComeBackAsTheirBytes) {
  test::EnsureQtApp();
  test::TempDir dir;
  const std::string folder = (dir.path() / "dir\xfe").string();
  std::filesystem::create_directory(folder);
  const std::string sweep = dir.Write("sweep\xff.vec", "x");
  const std::string inside = dir.Write("dir\xfe/old\xff.vec", "x");
  QtDialogs dialogs;
  DialogChoice choice;
  const char* kOpen = "Analyzer_Files (*.vec)|*.vec|All files (*)|*|";
  const char* kSave = "Analyser files (*.vec)|*.vec|";

  choice.Arm(QFile::decodeName(sweep.c_str()));
  std::optional<std::string> got = dialogs.OpenFile(kOpen, "");
  EXPECT_EQ(got, sweep) << choice.said.join("|").toStdString();
  EXPECT_TRUE(choice.said.isEmpty());

  choice.Arm(QFile::decodeName(inside.c_str()));
  got = dialogs.OpenFile(kOpen, "");
  EXPECT_EQ(got, inside) << choice.said.join("|").toStdString();

  choice.Arm(QFile::decodeName(folder.c_str()) + "/antenna");
  got = dialogs.SaveFile(kSave, "");
  EXPECT_EQ(got, folder + "/antenna.vec");
  EXPECT_TRUE(choice.said.isEmpty());

  choice.Arm(QFile::decodeName(inside.c_str()));
  got = dialogs.SaveFile(kSave, "");
  EXPECT_EQ(got, inside);
  ASSERT_EQ(choice.said.size(), 1);
  EXPECT_TRUE(choice.said[0].contains("already exists"))
      << choice.said[0].toStdString();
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
