// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/handlers.h"
#include "core/ini.h"
#include "fakes.h"
#include "model/app.h"
#include "temp_files.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

using test::RecordingPort;
using test::ScriptedDialogs;
using test::ScriptedSerial;
using test::VirtualClock;

// One log of everything the start-up touches, in order.
using Events = std::vector<std::string>;

// Runs StartProgram against fakes that append to one shared Events list, so the order of instance
// check, splash, pauses, message boxes and main window can be compared as plain text. The clock,
// the shell and the dialogs' onMessage hook write to that list, while the port fakes keep their
// own records. Tests that start the program several times build a fresh App for each start on the
// same fakes and clear what the last one left. The tests at the end do without the fixture and
// check the version line and the choice of a system information viewer.
class LoggingClock : public VirtualClock {
 public:
  explicit LoggingClock(Events& e) : events_(e) {}
  void SleepMs(int ms) override {
    // Logged even for a pause of 0 ms; the sequence test counts four of those during Load.
    events_.push_back("sleep " + std::to_string(ms));
    VirtualClock::SleepMs(ms);
  }

 private:
  Events& events_;
};

// Answers from public fields that a test sets before StartProgram. The screen size and lock
// problem queries log nothing, so they do not shift the event indexes the tests rely on.
class FakeShell : public Shell {
 public:
  FakeShell(Events& e, const RecordingPort& lpt) : events_(e), lpt_(lpt) {}
  bool otherInstance = false;
  std::string lockProblem;
  // At 15 twips a pixel this is 1280 x 960, large enough that no small-screen warning appears
  // unless a test changes it.
  float width = 19200, height = 14400;  // twips

  bool OtherInstanceRunning() override {
    events_.push_back("instance?");
    return otherInstance;
  }
  std::string InstanceLockProblem() const override { return lockProblem; }
  void ShowSplash(const std::string& line) override {
    events_.push_back("splash " + line);
  }
  void ProcessEventsOnce() override { events_.push_back("events"); }
  float ScreenWidthTwips() override { return width; }
  float ScreenHeightTwips() override { return height; }
  void ShowMain() override {
    // The count of port writes so far goes into the entry, which lets a test tell whether the
    // hardware was set up before the window appeared.
    events_.push_back("main, port writes " + std::to_string(lpt_.log.size()));
  }
  void CloseSplash() override { events_.push_back("close splash"); }

 private:
  Events& events_;
  const RecordingPort& lpt_;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() : clock(events), shell(events, lpt) {
    // Relies on the message being stored before the hook runs, since it takes the title from
    // messages.back().
    dialogs.onMessage = [this] {
      events.push_back("box " + dialogs.messages.back().title);
    };
    app = std::make_unique<App>(Ports{&lpt, &serial, &clock, &dialogs, {}});
    WireHandlers(*app);
    app->settings.Champ = -99;  // shows whether settings were loaded
  }
  std::string Ini(const std::string& content) {
    return dir.Write("Korvex.ini", content);
  }
  // Names the file without creating it, so start-up falls back on defaults. A test that has
  // already called Ini would get that file instead, as both use the same name.
  std::string NoIni() { return (dir.path() / "Korvex.ini").string(); }

  test::TempDir dir;
  // Must stay ahead of clock and shell, which keep references to it, as lpt must stay ahead of
  // shell. app comes last, so it is destroyed before the ports it was given pointers to.
  Events events;
  RecordingPort lpt;
  ScriptedSerial serial;
  LoggingClock clock;
  ScriptedDialogs dialogs;
  FakeShell shell;
  std::unique_ptr<App> app;
};

TEST_F(StartupTest, SecondInstanceOnlyBeepsAndWarns) {
  shell.otherInstance = true;
  // The file holds a usable Champ, so -99 surviving shows that the start ended before reading
  // settings, not that there were none to read.
  const std::string path =
      Ini("[PORTSETTING]\nPort_type=1\n[PARAMETERS]\nChamp=200\n");
  EXPECT_FALSE(StartProgram(*app, shell, path));
  // The whole list is compared, so a splash, a pause or a main window would fail here.
  EXPECT_EQ(events, (Events{"instance?", "box Warning"}));
  EXPECT_EQ(dialogs.beeps, 1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // Says what to do about it, not only that it is so.
  EXPECT_EQ(dialogs.messages[0].text,
            "Korvex is already running: use the window that is open, or "
            "close it before starting another.");
  EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(app->settings.Champ, -99);  // no settings read
  EXPECT_TRUE(lpt.log.empty());         // no hardware
  EXPECT_EQ(serial.commPort, 0);
  EXPECT_FALSE(app->form.Timer1.enabled);
}

// No lock to be had is no other instance: one Warning, then the usual start.
TEST_F(StartupTest, ALockThatCannotBeMadeWarnsAndRuns) {
  shell.lockProblem = "Korvex could not make its lock file";
  EXPECT_TRUE(StartProgram(*app, shell, Ini("[PARAMETERS]\nChamp=200\n")));
  // Ends the test before the fixed indexes below could read past the end of a shorter log.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "instance?");
  EXPECT_EQ(events[1], "box Warning");
  EXPECT_EQ(events[2], "splash Version 1.0.5");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, shell.lockProblem);
  EXPECT_EQ(dialogs.beeps, 0);
  EXPECT_EQ(app->settings.Champ, 200);
  EXPECT_TRUE(app->form.Timer1.enabled);
}

TEST_F(StartupTest, SequenceFromSplashToMainWindow) {
  const std::string path =
      Ini("[PORTSETTING]\nPort_type=1\nVNA_type=0\n"
          "[CALIBRATION]\nDDS_CLOCK=180000000\n"
          "[PARAMETERS]\nChamp=200\nFMin=100000\nFMax=30000000\n");
  EXPECT_TRUE(StartProgram(*app, shell, path));
  // The Load event (four control writes and the clear load) runs before the
  // main window shows and while the splash is up.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0], "instance?");
  EXPECT_EQ(events[1], "splash Version 1.0.5");
  EXPECT_EQ(events[2], "events");
  EXPECT_EQ(events[3], "sleep 2000");
  for (int i = 4; i < 8; ++i) EXPECT_EQ(events[i], "sleep 0");  // Load
  // rfind from position 0 can match only at the start, which makes this a prefix test. The exact
  // number of writes is left open; the next line only rules out zero.
  EXPECT_EQ(events[8].rfind("main, port writes ", 0), 0u);
  EXPECT_NE(events[8], "main, port writes 0");
  EXPECT_EQ(events[9], "close splash");
  EXPECT_EQ(dialogs.beeps, 0);
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(app->settings.Champ, 200);
  // FMin and FMax each land in two places, the sweep's limits and the full range's. The box shows
  // MHz, so 100000 Hz reads 0.1.
  EXPECT_EQ(app->limits.SweepStart, 100000);
  EXPECT_EQ(app->limits.FullStart, 100000);
  EXPECT_EQ(app->limits.SweepStop, 30000000);
  EXPECT_EQ(app->limits.FullStop, 30000000);
  EXPECT_EQ(app->form.lblPoints.caption, "200");
  EXPECT_EQ(app->form.txtStart.caption, "0.1");
  EXPECT_TRUE(app->form.Timer1.enabled);
  // Centred on the shell's screen.
  EXPECT_EQ(app->form.left, (19200 - 11790) / 2);
}

// Both sides must fall short: 799 x 600 and 800 x 599 stay silent, 799 x 599 warns, and 800 x 600
// itself is not small.
TEST_F(StartupTest, SmallScreenWarningOnlyWhenBothSidesAreSmall) {
  struct Case {
    int px, py;
    bool warn;
  };
  for (const Case& c : std::vector<Case>{{799, 600, false},
                                         {800, 599, false},
                                         {799, 599, true},
                                         {640, 480, true},
                                         {800, 600, false}}) {
    SCOPED_TRACE(std::to_string(c.px) + "x" + std::to_string(c.py));
    // The log and the dialogs outlive each case, so entries of the previous start would upset the
    // message count and the indexes below.
    events.clear();
    dialogs.messages.clear();
    // The shell reports twips: 799 pixels give 11985, just under the 12000 of 800 pixels.
    shell.width = c.px * 15.0f;
    shell.height = c.py * 15.0f;
    App fresh(Ports{&lpt, &serial, &clock, &dialogs, {}});
    WireHandlers(fresh);
    EXPECT_TRUE(StartProgram(fresh, shell, NoIni()));
    ASSERT_EQ(dialogs.messages.size(), c.warn ? 1u : 0u);
    if (c.warn) {
      // What follows from the small screen, and what helps.
      EXPECT_EQ(dialogs.messages[0].text,
                "The screen is smaller than 800 x 600 pixels: parts of the "
                "window will lie outside it. A larger resolution or smaller "
                "characters (96 dpi) show it whole.");
      EXPECT_EQ(dialogs.messages[0].title, "Warning");
      EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);
      // Shown before the main window.
      EXPECT_EQ(events[4], "box Warning");
      // Entries 0 to 3 are the instance check, the splash, the event pass and the pause. This
      // start without a file has none of the sequence test's zero sleeps, so the main window
      // directly follows the box.
      EXPECT_EQ(events[5].rfind("main", 0), 0u);
    }
  }
}

TEST_F(StartupTest, SettingsWarningsInOneBoxBeforeTheMainWindow) {
  // 640 x 480 pixels in twips, so that the screen warning comes too and its place after the
  // settings box can be checked.
  shell.width = 640 * 15;
  shell.height = 480 * 15;
  const std::string path =
      Ini("[SERIALPORTSETTING]\nRS_Address=70000\n[PARAMETERS]\nChamp=0\n");
  EXPECT_TRUE(StartProgram(*app, shell, path));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  const auto& box = dialogs.messages[0];
  EXPECT_EQ(box.title, "Warning");
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(box.text,
            "Setting RS_Address = 70000 is outside -32768..32767; using 1.\n"
            "Setting Champ = 0 is below 1; using 500.");
  EXPECT_EQ(dialogs.messages[1].text.rfind("The screen is smaller", 0), 0u);
  EXPECT_EQ(app->settings.Champ, 500);
  // One element more than the 500 points put in place of 0, so the buffers were sized from the
  // corrected value.
  EXPECT_EQ(Buffers(*app).Adc_mag.size(), 501u);
  // The replacement address reaches the serial port too, not just the message.
  EXPECT_EQ(serial.commPort, 1);
}

// A full range beyond the synthesiser: one line, and the range the limit
// boxes show stops where the synthesiser does (half the 180 MHz clock, in
// whole kHz), so no sweep point can fold back.
TEST_F(StartupTest, FullRangeBeyondTheSynthesiserStopsAtItsHighestFrequency) {
  const std::string path =
      Ini("[CALIBRATION]\nDDS_CLOCK=180000000\n"
          "[PARAMETERS]\nFMin=100000\nFMax=180000000\n");
  EXPECT_TRUE(StartProgram(*app, shell, path));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text,
            "Setting FMax = 180000000 is at or above the synthesiser's highest "
            "frequency; using 81017000.");
  // Exact comparison holds: floats of this size step by 8, and 81017000 is a multiple of 8.
  EXPECT_EQ(app->limits.FullStop, 81017000.0f);
  EXPECT_EQ(app->limits.SweepStop, 81017000.0f);
  EXPECT_EQ(app->limits.FullStart, 100000.0f);
  EXPECT_EQ(app->form.txtStop.caption, "81.017");
}

// An unreadable settings file says so once and the defaults follow, as
// without a file; a FIFO neither blocks start-up nor is read.
TEST_F(StartupTest, UnreadableSettingsFileSaysSoOnceAndGoesOnWithDefaults) {
  struct Case {
    const char* what;
    // A function rather than a path, so each file is made only when its own case runs.
    std::function<std::string()> make;
    const char* reason;
    bool asUser = false;  // root reads any file: try as an ordinary user
  };
  const std::vector<Case> cases = {
      {"no permission",
       [this] {
         const std::string p =
             dir.Write("locked.ini", "[PARAMETERS]\nChamp=9\n");
         fs::permissions(p, fs::perms::none);
         return p;
       },
       "Permission denied", true},
      {"a folder",
       [this] {
         fs::create_directory(dir.path() / "Korvex.ini");
         return (dir.path() / "Korvex.ini").string();
       },
       "Is a directory"},
      {"a FIFO",
       [this] {
         const std::string p = (dir.path() / "fifo.ini").string();
         // Nobody opens the other end, so a plain blocking open for reading would wait here
         // without end.
         EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
         return p;
       },
       "It is not a regular file"},
      // Sparse: no time or memory is spent on a file this size.
      {"larger than the limit",
       [this] {
         const std::string p = dir.Write("huge.ini", "[PARAMETERS]\nChamp=9\n");
         // 2147483648 bytes, one more than a 32-bit int holds, hence the LL.
         fs::resize_file(p, 2LL << 30);
         return p;
       },
       kIniTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    App fresh(Ports{&lpt, &serial, &clock, &dialogs, {}});
    // Made before the switch of user, while the process still has its own rights in the temporary
    // folder.
    const std::string path = c.make();
    // Root passes over permission bits, so this case gives up root when the tests run as root; an
    // ordinary user is refused anyway.
    const bool user = c.asUser && geteuid() == 0;
    if (user) {
      // Changes the effective user only. The saved one stays root, which is what allows the switch
      // back after the start.
      ASSERT_EQ(seteuid(65534), 0);
    }
    // Kept and checked once root is back, so that no check runs as the other user.
    const bool started = StartProgram(fresh, shell, path);
    if (user) {
      ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_TRUE(started);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              std::string("Korvex.ini cannot be read: ") + c.reason);
    EXPECT_EQ(dialogs.messages[0].title, "Warning");
    // The default; the locked and the huge file both say 9, which would show here had either been
    // read.
    EXPECT_EQ(fresh.settings.Champ, 500);
    EXPECT_EQ(fresh.settings.Port_type, 2);
  }
}

TEST(Startup, VersionLine) { EXPECT_EQ(VersionLine(), "Version 1.0.5"); }

// A path can be in present but not in startable, which stands for a program that is installed yet
// fails to start. Both calls record their paths in order.
class FakeLauncher : public ProgramLauncher {
 public:
  std::set<std::string> present, startable;
  std::vector<std::string> asked, started;
  bool Exists(const std::string& path) override {
    asked.push_back(path);
    return present.count(path) > 0;
  }
  bool Start(const std::string& path) override {
    started.push_back(path);
    return startable.count(path) > 0;
  }
};

// The run with nothing installed yields the list of candidates in none.asked. The later runs pick
// from that list, so the test does not depend on which viewers the program looks for.
TEST(Startup, SysInfoStartsTheFirstViewerThatRuns) {
  test::Rig rig;
  FakeLauncher none;
  OnSysInfo(*rig, none);
  ASSERT_FALSE(none.asked.empty());
  for (const std::string& p : none.asked) EXPECT_EQ(p[0], '/') << p;
  EXPECT_TRUE(none.started.empty());
  ASSERT_EQ(rig.dialogs.messages.size(), 1u);
  // Why there is nothing to show, and what would show it.
  EXPECT_EQ(rig.dialogs.messages[0].text,
            "No program for system information was found. Install one (for "
            "example hardinfo or lshw-gtk) to see the system from here.");
  EXPECT_EQ(rig.dialogs.messages[0].title, kAppTitle);
  EXPECT_EQ(rig.dialogs.messages[0].icon, MsgIcon::None);

  // The first installed one fails to start, a later one starts.
  ASSERT_GE(none.asked.size(), 2u);
  FakeLauncher some;
  // Candidates between the first and the last count as missing, so a started list of just these
  // two shows that missing ones are not tried.
  some.present = {none.asked[0], none.asked.back()};
  some.startable = {none.asked.back()};
  rig.dialogs.messages.clear();
  OnSysInfo(*rig, some);
  EXPECT_EQ(some.started,
            (std::vector<std::string>{none.asked[0], none.asked.back()}));
  EXPECT_TRUE(rig.dialogs.messages.empty());

  // Installed but none starts: the message again.
  FakeLauncher broken;
  broken.present = {none.asked[0]};
  OnSysInfo(*rig, broken);
  // Messages were last cleared before the run that succeeded, so this one belongs to the broken
  // launcher.
  EXPECT_EQ(rig.dialogs.messages.size(), 1u);
}

}  // namespace
}  // namespace kx
