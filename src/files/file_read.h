// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads for the program's own files, on an open descriptor.
#pragma once

#include <cstddef>
#include <string>

namespace kx {

// Reads from `fd` until its end or `most` bytes, whichever comes first,
// through interrupted calls. On a read error returns false with the
// system's reason; `bytes` then holds what came before it.
bool ReadUpTo(int fd, size_t most, std::string& bytes, std::string& reason);

// The whole of the regular file at `path`, as it stands when opened. It is
// opened without waiting, so that a FIFO or a device put in its place
// cannot hold the program up. False with the reason when it cannot be
// opened or read, is no regular file, or holds more than `most` bytes.
bool ReadRegularFile(const std::string& path, size_t most, std::string& text,
                     std::string& reason);

}  // namespace kx
