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
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/sweep_files.h"
#include "app/tick.h"
#include "core/numbers.h"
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
    for (size_t i = 0; i < Buffers(a).Adc_mag.size(); ++i) {
      Buffers(a).Adc_mag[i] = static_cast<float>(i % 1024);
      Buffers(a).Adc_ph[i] = static_cast<float>(1023 - i % 1024);
      Buffers(a).DdsWord[i] = 23860929.0 + 1383.5 * static_cast<double>(i);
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
  // Open refused the file at `path` with one Warning naming it and giving
  // `reason`, and left the limit boxes at 1 and 30.
  void ExpectRefused(const std::string& path, const std::string& reason) {
    EXPECT_EQ(app->form.txtStart.caption, "1");
    EXPECT_EQ(app->form.txtStop.caption, "30");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Warning");
    EXPECT_NE(Message().find(path), std::string::npos) << Message();
    EXPECT_NE(Message().find(reason), std::string::npos) << Message();
  }
};

TEST(VecFile, SaveWritesFiveLittleEndianBlocksThenOpenReadsThemBack) {
  TempDir dir;
  // A longer old file must not leave stale bytes behind the new data.
  const std::string path = dir.Write("sweep.vec", std::string(9000, 'x'));
  VecRig r;
  App& a = *r;
  r.Fill();
  // The words of a parallel sweep over the limits saved: 14 to 14.35 MHz.
  for (size_t i = 0; i < Buffers(a).DdsWord.size(); ++i)
    Buffers(a).DdsWord[i] =
        (14e6 + 700.0 * static_cast<double>(i)) * 4294967296.0 / 180e6 + 0.3;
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
  EXPECT_EQ(F32(b, 0), Buffers(a).Adc_mag[0]);
  EXPECT_EQ(F32(b, 4 * 500), Buffers(a).Adc_mag[500]);
  EXPECT_EQ(F32(b, 2004), Buffers(a).Adc_ph[0]);
  EXPECT_EQ(F32(b, 2004 + 4 * 7), Buffers(a).Adc_ph[7]);
  EXPECT_EQ(F64(b, 4008), Buffers(a).DdsWord[0]);
  EXPECT_EQ(F64(b, 4008 + 8 * 500), Buffers(a).DdsWord[500]);
  EXPECT_EQ(F32(b, 8016), 14.0f);
  EXPECT_EQ(F32(b, 8020), 14.35f);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);

  const std::vector<float> mag = Buffers(a).Adc_mag, ph = Buffers(a).Adc_ph;
  const std::vector<double> dds = Buffers(a).DdsWord;
  a.sweep.reset();
  a.form.txtStart.caption = "1";
  a.form.txtStop.caption = "30";
  a.form.chkBands.value = 1;

  // Cancelled open with the saved name still held reads that file again.
  r.Open(std::nullopt);
  ASSERT_EQ(r.dialogs.fileRequests.size(), 2u);
  // The description in plain words, as the save dialog's.
  EXPECT_EQ(r.dialogs.fileRequests[1].first,
            "Analyser files (*.vec)|*.vec|All files (*)|*|");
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
    const std::vector<float> mag = Buffers(a).Adc_mag, ph = Buffers(a).Adc_ph;
    const std::vector<double> dds = Buffers(a).DdsWord;
    r.Open(path);
    EXPECT_EQ(Buffers(a).Adc_mag, mag);
    EXPECT_EQ(Buffers(a).Adc_ph, ph);
    EXPECT_EQ(Buffers(a).DdsWord, dds);
    r.ExpectRefused(path, c.reason);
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
    const std::vector<float> mag = Buffers(a).Adc_mag, ph = Buffers(a).Adc_ph;
    const std::vector<double> dds = Buffers(a).DdsWord;
    r.Open(c.path);
    EXPECT_EQ(Buffers(a).Adc_mag, mag);
    EXPECT_EQ(Buffers(a).Adc_ph, ph);
    EXPECT_EQ(Buffers(a).DdsWord, dds);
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

// A file of mag.size() points, laid out by hand.
std::string FileOf(const std::vector<float>& mag, const std::vector<float>& ph,
                   const std::vector<double>& words, float start, float stop) {
  std::string b;
  for (float v : mag) PutF32(b, v);
  for (float v : ph) PutF32(b, v);
  for (double v : words) PutF64(b, v);
  PutF32(b, start);
  PutF32(b, stop);
  return b;
}

// Readings that differ from point to point, all within the converters' range.
std::vector<float> Counts(size_t n, int offset) {
  std::vector<float> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<float>((offset + 7 * static_cast<int>(i)) % 1024);
  return v;
}

constexpr double k2to32 = 4294967296.0;

// The file's own limits place its points; its words are used only where,
// under today's clock, they agree with those limits.
TEST(VecFile, OpenedPointsStandWhereTheFilesLimitsPutThem) {
  constexpr size_t n = 501;
  auto quotients = [](double clock, double start, double step) {
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i)
      w[i] = (start + step * static_cast<double>(i)) * k2to32 / clock;
    return w;
  };
  // A serial sweep's words: none at point 0, then start word + k x step word.
  auto serialWords = [](double start, double step) {
    const double w0 = std::nearbyint(start * k2to32 / 180e6);
    const double dw = std::nearbyint(step * k2to32 / 180e6);
    std::vector<double> w(n, 0);
    for (size_t k = 1; k < n; ++k) w[k] = w0 + dw * static_cast<double>(k);
    return w;
  };
  struct Case {
    const char* what;
    float clock;  // today's
    float start, stop;
    std::vector<double> words;
    bool wordsPlace;  // else the limits do
  };
  const std::vector<Case> cases = {
      {"a parallel sweep at a 180 MHz clock, opened at 400 MHz", 400e6f, 1, 2,
       quotients(180e6, 1e6, 2000), false},
      {"the words of another sweep, 0.1 to 60 MHz", 180e6f, 1, 2,
       quotients(180e6, 1e5, 119800), false},
      {"no words: a serial save from before they were kept", 180e6f, 1, 2,
       std::vector<double>(n, 0), false},
      {"a serial sweep's words", 180e6f, 1, 2, serialWords(1e6, 2000), true},
      // 1 Hz steps: the step word's rounding adds up to 2.9 Hz.
      {"a narrow serial sweep's words", 180e6f, 10, 10.0005f,
       serialWords(1e7, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.Write(
        "s.vec",
        FileOf(Counts(n, 3), Counts(n, 500), c.words, c.start, c.stop));
    VecRig r;
    App& a = *r;
    a.settings.DDS_CLOCK = c.clock;
    r.Open(path);
    ASSERT_TRUE(r.dialogs.messages.empty()) << r.Message();
    ASSERT_NE(a.sweep, nullptr);
    const double start = double{c.start} * 1e6;
    const double step = (static_cast<double>(StoreFloat(c.stop * 1e6)) -
                         static_cast<double>(StoreFloat(c.start * 1e6))) /
                        500;
    const double unit = double{c.clock} / k2to32;
    // Point 0 was measured exactly when the sweep set its word (the
    // parallel port does; a serial sweep never measures it).
    EXPECT_EQ(a.sweep->Measured(0), c.words[0] > 0);
    for (size_t i = 1; i < n; ++i) {
      ASSERT_TRUE(a.sweep->Measured(i)) << i;
      const double want = c.wordsPlace ? std::nearbyint(c.words[i]) * unit
                                       : start + static_cast<double>(i) * step;
      ASSERT_NEAR(a.sweep->freq[i], want, 1e-6) << i;
    }
  }
}

// Limits no sweep could have had refuse the file with the reason, and
// readings the converters cannot give are no measurement: a damaged file
// is neither shown nor exported as a sweep.
TEST(VecFile, DamagedLimitsRefuseTheFileWithTheReason) {
  constexpr size_t n = 501;
  const std::vector<double> noWords(n, 0);
  const float nan = std::nanf("");
  struct Case {
    std::string bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {std::string(8024, '\0'),
       "The file's start frequency, 0 MHz, is not positive"},
      {FileOf(Counts(n, 0), Counts(n, 9), noWords, nan, 2),
       "The file's start frequency is not a finite number"},
      {FileOf(Counts(n, 0), Counts(n, 9), noWords, 1, HUGE_VALF),
       "The file's stop frequency is not a finite number"},
      {FileOf(Counts(n, 0), Counts(n, 9), noWords, -1, 2),
       "The file's start frequency, -1 MHz, is not positive"},
      {FileOf(Counts(n, 0), Counts(n, 9), noWords, 1e-7f, 2),
       "The file's start frequency, 1E-07 MHz, lies below 1 Hz"},
      {FileOf(Counts(n, 0), Counts(n, 9), noWords, 1, 200),
       "The file's stop frequency, 200 MHz, is out of reach: this synthesiser "
       "goes up to 81.017 MHz"},
      {FileOf(std::vector<float>(n, 1e30f), Counts(n, 9), noWords, 1, 2),
       "The file holds no reading of 0 to 1023, as the converters give"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir dir;
    VecRig r;
    App& a = *r;
    r.Fill();
    a.form.txtStart.caption = "1";
    a.form.txtStop.caption = "30";
    ReadSweepLimits(a);
    test::ShowArrays(a);
    const std::shared_ptr<const Sweep> before = a.sweep;
    const std::string path = dir.Write("bad.vec", c.bytes);
    r.Open(path);
    EXPECT_EQ(a.sweep, before);
    r.ExpectRefused(path, c.reason);
    EXPECT_TRUE(r.Message().ends_with(c.reason)) << r.Message();
  }
}

TEST(VecFile, ReadingsOutsideTheConvertersRangeAreNotMeasured) {
  constexpr size_t n = 501;
  std::vector<float> mag = Counts(n, 0), ph = Counts(n, 9);
  const float nan = std::nanf("");
  const std::vector<std::pair<size_t, bool>> points = {
      {10, false}, {20, false}, {30, false}, {40, false}, {50, false},
      {60, true},  {70, true},  {80, true},  {90, true}};
  mag[10] = 1e30f;
  ph[20] = -1;
  mag[30] = nan;
  ph[40] = 1024;
  mag[50] = 1023.5f;
  mag[60] = 1023;
  ph[70] = 0;
  mag[80] = 512.25f;  // a mean of sweeps
  ph[90] = 1023;
  TempDir dir;
  VecRig r;
  App& a = *r;
  r.Open(
      dir.Write("odd.vec", FileOf(mag, ph, std::vector<double>(n, 0), 1, 2)));
  ASSERT_TRUE(r.dialogs.messages.empty()) << r.Message();
  ASSERT_NE(a.sweep, nullptr);
  for (auto [i, measured] : points)
    EXPECT_EQ(a.sweep->Measured(i), measured) << i;

  // The export holds the 495 good points and nothing of the others.
  const std::string csv = (dir.path() / "odd.csv").string();
  r.dialogs.fileAnswers.push_back(csv);
  OnSaveCsv(a);
  ASSERT_TRUE(r.dialogs.messages.empty()) << r.Message();
  const std::string text = TempDir::Read(csv);
  std::vector<std::string> lines;
  for (size_t b = 0, e; (e = text.find("\r\n", b)) != std::string::npos;
       b = e + 2)
    lines.push_back(text.substr(b, e - b));
  ASSERT_EQ(lines.size(), 1 + 495 + 1u);
  for (size_t k = 1; k + 1 < lines.size(); ++k) {
    const size_t c1 = lines[k].find(','), c2 = lines[k].rfind(',');
    const double loss = std::stod(lines[k].substr(c1 + 1, c2 - c1 - 1));
    EXPECT_TRUE(loss >= -35 && loss <= 35) << lines[k];
  }
}

// Bytes after the last field are ignored, as a file saved over a longer one
// by another program has them. (Such a file used to be refused.)
TEST(VecFile, ALongerFileIsReadFromItsLeadingBytes) {
  constexpr size_t n = 501;
  const std::string sweep =
      FileOf(Counts(n, 1), Counts(n, 2), std::vector<double>(n, 0), 1, 2);
  for (const std::string& tail :
       {sweep, std::string(1, 'x'), std::string(7, '\xff')}) {
    SCOPED_TRACE(tail.size());
    TempDir dir;
    VecRig r;
    App& a = *r;
    r.Open(dir.Write("long.vec", sweep + tail));
    ASSERT_TRUE(r.dialogs.messages.empty()) << r.Message();
    ASSERT_NE(a.sweep, nullptr);
    EXPECT_EQ(a.sweep->mag, Counts(n, 1));
    EXPECT_EQ(a.sweep->ph, Counts(n, 2));
    EXPECT_EQ(a.form.txtStart.caption, "1");
    EXPECT_EQ(a.form.txtStop.caption, "2");
  }
}

TEST(VecFile, CancelledDialogsStaySilent) {
  VecRig r;
  App& a = *r;
  r.Fill();
  const std::vector<float> mag = Buffers(a).Adc_mag;
  r.dialogs.fileAnswers.push_back(std::nullopt);
  OnSaveVec(a);
  EXPECT_EQ(a.form.CommonDialog1.FileName, "");
  r.Open(std::nullopt);  // nothing held: nothing read
  EXPECT_TRUE(r.dialogs.messages.empty());
  EXPECT_EQ(Buffers(a).Adc_mag, mag);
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
  EXPECT_EQ(F32(b, 4 * 7), Buffers(*r).Adc_mag[7]);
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
