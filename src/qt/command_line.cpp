#include "qt/command_line.h"

#include <QCommandLineParser>

#include "app/startup.h"

namespace kx {

CommandLine ParseCommandLine(const QStringList& args) {
  QCommandLineParser p;
  p.setApplicationDescription(
      "Korvex: a swept antenna and network analyser and signal generator for "
      "the small vector network analyser.\n\n"
      "Settings come from Korvex.ini beside the program, or else from "
      "~/.config/Korvex/Korvex.ini (copied from the sample on first run).");
  const QCommandLineOption help = p.addHelpOption();
  const QCommandLineOption version = p.addVersionOption();
  const QCommandLineOption port(
      "port",
      "The analyser's port for this run, over the settings file and the Port "
      "menu: a serial device file (/dev/ttyUSB0), a parallel port "
      "(/dev/parport0), or simulator for the virtual analyser on the path "
      "the settings choose.",
      "DEVICE|simulator");
  const QCommandLineOption settings(
      "settings", "Read this settings file instead of Korvex.ini.", "FILE");
  p.addOption(port);
  p.addOption(settings);

  CommandLine out;
  if (!p.parse(args)) {
    out.exitCode = 2;
    out.output = p.errorText().toStdString() + "\n";
    return out;
  }
  if (p.isSet(help)) {
    out.exitCode = 0;
    out.output = p.helpText().toStdString();
    return out;
  }
  if (p.isSet(version)) {
    out.exitCode = 0;
    out.output = std::string(kAppTitle) + " " + std::to_string(kVersionMajor) +
                 "." + std::to_string(kVersionMinor) + "." +
                 std::to_string(kVersionRevision) + "\n";
    return out;
  }
  if (!p.positionalArguments().isEmpty()) {
    out.exitCode = 2;
    out.output = "Unexpected argument: " +
                 p.positionalArguments().first().toStdString() + "\n";
    return out;
  }
  out.port = p.value(port).toStdString();
  out.settings = p.value(settings).toStdString();
  if (p.isSet(port) && out.port.empty()) {
    out.exitCode = 2;
    out.output = "--port needs a device or simulator\n";
  }
  return out;
}

}  // namespace kx
