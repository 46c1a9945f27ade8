// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the generator, memory, meter and shutdown tests: an App in
// the generator's start-up state, the generator steps of one tick, a decoder
// of synthesiser loads from the port log and a one-point serial far end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/form_load.h"
#include "app/mode_select.h"
#include "app/tick.h"
#include "fakes.h"
#include "gen/generator.h"
#include "gen/level_meter.h"
#include "link/lpt_bus.h"

namespace kx::test {

inline Settings GenSettings(int16_t portType, int16_t pll = 1) {
  Settings s = WorkingSettings();
  s.Port_type = portType;
  s.DDS_PLL = pll;
  return s;
}

// The program after its Load event and a click on the Generator mode:
// output off, transmission path, nothing pending. What the start-up and the
// mode switch sent is cleared from the fakes.
struct GenRig : LoadedRig {
  explicit GenRig(int16_t portType, int16_t pll = 1)
      : GenRig(GenSettings(portType, pll)) {}
  explicit GenRig(const Settings& s, Locale loc = {}) : LoadedRig(s, loc) {
    SelectMode(*app, "Generator");
    ForgetTraffic();
  }

  // One tick of the program.
  void Tick() { kx::Tick(*app); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
};

// Every value latched into the synthesiser, decoded from the data-register
// writes: a bit is taken from bit 0 on each rising edge of the word clock,
// counting from bit 0, and the update strobe latches what was gathered. A
// strobe after anything but 40 bits gives kBadLoad.
constexpr uint64_t kBadLoad = ~uint64_t{0};
inline std::vector<uint64_t> DdsLoads(const RecordingPort& port,
                                      uint16_t base = 888) {
  std::vector<uint64_t> loads;
  uint64_t word = 0;
  int bits = 0;
  uint8_t prev = 0;
  for (const RecordingPort::Access& a : port.log) {
    if (!a.write || a.address != base) continue;
    const uint8_t v = a.value;
    if ((v & kDdsClock) && !(prev & kDdsClock)) {
      if (bits < 64 && (v & kDdsData)) word |= uint64_t{1} << bits;
      ++bits;
    }
    if ((v & kDdsUpdate) && !(prev & kDdsUpdate)) {
      loads.push_back(bits == 40 ? word : kBadLoad);
      word = 0;
      bits = 0;
    }
    prev = v;
  }
  return loads;
}
// A frequency load of `word`, and the idle load, as DdsLoads reports them.
constexpr uint64_t FreqLoad(uint64_t word) {
  return word | (uint64_t{1} << 32);
}
constexpr uint64_t kIdleLoad = uint64_t{1} << 37;

// A far end that answers every complete four-line command with one reading
// group (phase, magnitude).
inline void OnePointAnalyser(ScriptedSerial& serial, int phase, int mag) {
  serial.AnswerCommands([phase, mag](const ScriptedSerial::Command&) {
    return ScriptedSerial::Group(phase, mag);
  });
}

}  // namespace kx::test
