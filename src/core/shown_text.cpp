// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shown_text.h"

#include <cstddef>
#include <vector>

namespace kx {

namespace {

// The length of the UTF-8 sequence at `s[i]` when it is a whole, shortest
// form character that prints; 0 otherwise.
size_t PrintableAt(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b >= 0x20 && b < 0x7F) return 1;
  size_t n = 0;
  unsigned cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07u;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = cp << 6 | (c & 0x3Fu);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  const bool c1 = cp >= 0x80 && cp <= 0x9F;
  if (overlong || surrogate || c1 || cp > 0x10FFFF) return 0;
  return n;
}

// Characters as shown: a printable character of the text, or the \xNN of a
// byte; a cut never splits one.
using Shown = std::vector<std::string_view>;

// An escape is as wide as its four characters, a character as one.
size_t Width(std::string_view c) {
  return c.size() == 4 && c[0] == '\\' ? 4 : 1;
}

// `from` with its middle cut so that it is at most `most` characters wide
// ("..." included); as it is when it fits or `most` leaves no room.
Shown Cut(const Shown& from, size_t most) {
  size_t width = 0;
  for (std::string_view c : from) width += Width(c);
  if (width <= most || most < 5) return from;
  // The end of a path names the file: keep as much of it as of the start.
  const size_t room = most - 3;
  Shown out;
  size_t head = 0, k = 0;
  for (; k < from.size(); ++k) {
    const size_t w = Width(from[k]);
    if (head + w > room / 2) break;
    head += w;
    out.push_back(from[k]);
  }
  size_t tail = 0, t = from.size();
  while (t > k) {
    const size_t w = Width(from[t - 1]);
    if (head + tail + w > room) break;
    tail += w;
    --t;
  }
  out.insert(out.end(), {".", ".", "."});
  out.insert(out.end(), from.begin() + static_cast<std::ptrdiff_t>(t),
             from.end());
  return out;
}

}  // namespace

std::string ShownText(std::string_view text, size_t most) {
  std::string escapes;
  escapes.reserve(4 * text.size());  // never moves, so views stay valid
  Shown shown;
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size();) {
    if (const size_t n = PrintableAt(text, i); n > 0) {
      shown.push_back(text.substr(i, n));
      i += n;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i++]);
    const size_t at = escapes.size();
    escapes += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
    shown.push_back(std::string_view(escapes).substr(at, 4));
  }
  // A box wraps a line at blanks and '/' only: a longer run without either
  // would run off its edge, so each is cut to kShownRun too.
  Shown runs, run;
  for (std::string_view c : shown) {
    const bool gap = c == " " || c == "/";
    if (!gap) {
      run.push_back(c);
      continue;
    }
    const Shown kept = Cut(run, kShownRun);
    runs.insert(runs.end(), kept.begin(), kept.end());
    runs.push_back(c);
    run.clear();
  }
  const Shown kept = Cut(run, kShownRun);
  runs.insert(runs.end(), kept.begin(), kept.end());
  std::string out;
  for (std::string_view c : Cut(runs, most)) out += c;
  return out;
}

}  // namespace kx
