// Whole-file writes and reads for the sweep files, on plain bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` ends up either holding exactly `bytes` or untouched. On
// failure returns false with the system's reason.
bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason);

// Reads up to `size` bytes from the start of `path` into `bytes` (fewer
// when the file is shorter). On failure returns false with the system's
// reason.
bool ReadFileStart(const std::string& path, size_t size, std::string& bytes,
                   std::string& reason);

}  // namespace kx
