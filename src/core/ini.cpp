// SPDX-License-Identifier: GPL-3.0-or-later
// The sectioned key=value reader. Rules beyond "[Section]" and "Key=Value":
// - lines end in LF or CR LF; a UTF-8 byte-order mark at the start is skipped;
// - blanks and tabs around section names, key names and values are ignored;
// - a line whose first non-blank character is ';' is a comment;
// - lines that are neither a section, a comment nor hold '=' are ignored;
// - a value enclosed in a pair of double quotes loses the quotes;
// - when a key appears more than once, the first occurrence in the file
//   counts (sections of the same name are searched in file order).
#include "core/ini.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/regular_file.h"
#include "core/tr.h"

namespace kx {

namespace {

constexpr size_t kTextLimit = 50;  // the classic 51-character buffer

thread_local IniKeyLog* t_keyLog = nullptr;

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The raw value of section/key in `text`, or nullopt when the section or
// the key is missing.
std::optional<std::string> Lookup(const std::string& section,
                                  const std::string& key,
                                  std::string_view text) {
  if (t_keyLog) t_keyLog->keys.emplace_back(section, key);
  bool inSection = false, first = true;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    std::string_view l = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (first && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
    first = false;
    l = Trim(l);
    if (l.empty() || l[0] == ';') continue;
    if (l[0] == '[') {
      const size_t close = l.find(']');
      if (close != std::string_view::npos) {
        inSection = SameName(Trim(l.substr(1, close - 1)), section);
        continue;
      }
    }
    if (!inSection) continue;
    const size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    if (!SameName(Trim(l.substr(0, eq)), key)) continue;
    std::string_view v = Trim(l.substr(eq + 1));
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
      v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::nullopt;
}

IniContent ContentOf(const std::string& path) {
  IniContent content;
  std::string reason;
  if (ReadIniFile(path, content, reason) != IniFileState::Read)
    content.text.clear();
  return content;
}

}  // namespace

IniKeyLog::IniKeyLog() : outer_(t_keyLog) { t_keyLog = this; }
IniKeyLog::~IniKeyLog() { t_keyLog = outer_; }

IniFileState ReadIniFile(const std::string& path, IniContent& content,
                         std::string& reason) {
  switch (ReadRegularFile(path, static_cast<size_t>(kIniFileLimit),
                          content.text, reason)) {
    case FileRead::Read:
      return IniFileState::Read;
    case FileRead::Missing:
      return IniFileState::Missing;
    case FileRead::TooLarge:
      reason = Tr("Settings", kIniTooLarge);
      return IniFileState::Unreadable;
    case FileRead::Unreadable:
      break;
  }
  return IniFileState::Unreadable;
}

int32_t ReadIniInt(const std::string& section, const std::string& key,
                   int32_t def, const std::string& path, bool* found) {
  return ReadIniInt(section, key, def, ContentOf(path), found);
}

int32_t ReadIniInt(const std::string& section, const std::string& key,
                   int32_t def, const IniContent& content, bool* found) {
  const auto raw = Lookup(section, key, content.text);
  if (found) *found = raw.has_value();
  if (!raw) return def;
  // Optional sign and the leading digits; anything after them is ignored.
  // A value beyond 32 bits saturates at the nearest limit.
  const std::string& v = *raw;
  size_t i = 0;
  bool negative = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
  int64_t mag = 0;
  const int64_t limit = negative ? -int64_t{INT32_MIN} : int64_t{INT32_MAX};
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    mag = mag * 10 + (v[i] - '0');
    if (mag > limit) mag = limit;
  }
  return static_cast<int32_t>(negative ? -mag : mag);
}

std::string ReadIniText(const std::string& section, const std::string& key,
                        const std::string& def, const std::string& path,
                        bool* found) {
  return ReadIniText(section, key, def, ContentOf(path), found);
}

std::string ReadIniText(const std::string& section, const std::string& key,
                        const std::string& def, const IniContent& content,
                        bool* found) {
  std::string v = ReadIniTextWhole(section, key, def, content, found);
  if (v.size() > kTextLimit) v.resize(kTextLimit);
  return v;
}

std::string ReadIniTextWhole(const std::string& section, const std::string& key,
                             const std::string& def, const std::string& path,
                             bool* found) {
  return ReadIniTextWhole(section, key, def, ContentOf(path), found);
}

std::string ReadIniTextWhole(const std::string& section, const std::string& key,
                             const std::string& def, const IniContent& content,
                             bool* found) {
  auto raw = Lookup(section, key, content.text);
  if (found) *found = raw.has_value();
  return raw ? *raw : def;
}

}  // namespace kx
