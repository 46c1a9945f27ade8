// SPDX-License-Identifier: GPL-3.0-or-later
#include "modes/crystal_frame.h"

#include "core/tr.h"
#include "model/main_form.h"

namespace kx {

// Keeps the crystal results frame and its button in step with the mode, and empties the results;
// UpdateCrystalFrame reads the visibility of fraMinSWR, so that must be settled before the call.
void UpdateCrystalFrame(MainForm& f, Mode mode) {
  const bool crystal = mode == Mode::Xtal;
  f.fraXtal.visible = crystal && !f.fraMinSWR.visible;
  f.cmdXtalRef.visible = crystal;
}

void ClearCrystal(MainForm& f, CrystalValues& shown) {
  for (Control* c : {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm, &f.txtXtalCm,
                     &f.txtXtalFp, &f.txtXtalC0, &f.txtXtalQ}) {
    c->caption.clear();
    c->tooltip.clear();
  }
  shown = CrystalValues{};
  // Add stays disabled while shown holds only defaults.
  f.cmdXtalAdd.enabled = false;
  f.cmdXtalAdd.tooltip = Tr("Window", "No crystal measured yet");
}

}  // namespace kx
