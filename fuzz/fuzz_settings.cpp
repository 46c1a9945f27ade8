// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader and LoadSettings on arbitrary file contents.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      "/tmp/korvex-fuzz-" + std::to_string(getpid()) + ".ini";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  for (kx::Locale loc : {kx::Locale{'.', ','}, kx::Locale{',', '.'}}) {
    kx::Settings s;
    kx::SweepLimits lim;
    std::string warnings;
    kx::LoadSettings(path, loc, s, lim, &warnings);
    // What the rest of the program relies on after loading.
    if (s.Champ < 1 || s.Step < 1 || s.Champ + s.Step > 32767) __builtin_trap();
  }
  return 0;
}
