// SPDX-License-Identifier: GPL-3.0-or-later
// Opening arbitrary bytes as a sweep file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/sweep_files.h"
#include "fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      "/tmp/korvex-fuzz-" + std::to_string(getpid()) + ".vec";
  static kx::test::Rig* rig = [] {
    kx::Settings s = kx::test::WorkingSettings();
    s.Champ = 20;  // small, so short inputs still fill a whole file
    auto* r = new kx::test::Rig(s);
    (*r)->Adc_mag.assign(21, 0);
    (*r)->Adc_ph.assign(21, 0);
    (*r)->LoopCal.assign(21, 0);
    (*r)->DdsWord.assign(21, 0);
    return r;
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  kx::App& app = **rig;
  app.form.CommonDialog1.FileName = path;
  std::string reason;
  kx::ReadVecFile(app, reason);
  if (app.Adc_mag.size() != 21 || app.DdsWord.size() != 21) __builtin_trap();
  if (app.sweep && app.sweep->Size() != 21) __builtin_trap();
  return 0;
}
