#include "measure/take_sweep.h"

#include <memory>
#include <string>

#include "core/control.h"
#include "link/analyser_link.h"
#include "measure/average.h"
#include "model/app.h"

namespace kx {

namespace {

constexpr int32_t kUnreadSweeps = 2;

// What a sweep is filed with: the limits, path and mode it was started at.
Sweep Frame(const App& app) {
  Sweep out;
  out.start = app.limits.SweepStart;
  out.stop = app.limits.SweepStop;
  out.champ = app.settings.Champ;
  out.path = app.TransmissionPath;
  out.mode = app.mode;
  out.source = PathOf(app.settings) == PortPath::Parallel
                   ? SweepSource::Parallel
                   : SweepSource::Serial;
  return out;
}

// See UnreadableText: said once, at the second such sweep in a row.
void WatchReadings(App& app, SweepResult result, const Sweep& out) {
  if (result == SweepResult::NoAnswer) {
    app.unreadSweeps = 0;
    app.unreadGroups = 0;
  }
  if (result != SweepResult::Read) return;
  if (out.Any() || out.unreadable == 0) {
    app.unreadSweeps = 0;
    app.unreadGroups = 0;
    if (app.form.lblSweepStatus.visible) app.form.SweepStatus("");
    return;
  }
  ++app.unreadSweeps;
  app.unreadGroups += out.unreadable;
  if (app.unreadSweeps != kUnreadSweeps) return;
  app.form.SweepStatus(
      UnreadableText(app.unreadGroups),
      "Every reading group of these replies had a high byte above 3: the "
      "reply is shifted or garbled. Sweeping goes on; this line clears with "
      "the first point read.");
}

SweepResult File(App& app, SweepResult result, Sweep& out) {
  WatchReadings(app, result, out);
  if (result == SweepResult::NoAnswer) SetCheck(app.form.chkHold, 1);
  if (result != SweepResult::Read) return result;
  // Every reader sees the mean where one is kept; a sweep measured before
  // the mean restarted is dropped, and the one on show stays.
  std::shared_ptr<const Sweep> shown =
      AverageSweep(app, std::make_shared<const Sweep>(std::move(out)));
  if (!shown) return SweepResult::Nothing;
  app.sweep = std::move(shown);
  return result;
}

}  // namespace

std::string UnreadableText(int64_t groups) {
  return "Replies unreadable: no point read in " +
         std::to_string(kUnreadSweeps) + " sweeps in a row (" +
         std::to_string(groups) + " bad groups)";
}

bool TakeSweep(App& app) {
  Sweep out = Frame(app);
  NoteSweepCommand(app, out);
  return File(app, Link(app).RunSweep(app, !app.form.chkHold.Checked(), out),
              out) == SweepResult::Read;
}

SweepResult StartTakingSweep(App& app) {
  Sweep out = Frame(app);
  NoteSweepCommand(app, out);
  return File(app, Link(app).StartSweep(app, !app.form.chkHold.Checked(), out),
              out);
}

SweepResult ContinueTakingSweep(App& app) {
  Sweep out;
  return File(app, Link(app).ContinueSweep(app, out), out);
}

}  // namespace kx
