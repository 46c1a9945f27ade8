// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port bus. Every transfer is a fixed sequence of single-byte
// register accesses; nothing on this path answers, so nothing can fail here.
#include "link/lpt_bus.h"

#include <cstdint>

namespace kx {

namespace {

// LPT_Address is a signed 16-bit field; the registers are reached through
// its unsigned bit pattern, offsets added modulo 2^16.
uint16_t Base(const LptBus& bus) { return static_cast<uint16_t>(bus.base); }
uint16_t Status(const LptBus& bus) {
  return static_cast<uint16_t>(Base(bus) + 1);
}
uint16_t ControlRegister(const LptBus& bus) {
  return static_cast<uint16_t>(Base(bus) + 2);
}

void Data(LptBus& bus, uint8_t v) {
  if (bus.port != nullptr) bus.port->Out(Base(bus), v);
}

uint8_t ReadStatus(LptBus& bus) {
  return bus.port != nullptr ? bus.port->In(Status(bus)) : 0;
}

// The short clock-high pause of the converter read: eleven empty passes. The
// volatile counter keeps the optimiser from dropping them while costing only
// a few nanoseconds.
void ClockHighPause() {
  volatile int passes = 0;
  for (int k = 0; k < 11; ++k) passes = passes + 1;
}

constexpr uint8_t kPhaseLine = 0x10, kMagnitudeLine = 0x20;

}  // namespace

void DdsBitZero(LptBus& bus) {
  Data(bus, kBusRest);
  Data(bus, kBusRest | kDdsClock);
}

void DdsBitOne(LptBus& bus) {
  Data(bus, kBusRest);
  Data(bus, kBusRest | kDdsData);
  Data(bus, kBusRest | kDdsData | kDdsClock);
}

void DdsLatch(LptBus& bus) {
  Data(bus, kBusRest);
  Data(bus, kBusRest | kDdsUpdate);
  Data(bus, kBusRest);
}

void DdsLoad(LptBus& bus, int64_t word) {
  const uint64_t bits = static_cast<uint64_t>(word);
  for (int k = 0; k <= 30; ++k) {
    if ((bits >> k) & 1U)
      DdsBitOne(bus);
    else
      DdsBitZero(bus);
  }
  // Bit 31 of the word, then the control byte 0x01.
  DdsBitZero(bus);
  DdsBitOne(bus);
  for (int k = 0; k < 7; ++k) DdsBitZero(bus);
  DdsLatch(bus);
}

void DdsIdle(LptBus& bus) {
  for (int k = 0; k < 37; ++k) DdsBitZero(bus);
  DdsBitOne(bus);
  DdsBitZero(bus);
  DdsBitZero(bus);
  DdsLatch(bus);
}

void AdcRead(LptBus& bus, LinkBuffers& buffers, int16_t i) {
  Data(bus, kBusRest);
  int phase = 0, magnitude = 0;
  for (int k = 1; k <= 10; ++k) {
    const int weight = 1 << (10 - k);
    Data(bus, 0);
    if (ReadStatus(bus) & kPhaseLine) phase += weight;
    if (ReadStatus(bus) & kMagnitudeLine) magnitude += weight;
    Data(bus, kAdcClock);
    ClockHighPause();
    Data(bus, 0);
  }
  Data(bus, kBusRest);
  // The bus transfer happens whatever the index; only a real element is
  // written.
  if (i < 0) return;
  const size_t at = static_cast<size_t>(i);
  if (at < buffers.Adc_ph.size())
    buffers.Adc_ph[at] = static_cast<float>(phase);
  if (at < buffers.Adc_mag.size())
    buffers.Adc_mag[at] = static_cast<float>(magnitude);
}

void LptSetPath(LptBus& bus, int16_t path) {
  Data(bus, 0);
  LptControl(bus, path != 0 ? 0 : 1);
}

void LptWake(LptBus& bus, Clock* clock, int16_t pause) {
  for (uint8_t v : {0, 1, 0, 1}) {
    LptControl(bus, v);
    if (clock != nullptr) clock->SleepMs(2 * pause);
  }
}

void LptClearLoad(LptBus& bus) {
  for (int i = 0; i < 40; ++i) DdsBitZero(bus);
  DdsLatch(bus);
}

void LptControl(LptBus& bus, uint8_t value) {
  if (bus.port != nullptr) bus.port->Out(ControlRegister(bus), value);
}

}  // namespace kx
