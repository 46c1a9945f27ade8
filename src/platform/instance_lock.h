// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance lock: a lock file per user in the runtime folder.
#pragma once

#include <QString>
#include <string>

#include "files/file_lock.h"

namespace kx {

class InstanceLock {
 public:
  explicit InstanceLock(QString path) : path_(std::move(path)) {}

  using Outcome = FileLock::Outcome;
  // Takes the lock for the rest of the run: Held when another instance
  // holds it, NotMade (with the Problem) when the lock file cannot be made
  // or locked. A run that crashed leaves no lock behind, and a full runtime
  // folder still takes it.
  Outcome Take();
  const std::string& Problem() const { return lock_.Problem(); }
  const QString& Path() const { return path_; }

 private:
  QString path_;
  FileLock lock_;
};

// The lock file that marks a running instance, per user.
QString DefaultLockPath();

}  // namespace kx
