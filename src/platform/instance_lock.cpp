#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "core/errno_text.h"

namespace kx {

InstanceLock::~InstanceLock() {
  // Closing lets the lock go. The file stays: removing it would let a start
  // that opened it just before lock a file nobody else can find any more.
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Outcome InstanceLock::Take() {
  if (fd_ >= 0) return Outcome::Taken;
  problem_.clear();
  // Never through a link, and never waiting on a FIFO put in its place.
  const int fd =
      ::open(QFile::encodeName(path_).constData(),
             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    problem_ = ErrnoText(errno);
    return Outcome::NotMade;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem_ = "it is not a regular file";
    ::close(fd);
    return Outcome::NotMade;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Outcome::Held;
    problem_ = ErrnoText(err);
    return Outcome::NotMade;
  }
  fd_ = fd;
  // Who holds it, for a person who looks; a full folder leaves it empty.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
  return Outcome::Taken;
}

QString DefaultLockPath() {
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + QString("/korvex-%1.lock").arg(getuid());
}

}  // namespace kx
