// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_files.h"

namespace kx {
namespace {

// Checks how values are read from ini files: which line is found, how its text becomes a number,
// and what comes back when there is none. Each test writes a small file into the fixture's
// temporary directory and reads it back by section and key through ReadIniInt, ReadIniText or
// ReadIniTextWhole. The optional `found` flag tells a value in the file from the default.
// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class IniTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(IniTest, MissingFileSectionOrKeyGivesDefault) {
  const std::string path = dir.Write("a.ini", "[Here]\nKey=5\n");
  const std::string none = (dir.path() / "none.ini").string();
  struct Case {
    const char* section;
    const char* key;
    std::string file;
  };
  for (const Case& c : std::vector<Case>{{"Here", "Key", none},
                                         {"There", "Key", path},
                                         {"Here", "Other", path}}) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key + " in " + c.file);
    // Set to the opposite of the expected result before each call, so that a reader that leaves
    // the flag untouched fails.
    bool found = true;
    EXPECT_EQ(ReadIniInt(c.section, c.key, 42, c.file, &found), 42);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(ReadIniText(c.section, c.key, "dflt", c.file, &found), "dflt");
    EXPECT_FALSE(found);
  }
  bool found = false;
  EXPECT_EQ(ReadIniInt("Here", "Key", 42, path, &found), 5);
  EXPECT_TRUE(found);
}

// Reading stops at the first character that cannot continue a decimal number: 888abc gives 888,
// 12.9 gives 12 and 0x378 gives 0. Values beyond 32 bits stop at the nearest limit instead of
// wrapping.
TEST_F(IniTest, IntegerValues) {
  const std::string path = dir.Write("i.ini",
                                     "[P]\n"
                                     "plain=888\n"
                                     "trail=888abc\n"
                                     "letters=abc\n"
                                     "empty=\n"
                                     "neg=-12\n"
                                     "plus=+7\n"
                                     "spaced =  250  \n"
                                     "point=12.9\n"
                                     "big=99999999999\n"
                                     "small=-99999999999\n"
                                     "max=2147483647\n"
                                     "min=-2147483648\n"
                                     "hex=0x378\n");
  const std::vector<std::pair<const char*, int32_t>> cases = {
      {"plain", 888},       {"trail", 888},
      {"letters", 0},  // found but no number: 0, not the default
      {"empty", 0},         {"neg", -12},
      {"plus", 7},          {"spaced", 250},
      {"point", 12},        {"big", INT32_MAX},  // saturates
      {"small", INT32_MIN}, {"max", INT32_MAX},
      {"min", INT32_MIN},   {"hex", 0},
  };
  for (const auto& [key, want] : cases) {
    bool found = false;
    // The default of -1 is not among the expected values, so a key wrongly taken as missing cannot
    // pass.
    EXPECT_EQ(ReadIniInt("P", key, -1, path, &found), want) << key;
    EXPECT_TRUE(found) << key;
  }
}

TEST_F(IniTest, NamesIgnoreCaseAndLayout) {
  // CR LF line ends, a byte-order mark, comments, blanks around names and a
  // key of the same name in another section before the wanted one.
  const std::string path = dir.Write("n.ini",
                                     "\xEF\xBB\xBF[Other]\r\n"
                                     "Key=1\r\n"
                                     "; Key=2 in a comment\r\n"
                                     "  [  SeCtIoN  ]  \r\n"
                                     "; key=3\r\n"
                                     "garbage line\r\n"
                                     "\tKEY\t=\t 0,66 \r\n"
                                     "key=second\r\n"
                                     "Quoted=\"  a b \"\r\n"
                                     "eq=a=b\r\n");
  // The commented key and the line without an equals sign are skipped, the tabs and blanks around
  // name and value are dropped, and the first of the two keys wins over `second`.
  EXPECT_EQ(ReadIniText("section", "key", "", path), "0,66");
  // Also shows that the byte-order mark before [Other] does not hide the first section.
  EXPECT_EQ(ReadIniInt("OTHER", "key", -1, path), 1);
  // The quotes are removed but the blanks inside them stay, unlike those around a bare value.
  EXPECT_EQ(ReadIniText("Section", "quoted", "", path), "  a b ");
  // Only the first equals sign separates key and value.
  EXPECT_EQ(ReadIniText("Section", "eq", "", path), "a=b");
}

// Fifty characters is the last length that ReadIniText returns whole: 70 digits lose 20, exactly
// 50 lose none. Longer values need ReadIniTextWhole, which keeps the same rules for the default
// and `found`.
TEST_F(IniTest, TextIsCutToFiftyCharactersUnlessReadWhole) {
  const std::string longValue(70, '7');
  const std::string path =
      dir.Write("t.ini", "[S]\nlong=" + longValue +
                             "\nexact=" + std::string(50, 'x') + "\n");
  EXPECT_EQ(ReadIniText("S", "long", "", path), longValue.substr(0, 50));
  EXPECT_EQ(ReadIniText("S", "exact", "", path), std::string(50, 'x'));
  EXPECT_EQ(ReadIniTextWhole("S", "long", "", path), longValue);
  bool found = true;
  EXPECT_EQ(ReadIniTextWhole("S", "none", "d", path, &found), "d");
  EXPECT_FALSE(found);
}

}  // namespace
}  // namespace kx
