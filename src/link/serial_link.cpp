// SPDX-License-Identifier: GPL-3.0-or-later
// The serial link: four-line commands, binary replies of four bytes per
// point, bounded waits and the no-answer message.
#include "link/serial_link.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/shown_text.h"
#include "core/tr.h"
#include "link/tuning_word.h"

namespace kx {

namespace {

constexpr double kSweepTimeoutS = 4.0;
constexpr double kPointTimeoutS = 1.0;
// An idle exchange after a fault already reported: an analyser that listens
// answers within milliseconds, and one that does not costs no freeze.
constexpr double kQuietIdleS = 0.1;
// Seconds one byte takes on the wire at 115200 bit/s, ten bits a byte.
constexpr double kByteSeconds = 10.0 / 115200;
constexpr int kPollMs = 10;
constexpr int kFirstLookPasses = 120000;

// An exchange needs the port and the clock that bounds its wait.
bool Wired(const SerialLine& line) {
  return line.port != nullptr && line.clock != nullptr;
}

void Sleep(SerialLine& line, int ms) { line.clock->SleepMs(ms); }

// A short busy pause before the first look at the input buffer. The volatile
// counter keeps the optimiser from removing it.
void EmptyCount(int passes) {
  volatile int n = 0;
  for (int k = 0; k < passes; ++k) n = n + 1;
}

// Sends the four lines of a command: `pause` ms after each of the first
// three, `tail` ms after the fourth (none when 0).
void SendCommand(SerialLine& line, const double (&values)[4], int pause,
                 int tail) {
  SerialPort& port = *line.port;
  for (int k = 0; k < 4; ++k) {
    port.Output(CommandLine(values[k]));
    if (k < 3)
      Sleep(line, pause);
    else if (tail > 0)
      Sleep(line, tail);
  }
  EmptyCount(kFirstLookPasses);
}

}  // namespace

ReplyWait::Look ReplyWait::Step(SerialLine& line) {
  SerialPort& port = *line.port;
  // Once the wait ends either way, the port's input is bounded again.
  auto end = [&port](Look look) {
    port.Expect(0);
    return look;
  };
  if (!port.IsOpen()) return end(Look::Failed);
  if (port.InBufferCount() > 0) got += port.Input();
  double now = line.clock->Seconds();
  if (got.size() == bytes && !settling) {
    settling = true;
    countAt = now;
  }
  if (got.size() == bytes && now - countAt < kReplyGuardS &&
      port.WaitForMore(kReplyGuardS - (now - countAt))) {
    got += port.Input();
    now = line.clock->Seconds();
  }
  if (got.size() != bytes) {
    settling = false;
  } else {
    now = std::max(now, line.clock->Seconds());
    // Within a tenth of a microsecond: the clock's seconds are rounded.
    if (now - countAt >= kReplyGuardS - 1e-7) return end(Look::Whole);
  }
  // The time-out is judged on what has come: a reply that came whole while
  // nobody looked (the window was busy) gets its last look.
  if (!settling && now - mark > limit) return end(Look::Failed);
  return Look::Waiting;
}

namespace {

ReplyWait StartWait(SerialLine& line, size_t bytes, double limit,
                    bool rounded = true) {
  // The port takes the reply whole however fast it comes, until the wait
  // ends either way (a closed port forgets it too).
  line.port->Expect(bytes);
  ReplyWait w;
  w.bytes = bytes;
  w.limit = limit;
  const double now = line.clock->Seconds();
  w.mark = rounded ? RoundEven(now) : now;
  return w;
}

// Polls every 10 ms until exactly `bytes` have come, and returns them; gives
// up `limit` seconds past a start mark rounded to a whole second, or at once
// when the port has closed under us (a device that went away sends nothing
// more). What has come is taken in at every look, since a long reply does
// not fit the port's input buffer.
std::optional<std::string> AwaitReply(SerialLine& line, size_t bytes,
                                      double limit, bool rounded = true) {
  ReplyWait w = StartWait(line, bytes, limit, rounded);
  for (;;) {
    switch (w.Step(line)) {
      case ReplyWait::Look::Whole:
        return std::move(w.got);
      case ReplyWait::Look::Failed:
        return std::nullopt;
      case ReplyWait::Look::Waiting:
        break;
    }
    Sleep(line, kPollMs);
  }
}

bool Contains(const std::string& text, const std::string& what) {
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
      return static_cast<char>(std::tolower(c));
    });
    return s;
  };
  return lower(text).find(lower(what)) != std::string::npos;
}

std::string OpenFailureText(const std::string& device,
                            const std::string& reason) {
  std::string text =
      Fill(Tr("Messages", "The serial port %1 cannot be opened."),
           {ShownText(device)}) +
      "\n";
  text +=
      reason.empty() ? Tr("Messages", "The system gave no reason.") : reason;
  // The system's reason may come in the window's language.
  const auto says = [&reason](const char* english, const char* text) {
    return Contains(reason, english) || Contains(reason, Tr("System", text));
  };
  if (says("permission", "Permission denied") ||
      Contains(reason, "access denied") ||
      says("not permitted", "Operation not permitted")) {
    text += "\n\n" + Tr("Messages",
                        "Your user may not use the serial ports. Add it to "
                        "the dialout group (sudo usermod -aG dialout $USER), "
                        "then log out and in again.");
  } else if (says("busy", "Device or resource busy") ||
             Contains(reason, "in use") || Contains(reason, "locked") ||
             Contains(reason, "already open")) {
    text += "\n\n" + Tr("Messages",
                        "Another program holds the port, for example a modem "
                        "manager. Close it or stop it from probing the port, "
                        "then try again.");
  }
  text +=
      "\n\n" + Tr("Messages", "Another port can be chosen in the Port menu.");
  return text;
}

}  // namespace

std::string CommandLine(double value) { return CommandText(value) + "\r"; }

void DecodeReply(LinkBuffers& buffers, const std::string& reply, int groups,
                 std::vector<uint8_t>* fresh) {
  if (fresh) fresh->assign(groups > 0 ? static_cast<size_t>(groups) + 1 : 1, 0);
  for (int k = 1; k <= groups; ++k) {
    const size_t at = 4 * static_cast<size_t>(k - 1);
    if (at + 4 > reply.size()) return;
    const auto byte = [&](size_t n) {
      return static_cast<unsigned>(static_cast<unsigned char>(reply[at + n]));
    };
    const size_t index = static_cast<size_t>(k);
    const bool ph = byte(1) <= 3 && index < buffers.Adc_ph.size();
    const bool mag = byte(3) <= 3 && index < buffers.Adc_mag.size();
    if (ph) buffers.Adc_ph[index] = static_cast<float>(byte(0) + 256 * byte(1));
    if (mag)
      buffers.Adc_mag[index] = static_cast<float>(byte(2) + 256 * byte(3));
    if (fresh) (*fresh)[index] = ph && mag;
  }
}

bool SerialEnsureOpen(SerialLine& line) {
  SerialPort* port = line.port;
  if (port == nullptr) return false;
  if (port->IsOpen()) return true;
  std::string reason;
  if (port->Open(reason)) {
    line.serialOpenReported = false;
    return true;
  }
  if (!line.serialOpenReported) {
    line.serialOpenReported = true;
    line.faults.push_back(OpenFailureText(port->DeviceName(), reason));
  }
  return false;
}

void SerialClose(SerialLine& line) {
  if (line.port != nullptr) line.port->Close();
}

namespace {

// Points 1..upTo of `sweep` from the groups of `reply`, as the command of
// `ex` made them.
void FilePoints(const SerialExchange& ex, const std::string& reply,
                int32_t upTo, Sweep& sweep) {
  for (int32_t k = 1; k <= upTo; ++k) {
    const auto at = static_cast<size_t>(k);
    // The analyser steps its 32-bit word once before each reading, so group
    // k is read at start + k x step; a sum past 2^31 folds back to a mirror
    // frequency, not this point's.
    const int64_t word = ex.start + ex.step * k;
    if (word < 0 || word >= kWordLimit) {
      sweep.measured[at] = kCannotMake;
      continue;
    }
    const size_t g = 4 * (at - 1);
    const auto byte = [&](size_t n) {
      return static_cast<unsigned>(static_cast<unsigned char>(reply[g + n]));
    };
    // A high byte above 3 is no reading; a point is read when both are.
    if (byte(1) > 3 || byte(3) > 3) continue;
    sweep.measured[at] = kRead;
    sweep.word[at] = static_cast<double>(word);
    sweep.freq[at] = WordFrequency(ex.wordClock, static_cast<double>(word));
    sweep.mag[at] = static_cast<float>(byte(2) + 256 * byte(3));
    sweep.ph[at] = static_cast<float>(byte(0) + 256 * byte(1));
  }
}

}  // namespace

SweepResult SerialSweepStart(SerialLine& line, SerialExchange& ex,
                             const SweepPlan& plan) {
  ex = SerialExchange{};
  if (!Wired(line)) return SweepResult::Nothing;
  const int64_t start = plan.startWord;
  const int64_t step = plan.stepWord;
  if (!WordFits(start) || !WordFits(step)) return SweepResult::Nothing;
  // A port that will not open has been reported (once): the caller stops
  // sweeping as after a time-out.
  if (!SerialEnsureOpen(line)) return SweepResult::NoAnswer;
  const double lines[4] = {
      plan.path == 1 ? 1.0 : 0.0, static_cast<double>(start),
      static_cast<double>(plan.champ), static_cast<double>(step)};
  SendCommand(line, lines, line.CommandPause, 0);
  // The analyser needs the reply's own time on the wire on top of the
  // fixed wait, or a long sweep could never be answered in time.
  const size_t bytes = static_cast<size_t>(plan.champ) * 4;
  ex.wait = StartWait(
      line, bytes, kSweepTimeoutS + static_cast<double>(bytes) * kByteSeconds);
  ex.active = true;
  ex.wordClock = plan.wordClock;
  ex.start = start;
  ex.step = step;
  ex.sweep = plan.Frame();
  ex.sweep.Reset(plan.champ);
  return SweepResult::Pending;
}

SweepResult SerialSweepLook(SerialLine& line, SerialExchange& ex, Sweep& out) {
  if (!ex.active) return SweepResult::Nothing;
  const ReplyWait::Look look = ex.wait.Step(line);
  if (look == ReplyWait::Look::Waiting) return SweepResult::Pending;
  ex.active = false;
  if (look == ReplyWait::Look::Failed) {
    line.faults.push_back(NoAnswerText(true));
    return SweepResult::NoAnswer;
  }
  // The reply is filed in one go, for the point count its command asked
  // for, whatever has changed since.
  DecodeReply(line.buffers, ex.wait.got, ex.sweep.champ);
  FilePoints(ex, ex.wait.got, ex.sweep.champ, ex.sweep);
  ex.sweep.unreadable = UnreadableGroups(ex.wait.got, ex.sweep.champ);
  out = std::move(ex.sweep);
  ex = SerialExchange{};
  return SweepResult::Read;
}

int32_t SerialSweepSoFar(const SerialExchange& ex, Sweep& out) {
  // A reply already too long will not be filed: none of it is shown.
  if (!ex.active || ex.wait.got.size() > ex.wait.bytes) return -1;
  out = ex.sweep;
  const auto groups = static_cast<int32_t>(ex.wait.got.size() / 4);
  const int32_t upTo = std::min(groups, ex.sweep.champ);
  FilePoints(ex, ex.wait.got, upTo, out);
  return upTo;
}

SweepResult SerialSweep(SerialLine& line, const SweepPlan& plan, Sweep& out) {
  SerialExchange ex;
  SweepResult r = SerialSweepStart(line, ex, plan);
  while (r == SweepResult::Pending) {
    r = SerialSweepLook(line, ex, out);
    if (r == SweepResult::Pending) Sleep(line, kPollMs);
  }
  return r;
}

bool SerialGenerator(SerialLine& line, int64_t word) {
  if (!Wired(line)) return true;
  if (!WordFits(word)) return true;
  if (!SerialEnsureOpen(line)) return false;
  const double lines[4] = {1, static_cast<double>(word), 1, 0};
  SendCommand(line, lines, line.CommandPause, 0);
  if (const auto reply = AwaitReply(line, 4, kPointTimeoutS)) {
    DecodeReply(line.buffers, *reply, 1);
    return true;
  }
  line.faults.push_back(NoAnswerText(false));
  return false;
}

bool SerialIdle(SerialLine& line, float sweepStart, bool report) {
  if (!Wired(line)) return true;
  if (!SerialEnsureOpen(line)) return false;
  // Line 2 is the sweep start in gigahertz, not a tuning word; only the
  // four-byte reply matters to us.
  const double lines[4] = {1, static_cast<double>(sweepStart) * 1e-9, 1, 0};
  SendCommand(line, lines, 1, 1);
  if (!report) return AwaitReply(line, 4, kQuietIdleS, false).has_value();
  if (AwaitReply(line, 4, kPointTimeoutS)) return true;
  line.faults.push_back(NoAnswerText(false));
  return false;
}

bool SerialResumeCommand(SerialLine& line, int k) {
  if (!Wired(line)) return false;
  SerialPort* port = line.port;
  // The first command opens the port; one that closed since ends the
  // restart.
  if (!port->IsOpen()) {
    if (k > 0 || !SerialEnsureOpen(line)) return false;
    port->ClearInput();
  }
  // The first and the last command say 1, the one between 0.
  for (int n = 0; n < 4; ++n) {
    port->Output(CommandLine(n == 0 && k != 1 ? 1 : 0));
    if (n < 3) Sleep(line, 1);
  }
  return true;
}

void SerialResume(SerialLine& line) {
  for (int k = 0; k < kResumeCommands; ++k) {
    if (!SerialResumeCommand(line, k)) return;
    Sleep(line, kResumePauseMs);
  }
}

int32_t UnreadableGroups(const std::string& reply, int32_t groups) {
  int32_t bad = 0;
  for (size_t g = 0; g < static_cast<size_t>(std::max(groups, 0)); ++g) {
    if (4 * g + 4 > reply.size()) break;
    const auto high = [&](size_t n) {
      return static_cast<unsigned char>(reply[4 * g + n]) > 3;
    };
    if (high(1) || high(3)) ++bad;
  }
  return bad;
}

std::string NoAnswerText(bool sweep) {
  // Hold, which follows a sweep's time-out, is the way back: no restart.
  return sweep ? Tr("Messages",
                    "The analyser does not answer.\n\nCheck that it is "
                    "switched on and that its cable is plugged in to the port "
                    "chosen. Hold is now on: release it to try again; there "
                    "is no need to restart.")
               : Tr("Messages",
                    "The analyser does not answer.\n\nCheck that it is "
                    "switched on and that its cable is plugged in to the port "
                    "chosen, then try again.");
}

}  // namespace kx
