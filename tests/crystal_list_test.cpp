// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal list without a window: "Add" from the crystal frame, sorting,
// the spread of fs, delete, export, and crystals.csv kept after every change
// and read back, a damaged one set aside.
#include "app/crystal_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/result_frames.h"
#include "fakes.h"
#include "files/crystal_list_file.h"
#include "files/file_lock.h"
#include "measure/crystal.h"
#include "model/app.h"
#include "readouts/crystal_readouts.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

CrystalValue Found(double v) { return {v, CrystalWhy::Found}; }

// A fit as the crystal frame gets it; fs and fp with a fraction of a Hz.
CrystalFit Fit(double f, double rm) {
  CrystalFit c;
  c.fs = Found(f + 0.4);
  c.rm = Found(rm);
  c.lm = Found(0.0123456789);
  c.cm = Found(1.0 / 3 * 1e-14);
  c.fp = Found(f + 12345.6);
  c.c0 = Found(5.5e-12);
  c.q = Found(65432.1);
  return c;
}

struct ListRig : test::Rig {
  test::TempDir dir;
  std::string path = (dir.path() / "Korvex" / "crystals.csv").string();
  explicit ListRig(Locale loc = {}) : Rig(test::WorkingSettings(), loc) {
    app->session.wallClock = [] { return int64_t{1766617541}; };
    OpenCrystalList(*app, path);
  }
  // Shows a fit in the crystal frame and presses Add.
  void Add(double f, double rm = 12) {
    ShowCrystal(*app, Fit(f, rm));
    app->form.cmdXtalAdd.click();
  }
  CrystalListForm& L() { return app->windows.crystalListForm; }
  std::string File() const { return test::TempDir::Read(path); }
};

TEST(CrystalList, AddTakesWhatTheFrameShowsAndRefusesWhileAValueIsMissing) {
  ListRig rig;
  MainForm& f = rig->form;
  EXPECT_FALSE(f.cmdXtalAdd.enabled);

  CrystalFit partial = Fit(8e6, 12);
  partial.fp = {std::nan(""), CrystalWhy::NoParallel};
  ShowCrystal(*rig, partial);
  EXPECT_EQ(f.txtXtalFp.caption, "---");
  EXPECT_FALSE(f.cmdXtalAdd.enabled);
  EXPECT_NE(f.cmdXtalAdd.tooltip.find("fp"), std::string::npos);
  // A click that slips past the disabled button says why and adds nothing.
  f.cmdXtalAdd.click();
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].title, "Warning");
  EXPECT_NE(rig.dialogs.messages[0].text.find("fp"), std::string::npos);
  EXPECT_TRUE(rig->crystal.list.empty());
  EXPECT_FALSE(fs::exists(rig.path));

  rig.Add(8e6);
  ASSERT_EQ(rig->crystal.list.size(), 1u);
  const CrystalEntry& e = rig->crystal.list[0];
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.time.size(), 19u);
  // fs and fp in whole Hz, as their boxes show them.
  EXPECT_EQ(e.values.v[kCrystalFs], 8000000);
  EXPECT_EQ(e.values.v[kCrystalFp], 8012346);
  EXPECT_EQ(e.values.v[kCrystalLm], 0.0123456789);
  EXPECT_TRUE(rig.L().visible);
  // Each cell reads as its box in the frame (the Hz columns without the unit).
  ASSERT_EQ(rig.L().cells.size(), 1u);
  const std::vector<std::string>& row = rig.L().cells[0];
  EXPECT_EQ(row[0], "1");
  EXPECT_EQ(row[1], e.time);
  EXPECT_EQ(row[2] + " Hz", f.txtXtalFs.caption);
  EXPECT_EQ(row[3], f.txtXtalRm.caption);
  EXPECT_EQ(row[4], f.txtXtalLm.caption);
  EXPECT_EQ(row[5], f.txtXtalCm.caption);
  EXPECT_EQ(row[6] + " Hz", f.txtXtalFp.caption);
  EXPECT_EQ(row[7], f.txtXtalC0.caption);
  EXPECT_EQ(row[8], f.txtXtalQ.caption);
  // Written at once, whole, and nothing beside it but the lock file that
  // runs sharing the folder change it under.
  EXPECT_EQ(rig.File(), CrystalListText(rig->crystal.list));
  std::set<std::string> beside;
  for (const auto& entry :
       fs::directory_iterator(fs::path(rig.path).parent_path()))
    beside.insert(entry.path().filename().string());
  EXPECT_EQ(beside,
            (std::set<std::string>{"crystals.csv", "crystals.csv.lock"}));
}

TEST(CrystalList, SortsByAHeadingEitherWayAndKeepsTheSelection) {
  ListRig rig;
  rig.Add(8000300, 20);  // 1
  rig.Add(8000100, 5);   // 2
  rig.Add(8000200, 50);  // 3
  CrystalListForm& l = rig.L();
  EXPECT_EQ(l.rowNumbers, (std::vector<int>{1, 2, 3}));
  l.selectRows({0});  // crystal 1
  const struct {
    int column;
    std::vector<int> order;
  } kClicks[] = {
      {2, {2, 3, 1}},  // fs, ascending
      {2, {1, 3, 2}},  // the same heading again: descending
      {3, {2, 1, 3}},  // Rm, ascending
      {0, {1, 2, 3}},  // back to the running number
  };
  for (const auto& c : kClicks) {
    l.headingClick(c.column);
    EXPECT_EQ(l.rowNumbers, c.order) << "column " << c.column;
    EXPECT_EQ(l.cells[0][0], std::to_string(c.order[0]));
    EXPECT_EQ(l.selected, std::vector<int>{1});
  }
  EXPECT_EQ(l.sortColumn, 0);
  EXPECT_FALSE(l.descending);
}

TEST(CrystalList, SpreadOfTheSelectedAndDeleteKeepsTheFile) {
  ListRig rig;
  rig.Add(8000300);
  rig.Add(8000100);
  rig.Add(8000225);
  CrystalListForm& l = rig.L();
  EXPECT_FALSE(l.cmdXtalDelete.enabled);
  EXPECT_NE(l.lblXtalSpread.caption.find("Select two"), std::string::npos);
  l.selectRows({0});
  EXPECT_NE(l.lblXtalSpread.caption.find("Select two"), std::string::npos);
  l.selectRows({0, 2});
  EXPECT_EQ(l.lblXtalSpread.caption,
            "Spread of fs over the 2 selected: 75 Hz (8,000,225 to 8,000,300 "
            "Hz)");
  l.selectRows({0, 1, 2});
  EXPECT_NE(l.lblXtalSpread.caption.find(": 200 Hz"), std::string::npos);

  // Sorted by fs, the first two shown rows are crystals 2 and 3.
  l.headingClick(2);
  l.selectRows({0, 1});
  EXPECT_EQ(l.selected, (std::vector<int>{2, 3}));
  EXPECT_TRUE(l.cmdXtalDelete.enabled);
  l.cmdXtalDelete.click();
  ASSERT_EQ(rig->crystal.list.size(), 1u);
  EXPECT_EQ(rig->crystal.list[0].number, 1);
  EXPECT_TRUE(l.selected.empty());
  EXPECT_NE(l.lblXtalSpread.caption.find("Select two"), std::string::npos);
  EXPECT_EQ(rig.File(), CrystalListText(rig->crystal.list));
  // The next one is numbered on from the highest left.
  rig.Add(8000400);
  EXPECT_EQ(rig->crystal.list.back().number, 2);
  EXPECT_TRUE(rig.dialogs.messages.empty());
}

TEST(CrystalList, ARestartFindsTheListAsItWasUnderAnyLocale) {
  ListRig rig(Locale{',', '.'});
  rig.Add(8000300, 12.345678901234);
  rig.Add(10e6, 99.5);
  rig.L().headingClick(2);
  // Numbers with "." whatever the locale.
  EXPECT_NE(rig.File().find(",12.345678901234,"), std::string::npos)
      << rig.File();

  test::Rig again(test::WorkingSettings(), Locale{',', '.'});
  OpenCrystalList(*again, rig.path);
  EXPECT_EQ(again->crystal.list, rig->crystal.list);
  ASSERT_EQ(again->windows.crystalListForm.cells.size(), 2u);
  // Ohms as the unit's sign.
  EXPECT_EQ(again->windows.crystalListForm.cells[0][3], "12,35 \u03a9");
  EXPECT_TRUE(again.dialogs.messages.empty());
}

TEST(CrystalList, ADamagedFileIsSetAsideNeverWrittenOver) {
  const std::string good = "number,time,fs_Hz,Rm_ohm,Lm_H,Cm_F,fp_Hz,C0_F,Q\n";
  const std::string row =
      "1,2026-12-24 23:05:41,8000000,12,0.01,4e-14,8012000,5e-12,60000\n";
  const struct {
    const char* what;
    std::string text;
  } kCases[] = {
      {"empty", ""},
      {"another heading", "a,b,c\n" + row},
      {"cut off", good + row.substr(0, 30)},
      {"a field short", good + "1,2026-12-24 23:05:41,8000000,12\n"},
      {"a decimal comma",
       good + "1,2026-12-24 "
              "23:05:41,8000000,12,5,0.01,4e-14,8012000,5e-12,60000\n"},
      {"not a number",
       good + "1,2026-12-24 23:05:41,8e6x,12,0.01,4e-14,8012000,5e-12,60000\n"},
      {"a number twice", good + row + row},
      {"no time",
       good + "1,yesterday,8000000,12,0.01,4e-14,8012000,5e-12,60000\n"},
      {"a negative value",
       good + "1,2026-12-24 "
              "23:05:41,8000000,-12,0.01,4e-14,8012000,5e-12,60000\n"},
      {"larger than a list can be", good + row + std::string(16 << 20, '#')},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string path = dir.Write("crystals.csv", c.text);
    test::Rig rig;
    rig->session.wallClock = [] { return int64_t{1766617541}; };
    OpenCrystalList(*rig, path);
    EXPECT_TRUE(rig->crystal.list.empty());
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_EQ(rig.dialogs.messages[0].title, "Warning");
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("crystals.csv.damaged-", 0) == 0)
        aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(rig.dialogs.messages[0].text.find(aside[0].string()),
              std::string::npos);
    EXPECT_EQ(test::TempDir::Read(aside[0].string()), c.text);
    // The next change writes a new list; the damaged one stays as it was.
    ShowCrystal(*rig, Fit(8e6, 12));
    rig->form.cmdXtalAdd.click();
    EXPECT_EQ(test::TempDir::Read(path), CrystalListText(rig->crystal.list));
    EXPECT_EQ(test::TempDir::Read(aside[0].string()), c.text);
  }
  // A second damaged file in the same second gets a name of its own.
  test::TempDir dir;
  for (int k = 0; k < 2; ++k) {
    dir.Write("crystals.csv", "damaged\n");
    test::Rig rig;
    rig->session.wallClock = [] { return int64_t{1766617541}; };
    OpenCrystalList(*rig, (dir.path() / "crystals.csv").string());
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()),
                          fs::directory_iterator{}),
            2);
}

TEST(CrystalList, WhatCannotBeReadOrWrittenIsReportedAndLeftAlone) {
  // A folder where the file should be: not read, and not written over.
  test::TempDir dir;
  fs::create_directories(dir.path() / "crystals.csv");
  test::Rig rig;
  OpenCrystalList(*rig, (dir.path() / "crystals.csv").string());
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_NE(rig.dialogs.messages[0].text.find("could not be read"),
            std::string::npos);
  ShowCrystal(*rig, Fit(8e6, 12));
  rig->form.cmdXtalAdd.click();
  EXPECT_EQ(rig->crystal.list.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_TRUE(fs::is_directory(dir.path() / "crystals.csv"));

  // The list's folder taken by a file after the start: the change stays in
  // the list and the Warning says it was not saved.
  test::TempDir other;
  test::Rig second;
  OpenCrystalList(*second, (other.path() / "Korvex" / "crystals.csv").string());
  EXPECT_TRUE(second.dialogs.messages.empty());
  other.Write("Korvex", "a file");
  ShowCrystal(*second, Fit(8e6, 12));
  second->form.cmdXtalAdd.click();
  EXPECT_EQ(second->crystal.list.size(), 1u);
  ASSERT_EQ(second.dialogs.messages.size(), 1u);
  EXPECT_NE(second.dialogs.messages[0].text.find("could not be saved"),
            std::string::npos);
}

// The numbers and fs of the list, in order.
std::vector<std::pair<int, double>> Rows(
    const std::vector<CrystalEntry>& list) {
  std::vector<std::pair<int, double>> out;
  for (const CrystalEntry& e : list)
    out.emplace_back(e.number, e.values.v[kCrystalFs]);
  return out;
}

// Two runs with one data folder (a home shared over the network, or no
// runtime folder to keep them apart): each change reads the file again
// under its lock, so neither loses the other's crystals, a deletion holds,
// and the numbers stay unique.
TEST(CrystalList, TwoRunsOnOneFileLoseNothing) {
  ListRig a;
  test::Rig b;
  b->session.wallClock = [] { return int64_t{1766617541}; };
  OpenCrystalList(*b, a.path);
  const auto add = [](test::Rig& r, double f) {
    ShowCrystal(*r, Fit(f, 12));
    r->form.cmdXtalAdd.click();
  };
  using R = std::vector<std::pair<int, double>>;
  a.Add(8000100);
  add(b, 8000200);  // b's own 1 is a's: it becomes 2
  EXPECT_EQ(Rows(b->crystal.list), (R{{1, 8000100}, {2, 8000200}}));
  a.Add(8000300);  // a's own 2 is b's: 3
  EXPECT_EQ(Rows(a->crystal.list),
            (R{{1, 8000100}, {2, 8000200}, {3, 8000300}}));
  a.L().selectRows({1});  // b's crystal
  a.L().cmdXtalDelete.click();
  add(b, 8000400);
  const R all = {{1, 8000100}, {3, 8000300}, {4, 8000400}};
  EXPECT_EQ(Rows(b->crystal.list), all);
  std::vector<CrystalEntry> kept;
  std::string reason;
  ASSERT_TRUE(ParseCrystalList(a.File(), kept, reason)) << reason;
  EXPECT_EQ(Rows(kept), all);
  EXPECT_TRUE(a.dialogs.messages.empty());
  EXPECT_TRUE(b.dialogs.messages.empty());

  // A file another program spoilt meanwhile is not written over.
  std::ofstream(a.path) << "damaged\n";
  add(b, 8000500);
  ASSERT_EQ(b.dialogs.messages.size(), 1u);
  EXPECT_NE(b.dialogs.messages[0].text.find("damaged meanwhile"),
            std::string::npos)
      << b.dialogs.messages[0].text;
  EXPECT_EQ(a.File(), "damaged\n");
}

// A change waits for another run that holds the lock; one held past the
// wait leaves the change in the list, with a Warning, for the next save.
TEST(CrystalList, AChangeWaitsForTheLockAnotherRunHolds) {
  ListRig rig;
  rig.Add(8000100);
  const auto hold = [&] {
    auto lock = std::make_unique<FileLock>();
    EXPECT_EQ(lock->Take(rig.path + ".lock"), FileLock::Outcome::Taken);
    return lock;
  };
  auto other = hold();
  std::thread letGo([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.reset();
  });
  const auto t0 = std::chrono::steady_clock::now();
  rig.Add(8000200);
  EXPECT_GE(std::chrono::steady_clock::now() - t0,
            std::chrono::milliseconds(250));
  letGo.join();
  EXPECT_TRUE(rig.dialogs.messages.empty());
  EXPECT_EQ(rig.File(), CrystalListText(rig->crystal.list));

  auto stuck = hold();
  rig.Add(8000300);
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_NE(rig.dialogs.messages[0].text.find("Another run"),
            std::string::npos);
  EXPECT_EQ(rig->crystal.list.size(), 3u);
  stuck.reset();
  rig.Add(8000400);
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
  std::vector<CrystalEntry> kept;
  std::string reason;
  ASSERT_TRUE(ParseCrystalList(rig.File(), kept, reason)) << reason;
  EXPECT_EQ(kept.size(), 4u);
}

TEST(CrystalList, ExportWritesTheListThroughTheSaveDialog) {
  ListRig rig;
  CrystalListForm& l = rig.L();
  EXPECT_FALSE(l.cmdXtalExport.enabled);
  rig.Add(8000300);
  rig.Add(8000100);
  const int hold = rig->form.chkHold.value;
  rig.dialogs.fileAnswers.push_back((rig.dir.path() / "matched").string());
  l.cmdXtalExport.click();
  EXPECT_EQ(rig.dialogs.fileRequests.back().first,
            "Crystal list (*.csv)|*.csv|");
  EXPECT_EQ(test::TempDir::Read((rig.dir.path() / "matched.csv").string()),
            CrystalListText(rig->crystal.list));
  EXPECT_EQ(rig->form.chkHold.value, hold);
  EXPECT_TRUE(rig.dialogs.messages.empty());

  // Cancelled: nothing; a folder that is not there: a Warning naming it.
  rig.dialogs.fileAnswers.push_back(std::nullopt);
  l.cmdXtalExport.click();
  EXPECT_TRUE(rig.dialogs.messages.empty());
  const std::string nowhere = (rig.dir.path() / "no" / "list.csv").string();
  rig.dialogs.fileAnswers.push_back(nowhere);
  l.cmdXtalExport.click();
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  EXPECT_EQ(rig.dialogs.messages[0].title, "Warning");
  EXPECT_NE(rig.dialogs.messages[0].text.find(nowhere), std::string::npos);
}

TEST(CrystalList, TheFileLivesInTheUsersDataFolder) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string keepData = data ? data : "", keepHome = home ? home : "";
  const struct {
    const char* data;
    const char* home;
    std::string path;
  } kCases[] = {
      {"/d", "/h", "/d/Korvex/crystals.csv"},
      {nullptr, "/h", "/h/.local/share/Korvex/crystals.csv"},
      {"", "/h", "/h/.local/share/Korvex/crystals.csv"},
      {"relative", "/h", "/h/.local/share/Korvex/crystals.csv"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : kCases) {
    if (c.data)
      setenv("XDG_DATA_HOME", c.data, 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(CrystalListPath(), c.path) << (c.data ? c.data : "(unset)");
  }
  if (data)
    setenv("XDG_DATA_HOME", keepData.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (home)
    setenv("HOME", keepHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace kx
