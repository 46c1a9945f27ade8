// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's table of the settings file against the keys the program
// really looks up: a key read and not in the table, or in the table and
// never read, fails.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "core/ini.h"
#include "model/settings.h"
#include "sim/sim_config.h"
#include "temp_files.h"

namespace kx {
namespace {

using Key = std::pair<std::string, std::string>;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(c));
  return s;
}

// The keys of every table row "| SECTION | Key | ...", with the cells
// "A, B" and "X0 .. X9" spread into their keys.
std::set<Key> TableKeys(const std::string& manual) {
  std::set<Key> keys;
  std::istringstream in(manual);
  std::string line;
  const std::regex row(R"(^\| ([A-Z_0-9]+) \| ([^|]+) \|)");
  const std::regex range(R"(^(\w*?)(\d+) \.\. (\w*?)(\d+)$)");
  std::smatch m;
  while (std::getline(in, line)) {
    if (!std::regex_search(line, m, row)) continue;
    const std::string section = m[1];
    std::istringstream cells(m[2].str());
    std::string cell;
    while (std::getline(cells, cell, ',')) {
      cell = std::regex_replace(cell, std::regex(R"(^\s+|\s+$)"), "");
      std::smatch r;
      if (std::regex_match(cell, r, range) && r[1] == r[3]) {
        for (int k = std::stoi(r[2]); k <= std::stoi(r[4]); ++k)
          keys.insert({section, Upper(r[1].str() + std::to_string(k))});
      } else {
        keys.insert({section, Upper(cell)});
      }
    }
  }
  return keys;
}

TEST(ManualSettings, EveryKeyReadIsInTheTable) {
  std::ifstream file(KORVEX_SOURCE_DIR "/doc/manual.md");
  ASSERT_TRUE(file) << "no doc/manual.md";
  std::stringstream manual;
  manual << file.rdbuf();
  const std::set<Key> table = TableKeys(manual.str());

  // The settings as the program reads them, on both sides of each choice
  // that decides which keys are read: the PLL (MEMORY or MEMORY2) and the
  // virtual analyser's file devices.
  test::TempDir dir;
  const std::string plain = dir.Write(
      "plain.ini", "[DDSPARAMETERS]\nDDS_PLL=1\n[SIMULATOR]\nLoad=antenna\n");
  const std::string files =
      dir.Write("files.ini",
                "[DDSPARAMETERS]\nDDS_PLL=8\n[SIMULATOR]\nLoad=file\n"
                "Through=file\nBridge=file\n");
  std::set<Key> read;
  for (const std::string& path : {plain, files}) {
    IniKeyLog log;
    Settings s;
    SweepLimits limits;
    LoadSettings(path, Locale{}, s, limits, nullptr);
    sim::ReadSimConfig(path, nullptr);
    for (const auto& [section, key] : log.keys)
      read.insert({Upper(section), Upper(key)});
  }
  ASSERT_TRUE(read.count({"PORTSETTING", "PORT_TYPE"})) << "the log saw no key";

  for (const Key& k : read)
    EXPECT_TRUE(table.count(k))
        << "the program reads [" << k.first << "] " << k.second
        << ", which the manual's settings table lacks";
  for (const Key& k : table)
    EXPECT_TRUE(read.count(k))
        << "the manual's settings table names [" << k.first << "] " << k.second
        << ", which the program does not read";
}

}  // namespace
}  // namespace kx
