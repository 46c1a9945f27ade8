// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program, the splash and the About box, written against a
// small shell interface so that the sequence can be tested without windows.
#pragma once

#include <functional>
#include <string>

#include "core/version.h"

namespace kx {
struct App;

// What StartProgram needs from the windowing side.
class Shell {
 public:
  virtual ~Shell() = default;
  // True when another instance of the program is running (the view holds a
  // lock for the whole run once this returned false).
  virtual bool OtherInstanceRunning() = 0;
  // Once OtherInstanceRunning returned false: why the lock could not be
  // made, so that the run cannot tell whether another one runs; empty when
  // it holds the lock.
  virtual std::string InstanceLockProblem() const { return {}; }
  virtual void ShowSplash(const std::string& versionLine) = 0;
  virtual void ProcessEventsOnce() = 0;
  // Screen size in twips.
  virtual float ScreenWidthTwips() = 0;
  virtual float ScreenHeightTwips() = 0;
  // Shows the main window; the Load event has run before (StartProgram
  // calls FormLoad), so the view only builds and shows the widgets.
  virtual void ShowMain() = 0;
  virtual void CloseSplash() = 0;
};

// The start-up sequence. Returns false when the program must end at once
// (another instance runs). A lock that cannot be made is no other instance:
// the program warns and runs. `iniPath` is the settings file. `settingsRead`,
// when given, runs once the settings are in and their warnings shown, before
// anything uses them (a port chosen outside the file overrides its own).
bool StartProgram(App& app, Shell& shell, const std::string& iniPath,
                  const std::function<void()>& settingsRead = {});

// Click of cmdSysInfo in the About box: starts a system-information program
// if one is installed (a fixed list, started directly and never through a
// shell); otherwise says that none was found.
// `launch` starts a program by absolute path and returns whether it ran.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool Start(const std::string& path) = 0;
};
void OnSysInfo(App& app, ProgramLauncher& launcher);

}  // namespace kx
