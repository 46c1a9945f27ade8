// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_names.h"

#include <cstdlib>

namespace kx {

// Works on names and paths as plain text, without touching the disk: it takes an extension from a
// dialog filter, adds one to a name that has none, and builds paths in the user's data folder from
// the environment.
std::string FilterExtension(const std::string& filter) {
  const size_t bar = filter.find('|');
  if (bar == std::string::npos) return {};
  // The first pattern ends at ";" or "|": "Sweep (*.vec)|*.vec;*.txt|" gives "*.vec" here and
  // "vec" in the end.
  const size_t end = filter.find_first_of(";|", bar + 1);
  const std::string pattern = filter.substr(
      bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
  const std::string ext = pattern.substr(2);
  if (ext.find_first_of("*?[/") != std::string::npos) return {};
  return ext;
}

std::string WithDefaultExtension(const std::string& name,
                                 const std::string& ext) {
  if (name.empty() || ext.empty()) return name;
  const size_t slash = name.rfind('/');
  const std::string last =
      slash == std::string::npos ? name : name.substr(slash + 1);
  if (last.empty()) return name;  // a folder, not a file
  // A leading dot marks a hidden file, not an extension: ".sweep" has none.
  const size_t dot = last.rfind('.');
  if (dot != std::string::npos && dot > 0 && dot + 1 < last.size()) return name;
  // Without a dot, `dot` is npos and dot + 1 wraps to 0, which never equals the size of the
  // non-empty `last`.
  if (dot + 1 == last.size()) return name + ext;  // "name." becomes "name.vec"
  return name + "." + ext;
}

std::string UserDataPath(const std::string& name) {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data && data[0] == '/') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    folder = std::string(home) + "/.local/share";
  }
  return folder + "/Korvex/" + name;
}

}  // namespace kx
