// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/state_file.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kx {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The characters written as a backslash and a letter, and those letters.
constexpr std::string_view kEscaped = "\a\b\f\n\r\t\v\"\\";
constexpr std::string_view kEscapeLetters = "abfnrtv\"\\";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone half of a pair
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One logical line: up to a line end outside quotes that no backslash
// escapes, or to an unquoted ';' that starts a comment; `equals` is the
// first unquoted '=' (npos when none).
struct Line {
  std::string_view text;
  size_t equals = std::string_view::npos;
};

Line NextLine(std::string_view data, size_t& pos) {
  const size_t start = pos;
  bool quoted = false;
  Line line;
  size_t end = data.size(), next = data.size();
  for (size_t i = start; i < data.size(); ++i) {
    const char c = data[i];
    if (c == '\\') {
      if (i + 1 < data.size()) ++i;
      if (i + 1 < data.size() && ((data[i] == '\r' && data[i + 1] == '\n') ||
                                  (data[i] == '\n' && data[i + 1] == '\r')))
        ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\n' || c == '\r') {
      end = next = i;
      break;
    } else if (c == '=' && line.equals == std::string_view::npos) {
      line.equals = i - start;
    } else if (c == ';') {
      // The rest of the line is a comment.
      end = i;
      next = data.find_first_of("\r\n", i);
      if (next == std::string_view::npos) next = data.size();
      break;
    }
  }
  pos = next < data.size() ? next + 1 : data.size();
  line.text = data.substr(start, end - start);
  if (line.equals != std::string_view::npos && line.equals >= line.text.size())
    line.equals = std::string_view::npos;
  return line;
}

// A key or section name: %XX is a byte, %UXXXX a character, a backslash
// the '/' between the parts of a key.
std::string UnescapedKey(std::string_view key) {
  std::string out;
  for (size_t i = 0; i < key.size(); ++i) {
    const char c = key[i];
    if (c == '\\') {
      out += '/';
      continue;
    }
    if (c == '%') {
      const bool wide = i + 1 < key.size() && key[i + 1] == 'U';
      const size_t digits = wide ? 4 : 2, from = i + (wide ? 2 : 1);
      uint32_t cp = 0;
      size_t k = 0;
      for (; k < digits && from + k < key.size(); ++k) {
        const int d = HexDigit(key[from + k]);
        if (d < 0) break;
        cp = cp << 4 | static_cast<uint32_t>(d);
      }
      if (k == digits) {
        if (wide)
          AppendUtf8(out, cp);
        else
          out += static_cast<char>(cp);
        i = from + digits - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string EscapedKey(std::string_view key) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.') {
      out += c;
    } else {
      out += {'%', kHex[b >> 4], kHex[b & 0xF]};
    }
  }
  return out;
}

// A value: quotes and escapes resolved. Of the escapes "\x" and "\0" give a
// character (text) or a byte (@ByteArray); bytes in the file stand as they
// are.
StateValue UnescapedValue(std::string_view v) {
  struct Unit {
    uint32_t value;
    bool escaped;
  };
  std::vector<Unit> units;
  bool quoted = false;
  size_t lastKept = 0;  // units up to the last one quoted or not blank
  for (size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (c == '"') {
      quoted = !quoted;
      lastKept = units.size();
      continue;
    }
    if (c != '\\') {
      if (!quoted && Blank(c) && units.empty()) continue;
      units.push_back({static_cast<unsigned char>(c), false});
      if (quoted || !Blank(c)) lastKept = units.size();
      continue;
    }
    if (++i >= v.size()) break;
    const char e = v[i];
    uint32_t value = static_cast<unsigned char>(e);
    if (const size_t k = kEscapeLetters.find(e); k != kEscapeLetters.npos)
      value = static_cast<unsigned char>(kEscaped[k]);
    switch (e) {
      case '\r':
      case '\n':
        // A line continued on the next.
        if (i + 1 < v.size() && (v[i + 1] == '\r' || v[i + 1] == '\n') &&
            v[i + 1] != e)
          ++i;
        continue;
      case 'x':
        value = 0;
        while (i + 1 < v.size() && HexDigit(v[i + 1]) >= 0)
          value =
              (value << 4 | static_cast<uint32_t>(HexDigit(v[++i]))) & 0xFFFF;
        break;
      default:
        if (e >= '0' && e <= '7') {
          value = static_cast<uint32_t>(e - '0');
          while (i + 1 < v.size() && v[i + 1] >= '0' && v[i + 1] <= '7')
            value = (value << 3 | static_cast<uint32_t>(v[++i] - '0')) & 0xFFFF;
        }
        break;
    }
    units.push_back({value, true});
    lastKept = units.size();
  }
  units.resize(lastKept);

  auto is = [&](size_t at, std::string_view s) {
    if (at + s.size() > units.size()) return false;
    for (size_t k = 0; k < s.size(); ++k)
      if (units[at + k].value != static_cast<unsigned char>(s[k])) return false;
    return true;
  };
  constexpr std::string_view kBytes = "@ByteArray(";
  StateValue out;
  size_t from = 0, to = units.size();
  if (is(0, kBytes) && is(units.size() - 1, ")") &&
      units.size() > kBytes.size()) {
    out.bytes = true;
    from = kBytes.size();
    to = units.size() - 1;
  } else if (is(0, "@@")) {
    from = 1;  // a text that starts with '@'
  }
  for (size_t k = from; k < to; ++k) {
    const Unit u = units[k];
    if (!u.escaped)
      out.text += static_cast<char>(u.value);
    else if (out.bytes)
      out.text += static_cast<char>(u.value <= 0xFF ? u.value : '?');
    else
      AppendUtf8(out.text, u.value);
  }
  return out;
}

// A value as the settings class writes it: quoted where a ';', ',' or '='
// or a blank at either end would change its reading; control codes (and in
// bytes, everything beyond ASCII) as \x escapes, a hex digit after one
// escaped too, so that the escape ends where it should.
std::string EscapedValue(const StateValue& v) {
  std::string s;
  if (v.bytes)
    s = "@ByteArray(" + v.text + ")";
  else
    s = (!v.text.empty() && v.text[0] == '@' ? "@" : "") + v.text;
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  bool quote = false, hexNext = false;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') quote = true;
    if (hexNext && HexDigit(c) >= 0) {
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
      continue;
    }
    hexNext = false;
    if (c == '\0') {
      out += "\\0";
      hexNext = true;
    } else if (const size_t k = kEscaped.find(c); k != kEscaped.npos) {
      out += {'\\', kEscapeLetters[k]};
    } else if (b <= 0x1F || (b >= 0x7F && v.bytes)) {
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
      hexNext = true;
    } else {
      out += c;
    }
  }
  if (quote || (!out.empty() && (out.front() == ' ' || out.back() == ' ')))
    out = '"' + out + '"';
  return out;
}

}  // namespace

StateEntries ParseStateText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  StateEntries out;
  std::string section;  // with its '/', empty for [General]
  for (size_t pos = 0; pos < text.size();) {
    const Line line = NextLine(text, pos);
    const std::string_view l = Trim(line.text);
    if (l.empty()) continue;
    if (l.front() == '[') {
      const size_t close = l.find(']');
      const std::string_view name = Trim(
          l.substr(1, close == std::string_view::npos ? l.npos : close - 1));
      const std::string lower = Lower(name);
      if (lower == "general")
        section.clear();
      else if (lower == "%general")
        section = std::string(name.substr(1)) + "/";
      else
        section = UnescapedKey(name) + "/";
      continue;
    }
    if (line.equals == std::string_view::npos) continue;
    const std::string key =
        section + UnescapedKey(Trim(line.text.substr(0, line.equals)));
    // A key of no name, or of a section of none, is none.
    if (key.empty() || key.front() == '/' || key.back() == '/') continue;
    out[key] = UnescapedValue(Trim(line.text.substr(line.equals + 1)));
  }
  return out;
}

std::string StateText(const StateEntries& entries) {
  std::string out;
  std::optional<std::string> section;
  auto write = [&](const std::string& name, const std::string& key,
                   const StateValue& v) {
    if (section != name) {
      if (section) out += '\n';
      // [General] holds the keys of no section; a section of that name,
      // in any letter case, is told from it by a '%'.
      std::string header = name.empty() ? "General" : EscapedKey(name);
      if (Lower(name) == "general") header = "%" + name;
      out += "[" + header + "]\n";
      section = name;
    }
    out += EscapedKey(key) + "=" + EscapedValue(v) + "\n";
  };
  // Keys of no section first, under [General], as the settings class does.
  for (const auto& [key, v] : entries)
    if (key.find('/') == std::string::npos) write("", key, v);
  for (const auto& [key, v] : entries) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) continue;
    write(key.substr(0, slash), key.substr(slash + 1), v);
  }
  return out;
}

}  // namespace kx
