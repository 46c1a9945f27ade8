// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on Qt: the instance lock, the splash, the screen.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "platform/instance_lock.h"

namespace kx {

class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(const std::string& versionLine);
  // True once the window system has shown it and it has painted.
  bool Painted() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool painted_ = false;
};

class QtShell : public Shell {
 public:
  // `showMain` builds and shows the main window.
  QtShell(QString lockPath, std::function<void()> showMain);
  bool OtherInstanceRunning() override;
  std::string InstanceLockProblem() const override;
  void ShowSplash(const std::string& versionLine) override;
  void ProcessEventsOnce() override;
  float ScreenWidthTwips() override;
  float ScreenHeightTwips() override;
  void ShowMain() override;
  void CloseSplash() override;
  SplashWindow* Splash() const { return splash_.get(); }

 private:
  InstanceLock lock_;
  InstanceLock::Outcome lockOutcome_ = InstanceLock::Outcome::Taken;
  std::unique_ptr<SplashWindow> splash_;
  std::function<void()> showMain_;
};

}  // namespace kx
