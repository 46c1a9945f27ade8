// SPDX-License-Identifier: GPL-3.0-or-later
// The command line and where the settings file is found.
#include "qt/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/ini.h"
#include "core/shown_text.h"
#include "platform/settings_location.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, Options) {
  const struct {
    std::vector<std::string> args;
    std::string port, settings;
    std::optional<int> exitCode;
  } cases[] = {
      {{"Korvex"}, "", "", std::nullopt},
      {{"Korvex", "--port", "simulator"}, "simulator", "", std::nullopt},
      {{"Korvex", "--port=/dev/ttyACM0", "--settings", "/tmp/a.ini"},
       "/dev/ttyACM0",
       "/tmp/a.ini",
       std::nullopt},
      // Names are bytes: what is no UTF-8 comes through unchanged.
      {{"Korvex", "--port", "/dev/k\xff\xfe", "--settings=k\xff\xfe.ini"},
       "/dev/k\xff\xfe",
       "k\xff\xfe.ini",
       std::nullopt},
      {{"Korvex", "--settings", "\xc3\xa9t\xc3\xa9.ini"},
       "",
       "\xc3\xa9t\xc3\xa9.ini",
       std::nullopt},
      {{"Korvex", "--port"}, "", "", 2},
      {{"Korvex", "--settings"}, "", "", 2},
      // An empty name is an error for both options alike.
      {{"Korvex", "--port", ""}, "", "", 2},
      {{"Korvex", "--settings", ""}, "", "", 2},
      {{"Korvex", "--settings="}, "", "", 2},
      {{"Korvex", "--frobnicate"}, "", "", 2},
      {{"Korvex", "stray"}, "", "", 2},
      {{"Korvex", "--version"}, "", "", 0},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const CommandLine cl = ParseCommandLine(c.args);
    EXPECT_EQ(cl.exitCode, c.exitCode) << cl.output;
    if (c.exitCode) {
      EXPECT_FALSE(cl.output.empty());
    } else {
      EXPECT_EQ(cl.port, c.port);
      EXPECT_EQ(cl.settings, c.settings);
    }
  }
}

// The argument is quoted as given, but a byte that prints nothing (it was
// written to the terminal raw before) shows as \xNN, and a long one is
// shortened.
TEST(CommandLine, ErrorsQuoteTheArgumentAsGiven) {
  const CommandLine cl = ParseCommandLine({"Korvex", "x\xff\x1b[2J"});
  EXPECT_EQ(cl.exitCode, 2);
  EXPECT_EQ(cl.output, "Unexpected argument: x\\xFF\\x1B[2J\n");
  const std::string huge(200000, 'k');
  const CommandLine cut = ParseCommandLine({"Korvex", "--bogus" + huge});
  EXPECT_EQ(cut.exitCode, 2);
  EXPECT_LT(cut.output.size(), 300u);
  EXPECT_NE(cut.output.find("bogus"), std::string::npos) << cut.output;
}

TEST(CommandLine, HelpNamesBothOptions) {
  const CommandLine cl = ParseCommandLine({"Korvex", "--help"});
  EXPECT_EQ(cl.exitCode, 0);
  for (const char* want : {"--port <DEVICE|simulator>", "--settings <FILE>",
                           "Port menu", "~/.config/Korvex/Korvex.ini"})
    EXPECT_NE(cl.output.find(want), std::string::npos) << want;
}

TEST(CommandLine, ToolkitMayStartWithADisplayOrAPlatformNamed) {
  const struct {
    std::vector<std::string> args;
    const char* variable;  // set to a value, or none
    bool may;
  } cases[] = {
      {{"Korvex", "--bogus"}, nullptr, false},
      {{"Korvex"}, nullptr, false},
      {{"Korvex", "--bogus"}, "DISPLAY", true},
      {{"Korvex", "--bogus"}, "WAYLAND_DISPLAY", true},
      {{"Korvex", "--bogus"}, "QT_QPA_PLATFORM", true},
      {{"Korvex", "-platform", "offscreen", "--bogus"}, nullptr, true},
      {{"Korvex", "--platform", "offscreen"}, nullptr, true},
      {{"Korvex", "-display", ":1"}, nullptr, true},
      // A word that only begins like the toolkit's option is none of it.
      {{"Korvex", "--port", "-platformer"}, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    SCOPED_TRACE(c.variable ? c.variable : "no variable");
    const auto env = [&](const char* name) {
      return std::string(c.variable && std::string(name) == c.variable ? "x"
                                                                       : "");
    };
    EXPECT_EQ(ToolkitMayStart(c.args, env), c.may);
  }
}

// Folders of a lookup: the program's, the user's configuration folder (not
// yet made) and two places a sample may be.
struct Folders {
  test::TempDir root;
  std::string program = Make("bin");
  std::string config = (root.path() / "config" / "Korvex").string();
  std::string share = Make("share");
  std::vector<std::string> samples = {(root.path() / "none.ini").string(),
                                      share + "/Korvex.ini"};
  std::string Make(const char* name) {
    fs::create_directories(root.path() / name);
    return (root.path() / name).string();
  }
  SettingsLocation Locate(const std::string& named = {}) {
    return LocateSettings(named, program, config, samples);
  }
  std::string Own() const { return config + "/Korvex.ini"; }
};

TEST(SettingsLookup, OrderOfTheFiles) {
  Folders f;
  const std::string sample = f.root.Write("share/Korvex.ini", "sample");
  const std::string other = f.root.Write("other.ini", "other");

  // Named on the command line: that file, whatever lies elsewhere.
  EXPECT_EQ(f.Locate(other).path, other);
  const SettingsLocation missing = f.Locate(f.root.path() / "nope.ini");
  EXPECT_NE(missing.error.find("nope.ini"), std::string::npos);
  EXPECT_FALSE(f.Locate(f.share).error.empty());  // a folder

  // No file beside the program: the sample is copied on first run ...
  SettingsLocation first = f.Locate();
  EXPECT_EQ(first.path, f.Own());
  EXPECT_EQ(first.copiedFrom, sample);
  EXPECT_EQ(test::TempDir::Read(f.Own()), "sample");
  // ... and the user's own file is kept from then on.
  f.root.Write("config/Korvex/Korvex.ini", "edited");
  SettingsLocation second = f.Locate();
  EXPECT_EQ(second.path, f.Own());
  EXPECT_EQ(second.copiedFrom, "");
  EXPECT_EQ(test::TempDir::Read(f.Own()), "edited");

  // A file beside the program comes first.
  const std::string beside = f.root.Write("bin/Korvex.ini", "beside");
  EXPECT_EQ(f.Locate().path, beside);
  EXPECT_EQ(test::TempDir::Read(f.Own()), "edited");
}

TEST(SettingsLookup, ANamedFileIsTakenByItsBytesAndRefusedForItsRealReason) {
  Folders f;
  const std::string odd = f.root.Write("k\xff\xfe.ini", "[PORTSETTING]\n");
  const SettingsLocation found = f.Locate(odd);
  EXPECT_EQ(found.error, "");
  EXPECT_EQ(found.path, odd);

  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {(f.root.path() / "nope.ini").string(), "it does not exist"},
      {f.share, "it is no file"},
      {(f.root.path() / std::string(300, 'k')).string(), "File name too long"},
      {f.root.Write("plain", "") + "/Korvex.ini", "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const SettingsLocation l = f.Locate(c.name);
    // A name longer than a message shows is shortened in it.
    EXPECT_EQ(l.error, "The settings file " + ShownText(c.name) +
                           " cannot be read: " + c.reason + ".");
  }

  // A file too large to be a settings file is refused before it is read;
  // one at the limit is taken.
  const std::string big = f.root.Write("big.ini", "");
  fs::resize_file(big, kIniFileLimit);
  EXPECT_EQ(f.Locate(big).error, "");
  fs::resize_file(big, kIniFileLimit + 1);
  EXPECT_NE(f.Locate(big).error.find("larger than 1 MiB"), std::string::npos)
      << f.Locate(big).error;
}

TEST(SettingsLookup, WithoutASampleTheMissingFileReadsAsDefaults) {
  Folders f;
  const SettingsLocation l = f.Locate();
  EXPECT_EQ(l.path, f.Own());
  EXPECT_EQ(l.copiedFrom, "");
  EXPECT_EQ(l.error, "");
  EXPECT_FALSE(fs::exists(f.Own()));
}

TEST(SettingsLookup, AnInstalledProgramFindsItsSampleBesideItsFolder) {
  const std::vector<std::string> s = SampleSettingsFiles("/opt/kv/bin");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[0], "/opt/kv/share/korvex/Korvex.ini");
}

}  // namespace
}  // namespace kx
