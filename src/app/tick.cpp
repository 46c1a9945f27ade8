// The Timer1 event: the whole sweep cycle, step by step in a fixed order.
// The readouts come before the sweep, so they always show the sweep taken
// by the previous tick.
#include "app/tick.h"

#include <string>

#include "model/app.h"
#include "app/simulator_menu.h"
#include "modes/xtal_frame.h"
#include "readouts/xtal_readouts.h"
#include "chart/chart.h"
#include "readouts/readouts.h"
#include "core/control.h"
#include "core/numbers.h"
#include "gen/generator.h"
#include "gen/level_meter.h"
#include "link/lpt_bus.h"
#include "link/lpt_sweep.h"
#include "link/serial_link.h"
#include "measure/cable.h"
#include "measure/crystal.h"
#include "measure/loop_cal.h"
#include "measure/reflection.h"
#include "measure/resonance.h"
#include "measure/trace_memory.h"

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
  // Assigned from a string rather than a literal: GCC 12 warns falsely
  // (-Wrestrict) on a literal assignment here once it is inlined at -O3.
  const std::string zero = "0";
  if (ParseDot(f.txtRLoffset.caption, loc) > 80) f.txtRLoffset.caption = zero;
  if (ParseDot(f.txtRLoffset.caption, loc) < -80) f.txtRLoffset.caption = zero;
  const std::string vf = FormatLocale(app.settings.InputVelFactor, loc);
  if (ParseDot(f.txt_VF.caption, loc) < 0) f.txt_VF.caption = vf;
  if (ParseDot(f.txt_VF.caption, loc) > 1) f.txt_VF.caption = vf;
}

void CycleTime(App& app) {
  Clock& clock = *app.io.clock;
  app.TickNow = clock.TickCountMs();
  // Unsigned: the difference stays right across the wrap of the tick count
  // every 2^32 ms.
  const uint32_t cycle = app.TickNow - app.TickLast;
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

void ImpedancePass(App& app) {
  // A point the synthesiser cannot make is neither computed nor drawn, and
  // the traces start anew after it.
  bool gap = false;
  ForEachPassPoint(app.settings.Champ, app.settings.Step, [&](int i) {
    if (!PointInRange(app, i)) {
      gap = true;
      return;
    }
    DrawImpedancePoint(app, i, ComputePoint(app, i), gap);
    gap = false;
  });
}

void DrawSweep(App& app) {
  DrawLevelAndPhase(app);
  CableMarkerRule(app);
  ImpedancePass(app);
}

void Tick(App& app) {
  // A modal box inside a tick runs a nested event loop in which the timer
  // fires again: that tick must not run.
  if (app.inTick) return;
  TickGuard guard(app);
  const Settings& s = app.settings;

  BestSearchReset(app);
  if (s.Port_type == 1) LptSetPath(app);
  GeneratorControls(app);
  LevelMeter(app);  // runs only in Generator mode with the output on
  ReadSweepLimits(app);
  DropStaleMemory(app);
  DropStaleXtalRef(app);
  OperatorBoxes(app);
  LoopCalState(app);
  UpdateLevelScale(app);
  UpdateFrequencyAxis(app);
  MarkerIndexes(app);
  UpdateReadouts(app);
  UpdateXtalFrame(app);
  SyncSimulatorMenu(app);

  if (app.GeneratorMode != 0) {
    GeneratorOutput(app);
    return;
  }
  // FreqStep 0 (a full range of one frequency): the old picture stays.
  if (app.FreqStep == 0) return;

  if (s.Port_type == 2)
    SerialSweep(app);
  else if (s.Port_type == 1)
    LptSweep(app);
  BestSearch(app);  // moves linM3 unless on Hold
  CycleTime(app);
  DrawSweep(app);
  FileNameAndMinimum(app);
  UpdateXtalFrame(app);
  // The crystal results follow the sweep just drawn.
  if (app.XtalMode) {
    const XtalSweep x = XtalSweepOnShow(app);
    ShowCrystal(app, FitCrystal(x.freq, x.s21Db, s.Z_value));
  }
}

}  // namespace kx
