// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tr.h"

#include <vector>

namespace kx {

namespace {
// Sends texts through one process-wide hook, and fills numbered placeholders in a single pass over
// the pattern.
TranslateHook gHook = nullptr;
}  // namespace

void SetTranslateHook(TranslateHook hook) { gHook = hook; }

std::string Tr(const char* context, const char* text) {
  return gHook != nullptr ? gHook(context, text) : std::string(text);
}

std::string Fill(std::string_view pattern,
                 std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> a(args);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      // %1 gives index 0; only one digit is read, so %10 is argument 1 followed by a 0.
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      if (n < a.size()) {
        // Appended text is not scanned again, so a %2 inside an argument stays as it is.
        out += a[n];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace kx
