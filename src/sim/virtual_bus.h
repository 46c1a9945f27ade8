// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser as seen from the parallel port, decoded line by line: the
// synthesiser's 40-bit shift register clocked on the rising edge of the word
// clock and latched on the update strobe, the two converters that start on
// their select and shift out ten bits most significant first, and the path
// line on the control register.
#pragma once

#include <cstdint>
#include <functional>

#include "core/outside_interfaces.h"
#include "sim/analyser.h"

namespace kx::sim {

class VirtualBus : public PortIo {
 public:
  // Registers at LPT_Address (data), +1 (status), +2 (control).
  VirtualBus(const Settings& settings, const SimConfig& config);

  void Out(uint16_t address, uint8_t value) override;
  uint8_t In(uint16_t address) override;

  // What the synthesiser holds since the last update strobe.
  uint32_t Word() const { return word_; }
  uint8_t ControlByte() const { return control_; }
  // Off before the first load, after a load of word 0 (the clear load) and
  // while the power-down bit 0x20 of the control byte is set (the idle load).
  bool OutputOn() const {
    return latches_ > 0 && word_ != 0 && !(control_ & 0x20);
  }
  double Frequency() const {
    return OutputOn() ? analyser_.FrequencyOf(word_) : 0;
  }
  Path path() const { return path_; }
  long Latches() const { return latches_; }
  long Conversions() const { return conversions_; }

  // Called on every update strobe with the 40 bits latched (tests).
  std::function<void(uint32_t word, uint8_t control, int bits)> onLatch;

  VirtualAnalyser& analyser() { return analyser_; }

 private:
  VirtualAnalyser analyser_;
  uint16_t base_;
  uint8_t data_;
  uint8_t controlReg_ = 1;
  uint64_t shift_ = 0;
  int bits_ = 0;
  uint32_t word_ = 0;
  uint8_t control_ = 0;
  long latches_ = 0;
  Path path_ = Path::Reflection;
  bool selected_ = false;
  Reading conversion_;
  int shifted_ = 0;  // converter bits already shifted out
  long conversions_ = 0;
};

}  // namespace kx::sim
