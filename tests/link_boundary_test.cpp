// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser link knows no window: none of its sources includes the
// window's state or its controls, or names App, so that a tool without a
// window, and the tests, drive the same link.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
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

}  // namespace
}  // namespace kx::test
