// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_lock.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kx {

InstanceLock::Outcome InstanceLock::Take() {
  const bool had = lock_.Fd() >= 0;
  const Outcome got = lock_.Take(QFile::encodeName(path_).toStdString());
  if (got == Outcome::Taken && !had) {
    // Who holds it, for a person who looks; a full folder leaves it empty.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(lock_.Fd(), 0) == 0)
      (void)!::pwrite(lock_.Fd(), pid.data(), pid.size(), 0);
  }
  return got;
}

QString DefaultLockPath() {
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // The temp folder can be shared, so the user id keeps names apart.
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + QString("/korvex-%1.lock").arg(getuid());
}

}  // namespace kx
