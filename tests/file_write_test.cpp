// SPDX-License-Identifier: GPL-3.0-or-later
// The one way every file is saved: only over a regular file or nothing,
// through links, leaving nothing of its own behind; and saving in place,
// where the folder takes no new file, when the disk has no room for the new
// contents: the old file must come through whole.
#include "files/file_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The names of the folder's entries, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A device, FIFO or socket is refused, by its own name or through a link
// (a chain of two here), with a reason that names it; it stays what it was,
// the link stays a link, and no file of ours is left in either folder.
void ExpectNeverReplaced(Node kind) {
  TempDir nodes, links;
  const std::string node = (nodes.path() / "node").string();
  ASSERT_TRUE(MakeNode(kind, node)) << "could not make the node";
  const mode_t type = NodeType(node);
  const std::string near = (links.path() / "near").string();
  const std::string far = (links.path() / "state.ini").string();
  fs::create_symlink(node, near);
  fs::create_symlink("near", far);
  for (const std::string& path : {node, far}) {
    SCOPED_TRACE(path);
    std::string reason;
    EXPECT_FALSE(ReplaceFile(path, "[chart]\nlegend=false\n", reason));
    EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
    if (path == far) {
      EXPECT_NE(reason.find(node), std::string::npos) << reason;
    }
    EXPECT_EQ(NodeType(node), type);
  }
  EXPECT_EQ(fs::read_symlink(far), "near");
  EXPECT_EQ(fs::read_symlink(near), node);
  EXPECT_EQ(Entries(nodes.path()), std::vector<std::string>{"node"});
  EXPECT_EQ(Entries(links.path()),
            (std::vector<std::string>{"near", "state.ini"}));
}

TEST(SaveTarget, NeverReplacesAFifoOrASocket) {
  for (const Node kind : {Node::Fifo, Node::Socket}) {
    SCOPED_TRACE(NodeName(kind));
    ExpectNeverReplaced(kind);
  }
}

TEST(SaveTarget, NeverReplacesADevice) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a device node";
  ExpectNeverReplaced(Node::Device);
}

TEST(SaveTarget, NeverReplacesAFolder) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  fs::create_symlink("sub", dir.path() / "link");
  std::string reason;
  EXPECT_FALSE(ReplaceFile((dir.path() / "sub").string(), "x", reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_FALSE(ReplaceFile((dir.path() / "link").string(), "x", reason));
  EXPECT_NE(reason.find("a folder, not a regular file"), std::string::npos)
      << reason;
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"link", "sub"}));
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

// A link to a regular file saves into that file, relative or absolute, and
// stays a link; one to a file not there yet makes that file.
TEST(SaveTarget, ALinkKeepsWorkingAndStaysALink) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  const std::string file = dir.Write("real/sweep.vec", "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write |
                            fs::perms::group_read);
  const struct {
    const char* name;
    std::string to;
    std::string lands;
  } kCases[] = {
      {"absolute", file, file},
      {"relative", "real/sweep.vec", file},
      {"to a link", "relative", file},
      {"dangling", "real/new.vec", (dir.path() / "real/new.vec").string()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path link = dir.path() / c.name;
    fs::create_symlink(c.to, link);
    std::string reason;
    const std::string bytes = std::string("saved through ") + c.name;
    ASSERT_TRUE(ReplaceFile(link.string(), bytes, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.to);
    EXPECT_EQ(TempDir::Read(c.lands), bytes);
  }
  // Who may read the file saved over is kept.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read |
                                                fs::perms::owner_write |
                                                fs::perms::group_read);
  EXPECT_EQ(Entries(dir.path() / "real"),
            (std::vector<std::string>{"new.vec", "sweep.vec"}));
}

// A link that leads round in a circle is refused, as the system would.
TEST(SaveTarget, ACircleOfLinksIsRefused) {
  TempDir dir;
  fs::create_symlink("b", dir.path() / "a");
  fs::create_symlink("a", dir.path() / "b");
  std::string reason;
  EXPECT_FALSE(ReplaceFile((dir.path() / "a").string(), "x", reason));
  EXPECT_EQ(reason, "Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "a"));
}

// A save that died (a crash, kill -9) left its temporary file: the next
// save in that folder removes those of ours that are over an hour old, and
// nothing that merely looks like one.
TEST(SaveTarget, RemovesOurOwnStaleTemporaryFilesOnly) {
  TempDir dir;
  const auto age = [&](const std::string& name, std::chrono::minutes ago) {
    const fs::path p = dir.path() / name;
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::time(nullptr) - ago.count() * 60;
    times[1].tv_nsec = 0;
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0)
        << name;
  };
  using std::chrono::minutes;
  const minutes old{61}, fresh{50};
  const std::string stale = ".kxa1b2c3d4.tmp", stale2 = ".kx00000000.tmp";
  dir.Write(stale, std::string(4096, 's'));
  age(stale, old);
  dir.Write(stale2, "");
  age(stale2, minutes{60 * 24 * 30});
  // Kept: one saving now or lately, names of another pattern, what is no
  // regular file, and another user's.
  const std::vector<std::string> kept = {".kxABCDEFGH.tmp",
                                         ".kxabcdefg.tmp",
                                         ".kxabcdefghi.tmp",
                                         ".kxabcdefgh.tmp~",
                                         "x.kxabcdefgh.tmp",
                                         ".kxfresh000.tmp",
                                         ".kxfolder00.tmp",
                                         ".kxlink0000.tmp",
                                         ".kxtheirs00.tmp",
                                         "sweep.vec",
                                         "target"};
  const bool asRoot = geteuid() == 0;
  for (const std::string& name : kept) {
    if (name == ".kxfolder00.tmp") {
      fs::create_directory(dir.path() / name);
    } else if (name == ".kxlink0000.tmp") {
      fs::create_symlink("target", dir.path() / name);
    } else {
      dir.Write(name, "keep");
    }
  }
  for (const std::string& name : kept)
    if (name != ".kxfresh000.tmp") age(name, old);
  age(".kxfresh000.tmp", fresh);
  if (asRoot) {
    ASSERT_EQ(chown((dir.path() / ".kxtheirs00.tmp").c_str(), 65534, 65534), 0);
  }

  std::string reason;
  ASSERT_TRUE(ReplaceFile((dir.path() / "sweep.vec").string(), "new", reason))
      << reason;
  std::vector<std::string> want = kept;
  // Without root no file can be another user's: that one is ours, and goes.
  if (!asRoot) std::erase(want, ".kxtheirs00.tmp");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Entries(dir.path()), want);
  EXPECT_EQ(TempDir::Read((dir.path() / "target").string()), "keep");
  EXPECT_EQ(TempDir::Read((dir.path() / "sweep.vec").string()), "new");
}

}  // namespace
}  // namespace kx::test
