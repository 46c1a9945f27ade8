// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart_choices.h"

#include "app/calibration.h"
#include "app/tick.h"
#include "chart/chart.h"
#include "measure/result.h"
#include "measure/trace_memory.h"
#include "model/app.h"

namespace kx {

// Keeps the chart's scale and legend choices in app.chart.choices and makes the form follow them.
// The menu handlers only change a field and call ShowChartChoices, which sets the check marks and
// the scale and then redraws. The view and the legend are read from the same state.
void ShowChartChoices(App& app) {
  MainForm& f = app.form;
  ChartChoices& c = app.chart.choices;
  // Any other number, 5 say, becomes 10, so one of the three scales matches below.
  if (c.swrTop != 3 && c.swrTop != 2) c.swrTop = 10;
  const struct {
    const char* name;
    int top;
  } scales[] = {{"mnuSwr10", 10}, {"mnuSwr3", 3}, {"mnuSwr2", 2}};
  for (const auto& s : scales)
    if (MenuEntry* e = f.FindMenuEntry(s.name)) e->checked = c.swrTop == s.top;
  if (MenuEntry* e = f.FindMenuEntry("mnuLegend")) e->checked = c.legend;
  UpdateSwrScale(f, c.swrTop);
  // The traces on show follow the new scale at once, not a tick later.
  RedrawShown(app);
}

ChartView ViewOf(const App& app) {
  return ViewOf(app.form, app.settings, app.chart);
}

std::vector<LegendEntry> LegendOf(const App& app) {
  // Without a sweep the limits in force give the legend's span.
  const double start = app.sweep ? app.sweep->start : app.limits.SweepStart;
  const double stop = app.sweep ? app.sweep->stop : app.limits.SweepStop;
  return LegendOf(app.form, ViewOf(app), app.chart,
                  app.modeState.GeneratorMode != 0, start, stop);
}

void OnMemory(App& app) {
  KeepMemory(app.chart.memory, app.form.cmdMemory, app.sweep,
             app.modeState.mode, app.modeState.GeneratorMode != 0);
}

void OnMemoryClear(App& app) {
  DropMemory(app.chart.memory, app.form.cmdMemory);
}

void RedrawShown(App& app) {
  if (app.modeState.GeneratorMode != 0 || app.session.inTick) return;
  // Empty when the sweep belongs to another mode; the chart is then left as it is.
  const Result shown = ShownResult(app);
  if (shown.Any()) DrawSweep(app, shown);
}

void OnSwrScale(App& app, int top) {
  app.chart.choices.swrTop = top;
  ShowChartChoices(app);
}

void OnLegend(App& app) {
  app.chart.choices.legend = !app.chart.choices.legend;
  ShowChartChoices(app);
}

}  // namespace kx
