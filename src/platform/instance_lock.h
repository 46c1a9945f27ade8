// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock: a lock file per user in the runtime folder.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kx {

class InstanceLock {
 public:
  explicit InstanceLock(QString path) : path_(std::move(path)) {}
  // Takes the lock for the rest of the run; false when another instance
  // holds it. A lock left by a crashed run names a dead process and is
  // taken over.
  bool Take();

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

// The lock file that marks a running instance, per user.
QString DefaultLockPath();

}  // namespace kx
