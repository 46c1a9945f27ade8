#include "measure/take_sweep.h"

#include <memory>

#include "core/control.h"
#include "link/analyser_link.h"
#include "measure/average.h"
#include "model/app.h"

namespace kx {

bool TakeSweep(App& app) {
  Control& hold = app.form.chkHold;
  Sweep out;
  const SweepResult result = Link(app).RunSweep(app, !hold.Checked(), out);
  if (result == SweepResult::NoAnswer) SetCheck(hold, 1);
  if (result != SweepResult::Read) return false;
  out.start = app.SweepStart;
  out.stop = app.SweepStop;
  out.champ = app.settings.Champ;
  out.path = app.TransmissionPath;
  out.mode = app.mode;
  out.source = PathOf(app.settings) == PortPath::Parallel
                   ? SweepSource::Parallel
                   : SweepSource::Serial;
  // Every reader sees the mean where one is kept.
  app.sweep = AverageSweep(app, std::make_shared<const Sweep>(std::move(out)));
  return true;
}

}  // namespace kx
