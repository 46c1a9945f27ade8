// SPDX-License-Identifier: GPL-3.0-or-later
// The .cal file: a calibration written and read back the same to the last
// bit, through the atomic save and the guarded reader; every kind of damage
// refused with the line and the reason, and the calibration in hand kept.
#include "files/cal_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "temp_files.h"

namespace kx {
namespace {

// Values that a text form loses easily: mean counts with long fractions,
// frequencies in whole and odd hertz, a kit far from ideal.
CalTaken Taken() {
  CalTaken c;
  c.start = 1000000;
  c.stop = 29999998;
  c.champ = 500;
  c.kit.openC = {41.5, -3.25e-2, 1.0 / 3, 0};
  c.kit.shortL = {12, 0.1, 0, 7e-9};
  c.kit.delayPs = -1.5;
  c.kit.loadR = 49.87;
  c.seriesPf = 101.3;
  c.takenAt = 1767222341;
  for (int i = 1; i <= 500; i += 7) {
    CalTaken::Point p;
    p.index = i;
    p.freq = 1e6 + i * 57999.99609375;
    for (int k = 0; k < kCalStandards; ++k) {
      p.mag[k] = 1023.0f / (i + k) + 0.0625f * k;
      p.ph[k] = static_cast<float>(i % 1024) / 3.0f;
    }
    c.points.push_back(p);
  }
  return c;
}

TEST(CalFile, WrittenAndReadBackTheSame) {
  const CalTaken c = Taken();
  const std::string text = CalFileText(c);
  EXPECT_TRUE(text.starts_with("Korvex bridge calibration 1\nstart 1000000\n"))
      << text.substr(0, 80);
  EXPECT_NE(text.find("\nseries_pF 101.3\ntaken 1767222341\npoints 72\n"),
            std::string::npos);
  CalTaken back;
  std::string reason;
  ASSERT_TRUE(ParseCalFile(text, back, reason)) << reason;
  EXPECT_EQ(back, c);
  // Lines ended the other way, and comments anywhere, read the same.
  std::string crlf;
  for (char ch : text)
    crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  crlf.insert(crlf.find("points"), "# a remark\r\n");
  back = {};
  ASSERT_TRUE(ParseCalFile(crlf, back, reason)) << reason;
  EXPECT_EQ(back, c);

  test::TempDir dir;
  const std::string path = (dir.path() / "bridge.cal").string();
  ASSERT_TRUE(WriteCalFile(path, c, reason)) << reason;
  EXPECT_EQ(test::TempDir::Read(path), text);
  back = {};
  ASSERT_TRUE(ReadCalFile(path, back, reason)) << reason;
  EXPECT_EQ(back, c);
}

TEST(CalFile, ADamagedFileIsRefusedWithTheLineAndTheCalibrationKept) {
  const std::string good = CalFileText(Taken());
  auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  const size_t lastLine = good.rfind('\n', good.size() - 2) + 1;
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "Line 1: not a bridge calibration of this program"},
      {"index,freq\n1,2\n", "Line 1: not a bridge calibration"},
      {with("calibration 1", "calibration 2"),
       "Line 1: a calibration of another version"},
      {with("start 1000000", "start 1,5"), "Line 2: no start frequency"},
      {with("stop 29999998", "stop 1000000"),
       "Line 3: no stop frequency above the start"},
      {with("champ 500", "champ 40000"), "Line 4: no index of a sweep's"},
      {with("open_fF 41.5 ", "open_fF "), "Line 5: not \"open_fF\" with 4"},
      {with("short_pH 12", "short_pH nan"), "Line 6: no short's inductance"},
      {with("delay_ps", "delay"), "Line 7: not \"delay_ps\" with 1 number"},
      {with("load_ohm 49.87", "load_ohm 0"), "Line 8: no load resistance"},
      {with("series_pF 101.3", "series_pF -4"), "Line 9: no capacitor"},
      {with("taken 1767222341", "taken yesterday"), "Line 10: no time"},
      {with("points 72", "points 502"), "Line 11: no count of points"},
      {with("points 72", "points 73"), "the file ends before its last point"},
      {with("points 72", "points 71"), "more than the points it counts"},
      {with("\n8 ", "\n1 "), "Line 14: no index after the one before"},
      {with("\n498 ", "\n501 "), "no index after the one before, in the sweep"},
      {with("\n15 ", "\n15 inf "), "Line 15: not a point's ten numbers"},
      {with("\n15 1", "\n15 -1"), "Line 15: no frequency"},
      {good.substr(0, good.size() - 1), "cut off"},
      {good.substr(0, lastLine) + "498 1e6 1 2 3 4 5 6 7 x\n",
       "a reading that is no number"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reason);
    CalTaken kept = Taken();
    kept.seriesPf = 47;
    std::string reason;
    EXPECT_FALSE(ParseCalFile(k.text, kept, reason));
    EXPECT_NE(reason.find(k.reason), std::string::npos) << reason;
    EXPECT_EQ(kept.seriesPf, 47);
    EXPECT_EQ(kept.points.size(), Taken().points.size());
  }

  // The reader: no file, a FIFO (which must not hold it up), a folder, and
  // a file far larger than any calibration.
  test::TempDir dir;
  const std::string fifo = (dir.path() / "pipe.cal").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string big =
      dir.Write("big.cal", good + std::string(17 << 20, '#'));
  struct File {
    std::string path;
    const char* reason;
  } files[] = {
      {(dir.path() / "missing.cal").string(), "No such file or directory"},
      {fifo, "not a regular file"},
      // The one reader names a folder as the system does.
      {dir.path().string(), "Is a directory"},
      {big, "larger than"},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.path);
    CalTaken kept = Taken();
    std::string reason;
    EXPECT_FALSE(ReadCalFile(f.path, kept, reason));
    EXPECT_NE(reason.find(f.reason), std::string::npos) << reason;
    EXPECT_EQ(kept, Taken());
  }
}

}  // namespace
}  // namespace kx
