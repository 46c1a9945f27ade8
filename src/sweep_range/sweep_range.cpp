// SPDX-License-Identifier: GPL-3.0-or-later
// The limit boxes and everything that writes them: the one-entry limit
// memory (Save / Recall / Zoom), Full, the band presets and the switch
// between the limit frame and the band frames. The next tick reads the
// boxes, so all of this works by text.
#include "sweep_range/sweep_range.h"

#include <string_view>
#include <vector>

#include "core/control.h"
#include "core/numbers.h"
#include "core/synth_range.h"
#include "core/tr.h"
#include "measure/reflection.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

namespace {

// The limits being stored: the boxes as the tick would read them.
void StoreBoxes(App& app) {
  const MainForm& f = app.form;
  app.limits.SavedStart =
      StoreFloat(ParseDot(f.txtStart.caption, app.io.locale));
  app.limits.SavedStop = StoreFloat(ParseDot(f.txtStop.caption, app.io.locale));
}

// Frequency of a marker's point at the last tick, in MHz, on the sweep the
// markers stand on: the one on show, whose axis and readouts stay while a
// sweep over newly applied limits is under way.
double MarkerMHz(const App& app, int32_t point) {
  double start = app.limits.SweepStart, step = app.limits.FreqStep;
  if (const std::shared_ptr<const Sweep> shown =
          SweepInMode(app.sweep, app.modeState.mode);
      shown && shown->Any() && shown->champ > 0) {
    start = shown->start;
    step = (static_cast<double>(shown->stop) - shown->start) / shown->champ;
  }
  return (static_cast<double>(point) * step + start) / 1000000.0;
}

struct Preset {
  std::string_view option;
  const char* start;
  const char* stop;
  double bandLowMHz, bandHighMHz;  // as the caption names the band
};

// The swept range is wider than the band each caption names.
constexpr Preset kPresets[] = {
    {"optA1", "1.5", "2.5", 1.8, 2.0},
    {"optA2", "2.8", "4.5", 3.5, 3.8},
    {"optA3", "4", "6.5", 5.0, 5.5},
    {"optA4", "5.5", "8.5", 7.0, 7.3},
    {"optA5", "8", "12.5", 10.0, 10.2},
    {"optA6", "11.5", "17.5", 14.0, 14.4},
    {"optA7", "14.5", "22", 18.0, 18.2},
    {"optA8", "16.5", "25.5", 21.0, 21.4},
    {"optA9", "20", "30", 24.8, 25.0},
    {"optA10", "22.5", "36", 28.0, 30.0},
    {"optB1", "40", "60", 50, 50.2},
    {"optB2", "65", "75", 70, 70.2},
    {"optB3", "130", "160", 144, 146},
    {"opt70cm", "425", "455", 425, 455},
    {"opt23cm", "1150", "1350", 1150, 1350},
    {"opt13cm", "2200", "2600", 2200, 2600},
};

// A preset's limit as the tick reads it from the box, Hz.
float PresetHz(const Locale& locale, const char* text) {
  return StoreFloat(ParseDot(text, locale) * 1000000);
}

// The preset options in the order of kPresets.
std::vector<const Control*> PresetOptions(const MainForm& f) {
  std::vector<const Control*> out;
  for (const Control& o : f.optA) out.push_back(&o);
  for (const Control& o : f.optB) out.push_back(&o);
  for (const Control* o : {&f.opt70cm, &f.opt23cm, &f.opt13cm})
    out.push_back(o);
  return out;
}

}  // namespace

void OnSaveSweep(App& app) {
  app.limits.ZoomAutoSave = 0;
  StoreBoxes(app);
  app.form.cmdSaveSweep.backColor = kRed;
}

void OnRecallSweep(App& app) {
  MainForm& f = app.form;
  app.limits.ZoomAutoSave = 1;
  SetText(f.txtStart, FormatLocale(app.limits.SavedStart, app.io.locale));
  SetText(f.txtStop, FormatLocale(app.limits.SavedStop, app.io.locale));
  f.cmdSaveSweep.backColor = kGreen;
}

void OnZoomSweep(App& app) {
  MainForm& f = app.form;
  if (app.limits.ZoomAutoSave == 1) StoreBoxes(app);
  SetText(f.txtStop,
          FormatLocale(MarkerMHz(app, app.markers.Mkr2Point), app.io.locale));
  SetText(f.txtStart,
          FormatLocale(MarkerMHz(app, app.markers.Mkr1Point), app.io.locale));

  // Markers that keep their frequency go to the edges of the new range
  // with the sweep over it; the others keep their relative places in it.
  if (app.markers.keepFrequency) return;
  const double w = f.picGraph1.width;
  const auto quarter = static_cast<float>(w * 0.25);
  const auto threeQuarters = static_cast<float>(w * 0.75);
  SetLineX(f.linM1, quarter);
  f.lblM1.left = quarter;
  SetLineX(f.linM2, threeQuarters);
  f.lblM2.left = static_cast<float>(w * 0.75 - f.lblM2.width);
}

void OnFullSweep(App& app) {
  MainForm& f = app.form;
  const int16_t pll = app.settings.DDS_PLL;
  if (pll == 1) {
    app.limits.SweepStart = 100000;
    app.limits.SweepStop = 180000000;
  }
  if (pll > 1) app.limits.SweepStart = 160000000;
  if (pll == 8) app.limits.SweepStop = 1440000000;
  if (pll == 16) app.limits.SweepStop = 2880000000.0f;
  if (f.chkHold.Checked()) return;
  SetText(f.txtStop,
          FormatLocale(static_cast<double>(app.limits.SweepStop) / 1000000,
                       app.io.locale));
  SetText(f.txtStart,
          FormatLocale(static_cast<double>(app.limits.SweepStart) / 1000000,
                       app.io.locale));
}

void OnBandPreset(App& app, const Control& option) {
  for (const Preset& p : kPresets) {
    if (p.option != option.name) continue;
    SetText(app.form.txtStart, p.start);
    SetText(app.form.txtStop, p.stop);
    return;
  }
}

std::optional<BandEdges> BandInUse(const MainForm& f, const SweepLimits& limits,
                                   const Locale& locale) {
  if (!f.chkBands.Checked()) return std::nullopt;
  const std::vector<const Control*> options = PresetOptions(f);
  for (size_t k = 0; k < options.size(); ++k) {
    const Control& o = *options[k];
    if (!o.Checked() || !o.visible || !o.enabled) continue;
    if (o.parent != nullptr && !o.parent->visible) continue;
    const Preset& p = kPresets[k];
    if (limits.SweepStart != PresetHz(locale, p.start) ||
        limits.SweepStop != PresetHz(locale, p.stop))
      continue;
    return BandEdges{p.bandLowMHz * 1e6, p.bandHighMHz * 1e6};
  }
  return std::nullopt;
}

void DisableUnreachablePresets(MainForm& f, const Settings& settings,
                               double genFreqMax, const Locale& locale) {
  const auto top = StoreFloat(genFreqMax);
  const std::string reason = Fill(
      Tr("Window", "Out of reach: this synthesiser goes up to %1 MHz"),
      {FormatLocale(SynthHighestHz(static_cast<float>(settings.DDS_PLL),
                                   static_cast<float>(settings.DDS_CLOCK)) /
                        1000000,
                    locale)});
  for (const Preset& p : kPresets) {
    Control* o = f.Find(std::string(p.option));
    if (o == nullptr) continue;
    const bool reachable =
        PresetHz(locale, p.start) < top && PresetHz(locale, p.stop) < top;
    o->enabled = reachable;
    if (!reachable) o->tooltip = reason;
  }
}

void OnBandsClick(App& app) {
  MainForm& f = app.form;
  if (f.chkBands.Checked()) {
    f.fraFreqSwpLim.visible = false;
    f.optHFband.enabled = true;
    f.optVHFband.enabled = true;
    if (app.settings.DDS_PLL > 1) {
      // Without the HF range the band frames stay out of view until VHF
      // or UHF is chosen.
      f.fraHFAmateur.visible = false;
      f.optHFband.visible = false;
      f.optUHFband.enabled = true;
    }
  } else {
    f.fraFreqSwpLim.visible = true;
    f.optHFband.enabled = false;
    f.optVHFband.enabled = false;
    f.optUHFband.enabled = false;
  }
}

// Setting a band option off only clears it; no handler runs.
void OnHFband(App& app) {
  MainForm& f = app.form;
  f.optVHFband.value = 0;
  f.fraHFAmateur.visible = true;
  f.fraVHFAmateur.visible = false;
  f.fraUHFAmateur.visible = false;
}

void OnVHFband(App& app) {
  MainForm& f = app.form;
  f.optHFband.value = 0;
  f.fraHFAmateur.visible = false;
  f.fraVHFAmateur.visible = true;
  // 6 m and 4 m lie below the multiplied range; once hidden they stay so.
  if (app.settings.DDS_PLL > 1) {
    f.optB[0].visible = false;
    f.optB[1].visible = false;
  }
  f.fraUHFAmateur.visible = false;
}

void OnUHFband(App& app) {
  MainForm& f = app.form;
  f.optHFband.value = 0;
  f.fraHFAmateur.visible = false;
  f.fraVHFAmateur.visible = false;
  f.fraUHFAmateur.visible = true;
  if (app.settings.DDS_PLL < 16) f.opt13cm.visible = false;
}

}  // namespace kx
