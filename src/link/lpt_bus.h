// The parallel-port bus: bit patterns on the data register, the 40-bit
// synthesiser load, the converter read and the path line.
#pragma once

#include <cstdint>

#include "model/settings.h"

namespace kx {
struct App;

// Data register bits.
constexpr uint8_t kDdsData = 1, kDdsClock = 2, kDdsUpdate = 4, kAdcClock = 8,
                  kAdcSelect = 16, kBusRest = 24;

// Any word at or above this is never loaded or sent.
constexpr int64_t kWordLimit = int64_t{1} << 31;

// The unrounded quotient 2^32 * f / (DDS_PLL * DDS_CLOCK).
double TuningQuotient(const Settings& s, double f);
// The quotient rounded to nearest, ties to even. A quotient that is not
// finite (a zero PLL factor or clock) or lies outside the 64-bit range comes
// back as kWordLimit, so that it counts as out of range everywhere.
int64_t TuningWord(const Settings& s, double f);
// The rounding TuningWord applies to a quotient already computed.
int64_t RoundWord(double quotient);
// Whether a rounded word may reach the hardware as a signed 32-bit value.
inline bool WordFits(int64_t w) { return w < kWordLimit && w >= -kWordLimit; }

void DdsBitZero(App& app);
void DdsBitOne(App& app);
void DdsLatch(App& app);
void DdsLoad(App& app, int64_t word);
void DdsIdle(App& app);
void AdcRead(App& app, int16_t i);
void LptSetPath(App& app);
// Writes the control register (base + 2).
void LptControl(App& app, uint8_t value);

}  // namespace kx
