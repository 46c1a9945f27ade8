// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link: four-line commands, binary replies and time-outs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/outside_interfaces.h"
#include "link/sweep_plan.h"
#include "model/sweep.h"

namespace kx {

// What the serial exchanges run on: the port, the clock that bounds their
// waits, and what the link keeps of its own.
struct SerialLine {
  SerialPort* port = nullptr;
  Clock* clock = nullptr;
  // Ms after each of a command's first three lines.
  int16_t CommandPause = 0;
  // The port failed to open: reported once, then quiet until it opens.
  bool serialOpenReported = false;
  LinkBuffers buffers;
  // What the user is to be told, in order: the caller shows each in a box.
  std::vector<std::string> faults;
};

// The four command lines of an exchange, each CommandText + CR.
std::string CommandLine(double value);

// Decodes `groups` groups of four bytes into indexes 1..groups; a high byte
// above 3 leaves that reading unchanged. `fresh`, when given, gets one entry
// per index 0..groups: 1 where both readings of the group were stored.
void DecodeReply(LinkBuffers& buffers, const std::string& reply, int groups,
                 std::vector<uint8_t>* fresh = nullptr);

// Opens the serial port if it is closed. A port that cannot be opened is
// reported once with the device and the system's reason; returns whether
// the port is open.
bool SerialEnsureOpen(SerialLine& line);
void SerialClose(SerialLine& line);

// A sweep reports what it brought; the generator's exchange returns false
// when the analyser gave no proper answer (the no-answer message is owed)
// or the port would not open.
// The command carries the plan's start and step words; the analyser steps
// once before each reading, so group k is point k, measured at start word +
// k x step word. Point 0 is never measured on this path.
SweepResult SerialSweep(SerialLine& line, const SweepPlan& plan, Sweep& out);

// How long a reply must have held exactly its count, with nothing more
// arriving, before it counts as whole: one reading group's time on the wire
// at 115200 bit/s. An analyser still sending a reply too long would have put
// a byte more on the wire within it, and a tail sent with the reply's last
// group reaches the port with that group.
inline constexpr double kReplyGuardS = 4 * 10.0 / 115200;

// The wait for a reply of exactly `bytes`, one look at a time. A reply is
// only whole once it has held its count for kReplyGuardS with no more bytes:
// whether a reply was too long is decided by time, not by whether its last
// byte happened to arrive before or after a look. A look that finds the
// count waits out the guard on the port where the port can wait so briefly;
// otherwise a later look decides. The wait gives up `limit` seconds past a
// start mark rounded to a whole second (a reply that was whole in time still
// gets its last look), or at once when the port has closed under it.
struct ReplyWait {
  enum class Look { Waiting, Whole, Failed };
  size_t bytes = 0;
  double mark = 0, limit = 0;
  std::string got;
  bool settling = false;  // exactly `bytes` since `countAt`
  double countAt = 0;
  // One look; the caller lets a poll interval pass between looks.
  Look Step(SerialLine& line);
};

// A sweep under way on the serial link: what its command asked for, with
// the settings it was made under, and what of the reply has come.
struct SerialExchange {
  bool active = false;
  double wordClock = 0;         // what the words divide, Hz
  int64_t start = 0, step = 0;  // the command's start and step words
  ReplyWait wait;
  Sweep sweep;  // the caller's frame, the command's point count
  // Share of the reply received, 0..1.
  double Share() const {
    return wait.bytes == 0 ? 0
                           : static_cast<double>(wait.got.size()) /
                                 static_cast<double>(wait.bytes);
  }
};

// SerialSweep in steps, so that the window runs while the reply arrives.
// The start sends the command (Pending), or ends at once as SerialSweep
// would (Nothing, NoAnswer). Each look after it is Pending until the reply
// is whole (Read: `out` is the sweep) or the wait ends (NoAnswer, its
// message owed).
SweepResult SerialSweepStart(SerialLine& line, SerialExchange& ex,
                             const SweepPlan& plan);
SweepResult SerialSweepLook(SerialLine& line, SerialExchange& ex, Sweep& out);
// What of the reply under way has come, as a sweep of the command's frame
// whose points are read up to the last whole group; returns that group's
// index (0 before the first), or -1 when there is no reply under way or it
// is already too long.
int32_t SerialSweepSoFar(const SerialExchange& ex, Sweep& out);
// The generator's point at tuning word `word` (one that fits).
bool SerialGenerator(SerialLine& line, int64_t word);
// The idle exchange, whose second line is `sweepStart` in gigahertz; false
// when its reply did not come (or the port would not open). With `report`
// false a no-answer has been shown already: the exchange waits only briefly
// and owes no message, one fault being one box.
bool SerialIdle(SerialLine& line, float sweepStart, bool report = true);
// The restart after Hold: kResumeCommands commands of four lines, a
// millisecond after each line but the last, kResumePauseMs after each
// command. SerialResumeCommand sends command k (0, 1, 2) alone, the first
// opening the port if needed; false when the port is not open for it. The
// caller gives the analyser its pause. SerialResume sends them all, pauses
// included.
inline constexpr int kResumeCommands = 3;
inline constexpr int kResumePauseMs = 50;
bool SerialResumeCommand(SerialLine& line, int k);
void SerialResume(SerialLine& line);

// The reply groups with a high byte above 3, which hold no point's reading.
int32_t UnreadableGroups(const std::string& reply, int32_t groups);

// The no-answer message; `sweep` selects the ":-)" ending, and says that
// releasing Hold, which the failed sweep sets, tries again.
std::string NoAnswerText(bool sweep);

}  // namespace kx
