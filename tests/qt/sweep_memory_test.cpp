// SPDX-License-Identifier: GPL-3.0-or-later
// The sweep set up in the window comes back in the next run from
// state.ini; a settings file edited since wins for the values it gives.
#include "qt/sweep_memory.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>

#include "app/tick.h"
#include "core/numbers.h"
#include "fakes.h"
#include "platform/user_state.h"
#include "qt_app.h"
#include "temp_files.h"

namespace kx {
namespace {

std::string Mode(const App& a) {
  for (const ToolButton& b : a.form.toolbar)
    if (b.checked) return b.key;
  return {};
}

// One run of the program on `settings`: its Load event, what the last run
// left put back, `use` as the user's doings, then the end of the run.
void OneRun(const QString& path, const Settings& settings,
            const std::function<void(App&)>& use) {
  UserState state(path);
  test::LoadedRig rig(settings);
  App& a = *rig;
  SweepMemory memory(a, state);
  memory.Restore();
  a.session.afterTick = [&memory] { memory.Remember(); };
  Tick(a);
  use(a);
  Tick(a);
  memory.Remember();
}

// What the user sets up in the first run.
void SetUpInWindow(App& a) {
  SetText(a.form.txtStart, "7");
  SetText(a.form.txtStop, "7.3");
  a.form.txtPoints.value = 200;
  a.form.txtPoints.click();
  a.form.txtM[3].caption = "14.2";  // typed: no handler runs
  a.form.toolbar[4].click();        // Transmission
  a.form.FindMenuEntry("mnuMkrKeepFreq")->click();
  a.form.FindMenuEntry("mnuMarkerTable")->click();
}

TEST(SweepMemory, TheSweepSetUpComesBackInTheNextRun) {
  test::EnsureQtApp();
  test::TempDir dir;
  const QString path = QString::fromStdString((dir.path() / "s.ini").string());
  const Settings s = test::WorkingSettings();
  OneRun(path, s, SetUpInWindow);
  OneRun(path, s, [](App& a) {
    EXPECT_EQ(a.form.txtStart.caption, "7");
    EXPECT_EQ(a.form.txtStop.caption, "7.3");
    EXPECT_EQ(a.limits.SweepStart, 7e6f);
    EXPECT_EQ(a.limits.SweepStop, 7.3e6f);
    EXPECT_EQ(a.settings.Champ, 200);
    EXPECT_EQ(a.form.txtPoints.value, 200);
    EXPECT_EQ(a.form.txtM[3].caption, "14.2");
    EXPECT_EQ(a.form.txtM[4].caption, "5000000");
    EXPECT_EQ(Mode(a), "Transmission");
    EXPECT_EQ(a.modeState.TransmissionPath, 1);
    EXPECT_FALSE(a.markers.keepFrequency);
    EXPECT_FALSE(a.form.FindMenuEntry("mnuMkrKeepFreq")->checked);
    EXPECT_TRUE(a.form.FindMenuEntry("mnuMarkerTable")->checked);
    EXPECT_TRUE(a.form.fraMarkerTable.visible);
    // A change in this run is the next run's.
    a.form.toolbar[0].click();
  });
  OneRun(path, s, [](App& a) {
    EXPECT_EQ(Mode(a), "Reflection");
    EXPECT_EQ(a.settings.Champ, 200);
  });
}

TEST(SweepMemory, AnEditedSettingsFileWinsForWhatItGives) {
  test::EnsureQtApp();
  struct Case {
    const char* what;
    std::function<void(Settings&, SweepLimits&)> edit;
    bool limits, points, memories;
  } cases[] = {
      {"nothing", [](Settings&, SweepLimits&) {}, true, true, true},
      {"FMax", [](Settings&, SweepLimits& l) { l.FullStop = 50e6f; }, false,
       true, true},
      {"FMin", [](Settings&, SweepLimits& l) { l.FullStart = 2e6f; }, false,
       true, true},
      {"Champ", [](Settings& s, SweepLimits&) { s.Champ = 300; }, true, false,
       true},
      {"Step", [](Settings& s, SweepLimits&) { s.Step = 2; }, true, false,
       true},
      {"F_M7", [](Settings& s, SweepLimits&) { s.F_M[7] = 7.1e6; }, true, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const QString path =
        QString::fromStdString((dir.path() / "s.ini").string());
    const Settings s = test::WorkingSettings();
    OneRun(path, s, SetUpInWindow);
    Settings edited = s;
    SweepLimits l;
    l.FullStart = 1e6f;
    l.FullStop = 30e6f;
    c.edit(edited, l);
    UserState state(path);
    test::LoadedRig rig(edited, {}, l.FullStart, l.FullStop);
    App& a = *rig;
    a.limits.FullStart = l.FullStart;
    a.limits.FullStop = l.FullStop;
    SweepMemory memory(a, state);
    memory.Restore();
    EXPECT_EQ(a.form.txtStart.caption,
              c.limits ? "7" : FormatLocale(l.FullStart / 1e6, {}));
    EXPECT_EQ(a.settings.Champ, c.points ? 200 : edited.Champ);
    EXPECT_EQ(a.form.txtPoints.value, a.settings.Champ);
    EXPECT_EQ(a.form.txtM[3].caption,
              c.memories ? "14.2" : FormatLocale(edited.F_M[3], {}));
    // The mode has no key in the file: it always comes back.
    EXPECT_EQ(Mode(a), "Transmission");
    // What the file won is forgotten: the run after is the file's too.
    EXPECT_EQ(state.Setup("points"), std::to_string(a.settings.Champ));
    EXPECT_EQ(state.Setup("memory3"), a.form.txtM[3].caption);
  }
}

}  // namespace
}  // namespace kx
