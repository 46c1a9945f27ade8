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
};

class QtShell : public Shell {
 public:
  // `showMain` builds and shows the main window.
  QtShell(QString lockPath, std::function<void()> showMain);
  bool OtherInstanceRunning() override;
  void ShowSplash(const std::string& versionLine) override;
  void ProcessEventsOnce() override;
  float ScreenWidthTwips() override;
  float ScreenHeightTwips() override;
  void ShowMain() override;
  void CloseSplash() override;

 private:
  InstanceLock lock_;
  std::unique_ptr<SplashWindow> splash_;
  std::function<void()> showMain_;
};

}  // namespace kx
