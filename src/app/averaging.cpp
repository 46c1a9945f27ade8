// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/averaging.h"

#include <string>

#include "measure/average.h"
#include "model/app.h"

namespace kx {

// Passes the window's mean and its label to the overloads that take them; a count refused there
// returns before the menu's check marks are touched.
void SetAverageCount(App& app, int count) {
  if (!SetAverageCount(app.average, app.form.lblAverage, count)) return;
  if (Menu* m = app.form.FindMenu("mnuAverage"))
    for (MenuEntry& e : m->entries)
      e.checked = e.name == "mnuAvg" + std::to_string(count);
}

void RestartAverage(App& app) {
  RestartAverage(app.average, app.form.lblAverage);
}

}  // namespace kx
