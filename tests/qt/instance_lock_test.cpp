// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock: a lock another run holds is told from one that
// cannot be made at all, which must not pass for a running instance.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "qt/qt_shell.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using Outcome = InstanceLock::Outcome;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

TEST(InstanceLock, HeldWhileTheOtherRunLastsAndFreeAfterIt) {
  test::TempDir dir;
  const fs::path path = dir.path() / "korvex-0.lock";
  auto first = std::make_unique<InstanceLock>(Q(path));
  EXPECT_EQ(first->Take(), Outcome::Taken);
  InstanceLock second(Q(path));
  EXPECT_EQ(second.Take(), Outcome::Held);
  EXPECT_EQ(second.Problem(), "");
  // The run ends, even by a crash: the system lets the lock go with it.
  first.reset();
  EXPECT_EQ(second.Take(), Outcome::Taken);
}

// Where no lock file can be made the program is told why, never that it
// runs already.
TEST(InstanceLock, ALockThatCannotBeMadeIsNoOtherInstance) {
  test::EnsureQtApp();
  test::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  ASSERT_TRUE(test::MakeNode(test::Node::Fifo, (dir.path() / "fifo").string()));
  dir.Write("file", "");
  fs::create_symlink("file", dir.path() / "link");
  const struct {
    const char* name;
    const char* reason;
  } kCases[] = {
      {"gone/korvex-0.lock", "No such file or directory"},
      {"folder", "Is a directory"},
      {"fifo", "it is not a regular file"},
      {"link", "Too many levels of symbolic links"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.path() / c.name;
    QtShell shell(Q(path), [] {});
    EXPECT_FALSE(shell.OtherInstanceRunning());
    const std::string why = shell.InstanceLockProblem();
    EXPECT_NE(why.find(path.string()), std::string::npos) << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_NE(why.find("starts anyway"), std::string::npos) << why;
  }
  EXPECT_EQ(test::NodeType((dir.path() / "fifo").string()), S_IFIFO);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  // The runtime folder's name is outside text: a terminal's control code in
  // it is quoted escaped.
  QtShell odd(Q(dir.path() / "gone\x1b[2J" / "korvex-0.lock"), [] {});
  EXPECT_FALSE(odd.OtherInstanceRunning());
  const std::string oddWhy = odd.InstanceLockProblem();
  EXPECT_NE(oddWhy.find((dir.path() / "gone\\x1B[2J/korvex-0.lock").string()),
            std::string::npos)
      << oddWhy;
  EXPECT_EQ(oddWhy.find('\x1b'), std::string::npos) << oddWhy;

  // A lock it holds has nothing to say.
  QtShell held(Q(dir.path() / "korvex-0.lock"), [] {});
  EXPECT_FALSE(held.OtherInstanceRunning());
  EXPECT_EQ(held.InstanceLockProblem(), "");
  QtShell second(Q(dir.path() / "korvex-0.lock"), [] {});
  EXPECT_TRUE(second.OtherInstanceRunning());
}

// In a child process of one thread, which may take a mount namespace of its
// own: a runtime folder on a tmpfs with no room left still takes the lock,
// and one with no file left to make says so. 0 when all holds, else the
// number of the check that failed.
int OnFullTmpfs() {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return 10;
  char folder[] = "/tmp/korvex-lock-XXXXXX";
  if (!mkdtemp(folder)) return 11;
  const std::string disk = folder;
  int failed = 0;
  // No room: filled to the last page.
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0) return 12;
  {
    std::ofstream f(disk + "/filler", std::ios::binary);
    const std::string page(4096, 'f');
    while (f.write(page.data(), page.size()) && f.flush()) {
    }
  }
  {
    InstanceLock lock(QString::fromStdString(disk + "/korvex-0.lock"));
    if (lock.Take() != Outcome::Taken) {
      std::fprintf(stderr, "no room: %s\n", lock.Problem().c_str());
      failed = 1;
    }
    InstanceLock other(QString::fromStdString(disk + "/korvex-0.lock"));
    if (!failed && other.Take() != Outcome::Held) failed = 2;
  }
  umount2(disk.c_str(), MNT_DETACH);
  // No file left to make: every inode taken.
  if (!failed && mount("tmpfs", disk.c_str(), "tmpfs", 0, "nr_inodes=4") != 0)
    failed = 13;
  if (!failed) {
    for (int k = 0; k < 8; ++k)
      std::ofstream(disk + "/f" + std::to_string(k)) << "";
    InstanceLock lock(QString::fromStdString(disk + "/korvex-0.lock"));
    if (lock.Take() != Outcome::NotMade) {
      failed = 3;
    } else if (lock.Problem() != "No space left on device") {
      std::fprintf(stderr, "no inode: %s\n", lock.Problem().c_str());
      failed = 4;
    }
    umount2(disk.c_str(), MNT_DETACH);
  }
  rmdir(folder);
  return failed;
}

TEST(InstanceLock, AFullRuntimeFolderIsNoOtherInstance) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small filesystem";
  const pid_t child = fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  if (child == 0) _exit(OnFullTmpfs());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) >= 10)
    GTEST_SKIP() << "the system refused the small filesystem (step "
                 << WEXITSTATUS(status) << ")";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "check " << WEXITSTATUS(status);
}

}  // namespace
}  // namespace kx
