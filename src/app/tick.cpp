// The Timer1 event: the whole sweep cycle, step by step in a fixed order.
// The readouts come before the sweep, so they always show the sweep taken
// by the previous tick.
#include "app/tick.h"

#include <string>

#include "app/sign_check.h"
#include "app/simulator_menu.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "gen/generator.h"
#include "gen/level_meter.h"
#include "link/analyser_link.h"
#include "measure/crystal.h"
#include "measure/loop_cal.h"
#include "measure/reflection.h"
#include "measure/resonance.h"
#include "measure/result.h"
#include "measure/take_sweep.h"
#include "measure/trace_memory.h"
#include "model/app.h"
#include "modes/xtal_frame.h"
#include "readouts/answers.h"
#include "readouts/markers.h"
#include "readouts/readouts.h"
#include "readouts/signed_readouts.h"
#include "readouts/xtal_readouts.h"

namespace kx {

namespace {

// Clears app.inTick however the tick leaves.
struct TickGuard {
  explicit TickGuard(App& a) : app(a) { app.inTick = true; }
  ~TickGuard() { app.inTick = false; }
  TickGuard(const TickGuard&) = delete;
  TickGuard& operator=(const TickGuard&) = delete;
  App& app;
};

void OperatorBoxes(App& app) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  if (ParseDot(f.txtRLoffset.caption, loc) > 80) f.txtRLoffset.caption = "0";
  if (ParseDot(f.txtRLoffset.caption, loc) < -80) f.txtRLoffset.caption = "0";
  const std::string vf = FormatLocale(app.settings.InputVelFactor, loc);
  if (ParseDot(f.txt_VF.caption, loc) < 0) f.txt_VF.caption = vf;
  if (ParseDot(f.txt_VF.caption, loc) > 1) f.txt_VF.caption = vf;
}

void CycleTime(App& app) {
  Clock& clock = *app.io.clock;
  const uint32_t now = clock.TickCountMs();
  // Unsigned: the difference stays right across the wrap of the tick count
  // every 2^32 ms.
  const uint32_t cycle = now - app.TickLast;
  app.form.txtSpeed.caption = std::to_string(cycle);
  app.TickLast = clock.TickCountMs();
}

void FileNameAndMinimum(App& app) {
  MainForm& f = app.form;
  if (f.chkHold.Checked()) {
    f.txtFileName.caption = f.CommonDialog1.FileName;
  } else {
    f.txtFileName.caption.clear();
    f.CommonDialog1.FileName.clear();
  }
  if (!f.txtFileName.caption.empty()) {
    // A sweep from a file is on show: no best-point marker for it.
    SetCheck(f.chkMinSWR, 0);
    f.fraMinSWR.visible = false;
    f.fraMinMkr.visible = false;
  } else {
    f.fraMinMkr.visible = true;
    f.fraMinSWR.visible = f.chkMinSWR.Checked();
  }
}

}  // namespace

void ReadSweepLimits(App& app) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  // A number beyond the float range reads as infinite, above the limit.
  float stop = StoreFloat(ParseDot(f.txtStop.caption, loc) * 1000000);
  float start = StoreFloat(ParseDot(f.txtStart.caption, loc) * 1000000);

  // Each replaced limit goes back into its box at once, which keeps the
  // writes in the order of the replacements.
  auto replace = [&](Control& box, float& limit, float value) {
    limit = value;
    box.caption = FormatLocale(static_cast<double>(value) / 1000000, loc);
  };
  const auto top = StoreFloat(app.GenFreqMax);
  if (stop >= top) replace(f.txtStop, stop, app.FullStop);
  if (start >= top) replace(f.txtStart, start, app.FullStop);
  if (stop < 1) replace(f.txtStop, stop, app.FullStart);
  if (start < 1) replace(f.txtStart, start, app.FullStart);
  if (start == stop) {
    replace(f.txtStop, stop, app.FullStop);
    replace(f.txtStart, start, app.FullStart);
  }

  app.SweepStart = start;
  app.SweepStop = stop;
  // A start above the stop stands: a descending sweep.
  app.FreqStep = (static_cast<double>(stop) - static_cast<double>(start)) /
                 app.settings.Champ;
}

void DrawSweep(App& app, const Result& result) {
  const ChartView view = ViewOf(app);
  const Result memory = app.memory.held && app.GeneratorMode == 0
                            ? Measure(app.memory.sweep, ReadCalibration(app))
                            : Measure(nullptr, {});
  DrawTraces(app.form.picGraph1, view, result, memory.Any() ? &memory : nullptr,
             &app.references);
  CableMarkerRule(app);
  // The axis names the frequencies of what is drawn.
  if (result.Any())
    UpdateFrequencyAxis(app, result.sweep->start, result.sweep->stop);
}

void Tick(App& app) {
  // A modal box inside a tick runs a nested event loop in which the timer
  // fires again: that tick must not run.
  if (app.inTick) return;
  TickGuard guard(app);

  BestSearchReset(app);
  Link(app).SelectPath(app);
  GeneratorControls(app);
  LevelMeter(app);  // runs only in Generator mode with the output on
  ReadSweepLimits(app);
  DropStaleMemory(app);
  DropStaleXtalRef(app);
  SignCheckState(app);
  OperatorBoxes(app);
  LoopCalState(app);
  UpdateLevelScale(app);
  {
    // The readouts show the sweep on show, the one before this tick's.
    const Result shown = ShownResult(app);
    if (shown.Any())
      UpdateFrequencyAxis(app, shown.sweep->start, shown.sweep->stop);
    else
      UpdateFrequencyAxis(app, app.SweepStart, app.SweepStop);
    MarkerIndexes(app);
    UpdateReadouts(app, shown);
    SignedMarkerReadouts(app);
    UpdateSmith(app);
    ShowAnswers(app, shown);
  }
  UpdateXtalFrame(app);
  SyncSimulatorMenu(app);

  if (app.GeneratorMode != 0) {
    GeneratorOutput(app);
    return;
  }
  // FreqStep 0 (a full range of one frequency): the old picture stays.
  if (app.FreqStep == 0) return;

  TakeSweep(app);
  ServeSignCheck(app);
  UpdateSmith(app);
  // The sweep just taken, or on Hold the one held.
  const Result result = ShownResult(app);
  BestSearch(app, result);
  PlaceBestMarker(app);
  CycleTime(app);
  DrawSweep(app, result);
  FileNameAndMinimum(app);
  UpdateXtalFrame(app);
  // The answers follow the sweep just drawn, as the crystal results do.
  ShowAnswers(app, result);
  // The crystal results follow the sweep just drawn.
  if (app.XtalMode) {
    const XtalSweep x = XtalSweepOf(result, app.XtalRef);
    ShowCrystal(app, FitCrystal(x.freq, x.s21Db, app.settings.Z_value));
  }
}

}  // namespace kx
