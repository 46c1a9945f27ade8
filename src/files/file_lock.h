// SPDX-License-Identifier: GPL-3.0-or-later
// An advisory lock on a file of its own, for work that two runs of the
// program must not do at once.
#pragma once

#include <string>

namespace kx {

class FileLock {
 public:
  enum class Outcome {
    Taken,    // held until this object goes
    Held,     // another holds it (past the wait)
    NotMade,  // the file cannot be made or locked; Problem() says why
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `path` (made when missing), waiting up to `waitMs`
  // while another holds it. Never through a link, never waiting on a FIFO.
  // The system lets the lock go with the process that held it, and it needs
  // no room on the disk.
  Outcome Take(const std::string& path, int waitMs = 0);
  const std::string& Problem() const { return problem_; }
  // The lock file's descriptor while the lock is held, else -1.
  int Fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace kx
