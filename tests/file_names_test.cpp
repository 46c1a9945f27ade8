// SPDX-License-Identifier: GPL-3.0-or-later
// A name typed without an extension gets the one of the dialog's filter.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/form_load.h"
#include "app/s1p_file.h"
#include "app/sweep_files.h"
#include "fakes.h"
#include "files/csv_file.h"
#include "files/vec_file.h"
#include "temp_files.h"

namespace kx {
namespace {

// A filter alternates labels and patterns between bars, and the first pattern decides:
// "*.vec;*.csv" gives vec, and a later "*" is not reached. A wildcard extension, or a filter
// without patterns, gives an empty string.
TEST(FileNames, FilterExtension) {
  const struct {
    const char* filter;
    const char* ext;
  } cases[] = {
      {"Analyser files (*.vec)|*.vec|", "vec"},
      {"Analyser files (*.csv)|*.csv|", "csv"},
      {"Touchstone (*.s1p)|*.s1p|All files (*)|*|", "s1p"},
      {"Both (*.vec;*.csv)|*.vec;*.csv|", "vec"},
      {"All files (*)|*|", ""},
      {"Any (*.*)|*.*|", ""},
      {"no patterns", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterExtension(c.filter), c.ext) << c.filter;
}

// Only the part after the last slash counts, so the dot in "my.data" is no extension, nor is the
// leading dot of ".sweep". A trailing dot is completed rather than doubled, and a path without a
// file name stays as it is.
TEST(FileNames, WithDefaultExtension) {
  const struct {
    const char* name;
    const char* ext;
    const char* want;
  } cases[] = {
      {"/home/u/sweep", "vec", "/home/u/sweep.vec"},
      {"sweep", "csv", "sweep.csv"},
      {"/home/u/sweep.vec", "vec", "/home/u/sweep.vec"},
      {"/home/u/sweep.dat", "vec", "/home/u/sweep.dat"},  // the user's choice
      {"/home/u/my.data/sweep", "vec", "/home/u/my.data/sweep.vec"},
      {"/home/u/.sweep", "vec", "/home/u/.sweep.vec"},  // hidden, no extension
      {"/home/u/sweep.", "vec", "/home/u/sweep.vec"},
      {"/home/u/", "vec", "/home/u/"},
      {"", "vec", ""},
      {"/home/u/sweep", "", "/home/u/sweep"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithDefaultExtension(c.name, c.ext), c.want) << c.name;
}

// Both save commands write to the name with the extension added.
TEST(FileNames, SaveCommandsAddTheirExtension) {
  test::TempDir dir;
  test::Rig r;
  // Rig stops short of the Load event, so it is run here before any command is called.
  FormLoad(*r);
  test::ShowArrays(*r);  // a sweep on show to save
  const struct {
    void (*save)(App&);
    const char* typed;
    const char* written;
  } cases[] = {
      {OnSaveVec, "sweep", "sweep.vec"},
      {OnSaveCsv, "export", "export.csv"},
      {OnSaveCsv, "export.txt", "export.txt"},
      {OnSaveS1p, "antenna", "antenna.s1p"},
  };
  for (const auto& c : cases) {
    const std::string typed = (dir.path() / c.typed).string();
    const std::string written = (dir.path() / c.written).string();
    // The scripted dialog hands the typed name back unchanged, so an added extension can only come
    // from the save command. Each save uses up one answer.
    r.dialogs.fileAnswers.push_back(typed);
    c.save(*r);
    EXPECT_TRUE(std::filesystem::is_regular_file(written)) << c.written;
    // The dialog keeps the name written, with its extension, not the one typed.
    EXPECT_EQ(r->form.CommonDialog1.FileName, written);
  }
  // The bare names must not be left behind next to the completed ones.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "sweep"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "export"));
  // A failed export shows a warning box, so an empty list also means that none was reported.
  EXPECT_TRUE(r.dialogs.messages.empty());
}

}  // namespace
}  // namespace kx
