// SPDX-License-Identifier: GPL-3.0-or-later
// A serial sweep and a one-point exchange whose analyser answers with
// arbitrary bytes: readings stay within 0..1023 or unchanged, index 0 is
// never written, the unreadable groups counted are groups that came, and
// nothing faults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fakes.h"
#include "link/serial_link.h"
#include "link/tuning_word.h"

namespace {

// The link's serial exchanges on a scripted analyser and a virtual clock.
struct Line {
  kx::Settings s = kx::test::WorkingSettings();
  kx::test::ScriptedSerial serial;
  kx::test::VirtualClock clock;
  kx::SerialLine line;
  kx::SweepLimits limits;
  Line() {
    s.Champ = 16;
    line.port = &serial;
    line.clock = &clock;
    line.CommandPause = 1;
    line.buffers = kx::LinkBuffers::For(s.Champ);
    limits.SweepStart = 1000000;
    limits.FreqStep = 100000;
  }
};

Line& TheLine() {
  static Line* line = new Line;
  return *line;
}

void CheckReadings(const kx::LinkBuffers& b) {
  if (b.Adc_mag[0] != -1 || b.Adc_ph[0] != -1) __builtin_trap();
  for (int i = 1; i <= 16; ++i)
    if (b.Adc_mag[i] < 0 || b.Adc_mag[i] > 1023 || b.Adc_ph[i] < 0 ||
        b.Adc_ph[i] > 1023)
      __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Line& l = TheLine();
  kx::LinkBuffers& b = l.line.buffers;
  std::string reply(reinterpret_cast<const char*>(data), size);
  b.Adc_mag[0] = b.Adc_ph[0] = -1;  // the serial link never writes it

  // Plain decoding, with a group count that may exceed the bytes given.
  int groups = size > 0 ? data[0] % 20 : 0;
  kx::DecodeReply(b, reply, groups);
  CheckReadings(b);
  // The bad groups counted are groups of the reply that are there.
  const int32_t bad = kx::UnreadableGroups(reply, groups);
  if (bad < 0 || bad > groups || 4 * static_cast<size_t>(bad) > size)
    __builtin_trap();

  // The whole exchange: the far end answers the last command line with the
  // input bytes.
  l.serial.device = [reply](kx::test::ScriptedSerial& port,
                            const std::string&) {
    if (port.outputs.size() % 4 == 0) port.inbox += reply;
  };
  // The test doubles record every call; keep them from growing.
  l.serial.outputs.clear();
  l.serial.sent.clear();
  l.serial.expects.clear();
  l.clock.sleeps.clear();
  l.serial.inbox.clear();
  l.serial.open = true;
  l.line.faults.clear();
  kx::Sweep out;
  const kx::SweepResult r = kx::SerialSweep(
      l.line, kx::PlanOf(l.limits, l.s, 0, kx::Mode::Reflection), out);
  CheckReadings(b);
  // What a sweep read is a reading of the reply.
  if (r == kx::SweepResult::Read)
    for (size_t i = 0; i < out.Size(); ++i)
      if (out.Measured(i) && (i == 0 || out.mag[i] > 1023 || out.ph[i] > 1023))
        __builtin_trap();
  l.serial.inbox.clear();
  kx::SerialGenerator(l.line, kx::TuningWord(l.s, 10000000));
  CheckReadings(b);
  return 0;
}
