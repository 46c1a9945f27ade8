// The command line and where the settings file is found.
#include "qt/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings_location.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, Options) {
  const struct {
    QStringList args;
    std::string port, settings;
    std::optional<int> exitCode;
  } cases[] = {
      {{"Korvex"}, "", "", std::nullopt},
      {{"Korvex", "--port", "simulator"}, "simulator", "", std::nullopt},
      {{"Korvex", "--port=/dev/ttyACM0", "--settings", "/tmp/a.ini"},
       "/dev/ttyACM0",
       "/tmp/a.ini",
       std::nullopt},
      {{"Korvex", "--port"}, "", "", 2},
      {{"Korvex", "--port", ""}, "", "", 2},
      {{"Korvex", "--frobnicate"}, "", "", 2},
      {{"Korvex", "stray"}, "", "", 2},
      {{"Korvex", "--version"}, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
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

TEST(CommandLine, HelpNamesBothOptions) {
  const CommandLine cl = ParseCommandLine({"Korvex", "--help"});
  EXPECT_EQ(cl.exitCode, 0);
  for (const char* want : {"--port <DEVICE|simulator>", "--settings <FILE>",
                           "Port menu", "~/.config/Korvex/Korvex.ini"})
    EXPECT_NE(cl.output.find(want), std::string::npos) << want;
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
