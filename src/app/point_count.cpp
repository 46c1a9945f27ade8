// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/point_count.h"

#include <algorithm>
#include <string>

#include "app/calibration.h"
#include "core/control.h"
#include "measure/loop_cal.h"
#include "model/app.h"

namespace kx {

namespace {

// The per-point loops count to Champ + Step in 16 bits.
constexpr int32_t kLoopLimit = 32767;

int32_t MostPoints(const Settings& s) {
  return std::min<int32_t>(MainForm::kMostPoints,
                           kLoopLimit - std::max<int32_t>(s.Step, 1));
}

}  // namespace

void ShowPointBox(App& app) {
  Control& box = app.form.txtPoints;
  const int32_t champ = app.settings.Champ;
  // A count the settings file gave outside the box's range still shows.
  box.minimum = std::min<int32_t>(MainForm::kFewestPoints, champ);
  box.maximum = std::max(champ, MostPoints(app.settings));
  if (box.value != champ || box.caption != std::to_string(champ))
    SetSpin(box, champ);
}

void SetPointCount(App& app, int32_t champ) {
  MainForm& f = app.form;
  Settings& s = app.settings;
  champ = std::clamp<int32_t>(champ, MainForm::kFewestPoints, MostPoints(s));
  const bool changed = champ != s.Champ;
  s.Champ = champ;
  ShowPointBox(app);
  if (!changed) return;
  // A through calibration holds a level per point of the old count.
  if (f.chkCal.Checked()) SetCheck(f.chkCal, 0);
  ClearLoopCal(app.loopCal);
  app.loopCal.LoopCal.assign(static_cast<size_t>(champ) + 1, 0.0f);
  app.chart.PointWidth = static_cast<float>(f.picGraph1.width / champ);
}

void OnPointsApplied(App& app) { SetPointCount(app, app.form.txtPoints.value); }

int32_t ShownChamp(const App& app) {
  const std::shared_ptr<const Sweep> shown = ShownSweep(app);
  return shown && shown->champ > 0 ? shown->champ : app.settings.Champ;
}

void ShowPointCount(App& app) {
  app.form.lblPoints.caption = std::to_string(ShownChamp(app));
}

}  // namespace kx
