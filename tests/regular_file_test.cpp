// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of the program's input files, and how messages quote what
// came from outside.
#include "core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/shown_text.h"
#include "fakes.h"
#include "model/app.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, ReadsOnlyWholeRegularFilesWithinTheLimit) {
  test::TempDir dir;
  const std::string small = dir.Write("small", "12345");
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(fifo, dir.path() / "link");
  const std::string sparse = dir.Write("sparse", "");
  fs::resize_file(sparse, 1LL << 40);  // no time or memory goes on it
  const struct {
    std::string path;
    size_t limit;
    FileRead state;
    const char* bytes;
    const char* reason;
  } cases[] = {
      {small, 5, FileRead::Read, "12345", ""},
      {small, 4, FileRead::TooLarge, "", "It is larger than 4 bytes"},
      {sparse, 1 << 20, FileRead::TooLarge, "",
       "It is larger than 1 MiB (1048576 bytes)"},
      {small, SIZE_MAX, FileRead::Read, "12345", ""},
      {(dir.path() / "none").string(), 5, FileRead::Missing, "",
       "No such file or directory"},
      {dir.path().string(), 5, FileRead::Unreadable, "", "Is a directory"},
      {fifo, 5, FileRead::Unreadable, "", "It is not a regular file"},
      {(dir.path() / "link").string(), 5, FileRead::Unreadable, "",
       "It is not a regular file"},
      {small + "/x", 5, FileRead::Unreadable, "", "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit));
    std::string bytes = "old", reason;
    EXPECT_EQ(ReadRegularFile(c.path, c.limit, bytes, reason), c.state);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(reason, c.reason);
  }
  // A file that holds more than its size says is read to its end, and
  // still no further than the limit.
  std::string bytes, reason;
  ASSERT_EQ(ReadRegularFile("/proc/self/status", 1 << 20, bytes, reason),
            FileRead::Read);
  EXPECT_NE(bytes.find("Name:"), std::string::npos);
  EXPECT_EQ(ReadRegularFile("/proc/self/status", 16, bytes, reason),
            FileRead::TooLarge);
  EXPECT_EQ(LimitText(1 << 20), "1 MiB (1048576 bytes)");
  EXPECT_EQ(LimitText(1000), "1000 bytes");
}

TEST(ShownText, EscapesWhatDoesNotPrintAndShortensTheMiddle) {
  const struct {
    std::string text;
    size_t most;
    std::string shown;
  } cases[] = {
      {"/home/u/ant.s1p", 160, "/home/u/ant.s1p"},
      {"M\xc3\xbc"
       "ller/\xe6\x97\xa5.s1p",
       160,
       "M\xc3\xbc"
       "ller/\xe6\x97\xa5.s1p"},
      {std::string("a\0b\x1b[2J\x7f\n", 9), 160, "a\\x00b\\x1B[2J\\x7F\\x0A"},
      // No UTF-8: a lone byte, a cut sequence, an overlong form, a C1 code.
      {"\xff\xc3 \xc0\xaf \xc2\x9b", 160, "\\xFF\\xC3 \\xC0\\xAF \\xC2\\x9B"},
      {"abcdefghij", 7, "ab...ij"},
      // Characters are never split; an escape is as wide as it is shown.
      {"\xc3\xbc\xc3\xbc\xc3\xbc\x01\x02\x03\xc3\xbc", 11,
       "\xc3\xbc\xc3\xbc\xc3\xbc...\\x03\xc3\xbc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(ShownText(c.text, c.most), c.shown);
  }
  // A run a box cannot wrap (no blank, no '/') is cut to kShownRun, and the
  // whole to kShownMost.
  const std::string x(200000, 'x');
  EXPECT_EQ(ShownText("/" + x + "/end.s1p"),
            "/" + x.substr(0, 22) + "..." + x.substr(0, 23) + "/end.s1p");
  std::string deep;
  for (int k = 0; k < 40; ++k) deep += "/folder" + std::to_string(k);
  const std::string shown = ShownText(deep + "/end.s1p");
  EXPECT_EQ(shown.size(), kShownMost);
  EXPECT_EQ(shown.substr(0, 9), "/folder0/");
  EXPECT_EQ(shown.substr(shown.size() - 8), "/end.s1p");
}

// Every box of the File menu that names a file quotes it through ShownText:
// a name of 200 kB with a terminal's control codes in it fills no screen.
TEST(ShownText, TheFileMenusWarningsQuoteTheNameThroughIt) {
  const std::string name =
      "/tmp/" + std::string(200000, 'x') + "\x1b[2J/sweep.vec";
  for (const char* entry :
       {"mnuOpen", "mnuSaveVec", "mnuSaveCsv", "mnuSaveS1p", "mnuOpenRef"}) {
    SCOPED_TRACE(entry);
    test::LoadedRig rig;
    rig.dialogs.fileAnswers.push_back(name);
    rig->form.FindMenuEntry(entry)->click();
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    const std::string& text = rig.dialogs.messages[0].text;
    EXPECT_NE(text.find(ShownText(name)), std::string::npos);
    EXPECT_LT(text.size(), 400u);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
  }
}

}  // namespace
}  // namespace kx
