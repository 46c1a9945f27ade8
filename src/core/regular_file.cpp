// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "core/errno_text.h"
#include "core/tr.h"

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

OpenFile::~OpenFile() {
  if (fd >= 0) ::close(fd);
}

FileRead OpenRegularFile(const std::string& path, OpenFile& file,
                         std::string& reason) {
  // Non-blocking, so that opening a FIFO with no writer returns at once;
  // anything but a regular file is then refused before it is read.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file.fd < 0) {
    const int err = errno;
    reason = ErrnoText(err);
    return err == ENOENT ? FileRead::Missing : FileRead::Unreadable;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    reason = ErrnoText(errno);
    return FileRead::Unreadable;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = ErrnoText(EISDIR);
    return FileRead::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = Tr("Files", "It is not a regular file");
    return FileRead::Unreadable;
  }
  file.size = static_cast<unsigned long long>(st.st_size);
  return FileRead::Read;
}

FileRead ReadRegularFile(const std::string& path, size_t limit,
                         std::string& bytes, std::string& reason) {
  bytes.clear();
  OpenFile file;
  const FileRead opened = OpenRegularFile(path, file, reason);
  if (opened != FileRead::Read) return opened;
  const std::string tooLarge =
      Fill(Tr("Files", "It is larger than %1"), {LimitText(limit)});
  if (file.size > limit) {
    reason = tooLarge;
    return FileRead::TooLarge;
  }
  // One byte beyond the size tells a file that grows while it is read (or
  // one that gives more than its size says, as /proc does): it is read on,
  // up to one byte beyond the limit.
  size_t want =
      static_cast<size_t>(std::min<unsigned long long>(file.size, limit));
  if (want < SIZE_MAX) ++want;
  for (std::string more;;) {
    if (!ReadUpTo(file.fd, want - bytes.size(), more, reason)) {
      bytes.clear();
      return FileRead::Unreadable;
    }
    bytes += more;
    if (bytes.size() < want) break;
    if (bytes.size() > limit) {
      bytes.clear();
      reason = tooLarge;
      return FileRead::TooLarge;
    }
    want = std::min(limit == SIZE_MAX ? limit : limit + 1, 2 * want);
  }
  return FileRead::Read;
}

std::string LimitText(size_t bytes) {
  std::string size;
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
    size = std::to_string(bytes >> 20) + " MiB (";
  else if (bytes >= 1024 && bytes % 1024 == 0)
    size = std::to_string(bytes >> 10) + " KiB (";
  return size + std::to_string(bytes) + (size.empty() ? " bytes" : " bytes)");
}

}  // namespace kx
