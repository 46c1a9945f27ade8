// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tr.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

TEST(Fill, PutsEachNumberedArgumentInItsPlace) {
  struct Case {
    const char* pattern;
    std::string want;
  } cases[] = {
      {"%1 of %2", "3 of 16"},
      // A translation may turn the order round.
      {"%2: %1", "16: 3"},
      {"%1%2%1", "3163"},
      // What has no argument stays as written, and so does any other %.
      {"%3 left", "%3 left"},
      {"50 % and %", "50 % and %"},
      {"%0 %a %", "%0 %a %"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fill(c.pattern, {"3", "16"}), c.want) << c.pattern;
  // An argument that holds a placeholder is not filled again.
  EXPECT_EQ(Fill("%1 and %2", {"%2", "x"}), "%2 and x");
}

TEST(Tr, IsTheEnglishUntilAHookTranslates) {
  EXPECT_EQ(Tr("Window", "Hold"), "Hold");
  SetTranslateHook([](const char* context, const char* text) {
    return std::string(context) + ":" + text;
  });
  EXPECT_EQ(Tr("Window", "Hold"), "Window:Hold");
  SetTranslateHook(nullptr);
  EXPECT_EQ(Tr("Window", "Hold"), "Hold");
}

}  // namespace
}  // namespace kx
