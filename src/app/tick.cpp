// SPDX-License-Identifier: GPL-3.0-or-later
// The Timer1 event: the whole sweep cycle, step by step in a fixed order.
// The readouts come before the sweep, so they always show the sweep taken
// by the previous tick.
#include "app/tick.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cal_window.h"
#include "app/calibration.h"
#include "app/chart_choices.h"
#include "app/hold.h"
#include "app/loop_cal.h"
#include "app/marker_readouts.h"
#include "app/marker_table.h"
#include "app/point_count.h"
#include "app/result_frames.h"
#include "app/shutdown.h"
#include "app/sign_check.h"
#include "app/simulator_menu.h"
#include "app/take_sweep.h"
#include "app/tdr_window.h"
#include "app/window_link.h"
#include "chart/chart.h"
#include "core/control.h"
#include "core/numbers.h"
#include "core/tr.h"
#include "gen/generator.h"
#include "gen/level_meter.h"
#include "measure/crystal.h"
#include "measure/group_delay.h"
#include "measure/reflection.h"
#include "measure/resonance.h"
#include "measure/result.h"
#include "measure/trace_memory.h"
#include "model/app.h"
#include "modes/crystal_frame.h"
#include "readouts/crystal_readouts.h"
#include "readouts/markers.h"
#include "readouts/readouts.h"

namespace kx {

// What the tick keeps of its work: the result of the sweep on show and the
// memory's traces, what each reader of a whole sweep made of the result,
// the sweep line while a reply arrives and the drawing on the chart.
struct TickCache {
  // A value kept with the inputs it was made of: asked again with equal
  // inputs it is the same value, so keeping it only saves the work of
  // making it. A value no longer asked for goes before the next is made.
  template <class Key, class Value>
  class Memo {
   public:
    template <class Make>
    const Value& Get(const Key& key, Make&& make) {
      if (!key_ || !(*key_ == key)) {
        Forget();
        value_ = make();
        key_ = key;
      }
      return value_;
    }
    // The key of the value made last; null before the first.
    const Key* LastKey() const { return key_ ? &*key_ : nullptr; }
    const Value& Last() const { return value_; }
    void Forget() {
      key_.reset();
      value_ = Value{};
    }

   private:
    std::optional<Key> key_;
    Value value_{};
  };

  using ResultPtr = std::shared_ptr<const Result>;
  using DrawingPtr = std::shared_ptr<const Drawing>;
  // A value a key names without keeping it: equal to another while both
  // name the same one. The name outlives the value, so no value made later
  // takes it.
  template <class T>
  struct Name {
    std::weak_ptr<const T> value;
    Name(const std::shared_ptr<const T>& v) : value(v) {}  // NOLINT: a name
    bool operator==(const Name& o) const {
      return !value.owner_before(o.value) && !o.value.owner_before(value);
    }
  };
  using ResultName = Name<Result>;
  struct MeasureKey {
    std::shared_ptr<const Sweep> sweep;
    Calibration cal;  // none for no sweep: nothing to measure
    bool operator==(const MeasureKey&) const = default;
  };
  // The memory's traces follow its sweep, its calibration and the view.
  struct MemoryKey {
    MeasureKey measure;
    ChartView view;
    bool operator==(const MemoryKey&) const = default;
  };
  struct BestKey {
    ResultName result;
    int16_t vnaType;
    BestPoint start;
    bool operator==(const BestKey&) const = default;
  };
  struct FilterKey {
    ResultName result;
    Calibration cal;
    int gdAperture;
    bool operator==(const FilterKey&) const = default;
  };
  struct DelayKey {
    ResultName result;
    int aperture;
    bool operator==(const DelayKey&) const = default;
  };
  using DelayPtr = std::shared_ptr<const GroupDelay>;
  struct FitKey {
    ResultName result;
    CrystalReference reference;
    float z;
    bool operator==(const FitKey&) const = default;
  };
  struct DrawKey {
    ResultName result;
    Name<Drawing> memory;
    ChartView view;
    uint64_t references;  // their stamp
    // The picture's, right after the drawing: anything else drawn on it or
    // a clear since then draws again.
    uint64_t generation;
    size_t segments;
    bool operator==(const DrawKey&) const = default;
  };

  Memo<MeasureKey, ResultPtr> shown, line;
  Memo<MemoryKey, DrawingPtr> memory;
  Memo<BestKey, BestPoint> best;
  Memo<std::pair<ResultName, Locale>, AntennaBoxes> antenna;
  Memo<FilterKey, FilterBoxes> filter;
  Memo<FitKey, CrystalFit> fit;
  // The group delay of what the chart draws and of what the filter frame
  // reads (a reply under way draws its line while the frame reads the
  // sweep on show).
  Memo<DelayKey, DelayPtr> drawnDelay, frameDelay;
  // What the picture holds, when the tick drew it last.
  std::optional<DrawKey> drawn;
  // The sweep line and when it was made.
  std::shared_ptr<const Sweep> lineSweep;
  double lineAt = 0;
};

namespace {

using ResultPtr = TickCache::ResultPtr;

TickCache& CacheOf(App& app) {
  if (!app.session.tickCache)
    app.session.tickCache = std::make_shared<TickCache>();
  return *app.session.tickCache;
}

using MeasureMemo = TickCache::Memo<TickCache::MeasureKey, ResultPtr>;

// The result `memo` made last, when it is one of a sweep under `cal`.
ResultPtr LastUnder(const MeasureMemo& memo, const Calibration& cal) {
  const TickCache::MeasureKey* key = memo.LastKey();
  if (key == nullptr || !key->sweep || !(key->cal == cal)) return nullptr;
  return memo.Last();
}

// Measure(sweep, cal) once for the same inputs, taking from `before` (a
// result under `cal`, or null) the points it measured of the same readings;
// a `before` no one else holds gives its points over rather than a copy.
ResultPtr Measured(MeasureMemo& memo, std::shared_ptr<const Sweep> sweep,
                   const Calibration& cal, ResultPtr before = nullptr) {
  TickCache::MeasureKey key{std::move(sweep), {}};
  if (key.sweep) key.cal = cal;
  return memo.Get(key, [&]() -> ResultPtr {
    // Made as a Result, not a const one: the one holder left may give its
    // points to the next.
    if (before == nullptr)
      return std::make_shared<Result>(Measure(key.sweep, key.cal));
    if (before.use_count() == 1)
      return std::make_shared<Result>(
          Measure(key.sweep, key.cal, std::move(const_cast<Result&>(*before))));
    return std::make_shared<Result>(Measure(key.sweep, key.cal, *before));
  });
}

// The sweep on show under `cal`, as the readouts and the chart read it,
// taking from `before` what it can.
ResultPtr Shown(App& app, const Calibration& cal, ResultPtr before = nullptr) {
  return Measured(CacheOf(app).shown, ShownSweep(app), cal, std::move(before));
}

// The memory's traces as the chart draws them in `view`: its result is
// made for them and goes once they are drawn.
TickCache::DrawingPtr MemoryTracesIn(App& app, const Calibration& cal,
                                     const ChartView& view) {
  const bool shows = app.chart.memory.held && app.modeState.GeneratorMode == 0;
  TickCache::MemoryKey key{{shows ? app.chart.memory.sweep : nullptr, {}},
                           view};
  if (key.measure.sweep) key.measure.cal = cal;
  return CacheOf(app).memory.Get(key, [&] {
    const Result memory = Measure(key.measure.sweep, key.measure.cal);
    return std::make_shared<const Drawing>(
        memory.Any() ? MemoryTraces(view, memory) : Drawing{});
  });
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
bool LineDue(App& app) {
  const TickCache& c = CacheOf(app);
  return !c.lineSweep || app.io.clock->Seconds() - c.lineAt >= kLineEveryS;
}

std::shared_ptr<const Sweep> SweepLine(App& app) {
  TickCache& c = CacheOf(app);
  const double now = app.io.clock->Seconds();
  if (!LineDue(app)) return c.lineSweep;
  Sweep line;
  const int32_t newest = Link(app).SweepSoFar(line);
  if (newest < 0) {
    c.lineSweep = nullptr;
    return nullptr;
  }
  const Sweep* before = app.sweep.get();
  if (before != nullptr && before->mode == app.modeState.mode &&
      before->Any()) {
    if (before->start != line.start || before->stop != line.stop ||
        before->champ != line.champ || before->path != line.path ||
        before->mode != line.mode || before->Size() != line.Size()) {
      c.lineSweep = nullptr;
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
  c.lineSweep = std::make_shared<const Sweep>(std::move(line));
  c.lineAt = now;
  return c.lineSweep;
}

// What the chart shows while a reply arrives: the sweep line in the mode it
// was taken in, else the sweep on show.
ResultPtr LineResult(App& app, const Calibration& cal, ResultPtr held) {
  TickCache& c = CacheOf(app);
  // Only the points that arrived since the last line are measured: the
  // rest are the last line's, or the sweep on show's that it joins. The
  // last line's sweep goes before the next is read, rather than beside it.
  ResultPtr before;
  if (LineDue(app)) {
    before = LastUnder(c.line, cal);
    c.line.Forget();
    if (before.use_count() == 1) const_cast<Result&>(*before).sweep = nullptr;
    c.lineSweep = nullptr;
  }
  const std::shared_ptr<const Sweep> line = SweepLine(app);
  if (!line) return held;
  if (!before) before = LastUnder(c.line, cal);
  if (!before && held->sweep) before = held;
  return Measured(c.line, line->mode == app.modeState.mode ? line : nullptr,
                  cal, std::move(before));
}

// The best point of the sweep just taken, from where the tick's search
// started.
void FindBestPoint(App& app, const ResultPtr& result) {
  MarkerState& m = app.markers;
  const TickCache::BestKey key{
      result, app.settings.VNA_type, {m.BestMag, m.BestIndex}};
  const BestPoint best = CacheOf(app).best.Get(
      key, [&] { return BestSearch(*result, key.vnaType, key.start); });
  m.BestMag = best.mag;
  m.BestIndex = best.index;
}

using DelayPtr = TickCache::DelayPtr;

// The group delay of a result, made once per result and aperture.
DelayPtr DelayOnce(TickCache::Memo<TickCache::DelayKey, DelayPtr>& memo,
                   const ResultPtr& result, int aperture) {
  return memo.Get({result, aperture}, [&] {
    return std::make_shared<const GroupDelay>(
        GroupDelayOf(FoldedPhaseOf(*result), aperture));
  });
}

// The view with the group delay's scale for `gd` (none when it is off),
// and the scale's labels to match.
ChartView ViewWithDelay(App& app, const GroupDelay* gd) {
  ChartView view = ViewOf(app);
  if (!view.gd || gd == nullptr) view.gd = false;
  if (view.gd) view.gdTopNs = GroupDelayTopNs(gd->seconds);
  UpdateGroupDelayScale(app.form, view.gd, view.gdTopNs, app.io.locale);
  return view;
}

void DrawWith(App& app, const ChartView& view, const Result& result,
              const Result& memory, const GroupDelay* gd) {
  DrawTraces(app.form.picGraph1, view, result, memory.Any() ? &memory : nullptr,
             &app.chart.references.all(), gd);
}
void DrawWith(App& app, const ChartView& view, const Result& result,
              const Drawing& memoryTraces, const GroupDelay* gd) {
  DrawTraces(app.form.picGraph1, view, result, memoryTraces,
             &app.chart.references.all(), gd);
}

// The end of every drawn sweep: the cable frames' marker rule, and the axis
// names the frequencies of what is drawn.
void AfterDrawing(App& app, const Result& result) {
  CableMarkerRule(app.form);
  if (result.Any())
    UpdateFrequencyAxis(app.form, app.io.locale, result.sweep->start,
                        result.sweep->stop);
}

// DrawSweep, leaving the traces alone when the picture still holds the
// drawing of the same results in the same view.
void DrawSweepOnce(App& app, const ResultPtr& result, const Calibration& cal) {
  Control& pic = app.form.picGraph1;
  const ChartView view = ViewOf(app);
  // The memory's traces do not follow the group delay's scale: keyed on the
  // view without it, they are not made again as the delay's top moves.
  const TickCache::DrawingPtr memory = MemoryTracesIn(app, cal, view);
  const DelayPtr gd =
      view.gd ? DelayOnce(CacheOf(app).drawnDelay, result, app.chart.gdAperture)
              : nullptr;
  TickCache::DrawKey key{result,
                         memory,
                         ViewWithDelay(app, gd.get()),
                         app.chart.references.stamp(),
                         pic.drawingGeneration,
                         pic.drawing.size()};
  std::optional<TickCache::DrawKey>& drawn = CacheOf(app).drawn;
  if (!drawn || !(*drawn == key)) {
    DrawWith(app, key.view, *result, *memory, gd.get());
    key.generation = pic.drawingGeneration;
    key.segments = pic.drawing.size();
    drawn = std::move(key);
  }
  AfterDrawing(app, *result);
}

// The answers frame of the mode, its boxes made once per result.
void ShowAnswersOnce(App& app, const ResultPtr& result,
                     const Calibration& cal) {
  TickCache& c = CacheOf(app);
  const Locale& loc = app.io.locale;
  ShowAnswers(
      app,
      [&] {
        return c.antenna.Get({result, loc},
                             [&] { return AntennaBoxesOf(*result, loc); });
      },
      [&] {
        const int aperture = app.chart.gdAperture;
        return c.filter.Get({result, cal, aperture}, [&] {
          return FilterBoxesOf(*result, cal,
                               *DelayOnce(c.frameDelay, result, aperture), loc);
        });
      });
}

// The crystal results of a result, fitted once per result, reference and
// reference impedance.
void ShowCrystalOnce(App& app, const ResultPtr& result) {
  const TickCache::FitKey key{result, app.crystal.reference,
                              app.settings.Z_value};
  ShowCrystal(app, CacheOf(app).fit.Get(key, [&] {
    const CrystalSweep x = CrystalSweepOf(*result, key.reference);
    return FitCrystal(x.freq, x.s21Db, key.z, x.phaseDeg, x.throughPhaseDeg);
  }));
}

// Clears app.session.inTick however the tick leaves.
struct TickGuard {
  explicit TickGuard(App& a) : app(a) { app.session.inTick = true; }
  ~TickGuard() { app.session.inTick = false; }
  TickGuard(const TickGuard&) = delete;
  TickGuard& operator=(const TickGuard&) = delete;
  App& app;
};

// The offset and velocity-factor boxes' texts as the tick keeps them in
// range; `write` puts each correction into its box, as the tick does.
struct OperatorTexts {
  std::string offset, velocity;
};
OperatorTexts OperatorBoxes(App& app, bool write) {
  MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  OperatorTexts t{f.txtRLoffset.caption, f.txt_VF.caption};
  auto put = [write](Control& box, std::string& text, const std::string& v) {
    text = v;
    if (write) SetText(box, v);
  };
  if (ParseDot(t.offset, loc) > 80) put(f.txtRLoffset, t.offset, "0");
  if (ParseDot(t.offset, loc) < -80) put(f.txtRLoffset, t.offset, "0");
  const std::string vf = FormatLocale(app.settings.InputVelFactor, loc);
  if (ParseDot(t.velocity, loc) < 0) put(f.txt_VF, t.velocity, vf);
  if (ParseDot(t.velocity, loc) > 1) put(f.txt_VF, t.velocity, vf);
  return t;
}

// The aperture the box gives, a whole number of points from 2 up: a text
// that is none goes back to the aperture in use.
void GroupDelayAperture(App& app) {
  Control& box = app.form.txtGDAperture;
  const auto v = ParseLocale(box.caption, app.io.locale);
  if (v && *v >= 2 && *v <= kGdMostAperture && *v == std::floor(*v)) {
    app.chart.gdAperture = static_cast<int>(*v);
    return;
  }
  const std::string text = std::to_string(app.chart.gdAperture);
  if (box.caption != text) SetText(box, text);
}

void CycleTime(App& app) {
  Clock& clock = *app.io.clock;
  const uint32_t now = clock.TickCountMs();
  // Unsigned: the difference stays right across the wrap of the tick count
  // every 2^32 ms.
  const uint32_t cycle = now - app.session.TickLast;
  app.form.txtSpeed.caption = std::to_string(cycle);
  app.session.TickLast = clock.TickCountMs();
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
    if (f.chkMinSWR.Checked()) app.markers.MinimumKept = true;
    SetCheck(f.chkMinSWR, 0);
    f.fraMinSWR.visible =
        BestPointShown(app.form, app.markers, app.sweep.get());
    f.fraMinMkr.visible = false;
  } else {
    if (app.markers.MinimumKept) SetCheck(f.chkMinSWR, 1);
    app.markers.MinimumKept = false;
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
  const Result memory =
      app.chart.memory.held && app.modeState.GeneratorMode == 0
          ? Measure(app.chart.memory.sweep, ReadCalibration(app))
          : Measure(nullptr, {});
  const GroupDelay gd =
      ViewOf(app).gd ? GroupDelayOf(FoldedPhaseOf(result), app.chart.gdAperture)
                     : GroupDelay{};
  DrawWith(app, ViewWithDelay(app, &gd), result, memory, &gd);
  AfterDrawing(app, result);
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
    bar.tooltip = bar.visible ? Tr("Status",
                                   "The analyser finishes the reply it was "
                                   "sending; it listens again after it")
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
  if (app.session.inTick) return;
  TickGuard guard(app);
  if (ExitWhenQuiet(app)) return;
  Cycle(app);
  SweepProgress(app);
  if (app.session.afterTick) app.session.afterTick();
}

namespace {

// The marker indexes from the lines, the readouts of `shown` and those of a
// signed sweep.
void Readouts(App& app, const Result& shown, const std::string& velocity,
              const Calibration& cal) {
  MarkerIndexes(app);
  ReadoutInputs in = ReadoutInputsOf(app);
  in.vfText = velocity;
  ShowMarkerReadouts(app, ReadMarkers(shown, in));
  SignedMarkerReadouts(app, shown, cal);
  UpdateMarkerTable(app, shown, cal);
}

// The end of every tick: the frames that read the whole sweep on show, of
// `result`, and the Smith chart of the signed sweep.
void Frames(App& app, const ResultPtr& result, const Calibration& cal,
            bool fitted) {
  UpdateCrystalFrame(app.form, app.modeState.mode);
  // The answers follow the sweep just drawn, as the crystal results do.
  ShowAnswersOnce(app, result, cal);
  app.form.fraAntenna.caption = result->corrected
                                    ? Tr("Window", "ANTENNA (cal)")
                                    : Tr("Window", "ANTENNA");
  if (fitted && app.modeState.mode == Mode::Xtal) ShowCrystalOnce(app, result);
  UpdateSmith(app, cal);
  UpdateTdr(app, cal);
  CalWindowState(app, cal);
}

void Cycle(App& app) {
  AnalyserLink& link = Link(app);
  // While a reply is under way the ticks only look at it: whatever would
  // change the sweep or talk to the analyser (the path, a calibration
  // request, the generator) takes effect from the next command.
  const bool underWay = link.SweepUnderWay();

  {
    MarkerState& m = app.markers;
    const BestPoint start = BestSearchStart(app.settings.VNA_type, m.BestMag);
    m.BestMag = start.mag;
    m.BestIndex = start.index;
  }
  if (!underWay) link.SelectPath(app.modeState.TransmissionPath);
  GeneratorControls(app);
  // The meter reads only in Generator mode, with the output on.
  if (!underWay) LevelMeter(app, link);
  ReadSweepLimits(app);
  DropStaleMemory(app.chart.memory, app.form.cmdMemory, app.limits.SweepStart,
                  app.limits.SweepStop, app.settings.Champ);
  DropStaleCrystalRef(app);
  SignCheckState(app);
  OperatorBoxes(app, true);
  GroupDelayAperture(app);
  // The window's calibration, read once; a calibration sweep stores the
  // loop calibration it holds from here on.
  Calibration cal = ReadCalibration(app);
  if (!underWay && !app.session.exiting) {
    LoopCalState(app, cal);
    cal.loopCal = HeldLoopCal(app.loopCal.LoopCal);
  }
  UpdateLevelScale(app.form, app.chart);
  {
    // The readouts show the sweep on show, the one before this tick's.
    const ResultPtr shown = Shown(app, cal);
    if (shown->Any())
      UpdateFrequencyAxis(app.form, app.io.locale, shown->sweep->start,
                          shown->sweep->stop);
    else
      UpdateFrequencyAxis(app.form, app.io.locale, app.limits.SweepStart,
                          app.limits.SweepStop);
    Readouts(app, *shown, app.form.txt_VF.caption, cal);
  }
  SyncSimulatorMenu(app);

  SweepResult taken = SweepResult::Nothing;
  // No sweep to draw this tick: the frames read the one on show (which only
  // the generator's ticks, whose frames read nothing, may have changed).
  const auto undrawn = [&] { Frames(app, Shown(app, cal), cal, false); };
  if (underWay) {
    taken = ContinueTakingSweep(app, app.form.chkHold.Checked());
    ActOnSweep(app, taken);
    // A sweep filed after a switch to the generator is not drawn: the
    // generator's ticks draw nothing.
    if (app.modeState.GeneratorMode != 0) return undrawn();
  } else if (!app.session.exiting) {
    if (app.modeState.GeneratorMode != 0) {
      GeneratorOutput(app, link);
      return undrawn();
    }
    // FreqStep 0 (a full range of one frequency): the old picture stays.
    if (app.limits.FreqStep == 0) return undrawn();
    // The form, read into the limits above, as a plan.
    taken = StartTakingSweep(app, PlanOf(app), app.form.chkHold.Checked());
    ActOnSweep(app, taken);
  } else if (app.modeState.GeneratorMode != 0) {
    return undrawn();  // closing: nothing more is sent
  }
  ServeSignCheck(app, cal);
  ServeBridgeCal(app, cal);

  // The sweep just taken, or the one on show while a reply is under way or
  // on Hold. A reply filed has its sweep line's points to give.
  ResultPtr lastLine;
  if (taken != SweepResult::Pending) {
    lastLine = LastUnder(CacheOf(app).line, cal);
    CacheOf(app).line.Forget();
    CacheOf(app).lineSweep = nullptr;
  }
  const ResultPtr held = Shown(app, cal, std::move(lastLine));
  FindBestPoint(app, held);
  PlaceBestMarker(app.form, app.markers.BestIndex, ShownChamp(app));
  // The cycle is the time from one sweep to the next.
  if (taken != SweepResult::Pending) CycleTime(app);
  if (taken == SweepResult::Pending) {
    DrawSweepOnce(app, LineResult(app, cal, held), cal);
  } else {
    DrawSweepOnce(app, held, cal);
  }
  FileNameAndMinimum(app);
  ShowPointCount(app);
  // The markers onto the span just drawn, rather than at the next tick.
  PlaceKeptMarkers(app);
  // The crystal results follow the sweep just drawn.
  Frames(app, held, cal, true);
}

}  // namespace

void RefreshReadouts(App& app) {
  if (app.session.inTick || app.session.ended) return;
  // What the next tick reads of the operator boxes, which it first keeps in
  // range: a velocity factor out of range is no factor to take up.
  const OperatorTexts boxes = OperatorBoxes(app, false);
  const Calibration cal = ReadCalibration(app, boxes.offset);
  Readouts(app, *Shown(app, cal), boxes.velocity, cal);
  UpdateSmith(app, cal);
  UpdateTdr(app, cal);
  CalWindowState(app, cal);
}

}  // namespace kx
