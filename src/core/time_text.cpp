// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/time_text.h"

#include <ctime>

namespace kx {

// Breaks the moment into a caller-owned tm, then formats it in a fixed buffer.
std::string LocalTimeText(int64_t seconds, const char* format) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "1970-01-01 00:00:00";
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, format, &local);
  // n is 0 when the text overflows buf, which gives an empty string.
  return {buf, n};
}

}  // namespace kx
