// SPDX-License-Identifier: GPL-3.0-or-later
// The reference reader on arbitrary bytes: the first byte picks the kind of
// file (CSV, one- or two-port Touchstone) and the mode, the rest is its text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/reference_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kNames[] = {"r.csv", "r.s1p", "r.s2p", "r.S2P"};
  const std::string name = kNames[data[0] & 3];
  const bool transmission = (data[0] & 4) != 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  kx::ReferenceData ref;
  std::string reason;
  if (!kx::ReadReference(name, text, transmission, ref, reason)) {
    // Refused with a reason a message can show, and nothing kept.
    if (reason.empty() || !ref.freq.empty() || !ref.level.empty())
      __builtin_trap();
    for (char c : reason)
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    return 0;
  }
  // What the chart relies on: a point a frequency and a level, finite
  // frequencies, a bounded count; a level may be -inf (|S| of 0), never NaN.
  if (ref.freq.empty() || ref.freq.size() != ref.level.size() ||
      ref.freq.size() > kx::kReferencePoints)
    __builtin_trap();
  for (size_t k = 0; k < ref.freq.size(); ++k)
    if (!std::isfinite(ref.freq[k]) || std::isnan(ref.level[k]))
      __builtin_trap();
  if (name != "r.csv" && ref.reflection == (transmission && name != "r.s1p"))
    __builtin_trap();
  return 0;
}
