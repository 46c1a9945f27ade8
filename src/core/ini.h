// Reading of sectioned key=value files, in place of the platform's profile
// calls. Section and key names match without regard to letter case.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// The key's value as a whole decimal number; `def` when the file, section
// or key is missing; a value that does not begin with a number gives 0.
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

}  // namespace kx
