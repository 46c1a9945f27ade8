// SPDX-License-Identifier: GPL-3.0-or-later
// The ten frequency memories: Set tunes the generator to a box's value,
// Recall puts the preset values back into the boxes.
#include "gen/memories.h"

#include "core/numbers.h"
#include "model/app.h"

namespace kx {

void OnSetMemory(App& app, int k) {
  if (k < 0 || k >= static_cast<int>(app.form.txtM.size())) return;
  MainForm& f = app.form;
  double v = ParseDot(f.txtM[k].caption, app.io.locale);
  // Refused silently: nothing above 0, or not below the synthesiser's limit.
  if (!(v > 0 && v < app.gen.GenFreqMax)) return;
  f.SliderF.value = 0;
  app.gen.GenFreq = v;
  app.gen.GenFreqBase = v;
  f.cmdDOWN.enabled = true;
  f.cmdUP.enabled = true;
}

void OnRecallMemories(App& app) {
  for (size_t k = 0; k < app.form.txtM.size(); ++k)
    app.form.txtM[k].caption = FormatLocale(app.settings.F_M[k], app.io.locale);
}

}  // namespace kx
