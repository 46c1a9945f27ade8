// Korvex: entry point. Builds the model on the real back ends, runs the
// start-up sequence and the event loop.
#include <QApplication>
#include <QDir>
#include <memory>

#include "app/handlers.h"
#include "app/startup.h"
#include "model/app.h"
#include "platform/backends.h"
#include "platform/lazy_ports.h"
#include "platform/steady_clock.h"
#include "platform/system_locale.h"
#include "qt/busy_clock.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/mode_icons.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_shell.h"
#include "sim/sim_switch.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(kx::kAppTitle);
  kx::ApplyLook();
  QApplication::setWindowIcon(QIcon(kx::MakeLogo(32)));

  const std::string iniPath = QDir(QCoreApplication::applicationDirPath())
                                  .filePath("Korvex.ini")
                                  .toStdString();

  kx::SteadyClock clock;
  kx::QtDialogs dialogs;
  std::unique_ptr<kx::App> app;
  std::unique_ptr<kx::Backends> backends;
  // The Virtual analyser menu switches whatever virtual analysers there are;
  // it counts as in use when the port type in use has one.
  kx::sim::SimSwitch simSwitch;
  simSwitch.inUse = [&] {
    if (!backends) return false;
    const kx::PortPath path = kx::PathOf(app->settings);
    return (path == kx::PortPath::Serial && backends->simSerial) ||
           (path == kx::PortPath::Parallel && backends->simLpt);
  };
  // Opened on first use, that is after the settings are read.
  auto hardware = [&]() -> kx::Backends& {
    if (!backends) {
      backends = std::make_unique<kx::Backends>(
          kx::MakeBackends(app->settings, iniPath, clock));
      for (kx::sim::VirtualAnalyser* a :
           {backends->simSerial, backends->simLpt})
        if (a) simSwitch.Attach(*a);
      for (const std::string* w :
           {&backends->lptWarning, &backends->simWarnings})
        if (!w->empty())
          dialogs.Message(*w, "Warning", kx::MsgIcon::Exclamation);
    }
    return *backends;
  };
  kx::LazyPortIo lpt([&] { return std::move(hardware().lpt); });
  kx::LazySerialPort serial([&] { return std::move(hardware().serial); });

  // The program waits on this one, so that a long exchange shows the busy
  // cursor; the virtual analyser keeps its own time on the plain clock.
  kx::BusyClock busyClock(clock);
  kx::Ports ports{&lpt,      &serial, &busyClock, &dialogs, kx::SystemLocale(),
                  &simSwitch};
  app = std::make_unique<kx::App>(ports);
  kx::WireHandlers(*app);

  std::unique_ptr<kx::FormView> view;
  kx::QtShell shell(kx::DefaultLockPath(), [&] {
    view = std::make_unique<kx::FormView>(*app);
    dialogs.SetParent(view.get());
    view->show();
  });
  float screenW = shell.ScreenWidthTwips(), screenH = shell.ScreenHeightTwips();
  app->ScreenWidth = screenW;
  app->ScreenHeight = screenH;
  if (!kx::StartProgram(*app, shell, iniPath)) return 0;
  view->StartTimer();
  return QApplication::exec();
}
