// SPDX-License-Identifier: GPL-3.0-or-later
// The Timer1 event: the whole sweep cycle, step by step in a fixed order.
// The readouts come before the sweep, so they always show the sweep taken
// by the previous tick.
#include "app/tick.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/hold.h"
#include "app/shutdown.h"
#include "app/sign_check.h"
#include "app/simulator_menu.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "gen/generator.h"
#include "gen/level_meter.h"
#include "measure/analyser.h"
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

// The results the tick last computed and the drawing it last made, each
// with what it was computed from. Every key holds what its value was made
// of, so equal keys mean an equal value: the cache can only save work, never
// show something else. The results are held, so no new one can take the
// address of one drawn before.
struct TickCache {
  std::shared_ptr<const Sweep> sweep;  // null: nothing to show
  Calibration cal;
  std::shared_ptr<const Result> result;

  std::shared_ptr<const Sweep> memorySweep;
  Calibration memoryCal;
  std::shared_ptr<const Result> memory;

  std::shared_ptr<const Result> bestOf;  // the result BestSearch last ran on
  int16_t bestType = -1;                 // with this detector variant
  float bestMag = 0, bestIndex = 0;      // and found this

  std::shared_ptr<const Result> fitOf;  // the crystal fit's sweep
  XtalReference fitRef;                 // and reference
  float fitZ = 0;                       // and reference impedance
  CrystalFit fit;

  // The sweep line while a reply arrives, when it was made, its result.
  std::shared_ptr<const Sweep> line;
  double lineAt = 0;
  std::shared_ptr<const Sweep> lineSweep;
  Calibration lineCal;
  std::shared_ptr<const Result> lineResult;

  std::shared_ptr<const Result> drawnResult, drawnMemory;
  std::vector<ReferenceTrace> drawnReferences;
  ChartView view;
  uint64_t generation = 0;  // the picture's, right after the drawing
  size_t segments = 0;
  bool drawn = false;
};

namespace {

TickCache& CacheOf(App& app) {
  if (!app.tickCache) app.tickCache = std::make_shared<TickCache>();
  return *app.tickCache;
}

// Measure(sweep, cal), reused while the sweep and the calibration are the
// ones it was computed from.
std::shared_ptr<const Result> MeasureCached(
    std::shared_ptr<const Sweep> sweep, const Calibration& cal,
    std::shared_ptr<const Sweep>& keySweep, Calibration& keyCal,
    std::shared_ptr<const Result>& value) {
  if (!sweep) {
    if (value && !value->sweep) return value;
    keySweep = nullptr;
    value = std::make_shared<const Result>(Measure(nullptr, {}));
    return value;
  }
  if (value && keySweep == sweep && keyCal == cal) return value;
  keySweep = sweep;
  keyCal = cal;
  value = std::make_shared<const Result>(Measure(std::move(sweep), cal));
  return value;
}

// ShownResult(app) under `cal` (ReadCalibration(app) as it stands),
// computed again only when its inputs changed.
std::shared_ptr<const Result> Shown(App& app, const Calibration& cal) {
  TickCache& c = CacheOf(app);
  return MeasureCached(ShownSweep(app), cal, c.sweep, c.cal, c.result);
}

// The memory as DrawSweep measures it.
std::shared_ptr<const Result> MemoryResult(App& app, const Calibration& cal) {
  TickCache& c = CacheOf(app);
  const bool shows = app.memory.held && app.GeneratorMode == 0;
  return MeasureCached(shows ? app.memory.sweep : nullptr, cal, c.memorySweep,
                       c.memoryCal, c.memory);
}

// The sweep line is made again at most this often, seconds.
constexpr double kLineEveryS = 0.1;

// While a reply arrives: its readings so far, from the left edge up to the
// newest point, over the sweep on show when that was taken over the same
// points (the rest of the chart keeps it until the new one reaches it).
// Null when there is nothing of the reply to show, and while a sweep over
// other points is on show: the chart, its axis and the readouts then keep
// that one until the new sweep is whole, rather than a marker standing on
// one sweep's axis and reading another's.
std::shared_ptr<const Sweep> SweepLine(App& app) {
  TickCache& c = CacheOf(app);
  const double now = app.io.clock->Seconds();
  if (c.line && now - c.lineAt < kLineEveryS) return c.line;
  Sweep line;
  const int32_t newest = Link(app).SweepSoFar(line);
  if (newest < 0) {
    c.line = nullptr;
    return nullptr;
  }
  const Sweep* before = app.sweep.get();
  if (before != nullptr && before->mode == app.mode && before->Any()) {
    if (before->start != line.start || before->stop != line.stop ||
        before->champ != line.champ || before->path != line.path ||
        before->mode != line.mode || before->Size() != line.Size()) {
      c.line = nullptr;
      return nullptr;
    }
    line.joinedAt = newest + 1;
    for (size_t i = static_cast<size_t>(newest) + 1; i < line.Size(); ++i) {
      line.measured[i] = before->measured[i];
      line.freq[i] = before->freq[i];
      line.mag[i] = before->mag[i];
      line.ph[i] = before->ph[i];
      line.word[i] = before->word[i];
    }
  }
  c.line = std::make_shared<const Sweep>(std::move(line));
  c.lineAt = now;
  return c.line;
}

// What the chart shows while a reply arrives: the sweep line in the mode it
// was taken in, else the sweep on show.
std::shared_ptr<const Result> LineResult(App& app, const Calibration& cal,
                                         std::shared_ptr<const Result> held) {
  const std::shared_ptr<const Sweep> line = SweepLine(app);
  if (!line) return held;
  TickCache& c = CacheOf(app);
  return MeasureCached(line->mode == app.mode ? line : nullptr, cal,
                       c.lineSweep, c.lineCal, c.lineResult);
}

// BestSearch right after BestSearchReset, reused for the same result and
// detector variant. An unknown variant leaves the search's start values to
// the ticks before, so it is always searched.
void BestSearchCached(App& app, const std::shared_ptr<const Result>& result) {
  TickCache& c = CacheOf(app);
  const int16_t type = app.settings.VNA_type;
  const bool known = type == 0 || type == 1;
  if (known && c.bestOf == result && c.bestType == type) {
    app.BestMag = c.bestMag;
    app.BestIndex = c.bestIndex;
    return;
  }
  BestSearch(app, *result);
  c.bestOf = known ? result : nullptr;
  c.bestType = type;
  c.bestMag = app.BestMag;
  c.bestIndex = app.BestIndex;
}

// The crystal fit of a result, reused for the same result, reference and
// reference impedance.
const CrystalFit& FitCached(App& app,
                            const std::shared_ptr<const Result>& result) {
  TickCache& c = CacheOf(app);
  const float z = app.settings.Z_value;
  if (c.fitOf == result && c.fitRef == app.XtalRef && c.fitZ == z) return c.fit;
  const XtalSweep x = XtalSweepOf(*result, app.XtalRef);
  c.fit = FitCrystal(x.freq, x.s21Db, z, x.phaseDeg, x.throughPhaseDeg);
  c.fitOf = result;
  c.fitRef = app.XtalRef;
  c.fitZ = z;
  return c.fit;
}

void DrawWith(App& app, const ChartView& view, const Result& result,
              const Result& memory) {
  DrawTraces(app.form.picGraph1, view, result, memory.Any() ? &memory : nullptr,
             &app.references);
  CableMarkerRule(app);
  // The axis names the frequencies of what is drawn.
  if (result.Any())
    UpdateFrequencyAxis(app, result.sweep->start, result.sweep->stop);
}

// DrawSweep, leaving the traces alone when the picture still holds the
// drawing of the same results in the same view.
void DrawSweepCached(App& app, const std::shared_ptr<const Result>& result,
                     const Calibration& cal) {
  TickCache& c = CacheOf(app);
  const ChartView view = ViewOf(app);
  const std::shared_ptr<const Result> memory = MemoryResult(app, cal);
  const Control& pic = app.form.picGraph1;
  if (c.drawn && c.drawnResult == result && c.drawnMemory == memory &&
      c.view == view && c.drawnReferences == app.references &&
      c.generation == pic.drawingGeneration &&
      c.segments == pic.drawing.size()) {
    CableMarkerRule(app);
    if (result->Any())
      UpdateFrequencyAxis(app, result->sweep->start, result->sweep->stop);
    return;
  }
  DrawWith(app, view, *result, *memory);
  c.drawn = true;
  c.drawnResult = result;
  c.drawnMemory = memory;
  c.drawnReferences = app.references;
  c.view = view;
  c.generation = pic.drawingGeneration;
  c.segments = pic.drawing.size();
}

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
  if (ParseDot(f.txtRLoffset.caption, loc) > 80) SetText(f.txtRLoffset, "0");
  if (ParseDot(f.txtRLoffset.caption, loc) < -80) SetText(f.txtRLoffset, "0");
  const std::string vf = FormatLocale(app.settings.InputVelFactor, loc);
  if (ParseDot(f.txt_VF.caption, loc) < 0) SetText(f.txt_VF, vf);
  if (ParseDot(f.txt_VF.caption, loc) > 1) SetText(f.txt_VF, vf);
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
    // A file's name is on show: no "Minimum" box. A sweep measured and
    // saved keeps the best point and the answers it showed; an opened one
    // has none.
    if (f.chkMinSWR.Checked()) app.MinimumKept = true;
    SetCheck(f.chkMinSWR, 0);
    f.fraMinSWR.visible = BestPointShown(app);
    f.fraMinMkr.visible = false;
  } else {
    if (app.MinimumKept) SetCheck(f.chkMinSWR, 1);
    app.MinimumKept = false;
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
  // writes in the order of the replacements. A limit replaced by the text
  // its box already holds (a full range beyond the synthesiser, replaced on
  // every tick) is no new write: typing in the box goes on.
  auto replace = [&](Control& box, float& limit, float value) {
    limit = value;
    std::string text = FormatLocale(static_cast<double>(value) / 1000000, loc);
    if (text != box.caption) SetText(box, std::move(text));
  };
  const auto top = StoreFloat(app.gen.GenFreqMax);
  if (stop >= top) replace(f.txtStop, stop, app.limits.FullStop);
  if (start >= top) replace(f.txtStart, start, app.limits.FullStop);
  if (stop < 1) replace(f.txtStop, stop, app.limits.FullStart);
  if (start < 1) replace(f.txtStart, start, app.limits.FullStart);
  if (start == stop) {
    replace(f.txtStop, stop, app.limits.FullStop);
    replace(f.txtStart, start, app.limits.FullStart);
  }

  app.limits.SweepStart = start;
  app.limits.SweepStop = stop;
  // A start above the stop stands: a descending sweep.
  app.limits.FreqStep =
      (static_cast<double>(stop) - static_cast<double>(start)) /
      app.settings.Champ;
}

bool TakeSweepWhole(App& app) {
  const SweepResult r = TakeSweep(app, PlanOf(app), app.form.chkHold.Checked());
  ActOnSweep(app, r);
  return r == SweepResult::Read;
}

void DrawSweep(App& app, const Result& result) {
  const Result memory = app.memory.held && app.GeneratorMode == 0
                            ? Measure(app.memory.sweep, ReadCalibration(app))
                            : Measure(nullptr, {});
  DrawWith(app, ViewOf(app), result, memory);
}

namespace {

// A sweep whose reply takes more than this on the wire shows its progress.
constexpr double kProgressFromS = 0.5;

// So does the rest of a reply ended under way, which the analyser sends
// before it listens again: without it a sweep released from Hold would start
// seconds later without a word.
void SweepProgress(App& app) {
  const AnalyserLink& link = Link(app);
  Control& bar = app.form.prgSweep;
  const double now = app.io.clock != nullptr ? app.io.clock->Seconds() : 0;
  double share = 0;
  if (link.SweepUnderWay()) {
    bar.visible = link.SweepWireSeconds() > kProgressFromS;
    share = link.SweepShare();
    bar.tooltip = "";
  } else {
    bar.visible = link.EndedReplySeconds(now) > kProgressFromS;
    share = link.EndedReplyShare(now);
    bar.tooltip = bar.visible ? "The analyser finishes the reply it was "
                                "sending; it listens again after it"
                              : "";
  }
  bar.value =
      bar.visible ? static_cast<int>(std::lround(share * bar.maximum)) : 0;
}

void Cycle(App& app);

}  // namespace

void Tick(App& app) {
  // A modal box inside a tick runs a nested event loop in which the timer
  // fires again: that tick must not run.
  if (app.inTick) return;
  TickGuard guard(app);
  if (ExitWhenQuiet(app)) return;
  Cycle(app);
  SweepProgress(app);
}

namespace {

void Cycle(App& app) {
  AnalyserLink& link = Link(app);
  // While a reply is under way the ticks only look at it: whatever would
  // change the sweep or talk to the analyser (the path, a calibration
  // request, the generator) takes effect from the next command.
  const bool underWay = link.SweepUnderWay();

  BestSearchReset(app);
  if (!underWay) link.SelectPath(app.TransmissionPath);
  GeneratorControls(app);
  if (!underWay) LevelMeter(app);  // runs only in Generator mode, output on
  ReadSweepLimits(app);
  DropStaleMemory(app);
  DropStaleXtalRef(app);
  SignCheckState(app);
  OperatorBoxes(app);
  if (!underWay && !app.exiting) ActOnSweep(app, LoopCalState(app));
  UpdateLevelScale(app);
  {
    // The readouts show the sweep on show, the one before this tick's.
    const std::shared_ptr<const Result> shown =
        Shown(app, ReadCalibration(app));
    if (shown->Any())
      UpdateFrequencyAxis(app, shown->sweep->start, shown->sweep->stop);
    else
      UpdateFrequencyAxis(app, app.limits.SweepStart, app.limits.SweepStop);
    MarkerIndexes(app);
    UpdateReadouts(app, *shown);
    SignedMarkerReadouts(app);
    UpdateSmith(app);
    ShowAnswers(app, *shown);
  }
  UpdateXtalFrame(app);
  SyncSimulatorMenu(app);

  SweepResult taken = SweepResult::Nothing;
  if (underWay) {
    taken = ContinueTakingSweep(app, app.form.chkHold.Checked());
    ActOnSweep(app, taken);
    // A sweep filed after a switch to the generator is not drawn: the
    // generator's ticks draw nothing.
    if (app.GeneratorMode != 0) return;
  } else if (!app.exiting) {
    if (app.GeneratorMode != 0) {
      GeneratorOutput(app);
      return;
    }
    // FreqStep 0 (a full range of one frequency): the old picture stays.
    if (app.limits.FreqStep == 0) return;
    // The form, read into the limits above, as a plan.
    taken = StartTakingSweep(app, PlanOf(app), app.form.chkHold.Checked());
    ActOnSweep(app, taken);
  } else if (app.GeneratorMode != 0) {
    return;  // closing: nothing more is sent
  }
  ServeSignCheck(app);
  UpdateSmith(app);

  // The sweep just taken, or the one on show while a reply is under way or
  // on Hold.
  const Calibration cal = ReadCalibration(app);
  const std::shared_ptr<const Result> held = Shown(app, cal);
  BestSearchCached(app, held);
  PlaceBestMarker(app);
  // The cycle is the time from one sweep to the next.
  if (taken != SweepResult::Pending) CycleTime(app);
  if (taken == SweepResult::Pending) {
    DrawSweepCached(app, LineResult(app, cal, held), cal);
  } else {
    CacheOf(app).line = nullptr;
    DrawSweepCached(app, held, cal);
  }
  FileNameAndMinimum(app);
  UpdateXtalFrame(app);
  // The answers follow the sweep just drawn, as the crystal results do.
  ShowAnswers(app, *held);
  // The crystal results follow the sweep just drawn.
  if (app.mode == Mode::Xtal) ShowCrystal(app, FitCached(app, held));
}

}  // namespace

}  // namespace kx
