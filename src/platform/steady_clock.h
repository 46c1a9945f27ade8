// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock: sleeps really sleep, time is monotonic.
#pragma once

#include <chrono>

#include "core/outside_interfaces.h"

namespace kx {

class SteadyClock : public Clock {
 public:
  SteadyClock();
  void SleepMs(int ms) override;
  // Milliseconds since the clock was made, wrapping at 2^32.
  uint32_t TickCountMs() override;
  double Seconds() override;

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace kx
