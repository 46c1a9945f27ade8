// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/take_sweep.h"

#include <memory>
#include <string>

#include "app/window_link.h"
#include "core/control.h"
#include "core/tr.h"
#include "measure/average.h"
#include "model/app.h"

namespace kx {

namespace {

// Both the count that triggers the status line and the number its text names, so the two cannot
// disagree.
constexpr int32_t kUnreadSweeps = 2;

// See UnreadableText: said once, at the second such sweep in a row.
void WatchReadings(App& app, SweepResult result, const Sweep& out) {
  // Silence breaks the run of unreadable sweeps. Other results without a sweep, such as Pending,
  // leave the counts alone, so the ticks that wait for a reply do not break it.
  if (result == SweepResult::NoAnswer) {
    app.session.unreadSweeps = 0;
    app.session.unreadGroups = 0;
  }
  if (result != SweepResult::Read) return;
  if (out.Any() || out.unreadable == 0) {
    app.session.unreadSweeps = 0;
    app.session.unreadGroups = 0;
    if (app.form.lblSweepStatus.visible) app.form.SweepStatus("");
    return;
  }
  ++app.session.unreadSweeps;
  app.session.unreadGroups += out.unreadable;
  // Equality writes the line once per run: with 100 bad groups in each sweep it says 200, and a
  // third sweep raises only the counter.
  if (app.session.unreadSweeps != kUnreadSweeps) return;
  app.form.SweepStatus(
      UnreadableText(app.session.unreadGroups),
      Tr("Status",
         "Every reading group of these replies had a high byte above 3: the "
         "reply is shifted or garbled. Sweeping goes on; this line clears "
         "with the first point read."));
}

SweepResult File(App& app, SweepOutcome outcome) {
  const SweepResult result = outcome.result;
  // Comes before the early return, so that NoAnswer is seen, and before the sweep is moved from
  // below.
  WatchReadings(app, result, outcome.sweep);
  if (result != SweepResult::Read) return result;
  // Every reader sees the mean where one is kept; a sweep measured before
  // the mean restarted is dropped, and the one on show stays.
  const std::string key = AverageKey(outcome.sweep, app.settings, app.io);
  std::shared_ptr<const Sweep> shown = AverageSweep(
      app.average, app.form.lblAverage, key, std::move(outcome.sweep));
  // Nothing rather than Read, so TakeSweepWhole does not report a dropped sweep as taken.
  if (!shown) return SweepResult::Nothing;
  app.sweep = std::move(shown);
  return result;
}

}  // namespace

std::string UnreadableText(int64_t groups) {
  return Fill(Tr("Status",
                 "Replies unreadable: no point read in %1 sweeps in a row (%2 "
                 "bad groups)"),
              {std::to_string(kUnreadSweeps), std::to_string(groups)});
}

// Reads the stored limits, not the boxes: ReadSweepLimits has to run first, as it does in Cycle.
SweepPlan PlanOf(const App& app) {
  return PlanOf(app.limits, app.settings, app.modeState.TransmissionPath,
                app.modeState.mode);
}

SweepResult TakeSweep(App& app, const SweepPlan& plan, bool hold) {
  NoteSweepCommand(app.average, AverageKey(plan.Frame(), app.settings, app.io));
  return File(app, Link(app).RunSweep(plan, hold));
}

SweepResult StartTakingSweep(App& app, const SweepPlan& plan, bool hold) {
  // Noted before the start, because a link that sweeps at once has its sweep filed within this
  // same call.
  NoteSweepCommand(app.average, AverageKey(plan.Frame(), app.settings, app.io));
  return File(app, Link(app).StartSweep(plan, hold));
}

// Sends no new command, so none is noted: the one noted at the start still stands.
SweepResult ContinueTakingSweep(App& app, bool hold) {
  return File(app, Link(app).ContinueSweep(hold));
}

}  // namespace kx
