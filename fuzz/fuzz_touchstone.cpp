// SPDX-License-Identifier: GPL-3.0-or-later
// The Touchstone reader on arbitrary text, as a 1- and a 2-port file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/touchstone_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int ports : {1, 2}) {
    std::string reason;
    const auto d = kx::ReadTouchstone(text, ports, reason);
    if (!d) {
      if (reason.empty()) __builtin_trap();
      continue;
    }
    // What the virtual analyser relies on: rising finite frequencies, a full
    // matrix a point, finite values, a reference above 0.
    if (d->f.empty() || d->s.size() != d->f.size() * ports * ports ||
        !(d->r > 0) || !std::isfinite(d->r))
      __builtin_trap();
    for (size_t k = 0; k < d->f.size(); ++k)
      if (!std::isfinite(d->f[k]) || d->f[k] < 0 ||
          (k > 0 && !(d->f[k] > d->f[k - 1])))
        __builtin_trap();
    for (const auto& s : d->s)
      if (!std::isfinite(s.real()) || !std::isfinite(s.imag()))
        __builtin_trap();
    const kx::NetworkData back = kx::Renormalised(*d, 50);
    if (back.s.size() != d->s.size()) __builtin_trap();
  }
  return 0;
}
