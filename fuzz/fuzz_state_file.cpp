// SPDX-License-Identifier: GPL-3.0-or-later
// state.ini's text on arbitrary bytes: whatever is read is written so that
// it reads back the same, and the written text is a fixed point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kx::StateEntries read = kx::ParseStateText(text);
  const std::string written = kx::StateText(read);
  if (kx::ParseStateText(written) != read) __builtin_trap();
  if (kx::StateText(kx::ParseStateText(written)) != written) __builtin_trap();
  // Every entry on a line of its own: no value spans lines.
  size_t lines = 0;
  for (char c : written) lines += c == '\n';
  if (lines > 3 * read.size()) __builtin_trap();
  return 0;
}
