#include "core/shown_text.h"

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

}  // namespace

std::string ShownText(std::string_view text, size_t most) {
  // One piece per character shown, so that a cut never splits one: a
  // printable character of `text`, or the \xNN of a byte in `escapes`.
  struct Piece {
    size_t from, size;
    bool escaped;
  };
  std::vector<Piece> pieces;
  std::string escapes;
  static const char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < text.size();) {
    if (const size_t n = PrintableAt(text, i); n > 0) {
      pieces.push_back({i, n, false});
      i += n;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i++]);
    pieces.push_back({escapes.size(), 4, true});
    escapes += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
  }
  std::string out;
  auto append = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      const Piece& p = pieces[k];
      out.append(p.escaped ? std::string_view(escapes).substr(p.from, p.size)
                           : text.substr(p.from, p.size));
    }
  };
  if (pieces.size() <= most || most < 3) {
    append(0, pieces.size());
    return out;
  }
  // The end of a path names the file: keep as much of it as of the start.
  const size_t head = (most - 3) / 2, tail = most - 3 - head;
  append(0, head);
  out += "...";
  append(pieces.size() - tail, pieces.size());
  return out;
}

}  // namespace kx
