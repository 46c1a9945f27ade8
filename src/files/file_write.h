// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes for the sweep files, on plain bytes.
#pragma once

#include <string>
#include <string_view>

namespace kx {

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` ends up either holding exactly `bytes` or untouched. Where the
// folder takes no new file but `path` is a regular file the user may write,
// it is overwritten in place instead: the room for `bytes` is reserved
// before anything is written, so a full disk leaves the old file as it was;
// only a device failing halfway leaves it spoilt. On failure returns false
// with the system's reason.
bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason);

}  // namespace kx
