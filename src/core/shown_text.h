// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside the program (a file name, a value read from a file, a
// device name) as a message quotes it: a name of any length or bytes must
// neither fill the screen nor print control codes into a box or terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kx {

// Characters of quoted text a message shows at most, and of a run of it
// with neither a blank nor a '/', where a box could not wrap it.
inline constexpr size_t kShownMost = 160;
inline constexpr size_t kShownRun = 48;

// `text` with every byte that prints nothing readable (control codes, DEL,
// the C1 controls, bytes that are no UTF-8) written as \xNN, and, when it
// is longer than `most` characters, its beginning and end around "..."; so
// is each run longer than kShownRun.
std::string ShownText(std::string_view text, size_t most = kShownMost);

}  // namespace kx
