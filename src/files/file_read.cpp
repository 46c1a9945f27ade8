// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_read.h"

#include <unistd.h>

#include <cerrno>

#include "core/errno_text.h"

namespace kx {

bool ReadUpTo(int fd, size_t most, std::string& bytes, std::string& reason) {
  bytes.assign(most, '\0');
  size_t got = 0;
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

}  // namespace kx
