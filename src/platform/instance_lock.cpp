// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instance_lock.h"

#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

namespace kx {

bool InstanceLock::Take() {
  lock_ = std::make_unique<QLockFile>(path_);
  return lock_->tryLock(0);
}

QString DefaultLockPath() {
  QString dir =
      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir + QString("/korvex-%1.lock").arg(getuid());
}

}  // namespace kx
