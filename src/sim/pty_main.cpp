// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-sim-pty: the virtual analyser on a pseudo-terminal. Prints the
// device path, then answers on it until killed. Point RS_Device at the
// printed path to use it from the program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "model/settings.h"
#include "sim/pty_server.h"
#include "sim/sim_config.h"

namespace {

// Turns command-line switches into fault settings and serving options, reads the analyser's
// settings and its simulator section from one ini file, then answers on a pseudo-terminal until a
// signal sets the stop flag. Standard output carries only the device path; usage, warnings, notes
// and errors go to standard error, so a script can capture the path by itself. Both configurations
// must be loaded before the server is built from them, and faults and options are set before
// serving starts.
std::atomic<bool> gStop{false};

// Only sets the flag. Serve tests it on each pass and its poll waits 20 ms at most, so the loop
// ends soon after.
void OnSignal(int) { gStop.store(true); }

int Usage(const char* self) {
  std::cerr << "usage: " << self
            << " [settings.ini] [--silent] [--stray] [--short] [--long]\n"
               "       [--high-byte] [--high-bytes] [--shifted] [--chatter]\n"
               "       [--vanish-after N] [--fast]\n"
               "Serves the virtual analyser of the settings file (default\n"
               "./Korvex.ini, its [SIMULATOR] section chooses the loads) on a\n"
               "pseudo-terminal and prints its device path.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ini = "Korvex.ini";
  kx::sim::SerialFaults faults;
  int vanishAfter = -1;
  bool paced = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--silent")
      faults.silent = true;
    else if (a == "--stray")
      faults.stray = true;
    else if (a == "--short")
      faults.shortReply = true;
    else if (a == "--long")
      faults.longReply = true;
    else if (a == "--high-byte")
      faults.highByte = true;
    else if (a == "--high-bytes")
      faults.highBytes = true;
    else if (a == "--shifted")
      faults.shifted = true;
    else if (a == "--chatter")
      faults.chatter = true;
    else if (a == "--fast")
      paced = false;
    else if (a == "--vanish-after" && i + 1 < argc) {
      char* end = nullptr;
      // ++i consumes the number, so the loop does not take it for the settings file. The upper
      // bound keeps the cast to int in range. With N = 2 the third command is cut off; with 0 the
      // first is.
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end || n < 0 || n > 1000000000) return Usage(argv[0]);
      vanishAfter = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      Usage(argv[0]);
      return 0;
    } else if (!a.empty() && a[0] != '-') {
      ini = a;
    } else {
      return Usage(argv[0]);
    }
  }
  if (!std::filesystem::exists(ini)) {
    std::cerr << ini << ": no such settings file\n";
    return 1;
  }

  // The file's numbers are read as the program reads them with a '.'
  // locale.
  kx::Settings settings;
  kx::SweepLimits limits;
  std::string warnings;
  kx::LoadSettings(ini, kx::Locale{}, settings, limits, &warnings);
  std::string notes;
  kx::sim::SimConfig config = kx::sim::ReadSimConfig(ini, &warnings, &notes);
  std::cerr << warnings << notes;

  kx::sim::PtyServer server(settings, config);
  server.SetFaults(faults);
  server.vanishAfter = vanishAfter;
  server.paced = paced;
  std::string error;
  if (!server.Open(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // endl flushes: Serve blocks from here on, and a reader on a pipe would otherwise wait for the
  // path.
  std::cout << server.DevicePath() << std::endl;
  server.Serve(gStop);
  return 0;
}
