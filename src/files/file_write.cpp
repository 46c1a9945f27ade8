// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes through a sibling and a rename, on a folder held open.
#include "files/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>

#include "core/errno_text.h"
#include "core/tr.h"

namespace kx {

namespace {

constexpr int kMostLinks = 40;  // as many as the system itself follows
// A save takes seconds at most: a temporary file of ours this old is what a
// crash or a kill left behind.
constexpr std::time_t kStaleSeconds = 3600;
constexpr char kTempChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kTempHead = ".kx", kTempTail = ".tmp";
constexpr size_t kTempLetters = 8;

struct Fd {
  int fd = -1;
  Fd() = default;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Reset(-1); }
  void Reset(int f) {
    if (fd >= 0) ::close(fd);
    fd = f;
  }
};

// Where a save lands: a name in a folder held open, so that the checks and
// the rename see the same folder even if its path is swapped meanwhile.
struct Target {
  Fd dir;
  std::string path;  // as resolved through links, for messages
  std::string name;
  bool viaLink = false;
  bool exists = false;
  struct stat st {};
};

// Follows `path` through links to the name that is no link, or to none.
bool Resolve(const std::string& path, Target& t, std::string& reason) {
  std::string p = path;
  for (int hops = 0;; ++hops) {
    const size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : p.substr(0, slash);
    t.path = p;
    t.name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (t.name.empty()) {
      reason = ErrnoText(EISDIR);
      return false;
    }
    t.dir.Reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (t.dir.fd < 0) {
      reason = ErrnoText(errno);
      return false;
    }
    if (::fstatat(t.dir.fd, t.name.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) {
        reason = ErrnoText(errno);
        return false;
      }
      t.exists = false;
      return true;
    }
    t.exists = true;
    if (!S_ISLNK(t.st.st_mode)) return true;
    if (hops == kMostLinks) {
      reason = ErrnoText(ELOOP);
      return false;
    }
    std::string link(PATH_MAX, '\0');
    const ssize_t n =
        ::readlinkat(t.dir.fd, t.name.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) {
      reason = ErrnoText(n < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    link.resize(static_cast<size_t>(n));
    t.viaLink = true;
    // A relative link counts from the folder it sits in.
    p = !link.empty() && link[0] == '/' ? link : folder + "/" + link;
  }
}

// Why what is at the target is not saved over; empty for a regular file.
std::string NotRegular(const Target& t) {
  const mode_t m = t.st.st_mode;
  if (S_ISREG(m)) return {};
  if (S_ISDIR(m) && !t.viaLink) return ErrnoText(EISDIR);
  const std::string kind = S_ISDIR(m)    ? Tr("Files", "a folder")
                           : S_ISCHR(m)  ? Tr("Files", "a character device")
                           : S_ISBLK(m)  ? Tr("Files", "a block device")
                           : S_ISFIFO(m) ? Tr("Files", "a FIFO")
                           : S_ISSOCK(m) ? Tr("Files", "a socket")
                           : S_ISLNK(m)  ? Tr("Files", "a link")
                                         : Tr("Files", "something other");
  return t.viaLink
             ? Fill(Tr("Files",
                       "It leads to %1, %2, not a regular file: nothing was "
                       "written"),
                    {t.path, kind})
             : Fill(Tr("Files",
                       "It is %1, not a regular file: nothing was written"),
                    {kind});
}

// The pattern of CreateSibling's names: ".kx", eight letters or digits,
// ".tmp".
bool IsOurTempName(std::string_view name) {
  if (name.size() != kTempHead.size() + kTempLetters + kTempTail.size() ||
      name.substr(0, kTempHead.size()) != kTempHead ||
      name.substr(name.size() - kTempTail.size()) != kTempTail)
    return false;
  for (const char c : name.substr(kTempHead.size(), kTempLetters))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Removes what a save that died long ago left in the folder: only regular
// files of ours by name and owner, never anything of another program's.
void RemoveStaleTemps(int dirFd) {
  const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return;
  }
  const std::time_t now = std::time(nullptr);
  const uid_t me = ::geteuid();
  while (const dirent* e = ::readdir(d)) {
    if (!IsOurTempName(e->d_name)) continue;
    struct stat st {};
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(st.st_mode) && st.st_uid == me &&
        now - st.st_mtime >= kStaleSeconds)
      ::unlinkat(fd, e->d_name, 0);
  }
  ::closedir(d);
}

// Creates a file of our own in the folder that nobody else uses. Its name
// is short and does not grow with the target's, so that a target name at
// the system's length limit still gets one.
int CreateSibling(int dirFd, std::string& made, int& err) {
  static std::mt19937 rng{std::random_device{}()};
  for (int attempt = 0; attempt < 32; ++attempt) {
    made = kTempHead;
    for (size_t k = 0; k < kTempLetters; ++k)
      made += kTempChars[rng() % (sizeof kTempChars - 1)];
    made += kTempTail;
    // Exclusive: fail rather than reuse a file that happens to exist.
    const int fd =
        ::openat(dirFd, made.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      err = errno;
      return -1;
    }
  }
  err = EEXIST;
  return -1;
}

// Writes all of `bytes` from the start of `fd` and flushes them to disk.
bool WriteAll(int fd, std::string_view bytes, std::string& reason) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = ErrnoText(n < 0 ? errno : EIO);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  return true;
}

// Renames the finished `temp` over the target, looking at what is there
// the moment before: a regular file, or nothing, which must stay nothing.
bool RenameOver(Target& t, const std::string& temp, std::string& reason) {
  const auto done = [&](int rc) {
    if (rc != 0) reason = ErrnoText(errno);
    return rc == 0;
  };
  const auto rename = [&] {
    return ::renameat(t.dir.fd, temp.c_str(), t.dir.fd, t.name.c_str());
  };
  for (int look = 0; look < 3; ++look) {
    struct stat now {};
    if (::fstatat(t.dir.fd, t.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(now.st_mode)) {
        t.st = now;
        reason = NotRegular(t);
        return false;
      }
      return done(rename());
    }
    if (errno != ENOENT) return done(-1);
    if (::renameat2(t.dir.fd, temp.c_str(), t.dir.fd, t.name.c_str(),
                    RENAME_NOREPLACE) == 0)
      return true;
    if (errno == EEXIST) continue;  // made meanwhile: look at it again
    // A filesystem that cannot promise the name stays free.
    if (errno == EINVAL || errno == ENOSYS) return done(rename());
    return done(-1);
  }
  reason = Tr("Files", "The file kept changing while it was saved");
  return false;
}

// Overwrites an existing regular file in place: for a file the user may
// write in a folder the user may not, where no file can be made beside it.
// The room for the new contents is reserved first and the old contents are
// written over, never cut away beforehand: a full disk refuses the save
// with the old file as it was. Only a failure of the device itself
// halfway through leaves a mix of both.
bool WriteInPlace(const Target& t, std::string_view bytes,
                  std::string& reason) {
  // Non-blocking, so that a FIFO put in its place cannot hold the window;
  // what was opened must be the regular file looked at before.
  Fd fd;
  fd.Reset(::openat(t.dir.fd, t.name.c_str(),
                    O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW));
  if (fd.fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_dev != t.st.st_dev || st.st_ino != t.st.st_ino) {
    reason = Tr("Files",
                "The file was replaced while it was saved: nothing was "
                "written");
    return false;
  }
  const int flags = ::fcntl(fd.fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd.fd, F_SETFL, flags & ~O_NONBLOCK);
  const off_t size = static_cast<off_t>(bytes.size());
  if (size > 0) {
    if (const int err = ::posix_fallocate(fd.fd, 0, size); err != 0) {
      // Where the system emulates the reservation by writing zeros past
      // the end, those go again; the old bytes were not touched.
      struct stat now {};
      if (::fstat(fd.fd, &now) == 0 && now.st_size != st.st_size)
        (void)::ftruncate(fd.fd, st.st_size);
      reason = ErrnoText(err);
      return false;
    }
  }
  for (off_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(fd.fd, bytes.data() + done,
                               static_cast<size_t>(size - done), done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      reason = ErrnoText(n < 0 ? errno : EIO);
      return false;
    }
    done += n;
  }
  // A longer old file loses its tail only once the new bytes are in.
  if (::ftruncate(fd.fd, size) != 0 || ::fsync(fd.fd) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  const int closing = fd.fd;
  fd.fd = -1;
  if (::close(closing) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason) {
  if (path.empty()) {
    reason = Tr("Files", "No file name was given");
    return false;
  }
  Target t;
  if (!Resolve(path, t, reason)) return false;
  if (t.exists) {
    reason = NotRegular(t);
    if (!reason.empty()) return false;
    // A file the user may not write is refused, as opening it in place
    // would be; the folder allowing a rename over it does not make it ours.
    if (::faccessat(t.dir.fd, t.name.c_str(), W_OK, AT_EACCESS) != 0) {
      reason = ErrnoText(errno);
      return false;
    }
  }
  RemoveStaleTemps(t.dir.fd);

  std::string temp;
  int err = 0;
  Fd fd;
  fd.Reset(CreateSibling(t.dir.fd, temp, err));
  if (fd.fd < 0) {
    // The folder is closed to us but the file is not: write it in place.
    if ((err == EACCES || err == EPERM) && t.exists)
      return WriteInPlace(t, bytes, reason);
    reason = ErrnoText(err);
    return false;
  }
  // A file saved over keeps who may read it.
  if (t.exists) (void)::fchmod(fd.fd, t.st.st_mode & 07777);
  bool ok = WriteAll(fd.fd, bytes, reason);
  const int closing = fd.fd;
  fd.fd = -1;
  if (::close(closing) != 0 && ok) {
    ok = false;
    reason = ErrnoText(errno);
  }
  if (ok) ok = RenameOver(t, temp, reason);
  if (!ok) ::unlinkat(t.dir.fd, temp.c_str(), 0);
  return ok;
}

}  // namespace kx
