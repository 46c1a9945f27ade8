// SPDX-License-Identifier: GPL-3.0-or-later
// The .vec sweep file: layout byte for byte, reading with another point
// count, and what a failing save or open leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sweep_files.h"
#include "app/tick.h"
#include "fakes.h"
#include "model/app.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::AsUser;
using test::LoadedRig;
using test::Rig;
using test::TempDir;

// Little-endian fields, decoded by hand so the test does not share the
// code under test's assumptions.
uint64_t LE(const std::string& b, size_t off, int n) {
  uint64_t v = 0;
  for (int k = n - 1; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(b.at(off + k));
  return v;
}
float F32(const std::string& b, size_t off) {
  const auto bits = static_cast<uint32_t>(LE(b, off, 4));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
double F64(const std::string& b, size_t off) {
  const uint64_t bits = LE(b, off, 8);
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}
void PutF32(std::string& b, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int k = 0; k < 4; ++k) b += static_cast<char>(bits >> (8 * k));
}
void PutF64(std::string& b, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  for (int k = 0; k < 8; ++k) b += static_cast<char>(bits >> (8 * k));
}

// An App with its arrays in place (as the Load event leaves them) and Hold
// and Bands counting their clicks instead of running their handlers.
struct VecRig : LoadedRig {
  int holdClicks = 0, bandsClicks = 0;
  explicit VecRig(int champ = 500, Locale loc = {})
      : LoadedRig(WithChamp(champ), loc) {
    App& a = *app;
    a.form.chkHold.value = 0;  // sweeping
    a.form.chkHold.click = [this] { ++holdClicks; };
    a.form.chkBands.click = [this] { ++bandsClicks; };
  }
  static Settings WithChamp(int champ) {
    Settings s = test::WorkingSettings();
    s.Champ = champ;
    return s;
  }
  // A recognisable sweep: every value differs from its neighbours.
  void Fill() {
    App& a = *app;
    for (size_t i = 0; i < a.Adc_mag.size(); ++i) {
      a.Adc_mag[i] = static_cast<float>(i % 1024);
      a.Adc_ph[i] = static_cast<float>(1023 - i % 1024);
      a.DdsWord[i] = 23860929.0 + 1383.5 * static_cast<double>(i);
    }
  }
  // Saves the buffers as a sweep the tick took at the limits the boxes
  // hold, read as the tick reads them.
  void SaveAs(const std::string& path) {
    ReadSweepLimits(*app);
    test::ShowArrays(*app);
    dialogs.fileAnswers.push_back(path);
    OnSaveVec(*app);
  }
  void Open(std::optional<std::string> answer) {
    dialogs.fileAnswers.push_back(answer);
    OnOpen(*app);
  }
  std::string Message() const {
    return dialogs.messages.empty() ? "" : dialogs.messages.back().text;
  }
};

TEST(VecFile, SaveWritesFiveLittleEndianBlocksThenOpenReadsThemBack) {
  TempDir dir;
  // A longer old file must not leave stale bytes behind the new data.
  const std::string path = dir.Write("sweep.vec", std::string(9000, 'x'));
  VecRig r;
  App& a = *r;
  r.Fill();
  a.form.txtStart.caption = "14";
  a.form.txtStop.caption = "14.35";
  r.SaveAs(path);

  EXPECT_EQ(a.form.chkHold.value, 1);
  EXPECT_EQ(r.holdClicks, 1);
  ASSERT_EQ(r.dialogs.fileRequests.size(), 1u);
  EXPECT_EQ(r.dialogs.fileRequests[0].first, "Analyser files (*.vec)|*.vec|");
  EXPECT_EQ(r.dialogs.fileRequests[0].second, "");
  EXPECT_EQ(a.form.CommonDialog1.FileName, path);
  EXPECT_TRUE(r.dialogs.messages.empty());

  const std::string b = TempDir::Read(path);
  ASSERT_EQ(b.size(), 8024u);
  EXPECT_EQ(F32(b, 0), a.Adc_mag[0]);
  EXPECT_EQ(F32(b, 4 * 500), a.Adc_mag[500]);
  EXPECT_EQ(F32(b, 2004), a.Adc_ph[0]);
  EXPECT_EQ(F32(b, 2004 + 4 * 7), a.Adc_ph[7]);
  EXPECT_EQ(F64(b, 4008), a.DdsWord[0]);
  EXPECT_EQ(F64(b, 4008 + 8 * 500), a.DdsWord[500]);
  EXPECT_EQ(F32(b, 8016), 14.0f);
  EXPECT_EQ(F32(b, 8020), 14.35f);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);

  const std::vector<float> mag = a.Adc_mag, ph = a.Adc_ph;
  const std::vector<double> dds = a.DdsWord;
  a.sweep.reset();
  a.form.txtStart.caption = "1";
  a.form.txtStop.caption = "30";
  a.form.chkBands.value = 1;

  // Cancelled open with the saved name still held reads that file again.
  r.Open(std::nullopt);
  ASSERT_EQ(r.dialogs.fileRequests.size(), 2u);
  EXPECT_EQ(r.dialogs.fileRequests[1].first,
            "Analyzer_Files (*.vec)|*.vec|All files (*)|*|");
  EXPECT_EQ(r.dialogs.fileRequests[1].second, path);
  EXPECT_EQ(a.form.CommonDialog1.FilterIndex, 1);
  EXPECT_EQ(a.form.chkBands.value, 0);
  EXPECT_EQ(r.bandsClicks, 1);
  // The file is the sweep on show now, every point measured where its word
  // put it.
  ASSERT_NE(a.sweep, nullptr);
  EXPECT_EQ(a.sweep->mag, mag);
  EXPECT_EQ(a.sweep->ph, ph);
  EXPECT_EQ(a.sweep->word, dds);
  EXPECT_EQ(a.sweep->source, SweepSource::File);
  for (size_t i = 0; i < a.sweep->Size(); ++i) {
    ASSERT_TRUE(a.sweep->Measured(i)) << i;
    EXPECT_NEAR(a.sweep->freq[i], std::nearbyint(dds[i]) * 180e6 / 4294967296.0,
                1e-6)
        << i;
  }
  EXPECT_EQ(a.form.txtStart.caption, "14");
  EXPECT_EQ(a.form.txtStop.caption, "14.35");
  EXPECT_EQ(a.form.CommonDialog1.FileName, path);
  EXPECT_TRUE(r.dialogs.messages.empty());
}

// The boxes are read as the sweep reads them: a preset's "1.5" is 1.5 MHz
// under a decimal comma too, and the file reopens with the limits swept.
TEST(VecFile, LimitBoxesAreReadAsTheSweepReadsThem) {
  struct Case {
    Locale loc;
    const char *start, *stop;
    float fileStart, fileStop;
    const char *startBack, *stopBack;
  };
  const std::vector<Case> cases = {
      {{',', '.'}, "1.5", "14,35", 1.5f, 14.35f, "1,5", "14,35"},
      {{',', '.'}, "14.35", "2.5", 14.35f, 2.5f, "14,35", "2,5"},
      {{'.', ','}, "1.5", "2.5", 1.5f, 2.5f, "1.5", "2.5"},
      {{'.', ','}, "1,5", "30", 1, 30, "1", "30"},  // the comma ends it
      {{'.', ','}, " 7.1 ", "3O", 7.1f, 3, "7.1", "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " / " + c.stop);
    TempDir dir;
    const std::string path = (dir.path() / "c.vec").string();
    VecRig r(500, c.loc);
    r->form.txtStart.caption = c.start;
    r->form.txtStop.caption = c.stop;
    r.SaveAs(path);
    EXPECT_TRUE(r.dialogs.messages.empty()) << r.Message();
    const std::string b = TempDir::Read(path);
    ASSERT_EQ(b.size(), 8024u);
    EXPECT_EQ(F32(b, 8016), c.fileStart);
    EXPECT_EQ(F32(b, 8020), c.fileStop);

    r.Open(path);
    EXPECT_EQ(r->form.txtStart.caption, c.startBack);
    EXPECT_EQ(r->form.txtStop.caption, c.stopBack);
  }
}

// With no header, the length tells the point count a file was written
// with; any other count than this sweep's is refused, not read at the wrong
// offsets.
TEST(VecFile, FileOfAnotherPointCountIsRefused) {
  auto written = [](int champ) {
    std::string b;
    for (int i = 0; i <= champ; ++i) PutF32(b, static_cast<float>(i));
    for (int i = 0; i <= champ; ++i) PutF32(b, static_cast<float>(1000 + i));
    for (int i = 0; i <= champ; ++i) PutF64(b, 2000.0 + i);
    PutF32(b, 1.5f);
    PutF32(b, 2.5f);
    return b;
  };
  struct Case {
    int fileChamp, champ;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {500, 200, "The file holds 501 points; the sweep has 201 points"},
      {1000, 500, "The file holds 1001 points; the sweep has 501 points"},
      {200, 500, "The file holds 201 points; the sweep has 501 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    const std::string path = dir.Write("other.vec", written(c.fileChamp));
    VecRig r(c.champ);
    App& a = *r;
    r.Fill();
    a.form.txtStart.caption = "1";
    a.form.txtStop.caption = "30";
    const std::vector<float> mag = a.Adc_mag, ph = a.Adc_ph;
    const std::vector<double> dds = a.DdsWord;
    r.Open(path);
    EXPECT_EQ(a.Adc_mag, mag);
    EXPECT_EQ(a.Adc_ph, ph);
    EXPECT_EQ(a.DdsWord, dds);
    EXPECT_EQ(a.form.txtStart.caption, "1");
    EXPECT_EQ(a.form.txtStop.caption, "30");
    ASSERT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
    EXPECT_NE(r.Message().find(path), std::string::npos) << r.Message();
    EXPECT_NE(r.Message().find(c.reason), std::string::npos) << r.Message();
  }
}

TEST(VecFile, MissingOrShortFileChangesNothingAndWarns) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"missing", (dir.path() / "none.vec").string()},
      {"one byte short", dir.Write("short.vec", std::string(8023, '\x41'))},
      {"one byte long", dir.Write("long.vec", std::string(8025, '\x41'))},
      {"empty", dir.Write("empty.vec", "")},
      {"a folder", dir.path().string()},
      // Opened by name, a FIFO with no writer would block for ever.
      {"a FIFO",
       [&] {
         const std::string p = (dir.path() / "fifo.vec").string();
         EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
         return p;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VecRig r;
    App& a = *r;
    r.Fill();
    a.form.txtStart.caption = "1";
    a.form.txtStop.caption = "30";
    const std::vector<float> mag = a.Adc_mag, ph = a.Adc_ph;
    const std::vector<double> dds = a.DdsWord;
    r.Open(c.path);
    EXPECT_EQ(a.Adc_mag, mag);
    EXPECT_EQ(a.Adc_ph, ph);
    EXPECT_EQ(a.DdsWord, dds);
    EXPECT_EQ(a.form.txtStart.caption, "1");
    EXPECT_EQ(a.form.txtStop.caption, "30");
    ASSERT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
    EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_NE(r.Message().find(c.path), std::string::npos) << r.Message();
    // The name is not shown as if the sweep had come from it.
    EXPECT_EQ(a.form.CommonDialog1.FileName, "");
    EXPECT_EQ(a.form.chkHold.value, 1);
  }
}

TEST(VecFile, ReasonGivesWhatTheFileHoldsAndWhatTheSweepHas) {
  TempDir dir;
  struct Case {
    size_t size;
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{
           {100,
            "The file holds 100 bytes, which is no whole number of "
            "points; the sweep has 501 points (Champ 500)"},
           {8023,
            "The file holds 8023 bytes, which is no whole number of "
            "points; the sweep has 501 points (Champ 500)"},
           {8040,
            "The file holds 502 points; the sweep has 501 points "
            "(Champ 500)"}}) {
    VecRig r;
    r.Open(dir.Write("odd.vec", std::string(c.size, '\0')));
    EXPECT_TRUE(r.Message().ends_with(c.reason)) << r.Message();
  }
}

TEST(VecFile, CancelledDialogsStaySilent) {
  VecRig r;
  App& a = *r;
  r.Fill();
  const std::vector<float> mag = a.Adc_mag;
  r.dialogs.fileAnswers.push_back(std::nullopt);
  OnSaveVec(a);
  EXPECT_EQ(a.form.CommonDialog1.FileName, "");
  r.Open(std::nullopt);  // nothing held: nothing read
  EXPECT_TRUE(r.dialogs.messages.empty());
  EXPECT_EQ(a.Adc_mag, mag);
  EXPECT_EQ(a.form.chkHold.value, 1);
}

// The file holds the limits its data was swept at, whatever the boxes hold
// by the time it is saved (a half-typed limit, a limit typed on Hold).
TEST(VecFile, SavedLimitsAreTheSweepsNotTheBoxes) {
  TempDir dir;
  const std::string path = (dir.path() / "new.vec").string();
  VecRig r;
  r.Fill();
  r->form.txtStart.caption = "7";
  r->form.txtStop.caption = "7.3";
  ReadSweepLimits(*r);
  test::ShowArrays(*r);
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "O3";  // letter O
  r.dialogs.fileAnswers.push_back(path);
  OnSaveVec(*r);
  EXPECT_TRUE(r.dialogs.messages.empty()) << r.Message();
  const std::string b = TempDir::Read(path);
  ASSERT_EQ(b.size(), 8024u);
  EXPECT_EQ(F32(b, 8016), 7.0f);
  EXPECT_EQ(F32(b, 8020), 7.3f);
}

TEST(VecFile, SaveIntoAFolderThatCannotExistWarns) {
  TempDir dir;
  const std::string plain = dir.Write("plain", "not a folder");
  const std::string path = plain + "/sweep.vec";
  VecRig r;
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "30";
  r.SaveAs(path);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_NE(r.Message().find(path), std::string::npos);
  EXPECT_EQ(r->form.CommonDialog1.FileName, "");
  EXPECT_EQ(TempDir::Read(plain), "not a folder");
}

// A write that fails halfway (here: the file size limit, which holds for
// root too) must leave the existing file exactly as it was.
TEST(VecFile, SaveFailingHalfwayLeavesTheOldFileUntouched) {
  TempDir dir;
  std::string old;
  for (int i = 0; i < 8024; ++i) old += static_cast<char>(i * 7);
  const std::string path = dir.Write("keep.vec", old);
  VecRig r;
  r.Fill();
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "30";

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  r.SaveAs(path);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(TempDir::Read(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_NE(r.Message().find(path), std::string::npos);
  EXPECT_EQ(r->form.CommonDialog1.FileName, "");
}

// A file its owner made read-only cannot be opened for writing, so a save
// over it fails and keeps it; the folder allowing a rename is no licence.
TEST(VecFile, SaveOverAReadOnlyFileKeepsItAndWarns) {
  TempDir dir;
  const std::string path = dir.Write("locked.vec", "old sweep");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read |
                            fs::perms::others_read);
  VecRig r;
  r.Fill();
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "30";
  {
    // Root may write any file: save as an ordinary user, in a folder that
    // user may write to.
    if (geteuid() == 0) fs::permissions(dir.path(), fs::perms::all);
    AsUser user;
    r.SaveAs(path);
  }
  EXPECT_TRUE(TempDir::Read(path) == "old sweep") << "the file was replaced";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
  ASSERT_EQ(r.dialogs.messages.size(), 1u);
  EXPECT_EQ(r.dialogs.messages[0].title, "Warning");
  EXPECT_NE(r.Message().find(path), std::string::npos);
  EXPECT_EQ(r->form.CommonDialog1.FileName, "");
}

// A file the user may write in a folder the user may not: no file can be
// made beside it, so it is written in place.
TEST(VecFile, WritableFileInAClosedFolderIsWrittenInPlace) {
  TempDir dir;
  const fs::path folder = dir.path() / "closed";
  fs::create_directory(folder);
  const std::string path = (folder / "shared.vec").string();
  { std::ofstream(path, std::ios::binary) << std::string(9000, 'x'); }
  fs::permissions(path, fs::perms::all);
  // Others may enter and read the folder (and reach it), not write to it.
  fs::permissions(dir.path(), fs::perms::all);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  VecRig r;
  r.Fill();
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "30";
  {
    AsUser user;
    if (!user.root)
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    r.SaveAs(path);
    if (!user.root)
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_TRUE(r.dialogs.messages.empty()) << r.Message();
  const std::string b = TempDir::Read(path);
  ASSERT_EQ(b.size(), 8024u);  // the longer old file is cut to the sweep
  EXPECT_EQ(F32(b, 4 * 7), r->Adc_mag[7]);
  EXPECT_EQ(F32(b, 8020), 30.0f);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

// The longest name the system allows (255 bytes) less one: the temporary
// file beside it must not need a longer one.
TEST(VecFile, NameOfTwoHundredAndFiftyFourCharactersIsSaved) {
  TempDir dir;
  const std::string name = std::string(250, 'n') + ".vec";
  ASSERT_EQ(name.size(), 254u);
  const std::string path = (dir.path() / name).string();
  VecRig r;
  r.Fill();
  r->form.txtStart.caption = "1";
  r->form.txtStop.caption = "30";
  r.SaveAs(path);
  EXPECT_TRUE(r.dialogs.messages.empty()) << r.Message();
  EXPECT_EQ(TempDir::Read(path).size(), 8024u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace kx
