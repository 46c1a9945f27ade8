// SPDX-License-Identifier: GPL-3.0-or-later
// Saving in place, where the folder takes no new file, when the disk has no
// room for the new contents: the old file must come through whole.
#include "files/file_write.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/errno_text.h"
#include "temp_files.h"

namespace kx::test {
namespace {

namespace fs = std::filesystem;

// A folder `closed` under `base` that others may enter but not write, with
// a file in it holding `content`, writable by all.
std::string ClosedFolderFile(const fs::path& base, const std::string& content) {
  const fs::path folder = base / "closed";
  fs::create_directory(folder);
  const std::string path = (folder / "sweep.vec").string();
  { std::ofstream(path, std::ios::binary) << content; }
  fs::permissions(path, fs::perms::all);
  fs::permissions(base, fs::perms::all);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  return path;
}

bool SaveAsUser(const std::string& path, const std::string& bytes,
                std::string& reason) {
  AsUser user;
  const fs::path folder = fs::path(path).parent_path();
  if (!user.root)
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
  const bool ok = ReplaceFile(path, bytes, reason);
  if (!user.root)
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  return ok;
}

// The old file is shorter than the new one, which needs one more page than
// is free: no room is left for the difference.
const std::string kOld(3000, 'o');
const std::string kNew(8024, 'n');

// A tmpfs of 64 KiB filled to the last page, mounted in a mount namespace
// of this thread's own so that nothing outside sees it. Needs root.
TEST(SaveInPlace, FullDiskLeavesTheOldFileAsItWas) {
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0)
    GTEST_SKIP() << "needs root to mount a small filesystem";
  // Without private mounts the small filesystem would show outside too. In
  // a chroot "/" is no mount point, and the system refuses this.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    GTEST_SKIP() << "cannot make the mounts private (" << ErrnoText(errno)
                 << "), as where \"/\" is no mount point (a chroot)";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const fs::path disk = dir.path() / "disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small filesystem: " << ErrnoText(errno);
  struct Unmount {
    fs::path at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};

  const std::string path = ClosedFolderFile(disk, kOld);
  const std::string filler = (disk / "filler").string();
  {
    std::ofstream f(filler, std::ios::binary);
    const std::string page(4096, 'f');
    while (f.write(page.data(), page.size()) && f.flush()) {
    }
  }

  std::string reason;
  EXPECT_FALSE(SaveAsUser(path, kNew, reason));
  EXPECT_EQ(reason, "No space left on device");
  EXPECT_TRUE(TempDir::Read(path) == kOld) << "the old file was spoilt";
  EXPECT_EQ(std::distance(fs::directory_iterator(disk / "closed"), {}), 1);

  // A shorter file needs no new room on the same full disk.
  const std::string shorter(1000, 's');
  EXPECT_TRUE(SaveAsUser(path, shorter, reason)) << reason;
  EXPECT_TRUE(TempDir::Read(path) == shorter);

  // With room again the longer file is saved whole.
  fs::remove(filler);
  EXPECT_TRUE(SaveAsUser(path, kNew, reason)) << reason;
  EXPECT_TRUE(TempDir::Read(path) == kNew);
}

// The same refusal from the file size limit, which needs no root: the
// system refuses to grow the file past 6000 bytes.
TEST(SaveInPlace, FileSizeLimitLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string path = ClosedFolderFile(dir.path(), kOld);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  limit.rlim_cur = 6000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string reason;
  const bool ok = SaveAsUser(path, kNew, reason);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(ok);
  EXPECT_EQ(reason, "File too large");
  EXPECT_TRUE(TempDir::Read(path) == kOld) << "the old file was spoilt";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "closed"), {}),
            1);
}

}  // namespace
}  // namespace kx::test
