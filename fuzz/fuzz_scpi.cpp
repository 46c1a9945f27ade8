// SPDX-License-Identifier: GPL-3.0-or-later
// SCPI sessions of arbitrary bytes, in arbitrary pieces, from a client that
// reads its answers or stalls: the instrument is only ever given a setup
// within its limits, the output stays bounded, and a session whose output
// was read and whose sweep ended always takes more input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/synth_range.h"
#include "scpi/dispatcher.h"
#include "scpi/session.h"
#include "scpi_fake.h"

namespace {

void CheckSetup(const kx::test::FakeInstrument& inst) {
  const kx::scpi::Setup& s = inst.setup;
  const double highest = kx::SynthHighestHz(inst.synth.pll, inst.synth.clock);
  for (double f : {s.startHz, s.stopHz})
    if (!(f >= 1 && f <= highest)) __builtin_trap();
  if (s.points < kx::scpi::kMinPoints || s.points > kx::scpi::kMaxPoints ||
      s.average < 1 || s.average > kx::scpi::kMaxAverage)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  kx::test::FakeInstrument inst;
  inst.pollsPerSweep = data[0] & 3;
  inst.signKnown = data[0] & 4;
  inst.answers = !(data[0] & 8);
  const bool reads = data[0] & 16;
  const size_t piece = 1 + (data[0] >> 5) * 37;  // 1 to 260 bytes
  kx::scpi::Dispatcher dispatcher(inst);
  kx::scpi::Session session(dispatcher);
  // The most one answer can be: the level and phase of 32766 points.
  constexpr size_t kMaxAnswer = 32766u * 2 * 25;

  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  while (!in.empty()) {
    const size_t taken = session.Receive(in.substr(0, piece));
    in.remove_prefix(taken);
    // Each sweep ends in 4 polls at most, and a line of input holds fewer
    // than 2^15 of them.
    for (int i = 0; i < (1 << 20) && session.Waiting(); ++i) session.Pump();
    if (session.Waiting()) __builtin_trap();
    if (session.Output().size() > kx::scpi::Session::kOutputLimit + kMaxAnswer)
      __builtin_trap();
    if (dispatcher.errors().Size() > kx::scpi::ErrorQueue::kCapacity)
      __builtin_trap();
    CheckSetup(inst);
    if (reads || taken == 0) {
      session.Sent(session.Output().size());
      session.Pump();
      if (session.Room() == 0 && session.Output().empty()) __builtin_trap();
    }
  }
  return 0;
}
