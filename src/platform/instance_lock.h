// The single-instance lock: a lock file per user in the runtime folder.
#pragma once

#include <QString>
#include <string>

namespace kx {

class InstanceLock {
 public:
  explicit InstanceLock(QString path) : path_(std::move(path)) {}
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  enum class Outcome {
    Taken,    // held for the rest of the run
    Held,     // another instance holds it
    NotMade,  // the lock file cannot be made or locked; Problem() says why
  };
  // The system lets the lock go with the process that held it, so a run
  // that crashed leaves none behind. The lock needs no room on the disk: a
  // full runtime folder still takes it.
  Outcome Take();
  const std::string& Problem() const { return problem_; }
  const QString& Path() const { return path_; }

 private:
  QString path_;
  int fd_ = -1;
  std::string problem_;
};

// The lock file that marks a running instance, per user.
QString DefaultLockPath();

}  // namespace kx
