// SPDX-License-Identifier: GPL-3.0-or-later
// What is remembered between runs: the window's size, the last folder of
// the file dialogs and the port; and the dialogs and keys of the File menu.
#include "platform/user_state.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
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
    EXPECT_FALSE(empty.CalBox("txtKitR"));
    // An empty box is a value too: the open's C of none.
    empty.SetCalBox("txtKitR", "51.5");
    empty.SetCalBox("txtKitC0", "");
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
  EXPECT_EQ(next.CalBox("txtKitR"), "51.5");
  EXPECT_EQ(next.CalBox("txtKitC0"), "");
  EXPECT_FALSE(next.CalBox("txtKitL0"));
  next.ForgetPort();
  EXPECT_FALSE(UserState(path).Port());
  EXPECT_EQ(UserState(path).PortKeys(), "");
  EXPECT_EQ(UserState(path).Folder(), "/home/u/sweeps");
}

// A file that cannot be used is left as it is, without waiting on it: one
// too large (read whole at start) is not used at all, and the run remembers
// nothing, with a Problem at start; a FIFO (opening one for reading waits
// for a writer), a folder or a link to a device that never ends reads as
// empty, its changes hold for the run but are not saved, with one warning
// at the first. Every getter and setter runs.
TEST(UserState, AFileThatCannotBeUsedIsNeitherReadNorWritten) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<std::string(const test::TempDir&)> make;
    bool tooLarge;
    const char* reason;
  } cases[] = {
      {"larger than the limit",
       [](const test::TempDir& d) {
         const std::string f = d.Write("state.ini", "[files]\nfolder=/x\n");
         fs::resize_file(f, UserState::kStateFileLimit + 1);
         return f;
       },
       true, "is larger than 1 MiB (1048576 bytes)"},
      {"a FIFO",
       [](const test::TempDir& d) {
         const std::string f = (d.path() / "state.ini").string();
         EXPECT_EQ(mkfifo(f.c_str(), 0600), 0);
         return f;
       },
       false, "It is not a regular file"},
      {"a folder",
       [](const test::TempDir& d) {
         fs::create_directory(d.path() / "state.ini");
         return (d.path() / "state.ini").string();
       },
       false, "Is a directory"},
      {"a link to a device that never ends",
       [](const test::TempDir& d) {
         return test::LinkToEndlessDevice(d, "state.ini");
       },
       false, "It is not a regular file (it leads to "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string file = c.make(dir);
    struct stat before {};
    ASSERT_EQ(lstat(file.c_str(), &before), 0);
    std::vector<std::string> warnings;
    auto run = std::async(std::launch::async, [&] {
      UserState state(Q(file));
      state.SetWarn([&](const std::string& w) { warnings.push_back(w); });
      EXPECT_EQ(state.Folder(), "");
      EXPECT_EQ(state.SignCapacitor(), "");
      EXPECT_EQ(state.AverageCount(), 1);
      EXPECT_EQ(state.SwrTop(), 10);
      EXPECT_TRUE(state.Legend());
      EXPECT_FALSE(state.WindowSize().isValid());
      state.SetFolder("/home/u");
      state.SetWindow({900, 600}, false);
      state.SetPort({2, "simulator"}, "Port_type=2");
      state.SetSignCapacitor("220");
      state.SetAverageCount(4);
      state.SetChart(3, false);
      if (c.tooLarge) {
        EXPECT_EQ(state.Folder(), "");
        EXPECT_FALSE(state.Port());
        EXPECT_EQ(state.SignCapacitor(), "");
        EXPECT_EQ(state.AverageCount(), 1);
        EXPECT_EQ(state.SwrTop(), 10);
      } else {
        EXPECT_EQ(state.Folder(), "/home/u");
        EXPECT_EQ(state.Port(), (PortChoice{2, "simulator"}));
        EXPECT_EQ(state.SignCapacitor(), "220");
        EXPECT_EQ(state.AverageCount(), 4);
        EXPECT_EQ(state.SwrTop(), 3);
      }
      state.ForgetPort();
      EXPECT_FALSE(state.Port());
      return state.Problem();
    });
    if (run.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Held in open(): a writer lets it go, so the test can end.
      const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      ADD_FAILURE() << "the store waits on the file";
    }
    const std::string problem = run.get();
    if (c.tooLarge) {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
      EXPECT_NE(problem.find(file), std::string::npos) << problem;
      EXPECT_TRUE(warnings.empty());
    } else {
      EXPECT_EQ(problem, "");
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(file + "\n\n" + c.reason), std::string::npos)
          << warnings[0];
    }
    struct stat after {};
    ASSERT_EQ(lstat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    for (const auto& e : fs::directory_iterator(dir.path()))
      EXPECT_TRUE(e.path().filename() == "state.ini" ||
                  e.path().filename() == "state.ini.zero")
          << e.path();
  }
  test::TempDir dir;
  const std::string file = dir.Write("state.ini", "");
  fs::resize_file(file, UserState::kStateFileLimit);
  EXPECT_EQ(UserState(Q(file)).Problem(), "");
}

// Changes that could not be saved are saved with the next change that can
// be: the warning is given once meanwhile.
TEST(UserState, ChangesNotSavedAreSavedWithTheNextOne) {
  test::TempDir dir;
  const std::string file = (dir.path() / "state.ini").string();
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  std::vector<std::string> warnings;
  UserState state(Q(file));
  state.SetWarn([&](const std::string& w) { warnings.push_back(w); });
  state.SetChart(2, false);
  state.SetFolder("/home/u/a");
  EXPECT_EQ(warnings.size(), 1u);
  std::filesystem::remove(file);
  state.SetAverageCount(8);
  UserState next(Q(file));
  EXPECT_EQ(next.SwrTop(), 2);
  EXPECT_FALSE(next.Legend());
  EXPECT_EQ(next.Folder(), "/home/u/a");
  EXPECT_EQ(next.AverageCount(), 8);
  EXPECT_EQ(warnings.size(), 1u);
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

// Earlier versions had the toolkit's settings class write the file: what it
// wrote reads the same, and what is written now reads in it, for values
// that need its quoting and escapes.
TEST(UserState, FilesOfTheToolkitsSettingsClassReadBothWays) {
  test::EnsureQtApp();
  const QString folders[] = {"/home/u/sweeps",
                             "/a,b;c=d",
                             " lead and trail ",
                             "quote\"back\\slash",
                             "/home/ü/Messungen/日本",
                             "tab\there",
                             "@home",
                             "/x\x01y"};
  const std::string device = std::string(
      "/dev/k\xff\xfe\0\x7f"
      "1",
      11);
  const std::string keys = "Port_type=2\nRS_Device=/dev/\xff;x";
  for (const QString& folder : folders) {
    SCOPED_TRACE(folder.toStdString());
    test::TempDir dir;
    const QString theirs = Q(dir.path() / "theirs.ini");
    {
      QSettings q(theirs, QSettings::IniFormat);
      q.setValue("window/width", 1000);
      q.setValue("window/height", 700);
      q.setValue("window/maximised", true);
      q.setValue("files/folder", folder);
      q.setValue("port/choice",
                 QByteArray::fromStdString(EncodePortChoice({2, device})));
      q.setValue("port/settingsKeys", QByteArray::fromStdString(keys));
      q.setValue("chart/legend", false);
      q.setValue("chart/swrScale", 3);
      q.setValue("sweep/average", 8);
      q.setValue("signCheck/capacitorPf", "2,2");
      q.setValue("other/kept", "by a later version");
    }
    UserState read(theirs);
    EXPECT_EQ(read.Problem(), "");
    EXPECT_EQ(read.WindowSize(), QSize(1000, 700));
    EXPECT_TRUE(read.WindowMaximised());
    EXPECT_EQ(read.Folder(), folder);
    EXPECT_EQ(read.Port(), (PortChoice{2, device}));
    EXPECT_EQ(read.PortKeys(), keys);
    EXPECT_FALSE(read.Legend());
    EXPECT_EQ(read.SwrTop(), 3);
    EXPECT_EQ(read.AverageCount(), 8);
    EXPECT_EQ(read.SignCapacitor(), "2,2");

    const QString ours = Q(dir.path() / "ours.ini");
    {
      UserState write(ours);
      write.SetWindow({1000, 700}, true);
      write.SetFolder(folder);
      write.SetPort({2, device}, keys);
      write.SetChart(3, false);
      write.SetAverageCount(8);
      write.SetSignCapacitor("2,2");
    }
    QSettings q(ours, QSettings::IniFormat);
    EXPECT_EQ(q.status(), QSettings::NoError);
    EXPECT_EQ(q.value("window/width").toInt(), 1000);
    EXPECT_EQ(q.value("window/maximised").toBool(), true);
    EXPECT_EQ(q.value("files/folder").toString(), folder);
    EXPECT_EQ(q.value("port/choice").toByteArray().toStdString(),
              EncodePortChoice({2, device}));
    EXPECT_EQ(q.value("port/settingsKeys").toByteArray().toStdString(), keys);
    EXPECT_EQ(q.value("chart/legend").toBool(), false);
    EXPECT_EQ(q.value("chart/swrScale").toInt(), 3);
    EXPECT_EQ(q.value("sweep/average").toInt(), 8);
    EXPECT_EQ(q.value("signCheck/capacitorPf").toString(), "2,2");
  }
}

// Each change is made to the file as it is then: what another copy of the
// program stored meanwhile stays.
TEST(UserState, AChangeKeepsWhatAnotherCopyWroteMeanwhile) {
  test::TempDir dir;
  const QString path = Q(dir.path() / "state.ini");
  UserState a(path), b(path);
  a.SetFolder("/home/u/a");
  b.SetChart(2, false);
  a.SetAverageCount(4);
  UserState next(path);
  EXPECT_EQ(next.Folder(), "/home/u/a");
  EXPECT_EQ(next.SwrTop(), 2);
  EXPECT_FALSE(next.Legend());
  EXPECT_EQ(next.AverageCount(), 4);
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
  } cases[] = {{'O', "Analyser files (*.vec)|*.vec|All files (*)|*|"},
               {'S', "Analyser files (*.vec)|*.vec|"},
               {'E', "Analyser files (*.csv)|*.csv|"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    rig.dialogs.fileRequests.clear();
    QTest::keyClick(start, static_cast<Qt::Key>(c.key), Qt::ControlModifier);
    ASSERT_EQ(rig.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(rig.dialogs.fileRequests[0].first, c.filter);
  }
  EXPECT_FALSE(rig->session.ended);
  QTest::keyClick(start, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(rig->session.ended);
}

}  // namespace
}  // namespace kx
