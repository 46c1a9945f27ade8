// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up sequence and the About box's System Info button.
#include "app/startup.h"

#include "app/form_load.h"
#include "model/app.h"
#include "model/settings.h"

namespace kx {

namespace {

constexpr float kMinScreenWidth = 12000, kMinScreenHeight = 9000;  // twips

// System-information viewers of the usual Linux desktops, tried in order.
// Started by absolute path with no arguments and no shell.
constexpr const char* kSysInfoPrograms[] = {
    "/usr/bin/hardinfo2", "/usr/bin/hardinfo", "/usr/bin/kinfocenter",
    "/usr/bin/cpu-x",     "/usr/bin/lshw-gtk", "/usr/sbin/lshw-gtk",
};

}  // namespace

bool StartProgram(App& app, Shell& shell, const std::string& iniPath,
                  const std::function<void()>& settingsRead) {
  Dialogs& dialogs = *app.io.dialogs;
  if (shell.OtherInstanceRunning()) {
    dialogs.Beep();
    dialogs.Message("The  'Korvex'  program is already running", "Warning",
                    MsgIcon::Exclamation);
    return false;
  }
  if (const std::string why = shell.InstanceLockProblem(); !why.empty())
    dialogs.Message(why, "Warning", MsgIcon::Exclamation);

  shell.ShowSplash(VersionLine());
  shell.ProcessEventsOnce();
  app.io.clock->SleepMs(2000);

  SweepLimits limits;
  std::string warnings;
  LoadSettings(iniPath, app.io.locale, app.settings, limits, &warnings);
  app.limits.SweepStart = limits.SweepStart;
  app.limits.SweepStop = limits.SweepStop;
  app.limits.FullStart = limits.FullStart;
  app.limits.FullStop = limits.FullStop;
  if (!warnings.empty()) {
    if (warnings.back() == '\n') warnings.pop_back();
    dialogs.Message(warnings, "Warning", MsgIcon::Exclamation);
  }
  if (settingsRead) settingsRead();

  app.ScreenWidth = shell.ScreenWidthTwips();
  app.ScreenHeight = shell.ScreenHeightTwips();
  if (app.ScreenWidth < kMinScreenWidth && app.ScreenHeight < kMinScreenHeight)
    dialogs.Message(
        "At least a monitor resolution of 800x600 pixels and small characters "
        "(96 dpi) are suggested for this program.",
        "Warning", MsgIcon::Exclamation);

  FormLoad(app);
  shell.ShowMain();
  shell.CloseSplash();
  return true;
}

void OnSysInfo(App& app, ProgramLauncher& launcher) {
  for (const char* path : kSysInfoPrograms)
    if (launcher.Exists(path) && launcher.Start(path)) return;
  app.io.dialogs->Message("System Information Is Unavailable At This Time",
                          kAppTitle, MsgIcon::None);
}

}  // namespace kx
