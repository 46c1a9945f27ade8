// SPDX-License-Identifier: GPL-3.0-or-later
// The parallel-port bus: bit patterns on the data register, the 40-bit
// synthesiser load, the converter read and the path line.
#pragma once

#include <cstdint>

#include "link/tuning_word.h"

namespace kx {
struct App;

// Data register bits.
constexpr uint8_t kDdsData = 1, kDdsClock = 2, kDdsUpdate = 4, kAdcClock = 8,
                  kAdcSelect = 16, kBusRest = 24;

void DdsBitZero(App& app);
void DdsBitOne(App& app);
void DdsLatch(App& app);
void DdsLoad(App& app, int64_t word);
void DdsIdle(App& app);
void AdcRead(App& app, int16_t i);
void LptSetPath(App& app);
// Start-up: the control register toggled twice, then the synthesiser
// cleared with a load of 40 zero bits.
void LptWake(App& app);
void LptClearLoad(App& app);
// Writes the control register (base + 2).
void LptControl(App& app, uint8_t value);

}  // namespace kx
