// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/chart_choices.h"

#include "app/tick.h"
#include "chart/chart.h"
#include "measure/result.h"
#include "model/app.h"

namespace kx {

void ShowChartChoices(App& app) {
  MainForm& f = app.form;
  ChartChoices& c = app.chart;
  if (c.swrTop != 3 && c.swrTop != 2) c.swrTop = 10;
  const struct {
    const char* name;
    int top;
  } scales[] = {{"mnuSwr10", 10}, {"mnuSwr3", 3}, {"mnuSwr2", 2}};
  for (const auto& s : scales)
    if (MenuEntry* e = f.FindMenuEntry(s.name)) e->checked = c.swrTop == s.top;
  if (MenuEntry* e = f.FindMenuEntry("mnuLegend")) e->checked = c.legend;
  UpdateSwrScale(app);
  // The traces on show follow the new scale at once, not a tick later.
  RedrawShown(app);
}

void RedrawShown(App& app) {
  if (app.GeneratorMode != 0 || app.inTick) return;
  const Result shown = ShownResult(app);
  if (shown.Any()) DrawSweep(app, shown);
}

void OnSwrScale(App& app, int top) {
  app.chart.swrTop = top;
  ShowChartChoices(app);
}

void OnLegend(App& app) {
  app.chart.legend = !app.chart.legend;
  ShowChartChoices(app);
}

}  // namespace kx
