// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the program's input files: only regular files, opened without
// waiting, never more than a limit. A FIFO or device put where a file is
// expected must not hold the window, nor a link to /dev/zero fill memory.
#pragma once

#include <cstddef>
#include <string>

namespace kx {

enum class FileRead {
  Read,        // `bytes` holds the whole file
  Missing,     // there is no such file
  Unreadable,  // the system's reason, or that it is not a regular file
  TooLarge,    // larger than the limit, now or while it was read
};

// A regular file open for reading, closed with the object.
struct OpenFile {
  int fd = -1;
  unsigned long long size = 0;  // as it was when opened
  OpenFile() = default;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();
};

// Opens `path` for a caller that reads it itself, only when it is a
// regular file: Read with `file` open, else Missing or Unreadable with the
// reason.
FileRead OpenRegularFile(const std::string& path, OpenFile& file,
                         std::string& reason);

// The whole file at `path` when it is a regular file of at most `limit`
// bytes; `bytes` is empty unless Read, and `reason` says why not then.
FileRead ReadRegularFile(const std::string& path, size_t limit,
                         std::string& bytes, std::string& reason);

// Reads from `fd` until its end or `most` bytes, whichever comes first,
// through interrupted calls. On a read error returns false with the
// system's reason; `bytes` then holds what came before it.
bool ReadUpTo(int fd, size_t most, std::string& bytes, std::string& reason);

// "1 MiB (1048576 bytes)": a limit as the messages give it.
std::string LimitText(size_t bytes);

}  // namespace kx
