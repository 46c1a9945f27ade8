// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "core/errno_text.h"

namespace kx {

bool ReadUpTo(int fd, size_t most, std::string& bytes, std::string& reason) {
  // Room for the full limit is allocated before the first read; each exit then trims `bytes` to
  // the count actually read.
  bytes.assign(most, '\0');
  size_t got = 0;
  // A read may deliver less than asked, so the next one resumes at `got`; an interrupted call
  // matches no branch and is simply tried again.
  while (got < bytes.size()) {
    const ssize_t k = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (k > 0) {
      got += static_cast<size_t>(k);
    } else if (k == 0) {
      break;
    } else if (errno != EINTR) {
      reason = ErrnoText(errno);
      bytes.resize(got);
      return false;
    }
  }
  bytes.resize(got);
  return true;
}

bool ReadRegularFile(const std::string& path, size_t most, std::string& text,
                     std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    reason = "not a regular file";
  } else {
    // One byte beyond the limit tells a file that is too large, even one
    // that grew since it was measured.
    const size_t want = std::min(static_cast<size_t>(st.st_size), most);
    // With a limit of 100, a file of 250 bytes is read to 101 and refused below, while one of
    // exactly 100 passes. At SIZE_MAX adding one would wrap to 0.
    ok = ReadUpTo(fd, want < SIZE_MAX ? want + 1 : want, text, reason);
    if (ok && text.size() > most) {
      reason = "larger than " + std::to_string(most) + " bytes";
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace kx
