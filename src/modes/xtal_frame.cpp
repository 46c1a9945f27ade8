// SPDX-License-Identifier: GPL-3.0-or-later
#include "modes/xtal_frame.h"

#include "core/tr.h"
#include "model/main_form.h"

namespace kx {

// Shows the crystal frame in Xtal mode unless fraMinSWR is visible, and resets its contents; a
// change to fraMinSWR takes effect here only at the next UpdateXtalFrame call.
void UpdateXtalFrame(MainForm& f, Mode mode) {
  const bool xtal = mode == Mode::Xtal;
  f.fraXtal.visible = xtal && !f.fraMinSWR.visible;
  f.cmdXtalRef.visible = xtal;
}

void ClearCrystal(MainForm& f, XtalValues& shown) {
  for (Control* c : {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm, &f.txtXtalCm,
                     &f.txtXtalFp, &f.txtXtalC0, &f.txtXtalQ}) {
    c->caption.clear();
    c->tooltip.clear();
  }
  // The stored values go together with the displayed text.
  shown = XtalValues{};
  f.cmdXtalAdd.enabled = false;
  f.cmdXtalAdd.tooltip = Tr("Window", "No crystal measured yet");
}

}  // namespace kx
