// Helpers for the generator, memory, meter and shutdown tests: an App in
// the generator's start-up state, the generator steps of one tick, a decoder
// of synthesiser loads from the port log and a one-point serial far end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Start-up values of the generator, then the state entering Generator mode
// leaves: output off, transmission path, nothing pending.
struct GenRig : Rig {
  explicit GenRig(int16_t portType, int16_t pll = 1)
      : GenRig(GenSettings(portType, pll)) {}
  explicit GenRig(const Settings& s, Locale loc = {}) : Rig(s, loc) {
    App& a = *app;
    a.Adc_mag.assign(s.Champ + 1, 0);
    a.Adc_ph.assign(s.Champ + 1, 0);
    a.GenFreq = a.GenFreqBase = a.GenFreqSent = 10000000;
    a.GenFreqMax = static_cast<double>(s.DDS_PLL) *
                       static_cast<double>(s.DDS_CLOCK) * 0.4501 -
                   1;
    a.MagOffset = 0;
    a.MagSign = 1;
    a.GeneratorMode = 1;
    a.TransmissionPath = 1;
    a.GeneratorOn = 0;
  }

  // The generator's share of one tick, in the tick's order.
  void Tick() {
    App& a = *app;
    if (a.settings.Port_type == 1) LptSetPath(a);
    GeneratorControls(a);
    LevelMeter(a);
    if (a.GeneratorMode == 1) GeneratorOutput(a);
  }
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
inline std::function<void(ScriptedSerial&, const std::string&)>
OnePointAnalyser(int phase, int mag) {
  return [phase, mag, lines = 0](ScriptedSerial& s,
                                 const std::string& bytes) mutable {
    for (char c : bytes)
      if (c == '\r' && ++lines % 4 == 0)
        s.inbox += std::string{
            static_cast<char>(phase & 255), static_cast<char>(phase >> 8),
            static_cast<char>(mag & 255), static_cast<char>(mag >> 8)};
  };
}

}  // namespace kx::test
