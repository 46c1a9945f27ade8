// SPDX-License-Identifier: GPL-3.0-or-later
// A moment as the user's local time reads it.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// Seconds since 1970 in the local time zone, in a strftime `format`; the
// start of 1970 where the moment has no local time.
std::string LocalTimeText(int64_t seconds, const char* format);

}  // namespace kx
