// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_location.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/errno_text.h"
#include "core/ini.h"
#include "core/shown_text.h"

namespace kx {

namespace fs = std::filesystem;

// Settles on one path for the settings file and copies at most one sample there. This form works
// only on the folders it is given; the one-argument form below supplies those of the running
// program. A named file ends the search even when it cannot be used, and comes back with an error
// text.
SettingsLocation LocateSettings(const std::string& named,
                                const std::string& programDir,
                                const std::string& configDir,
                                const std::vector<std::string>& samples) {
  std::error_code ec;
  if (!named.empty()) {
    struct stat st {};
    std::string why;
    if (::stat(named.c_str(), &st) != 0)
      why = errno == ENOENT ? "it does not exist" : ErrnoText(errno);
    else if (!S_ISREG(st.st_mode))
      why = "it is no file";
    else if (st.st_size > kIniFileLimit)
      why = kIniTooLarge;
    if (why.empty()) return {named, {}, {}};
    return {named,
            {},
            "The settings file " + ShownText(named) +
                " cannot be read: " + why + "."};
  }
  const fs::path beside = fs::path(programDir) / kSettingsFileName;
  if (fs::is_regular_file(beside, ec)) return {beside.string(), {}, {}};

  const fs::path own = fs::path(configDir) / kSettingsFileName;
  // Whatever stands at that path, even a folder, rules out copying. With no configuration folder
  // the bare file name is returned, relative to the working directory.
  if (fs::exists(own, ec) || configDir.empty()) return {own.string(), {}, {}};
  for (const std::string& sample : samples) {
    if (!fs::is_regular_file(sample, ec)) continue;
    // A failure here is not reported by itself: the copy then fails too, and `copiedFrom` stays
    // empty.
    fs::create_directories(configDir, ec);
    // Never over a file that appeared meanwhile.
    if (fs::copy_file(sample, own, fs::copy_options::skip_existing, ec) && !ec)
      return {own.string(), sample, {}};
    break;
  }
  // No sample to copy: a missing file reads as the defaults.
  return {own.string(), {}, {}};
}

std::vector<std::string> SampleSettingsFiles(const std::string& programDir) {
  std::vector<std::string> out;
  // Purely textual: /usr/bin becomes /usr/share/korvex/Korvex.ini without following links.
  out.push_back(
      (fs::path(programDir) / ".." / "share" / "korvex" / kSettingsFileName)
          .lexically_normal()
          .string());
  for (const QString& dir :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    out.push_back(
        (fs::path(dir.toStdString()) / "korvex" / kSettingsFileName).string());
  return out;
}

SettingsLocation LocateSettings(const std::string& named) {
  const std::string programDir =
      QCoreApplication::applicationDirPath().toStdString();
  const std::string configDir =
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
          .toStdString();
  return LocateSettings(named, programDir, configDir,
                        SampleSettingsFiles(programDir));
}

}  // namespace kx
