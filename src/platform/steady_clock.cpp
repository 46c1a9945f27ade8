// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/steady_clock.h"

#include <thread>

namespace kx {

// Gives the time from a monotonic clock and puts the calling thread to sleep. Ticks count from
// construction, seconds from the clock's own epoch, so the two must not be mixed.
SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}

void SteadyClock::SleepMs(int ms) {
  // Zero or less returns at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

uint32_t SteadyClock::TickCountMs() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start_);
  return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

double SteadyClock::Seconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace kx
