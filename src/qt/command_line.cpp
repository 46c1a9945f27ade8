// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/command_line.h"

#include <QCommandLineParser>

#include "app/startup.h"
#include "core/shown_text.h"

namespace kx {

namespace {

// Latin-1 maps every byte to one character and back: the parser sees the
// options (all ASCII) as it would in any locale, and the names it returns
// come back as the very bytes given, valid UTF-8 or not.
QString Bytes(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
std::string Bytes(const QString& s) { return s.toLatin1().toStdString(); }

}  // namespace

std::vector<std::string> ArgumentBytes(int argc, char** argv) {
  return {argv, argv + argc};
}

bool ToolkitMayStart(const std::vector<std::string>& args,
                     const std::function<std::string(const char*)>& env) {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!env(name).empty()) return true;
  // The toolkit's own options that name a platform or a display, which it
  // takes with one dash or two.
  for (size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i];
    if (a.rfind("--", 0) == 0) a.erase(0, 1);
    if (a == "-platform" || a.rfind("-platform=", 0) == 0 || a == "-display")
      return true;
  }
  return false;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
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

  QStringList list;
  for (const std::string& a : args) list << Bytes(a);
  CommandLine out;
  if (!p.parse(list)) {
    out.exitCode = 2;
    // It quotes the line: what does not print, escaped.
    out.output = ShownText(Bytes(p.errorText())) + "\n";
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
                 ShownText(Bytes(p.positionalArguments().first())) + "\n";
    return out;
  }
  out.port = Bytes(p.value(port));
  out.settings = Bytes(p.value(settings));
  // An empty name names nothing: an error for either option.
  if (p.isSet(port) && out.port.empty()) {
    out.exitCode = 2;
    out.output = "--port needs a device or simulator\n";
  } else if (p.isSet(settings) && out.settings.empty()) {
    out.exitCode = 2;
    out.output = "--settings needs a file\n";
  }
  return out;
}

}  // namespace kx
