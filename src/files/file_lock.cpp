// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/errno_text.h"
#include "core/tr.h"

namespace kx {

FileLock::~FileLock() {
  // Closing lets the lock go. The file stays: removing it would let one
  // that opened it just before lock a file nobody else can find any more.
  if (fd_ >= 0) ::close(fd_);
}

FileLock::Outcome FileLock::Take(const std::string& path, int waitMs) {
  if (fd_ >= 0) return Outcome::Taken;
  problem_.clear();
  const int fd =
      ::open(path.c_str(),
             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    problem_ = ErrnoText(errno);
    return Outcome::NotMade;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem_ = Tr("Files", "it is not a regular file");
    ::close(fd);
    return Outcome::NotMade;
  }
  constexpr int kLookMs = 10;
  for (int waited = 0;; waited += kLookMs) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || waited >= waitMs) {
      ::close(fd);
      if (err == EWOULDBLOCK) return Outcome::Held;
      problem_ = ErrnoText(err);
      return Outcome::NotMade;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kLookMs));
  }
  fd_ = fd;
  return Outcome::Taken;
}

}  // namespace kx
