// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/virtual_bus.h"

namespace kx::sim {

namespace {

// Data register lines.
constexpr uint8_t kData = 1, kWordClock = 2, kUpdate = 4, kAdcClock = 8,
                  kAdcSelect = 16;
// Status register lines of the two converters.
constexpr uint8_t kPhaseOut = 0x10, kMagOut = 0x20;
constexpr uint64_t kMask40 = (uint64_t{1} << 40) - 1;

bool Rising(uint8_t before, uint8_t after, uint8_t line) {
  return !(before & line) && (after & line);
}

}  // namespace

VirtualBus::VirtualBus(const Settings& settings, const SimConfig& config)
    : analyser_(settings, config),
      base_(static_cast<uint16_t>(settings.LPT_Address)),
      data_(kAdcClock | kAdcSelect) {}

void VirtualBus::Out(uint16_t address, uint8_t value) {
  if (address == static_cast<uint16_t>(base_ + 2)) {
    // Bit 0 drives the path relay: set for the reflection bridge.
    controlReg_ = value;
    path_ = (value & 1) ? Path::Reflection : Path::Transmission;
    return;
  }
  if (address != base_) return;
  const uint8_t before = data_;
  data_ = value;

  if (Rising(before, value, kWordClock)) {
    // Least significant bit first: the first bit sent ends up in bit 0.
    shift_ = ((shift_ >> 1) | (uint64_t{(value & kData) != 0} << 39)) & kMask40;
    ++bits_;
  }
  if (Rising(before, value, kUpdate)) {
    word_ = static_cast<uint32_t>(shift_);
    control_ = static_cast<uint8_t>(shift_ >> 32);
    ++latches_;
    if (onLatch) onLatch(word_, control_, bits_);
    bits_ = 0;
  }

  const bool wasSelected = selected_;
  selected_ = !(value & kAdcSelect);
  if (selected_ && !wasSelected) {
    // Select starts a conversion of what the detectors see now; the most
    // significant bit is on the lines before the first clock.
    conversion_ =
        OutputOn() ? analyser_.Measure(word_, path_) : analyser_.MeasureOff();
    shifted_ = 0;
    ++conversions_;
  } else if (selected_ && Rising(before, value, kAdcClock)) {
    ++shifted_;
  }
}

uint8_t VirtualBus::In(uint16_t address) {
  if (address == base_) return data_;
  if (address == static_cast<uint16_t>(base_ + 2)) return controlReg_;
  if (address != static_cast<uint16_t>(base_ + 1)) return 0xFF;
  // Deselected converters leave their outputs floating; the port's pull-ups
  // read them high.
  if (!selected_) return kPhaseOut | kMagOut;
  uint8_t status = 0;
  if (shifted_ < 10) {
    const int bit = 9 - shifted_;
    if ((conversion_.ph >> bit) & 1) status |= kPhaseOut;
    if ((conversion_.mag >> bit) & 1) status |= kMagOut;
  }
  return status;
}

}  // namespace kx::sim
