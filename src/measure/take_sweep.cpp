#include "measure/take_sweep.h"

#include <memory>

#include "core/control.h"
#include "link/analyser_link.h"
#include "measure/average.h"
#include "model/app.h"

namespace kx {

namespace {

// What a sweep is filed with: the limits, path and mode it was started at.
Sweep Frame(const App& app) {
  Sweep out;
  out.start = app.SweepStart;
  out.stop = app.SweepStop;
  out.champ = app.settings.Champ;
  out.path = app.TransmissionPath;
  out.mode = app.mode;
  out.source = PathOf(app.settings) == PortPath::Parallel
                   ? SweepSource::Parallel
                   : SweepSource::Serial;
  return out;
}

SweepResult File(App& app, SweepResult result, Sweep& out) {
  if (result == SweepResult::NoAnswer) SetCheck(app.form.chkHold, 1);
  if (result != SweepResult::Read) return result;
  // Every reader sees the mean where one is kept; a sweep measured before
  // the mean restarted is dropped, and the one on show stays.
  auto fresh = std::make_shared<const Sweep>(std::move(out));
  std::shared_ptr<const Sweep> shown =
      AverageSweep(app.average, app.form.lblAverage,
                   AverageKey(*fresh, app.settings, app.io), fresh);
  if (!shown) return SweepResult::Nothing;
  app.sweep = std::move(shown);
  return result;
}

}  // namespace

bool TakeSweep(App& app) {
  Sweep out = Frame(app);
  NoteSweepCommand(app.average, AverageKey(out, app.settings, app.io));
  return File(app, Link(app).RunSweep(app, !app.form.chkHold.Checked(), out),
              out) == SweepResult::Read;
}

SweepResult StartTakingSweep(App& app) {
  Sweep out = Frame(app);
  NoteSweepCommand(app.average, AverageKey(out, app.settings, app.io));
  return File(app, Link(app).StartSweep(app, !app.form.chkHold.Checked(), out),
              out);
}

SweepResult ContinueTakingSweep(App& app) {
  Sweep out;
  return File(app, Link(app).ContinueSweep(app, out), out);
}

}  // namespace kx
