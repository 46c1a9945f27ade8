// SPDX-License-Identifier: GPL-3.0-or-later
#include "modes/xtal_frame.h"

#include "model/app.h"

namespace kx {

void UpdateXtalFrame(App& app) {
  MainForm& f = app.form;
  const bool xtal = app.mode == Mode::Xtal;
  f.fraXtal.visible = xtal && !f.fraMinSWR.visible;
  f.cmdXtalRef.visible = xtal;
}

void ClearCrystal(App& app) {
  MainForm& f = app.form;
  for (Control* c : {&f.txtXtalFs, &f.txtXtalRm, &f.txtXtalLm, &f.txtXtalCm,
                     &f.txtXtalFp, &f.txtXtalC0, &f.txtXtalQ}) {
    c->caption.clear();
    c->tooltip.clear();
  }
  app.xtalShown = XtalValues{};
  f.cmdXtalAdd.enabled = false;
  f.cmdXtalAdd.tooltip = "No crystal measured yet";
}

}  // namespace kx
