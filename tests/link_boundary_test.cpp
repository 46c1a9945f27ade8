// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser link knows no window: none of its sources includes the
// window's state or its controls, or names App, so that a tool without a
// window, and the tests, drive the same link. The layers that compute from
// a sweep, and the device and exports beside the window, take the parts
// they read, never the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "temp_files.h"

namespace kx::test {
namespace {

TEST(LinkBoundary, NoSourceOfTheLinkSeesTheWindow) {
  const std::filesystem::path folder =
      std::filesystem::path(KORVEX_SOURCE_DIR) / "src" / "link";
  const std::regex window(
      R"re(#include "(model/(app|main_form|dialog_forms)\.h|core/control\.h)")re");
  const std::regex app(R"(\bApp\b)");
  int sources = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string text = TempDir::Read(entry.path().string());
    SCOPED_TRACE(entry.path().filename().string());
    ++sources;
    EXPECT_FALSE(std::regex_search(text, window));
    EXPECT_FALSE(std::regex_search(text, app));
  }
  EXPECT_GT(sources, 0) << folder;
}

TEST(LinkBoundary, NoFunctionOfTheComputingLayersTakesTheWholeProgram) {
  // App taken by reference or pointer, const or not, outside a comment.
  const std::regex takesApp(R"(^[^/]*\bApp\s*(const\s*)?[&*])");
  for (const char* layer :
       {"link", "measure", "chart", "readouts", "exports", "device"}) {
    const std::filesystem::path folder =
        std::filesystem::path(KORVEX_SOURCE_DIR) / "src" / layer;
    int sources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string text = TempDir::Read(entry.path().string());
      ++sources;
      std::istringstream lines(text);
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        EXPECT_FALSE(std::regex_search(line, takesApp))
            << layer << "/" << entry.path().filename().string() << ":" << number
            << ": " << line;
      }
    }
    EXPECT_GT(sources, 0) << folder;
  }
}

}  // namespace
}  // namespace kx::test
