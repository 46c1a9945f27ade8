// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser's serial firmware without the wire: command lines in, reply
// bytes out. A command is four lines ended by CR (path, start word, number
// of points, step word); a sweep of N points answers N groups of four bytes
// (phase low, phase high, magnitude low, magnitude high).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/analyser.h"

namespace kx::sim {

// Misbehaviour on request, for tests and for trying the program's fault
// paths by hand.
struct SerialFaults {
  bool silent = false;      // takes commands, never answers
  bool stray = false;       // stray bytes before every reply
  bool shortReply = false;  // every reply one byte short
  bool longReply = false;   // every reply one byte too long
  bool highByte = false;    // the first group's phase high byte reads 4
  bool highBytes = false;   // every group's high bytes read above 3
  bool shifted = false;     // every reply a byte late: one byte first, the
                            // last one lost (the length stays right)
  bool vanished = false;    // unplugged: the port is gone (wire level only)
  bool chatter = false;     // sends without end, unasked (wire level only)
};

// The bytes that precede a reply under SerialFaults::stray.
inline constexpr std::string_view kStrayBytes{"\xFF\x00\x7E", 3};

class SerialFirmware {
 public:
  // The most points one command may ask for; a larger count is cut to it.
  static constexpr int kMaxPoints = 32767;

  SerialFirmware(const Settings& settings, const SimConfig& config);

  // Takes bytes from the host (any split); returns what the analyser sends
  // back in answer to the commands they completed.
  std::string Feed(std::string_view bytes);

  SerialFaults faults;

  // The four numbers of a command, as the firmware read them.
  struct Command {
    int64_t path = 0, start = 0, count = 0, step = 0;
  };

  long Commands() const { return commands_; }
  // The last command that measured (a sweep or an idle exchange), for
  // checking what the host asked for against what it shows.
  const Command& LastMeasuring() const { return lastMeasuring_; }
  // State of the synthesiser after the last command.
  bool OutputOn() const { return outputOn_; }
  uint32_t Word() const { return word_; }
  Path path() const { return path_; }
  VirtualAnalyser& analyser() { return analyser_; }

 private:
  std::string Run();

  VirtualAnalyser analyser_;
  std::string line_;
  std::vector<std::string> lines_;
  long commands_ = 0;
  Command lastMeasuring_;
  bool outputOn_ = false;
  uint32_t word_ = 0;
  Path path_ = Path::Reflection;
};

}  // namespace kx::sim
