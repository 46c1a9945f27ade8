// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port bus: bit patterns on the data register, the 40-bit
// synthesiser load, the converter read and the path line.
#pragma once

#include <cstdint>

#include "core/outside_interfaces.h"
#include "link/sweep_plan.h"
#include "link/tuning_word.h"

namespace kx {

// The port and the base address its registers sit at (LPT_Address).
struct LptBus {
  PortIo* port = nullptr;  // null: writes go nowhere, reads are 0
  int16_t base = 0;
};

// Data register bits.
constexpr uint8_t kDdsData = 1, kDdsClock = 2, kDdsUpdate = 4, kAdcClock = 8,
                  kAdcSelect = 16, kBusRest = 24;

void DdsBitZero(LptBus& bus);
void DdsBitOne(LptBus& bus);
void DdsLatch(LptBus& bus);
void DdsLoad(LptBus& bus, int64_t word);
void DdsIdle(LptBus& bus);
// Both converters at index `i` of `buffers`; the transfer runs whatever the
// index, and only an element that exists is written.
void AdcRead(LptBus& bus, LinkBuffers& buffers, int16_t i);
// The path line: reflection for path 0, transmission for any other.
void LptSetPath(LptBus& bus, int16_t path);
// Start-up: the control register toggled twice, `pause` x 2 ms after each
// write, then the synthesiser cleared with a load of 40 zero bits.
void LptWake(LptBus& bus, Clock* clock, int16_t pause);
void LptClearLoad(LptBus& bus);
// Writes the control register (base + 2).
void LptControl(LptBus& bus, uint8_t value);

}  // namespace kx
