// SPDX-License-Identifier: GPL-3.0-or-later
// Reading of sectioned key=value files, in place of the platform's profile
// calls. Section and key names match without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/tr.h"

namespace kx {

// The text of a whole file, read once, for reading many keys from it.
struct IniContent {
  std::string text;
};

enum class IniFileState { Read, Missing, Unreadable };

// A settings file is a few kilobytes; anything beyond this is not read at
// all, so that a wrong file costs neither time nor memory.
inline constexpr long long kIniFileLimit = 1 << 20;
// The reason given for a larger file.
inline constexpr const char* kIniTooLarge = KX_TR_NOOP(
    "Settings",
    "it is larger than 1 MiB (1048576 bytes), the limit for a settings file");

// Reads the file at `path` into `content`. A file that does not exist is
// Missing; one that exists but cannot be read (no permission, a folder, a
// FIFO or device, a read error, larger than kIniFileLimit) is Unreadable,
// with the reason.
// Never waits on a FIFO or device: only regular files are read.
IniFileState ReadIniFile(const std::string& path, IniContent& content,
                         std::string& reason);

// The key readers below on a file already read.
int32_t ReadIniInt(const std::string& section, const std::string& key,
                   int32_t def, const IniContent& content,
                   bool* found = nullptr);
std::string ReadIniText(const std::string& section, const std::string& key,
                        const std::string& def, const IniContent& content,
                        bool* found = nullptr);
std::string ReadIniTextWhole(const std::string& section, const std::string& key,
                             const std::string& def, const IniContent& content,
                             bool* found = nullptr);

// The key's value as a whole decimal number; `def` when the file, section
// or key is missing (an unreadable file counts as missing); a value that
// does not begin with a number gives 0.
// `found` (when given) tells whether the key was there.
int32_t ReadIniInt(const std::string& section, const std::string& key,
                   int32_t def, const std::string& path, bool* found = nullptr);

// The key's value as text (at most 50 characters), or `def` when the file,
// section or key is missing.
std::string ReadIniText(const std::string& section, const std::string& key,
                        const std::string& def, const std::string& path,
                        bool* found = nullptr);

// As ReadIniText, but the whole value without the 50-character cut (for
// device paths).
std::string ReadIniTextWhole(const std::string& section, const std::string& key,
                             const std::string& def, const std::string& path,
                             bool* found = nullptr);

// While one is alive, every section and key this thread looks up, in
// order (the manual's table of settings is checked against it).
class IniKeyLog {
 public:
  IniKeyLog();
  ~IniKeyLog();
  IniKeyLog(const IniKeyLog&) = delete;
  IniKeyLog& operator=(const IniKeyLog&) = delete;
  std::vector<std::pair<std::string, std::string>> keys;

 private:
  IniKeyLog* outer_;
};

}  // namespace kx
