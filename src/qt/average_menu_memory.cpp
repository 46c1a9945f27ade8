// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/average_menu_memory.h"

#include <string>
#include <utility>

#include "app/averaging.h"
#include "measure/average.h"
#include "model/app.h"
#include "platform/user_state.h"

namespace kx {

// Applies the stored count, then wraps each entry's handler so that a choice is saved only after
// the app has taken it.
void RememberAverage(App& app, UserState& state) {
  SetAverageCount(app, state.AverageCount());
  Menu* menu = app.form.FindMenu("mnuAverage");
  if (!menu) return;
  for (MenuEntry& e : menu->entries) {
    // The caption must start with the count, since stoi throws on other text.
    const int count = std::stoi(e.caption);
    e.click = [&app, &state, count, chosen = std::move(e.click)] {
      if (chosen) chosen();
      if (app.average.count == count) state.SetAverageCount(count);
    };
  }
}

}  // namespace kx
