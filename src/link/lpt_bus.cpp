// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port bus. Every transfer is a fixed sequence of single-byte
// register accesses; nothing on this path answers, so nothing can fail here.
#include "link/lpt_bus.h"

#include <cstdint>

#include "model/app.h"

namespace kx {

namespace {

// LPT_Address is a signed 16-bit field; the registers are reached through
// its unsigned bit pattern, offsets added modulo 2^16.
uint16_t Base(const App& app) {
  return static_cast<uint16_t>(app.settings.LPT_Address);
}
uint16_t Status(const App& app) { return static_cast<uint16_t>(Base(app) + 1); }
uint16_t ControlRegister(const App& app) {
  return static_cast<uint16_t>(Base(app) + 2);
}

void Data(App& app, uint8_t v) {
  if (app.io.lpt != nullptr) app.io.lpt->Out(Base(app), v);
}

uint8_t ReadStatus(App& app) {
  return app.io.lpt != nullptr ? app.io.lpt->In(Status(app)) : 0;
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

void DdsBitZero(App& app) {
  Data(app, kBusRest);
  Data(app, kBusRest | kDdsClock);
}

void DdsBitOne(App& app) {
  Data(app, kBusRest);
  Data(app, kBusRest | kDdsData);
  Data(app, kBusRest | kDdsData | kDdsClock);
}

void DdsLatch(App& app) {
  Data(app, kBusRest);
  Data(app, kBusRest | kDdsUpdate);
  Data(app, kBusRest);
}

void DdsLoad(App& app, int64_t word) {
  const uint64_t bits = static_cast<uint64_t>(word);
  for (int k = 0; k <= 30; ++k) {
    if ((bits >> k) & 1U)
      DdsBitOne(app);
    else
      DdsBitZero(app);
  }
  // Bit 31 of the word, then the control byte 0x01.
  DdsBitZero(app);
  DdsBitOne(app);
  for (int k = 0; k < 7; ++k) DdsBitZero(app);
  DdsLatch(app);
}

void DdsIdle(App& app) {
  for (int k = 0; k < 37; ++k) DdsBitZero(app);
  DdsBitOne(app);
  DdsBitZero(app);
  DdsBitZero(app);
  DdsLatch(app);
}

void AdcRead(App& app, int16_t i) {
  Data(app, kBusRest);
  int phase = 0, magnitude = 0;
  for (int k = 1; k <= 10; ++k) {
    const int weight = 1 << (10 - k);
    Data(app, 0);
    if (ReadStatus(app) & kPhaseLine) phase += weight;
    if (ReadStatus(app) & kMagnitudeLine) magnitude += weight;
    Data(app, kAdcClock);
    ClockHighPause();
    Data(app, 0);
  }
  Data(app, kBusRest);
  // The bus transfer happens whatever the index; only a real element is
  // written.
  if (i < 0) return;
  const size_t at = static_cast<size_t>(i);
  if (at < app.Adc_ph.size()) app.Adc_ph[at] = static_cast<float>(phase);
  if (at < app.Adc_mag.size()) app.Adc_mag[at] = static_cast<float>(magnitude);
}

void LptSetPath(App& app) {
  Data(app, 0);
  LptControl(app, app.TransmissionPath != 0 ? 0 : 1);
}

void LptWake(App& app) {
  for (uint8_t v : {0, 1, 0, 1}) {
    LptControl(app, v);
    if (app.io.clock != nullptr) app.io.clock->SleepMs(2 * app.CommandPause);
  }
}

void LptClearLoad(App& app) {
  for (int i = 0; i < 40; ++i) DdsBitZero(app);
  DdsLatch(app);
}

void LptControl(App& app, uint8_t value) {
  if (app.io.lpt != nullptr) app.io.lpt->Out(ControlRegister(app), value);
}

}  // namespace kx
