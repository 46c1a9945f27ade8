// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Reference...: what it refuses, at once and with the reason (in
// the words of the one Touchstone reader for Touchstone files), and what a
// large file keeps. Drawing references is tested in
// tests/qt/chart_extras_test.cpp, their reading against scikit-rf in
// tests/sim_file_test.cpp.
#include "app/reference_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include "core/shown_text.h"
#include "fakes.h"
#include "files/reference_file.h"
#include "files/touchstone_read.h"
#include "model/app.h"
#include "sim/file_device.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Opens `path` in a loaded window without waiting on it for long; false
// when the window was held.
bool OpenWithin(test::LoadedRig& rig, const std::string& path) {
  rig.dialogs.fileAnswers.push_back(path);
  auto opened = std::async(std::launch::async, [&] { OnOpenReference(*rig); });
  if (opened.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
    return true;
  // Held in open() on a FIFO: a writer lets it go, so the test can end.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) close(fd);
  opened.wait();
  return false;
}

TEST(ReferenceFiles, WhatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  const std::string longName =
      "/tmp/" + std::string(200000, 'x') + "\x1b[2J/ant.s1p";
  const struct {
    const char* what;
    std::function<std::string(const test::TempDir&)> make;
    const char* reason;
  } cases[] = {
      {"a FIFO",
       [](const test::TempDir& d) {
         const std::string f = (d.path() / "fifo.s1p").string();
         EXPECT_EQ(mkfifo(f.c_str(), 0600), 0);
         return f;
       },
       "It is not a regular file"},
      {"a link to a device that never ends",
       [](const test::TempDir& d) {
         return test::LinkToEndlessDevice(d, "zero.s1p");
       },
       "It is not a regular file"},
      {"a folder",
       [](const test::TempDir& d) {
         fs::create_directory(d.path() / "dir.s1p");
         return (d.path() / "dir.s1p").string();
       },
       "Is a directory"},
      {"larger than the limit (sparse: no time goes on it)",
       [](const test::TempDir& d) {
         const std::string f = d.Write("huge.s1p", "# MHz S MA R 50\n");
         fs::resize_file(f, (64 << 20) + 1);
         return f;
       },
       "It is larger than 64 MiB (67108864 bytes)"},
      {"missing",
       [](const test::TempDir& d) { return (d.path() / "none.s1p").string(); },
       "No such file or directory"},
      {"a name of 200 kB with a terminal's control codes",
       [&](const test::TempDir&) { return longName; }, "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    test::LoadedRig rig;
    const std::string path = c.make(dir);
    ASSERT_TRUE(OpenWithin(rig, path)) << "the window waits on the file";
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    const std::string& text = rig.dialogs.messages[0].text;
    EXPECT_EQ(rig.dialogs.messages[0].title, "Warning");
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find(ShownText(path)), std::string::npos) << text;
    EXPECT_LT(text.size(), 400u);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_TRUE(rig->chart.references.empty());
  }
}

// What the one reader refuses, a reference refuses, with the same reason;
// what it reads, a reference draws: a two-port's noise data end the S
// parameters, a negative magnitude turns the angle round.
TEST(ReferenceFiles, TouchstoneIsReadAsTheOneReaderReadsIt) {
  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"a.s1p", "# MHz S DB R 50\n14 1e300 0\n"},
      {"a.s1p", "# MHz S MA R 0\n14 0.5 0\n"},
      {"a.s1p", "# MHz S MA R 50 XY\n14 0.5 0\n"},
      {"a.s1p", "# MHz S MA R 50\n14 0.5 0\n13 0.5 0\n"},
      {"a.s2p", "# MHz S MA R 50\n14 0.5 0 0.5 0 0.5 0 0.5 0\n15 0.5\n"},
      {"a.s1p", "# MHz S MA R 50\n14 0.5\x01\xff\x00 0\n"s},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.text);
    ReferenceData ref;
    std::string reason, truth;
    EXPECT_FALSE(ReadReference(c.name, c.text, false, ref, reason));
    EXPECT_FALSE(ReadTouchstone(c.text, TouchstonePorts(c.name), truth));
    EXPECT_EQ(reason, truth);
    // Nothing a message would have to escape: no control code, no byte
    // that is no UTF-8 (the unit's Ω is UTF-8 and stays).
    EXPECT_EQ(ShownText(reason), reason);
    EXPECT_TRUE(ref.freq.empty());
  }

  // A value that no change of reference carries to 50 ohm: refused as the
  // virtual analyser refuses it.
  {
    test::TempDir dir;
    const std::string file =
        dir.Write("pole.s1p", "# MHz S RI R 75\n14 -5 0\n");
    ReferenceData ref;
    std::string reason, sim;
    EXPECT_FALSE(
        ReadReference(file, test::TempDir::Read(file), false, ref, reason));
    EXPECT_FALSE(sim::ReadFileDevice(file, false, sim));
    // Ohms as the unit's sign, as every message writes them.
    EXPECT_EQ(reason, "at 14 MHz the data has no value against 50 \u03a9");
    EXPECT_EQ(reason, sim);
  }

  const struct {
    const char* what;
    const char* name;
    const char* text;
    bool transmission;
    std::vector<double> freq, level;
  } read[] = {
      {"noise data after the S parameters",
       "a.s2p",
       "# MHz S MA R 50\n1 0.5 0 0.1 0 0.1 0 0.5 0\n2 0.25 0 0.1 0 0.1 0 0.5 "
       "0\n"
       "! noise\n1 1.5 0.3 20 0.2\n2 1.6 0.3 25 0.2\n",
       false,
       {1e6, 2e6},
       {20 * std::log10(0.5), 20 * std::log10(0.25)}},
      {"a negative magnitude",
       "a.s1p",
       "# MHz S MA R 50\n1 -0.5 0\n",
       false,
       {1e6},
       {20 * std::log10(0.5)}},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.what);
    ReferenceData ref;
    std::string reason;
    ASSERT_TRUE(ReadReference(c.name, c.text, c.transmission, ref, reason))
        << reason;
    EXPECT_EQ(ref.freq, c.freq);
    ASSERT_EQ(ref.level.size(), c.level.size());
    for (size_t k = 0; k < c.level.size(); ++k)
      EXPECT_NEAR(ref.level[k], c.level[k], 1e-12);
  }
}

// A file of far more points than any chart has columns keeps a bounded
// number of them, and with them its deepest dip and highest peak, in rising
// frequency over the file's range.
TEST(ReferenceFiles, ALargeFileKeepsBoundedPointsAndItsExtremes) {
  constexpr int kPoints = 300001;
  std::string text = "# Hz S MA R 50\n";
  for (int i = 0; i < kPoints; ++i) {
    const double mag = i == 123457 ? 0.001 : i == 250001 ? 0.99 : 0.5;
    text += std::to_string(1000000 + 100 * i) + " " + std::to_string(mag) +
            " " + std::to_string(i % 360 - 180) + "\n";
  }
  test::TempDir dir;
  test::LoadedRig rig;
  ASSERT_TRUE(OpenWithin(rig, dir.Write("large.s1p", text)));
  ASSERT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages[0].text;
  ASSERT_EQ(rig->chart.references.size(), 1u);
  const ReferenceTrace& ref = rig->chart.references[0];
  EXPECT_LE(ref.freq.size(), kReferencePoints);
  EXPECT_GE(ref.freq.size(), kReferencePoints / 2);
  EXPECT_TRUE(std::is_sorted(ref.freq.begin(), ref.freq.end()));
  const auto [lo, hi] = std::minmax_element(ref.level.begin(), ref.level.end());
  EXPECT_NEAR(*lo, 20 * std::log10(0.001), 1e-9);
  EXPECT_EQ(ref.freq[lo - ref.level.begin()], 1000000 + 100 * 123457);
  EXPECT_NEAR(*hi, 20 * std::log10(0.99), 1e-9);
  const double run = 100.0 * kPoints / (kReferencePoints / 2);
  EXPECT_LE(ref.freq.front(), 1000000 + run);
  EXPECT_GE(ref.freq.back(), 1000000 + 100.0 * (kPoints - 1) - run);
}

// The legend names a reference by its file name, shortened and escaped as
// a message would quote it: a name of 255 bytes would make the legend wider
// than the chart.
TEST(ReferenceFiles, TheLegendShowsALongNameShortened) {
  test::TempDir dir;
  test::LoadedRig rig;
  const std::string name = std::string(240, 'n') + "\x01.s1p";
  ASSERT_TRUE(OpenWithin(rig, dir.Write(name, "# MHz S MA R 50\n14 0.5 0\n")));
  ASSERT_EQ(rig->chart.references.size(), 1u);
  EXPECT_EQ(rig->chart.references[0].name,
            std::string(18, 'n') + "..." + std::string(11, 'n') + "\\x01.s1p");
}

}  // namespace
}  // namespace kx
