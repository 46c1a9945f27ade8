// SPDX-License-Identifier: GPL-3.0-or-later
// The .cal reader on arbitrary text: refused with a reason, or a
// calibration that the writer gives back as the same text it reads again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/cal_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kx::CalTaken cal;
  std::string reason;
  if (!kx::ParseCalFile(text, cal, reason)) {
    if (reason.empty() || !cal.points.empty()) __builtin_trap();
    return 0;
  }
  // What the calibration relies on: a sweep's limits and points, rising
  // indexes inside it, finite values.
  if (!(cal.stop > cal.start) || cal.champ < 1 || cal.points.empty() ||
      cal.points.size() > static_cast<size_t>(cal.champ) + 1 ||
      !(cal.seriesPf > 0) || !(cal.kit.loadR > 0))
    __builtin_trap();
  for (size_t k = 0; k < cal.points.size(); ++k) {
    const kx::CalTaken::Point& p = cal.points[k];
    if (p.index < 0 || p.index > cal.champ ||
        (k > 0 && p.index <= cal.points[k - 1].index) || !(p.freq > 0) ||
        !std::isfinite(p.freq))
      __builtin_trap();
    for (int s = 0; s < kx::kCalStandards; ++s)
      if (!std::isfinite(p.mag[s]) || !std::isfinite(p.ph[s])) __builtin_trap();
  }
  kx::CalTaken back;
  if (!kx::ParseCalFile(kx::CalFileText(cal), back, reason) || !(back == cal))
    __builtin_trap();
  return 0;
}
