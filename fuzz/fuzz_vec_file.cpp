// SPDX-License-Identifier: GPL-3.0-or-later
// Opening arbitrary bytes as a sweep file, then reading the opened sweep in
// every analyser mode through the result, the chart and the readouts, as
// the window does on Hold: nothing the file holds may pass for a reading
// the converters could give, or stand outside the file's own limits.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/calibration.h"
#include "app/mode_select.h"
#include "app/sweep_files.h"
#include "app/tick.h"
#include "core/control.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/result.h"

namespace {

constexpr int kChamp = 20;  // small, so short inputs still fill a whole file

kx::test::LoadedRig& TheRig() {
  static kx::test::LoadedRig* rig = [] {
    kx::Settings s = kx::test::WorkingSettings();
    s.Champ = kChamp;
    s.Port_type = 0;  // no analyser: every tick reads the sweep on show
    auto* r = new kx::test::LoadedRig(s);
    kx::SetCheck((*r)->form.chkHold, 1);
    return r;
  }();
  return *rig;
}

// Frequencies within a step of the file's limits (and the step words'
// rounding, under a Hz for these few points) belong to it.
bool WithinLimits(const kx::Sweep& s, double f) {
  const double lo = std::min<double>(s.start, s.stop);
  const double hi = std::max<double>(s.start, s.stop);
  const double margin = (hi - lo) / kChamp + 1;
  return std::isfinite(f) && f >= lo - margin && f <= hi + margin;
}

void CheckShown(kx::App& app) {
  const kx::Result r = kx::ShownResult(app);
  // An opened sweep is read in the mode of the moment.
  if (!r.Any()) __builtin_trap();
  const kx::Sweep& s = *r.sweep;
  for (const kx::ResultPoint& p : r.points) {
    if (!p.valid) continue;
    if (!(p.mag >= 0 && p.mag <= 1023 && p.ph >= 0 && p.ph <= 1023))
      __builtin_trap();
    if (!WithinLimits(s, p.freq) || !std::isfinite(p.level) ||
        !std::isfinite(p.phaseDeg))
      __builtin_trap();
  }
  // A marker frequency on show is a measured point's.
  for (const kx::Control* label :
       {&app.form.lblMkr1Freq, &app.form.lblMkr2Freq, &app.form.lblMkr3Freq}) {
    if (label->caption.empty() || label->caption == "---") continue;
    const std::optional<double> f =
        kx::ParseLocale(label->caption, app.io.locale);
    if (f && !WithinLimits(s, *f)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      "/tmp/korvex-fuzz-" + std::to_string(getpid()) + ".vec";
  kx::test::LoadedRig& rig = TheRig();
  kx::App& app = *rig;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  kx::SelectMode(app, "Reflection");
  app.sweep.reset();
  app.form.CommonDialog1.FileName = path;
  std::string reason;
  const bool read = kx::ReadVecFile(app, reason);
  if (!read) {
    if (reason.empty() || app.sweep != nullptr) __builtin_trap();
    return 0;
  }
  if (!app.sweep || app.sweep->Size() != kChamp + 1) __builtin_trap();
  for (const char* mode :
       {"Reflection", "Cable Loss", "Cable Length", "Xtal", "Transmission"}) {
    kx::SelectMode(app, mode);
    kx::Tick(app);
    CheckShown(app);
  }
  rig.ForgetTraffic();
  return 0;
}
