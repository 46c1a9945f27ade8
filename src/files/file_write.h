// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file writes for every file the program saves, on plain bytes.
#pragma once

#include <string>
#include <string_view>

namespace kx {

// Writes `bytes` to a new file beside the target and renames it over the
// target, so that the target ends up either holding exactly `bytes` or
// untouched. The target is `path`, or the file a link there leads to
// (through any chain of links): the link stays. Only a regular file is
// saved over; where the target is a device, FIFO, socket or folder the save
// is refused with a reason that names it, and nothing is written.
// Where the folder takes no new file but the target is a regular file the
// user may write, it is overwritten in place instead: the room for `bytes`
// is reserved before anything is written, so a full disk leaves the old
// file as it was; only a device failing halfway leaves it spoilt.
// Temporary files of ours left in that folder by a save that died more than
// an hour ago are removed first. On failure returns false with the reason.
bool ReplaceFile(const std::string& path, std::string_view bytes,
                 std::string& reason);

}  // namespace kx
