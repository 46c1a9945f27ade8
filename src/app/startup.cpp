// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up sequence and the About box's System Info button.
#include "app/startup.h"

#include "app/form_load.h"
#include "core/tr.h"
#include "model/app.h"
#include "model/settings.h"

namespace kx {

namespace {

// At 96 dpi a pixel is 15 twips, so 12000 x 9000 twips is the 800 x 600 pixels the warning names.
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
  // Asked before the splash and the settings, so a second instance ends with nothing loaded into
  // `app`. InstanceLockProblem below has a meaning only after this has returned false.
  if (shell.OtherInstanceRunning()) {
    dialogs.Beep();
    dialogs.Message(Tr("Messages",
                       "Korvex is already running: use the window that is "
                       "open, or close it before starting another."),
                    Tr("Messages", "Warning"), MsgIcon::Exclamation);
    return false;
  }
  if (const std::string why = shell.InstanceLockProblem(); !why.empty())
    dialogs.Message(why, Tr("Messages", "Warning"), MsgIcon::Exclamation);

  shell.ShowSplash(Fill(Tr("Messages", "Version %1"), {VersionNumber()}));
  // One round of events gives the splash its chance to be drawn before the two-second wait.
  shell.ProcessEventsOnce();
  app.io.clock->SleepMs(2000);

  // Read into a local first: only the four fields copied below reach app.limits, and anything else
  // it holds stays as it was.
  SweepLimits limits;
  std::string warnings;
  LoadSettings(iniPath, app.io.locale, app.settings, limits, &warnings);
  app.limits.SweepStart = limits.SweepStart;
  app.limits.SweepStop = limits.SweepStop;
  app.limits.FullStart = limits.FullStart;
  app.limits.FullStop = limits.FullStop;
  if (!warnings.empty()) {
    // The last line's newline would leave a blank line in the message; back() needs the non-empty
    // text tested above.
    if (warnings.back() == '\n') warnings.pop_back();
    dialogs.Message(warnings, Tr("Messages", "Warning"), MsgIcon::Exclamation);
  }
  // The default argument is an empty std::function, and calling one throws, hence the test. It has
  // to run before FormLoad for its overrides to count there.
  if (settingsRead) settingsRead();

  app.session.ScreenWidth = shell.ScreenWidthTwips();
  app.session.ScreenHeight = shell.ScreenHeightTwips();
  if (app.session.ScreenWidth < kMinScreenWidth &&
      app.session.ScreenHeight < kMinScreenHeight)
    dialogs.Message(Tr("Messages",
                       "The screen is smaller than 800 x 600 pixels: parts of "
                       "the window will lie outside it. A larger resolution "
                       "or smaller characters (96 dpi) show it whole."),
                    Tr("Messages", "Warning"), MsgIcon::Exclamation);

  FormLoad(app);
  shell.ShowMain();
  // Closed after the main window is shown, so that the screen isn't left empty in between.
  shell.CloseSplash();
  return true;
}

void OnSysInfo(App& app, ProgramLauncher& launcher) {
  // The first program that starts ends the search; one that exists but fails to start passes the
  // turn to the next path.
  for (const char* path : kSysInfoPrograms)
    if (launcher.Exists(path) && launcher.Start(path)) return;
  app.io.dialogs->Message(
      Tr("Messages",
         "No program for system information was found. Install one (for "
         "example hardinfo or lshw-gtk) to see the system from here."),
      kAppTitle, MsgIcon::None);
}

}  // namespace kx
