// SPDX-License-Identifier: GPL-3.0-or-later
// Korvex: entry point. Builds the model on the real back ends, runs the
// start-up sequence and the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/cal_window.h"
#include "app/crystal_list.h"
#include "app/handlers.h"
#include "app/startup.h"
#include "core/tr.h"
#include "files/cal_file.h"
#include "files/crystal_list_file.h"
#include "model/app.h"
#include "platform/settings_location.h"
#include "platform/steady_clock.h"
#include "platform/system_locale.h"
#include "platform/user_state.h"
#include "qt/average_menu_memory.h"
#include "qt/busy_clock.h"
#include "qt/chart_image.h"
#include "qt/command_line.h"
#include "qt/form_view.h"
#include "qt/look.h"
#include "qt/mode_icons.h"
#include "qt/port_keeper.h"
#include "qt/port_menu.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_shell.h"
#include "qt/sweep_memory.h"
#include "qt/translation.h"
#include "qt/window_memory.h"
#include "sim/sim_switch.h"

int main(int argc, char** argv) {
  auto finish = [](const kx::CommandLine& cl) {
    std::fputs(cl.output.c_str(), *cl.exitCode == 0 ? stdout : stderr);
    return *cl.exitCode;
  };
  {
    // --help and --version need no display.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(kx::kAppTitle);
    const std::vector<std::string> args = kx::ArgumentBytes(argc, argv);
    const kx::CommandLine cl = kx::ParseCommandLine(args);
    if (cl.exitCode == 0) return finish(cl);
    // The toolkit's options come off the line before it is judged, but a
    // toolkit that cannot start ends the program without a word on it.
    const auto env = [](const char* name) {
      const char* v = std::getenv(name);
      return std::string(v != nullptr ? v : "");
    };
    if (cl.exitCode && !kx::ToolkitMayStart(args, env)) return finish(cl);
  }
  // The window toolkit takes its own options (-platform, -style) off the
  // line first, argv included.
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(kx::kAppTitle);
  const kx::CommandLine cli =
      kx::ParseCommandLine(kx::ArgumentBytes(argc, argv));
  if (cli.exitCode) return finish(cli);
  const kx::SettingsLocation settings = kx::LocateSettings(cli.settings);
  if (!settings.error.empty()) {
    std::fprintf(stderr, "%s\n", settings.error.c_str());
    return 1;
  }

  // Before the model is built: its captions are made in the language.
  kx::InstallTranslations();
  kx::ApplyLook();
  QApplication::setWindowIcon(QIcon(kx::MakeLogo(32)));

  kx::UserState state;
  kx::SteadyClock clock;
  kx::QtDialogs dialogs;
  dialogs.SetState(&state);
  state.SetWarn([&dialogs](const std::string& text) {
    dialogs.Message(text, kx::Tr("Messages", "Warning"),
                    kx::MsgIcon::Exclamation);
  });
  kx::sim::SimSwitch simSwitch;
  kx::PortKeeper keeper(settings.path, clock, dialogs, &state, &simSwitch);
  // The Virtual analyser menu counts as in use while the port in use is one
  // of the virtual analysers.
  simSwitch.inUse = [&] { return keeper.VirtualInUse(); };
  // The program waits on this one, so that a long exchange shows the busy
  // cursor; the virtual analyser keeps its own time on the plain clock.
  kx::BusyClock busyClock(clock);
  kx::Ports ports{keeper.FirstLpt(), keeper.FirstSerial(), &busyClock,
                  &dialogs,          kx::SystemLocale(),   &simSwitch};
  auto app = std::make_unique<kx::App>(ports);
  keeper.Attach(*app);
  kx::WireHandlers(*app);
  kx::AttachChartCommands(*app, &state);
  kx::RestoreChartChoices(*app, state);
  if (const QString pf = state.SignCapacitor(); !pf.isEmpty())
    app->windows.signForm.txtSignC.caption = pf.toStdString();
  app->windows.signForm.remember = [&state](const std::string& pf) {
    state.SetSignCapacitor(QString::fromStdString(pf));
  };
  kx::RememberAverage(*app, state);
  for (kx::Control* box : app->windows.calForm.KeptBoxes())
    if (const auto text = state.CalBox(box->name)) {
      box->caption = text->toStdString();
      app->windows.calForm.told[box->name] = box->caption;
    }
  app->windows.calForm.remember = [&state](const std::string& box,
                                           const std::string& text) {
    state.SetCalBox(box, QString::fromStdString(text));
  };

  std::unique_ptr<kx::FormView> view;
  kx::QtShell shell(kx::DefaultLockPath(), [&] {
    view = std::make_unique<kx::FormView>(*app);
    dialogs.SetParent(view.get());
    kx::AddPortMenu(*view, keeper);
    kx::ShowRemembered(*view, state);
  });
  if (!kx::StartProgram(*app, shell, settings.path, [&] {
        if (!state.Problem().empty())
          dialogs.Message(state.Problem(), kx::Tr("Messages", "Warning"),
                          kx::MsgIcon::Exclamation);
        keeper.ChooseAtStart(cli.port);
      }))
    return 0;
  kx::OpenCrystalList(*app, kx::CrystalListPath());
  kx::SweepMemory sweepMemory(*app, state);
  sweepMemory.Restore();
  app->session.afterTick = [&sweepMemory] { sweepMemory.Remember(); };
  kx::OpenKeptCal(*app, kx::KeptCalPath());
  view->Sync();
  view->StartTimer();
  const int rc = QApplication::exec();
  sweepMemory.Remember();
  kx::RememberWindow(*view, state);
  return rc;
}
