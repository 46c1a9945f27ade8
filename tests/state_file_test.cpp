// SPDX-License-Identifier: GPL-3.0-or-later
// state.ini's text: every value comes back as it was stored, and a file
// edited by hand reads as the settings class that wrote earlier ones reads
// it. That class itself is checked against in tests/qt/user_state_test.cpp.
#include "files/state_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

// Converts state entries to text and back. An entry maps a section/key name to a value and a flag
// that is true for a byte array and false for text. The first test writes awkward entries and
// parses them again; the second only parses handwritten texts.
TEST(StateFile, EveryValueAndKeyComesBack) {
  // The length is given because the constructor would otherwise stop at the zero byte and keep
  // only "a".
  const std::string nul("a\0b", 3);
  // Values that could be misread: files/at is text that looks like the byte array form, and in
  // files/hexAfterEscape the letters abc are hex digits that could be taken into the escape before
  // them.
  const StateEntries entries = {
      {"files/folder", {" /a,b;c=d \"q\" \\ \xc3\xbc", false}},
      {"files/empty", {"", false}},
      {"files/controls",
       {std::string("\x01"
                    "1\t\n\r\x7f") +
            nul,
        false}},
      {"files/at", {"@ByteArray(not bytes)", false}},
      {"files/hexAfterEscape",
       {"\x1f"
        "abc",
        false}},
      {"port/choice",
       {"S:/dev/k\xff\xfe\x7f"
        "1",
        true}},
      {"port/none", {"", true}},
      {"port/nul", {nul + "9", true}},
      {"top", {"in [General]", false}},
      {"General/x", {"a section named General", false}},
      {"general/y", {"in any letter case", false}},
      {"a/b/c", {"a key of two parts", false}},
      {"odd key/=;[]%\xff", {"keys escape too", false}},
  };
  const std::string text = StateText(entries);
  EXPECT_EQ(ParseStateText(text), entries) << text;
  // One line per entry: nothing written spans lines.
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  // With 13 entries the text must stay under 39 lines, which leaves room for a section header and
  // a blank line beside each.
  EXPECT_LT(lines, 3 * entries.size());
}

// In the escapes case \x41 gives A, \x042 gives B, octal \101 gives A, and the backslash at the
// line's end joins the "!" on. For \xe9, bytes keep the single byte, while text gets the
// character's two UTF-8 bytes, c3 a9.
TEST(StateFile, AFileEditedByHandReadsAsTheSettingsClassReadsIt) {
  const struct {
    const char* what;
    std::string text;
    StateEntries entries;
  } cases[] = {
      {"CR LF, a byte-order mark, blanks, comments and lines of no entry",
       "\xEF\xBB\xBF; made by hand\r\n[window]\r\n  width = 1000 \r\nheight"
       "\r\n\r\n[chart] ; the view\r\nlegend=false ; off\r\n",
       {{"window/width", {"1000", false}}, {"chart/legend", {"false", false}}}},
      {"of a key given twice the last counts; sections in any letter case",
       "[sweep]\naverage=2\n[General]\nx=1\n[sweep]\naverage=4\n",
       {{"sweep/average", {"4", false}}, {"x", {"1", false}}}},
      {"quotes keep blanks and ';', and may span lines",
       "[files]\nfolder=\"  a;b  \"\nnote=\"one\ntwo\"\n",
       {{"files/folder", {"  a;b  ", false}},
        {"files/note", {"one\ntwo", false}}}},
      {"escapes: hex of any length, octal, a continued line",
       "[files]\nfolder=\\x41\\x042\\101\\\n!\n",
       {{"files/folder",
         {"AB"
          "A!",
          false}}}},
      {"a byte array's \\x is a byte, a text's a character",
       "[port]\nchoice=@ByteArray(\\xe9)\n[files]\nfolder=\\xe9\n",
       {{"port/choice", {"\xe9", true}},
        {"files/folder", {"\xc3\xa9", false}}}},
      {"%XX in names, and a key outside any section",
       "w%20h=1\n[a%2Fb]\nc\\d=2\n",
       {{"w h", {"1", false}}, {"a/b/c/d", {"2", false}}}},
      {"no key, or a key of no section's name, is none", "=1\n[]\nx=2\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseStateText(c.text), c.entries);
  }
}

}  // namespace
}  // namespace kx
