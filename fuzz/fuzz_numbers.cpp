// SPDX-License-Identifier: GPL-3.0-or-later
// The number parsers on arbitrary text, under three locales; whatever they
// read must format and read back without a fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const kx::Locale locales[] = {{'.', ','}, {',', '.'}, {',', ' '}};
  for (const kx::Locale& loc : locales) {
    double d = kx::ParseDot(text, loc);
    if (!std::isfinite(d)) __builtin_trap();
    kx::FormatLocale(d, loc);
    kx::FormatLocale(static_cast<float>(d), loc);
    kx::FormatHash2(d, loc);
    kx::FormatGrouped(d, loc);
    kx::FormatFixed(d, loc);
    kx::CommandText(d);
    if (auto v = kx::ParseLocale(text, loc)) {
      std::string back = kx::FormatLocale(*v, loc);
      if (std::isfinite(*v) && !kx::ParseLocale(back, loc)) __builtin_trap();
    }
  }
  return 0;
}
