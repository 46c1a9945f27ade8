// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/signed_readouts.h"

#include "measure/sign_check.h"
#include "model/app.h"

namespace kx {

void SignedMarkerReadouts(App& app) {
  const SignedSweep& s = app.signedSweep;
  MainForm& f = app.form;
  // The heading spans the Xs and the L or C columns while it needs the
  // room, its own column otherwise.
  const float span = f.lblMkrXJ.left + f.lblMkrXJ.width - f.lblMkrXS.left;
  if (!s.Held() || app.mode != Mode::Reflection || app.GeneratorMode != 0) {
    f.lblMkrXS.width = f.lblMkrXJ.width;
    return;
  }
  const Locale& loc = app.io.locale;
  f.lblMkrXS.caption = "Xs (checked)";
  f.lblMkrXS.foreColor = kBlack;
  f.lblMkrXS.width = span;
  f.lblMkrXJ.visible = false;
  struct Row {
    long point;
    Control &xs, &lc;
    bool on;
  } rows[] = {
      {app.Mkr1Point, f.txtMkr1XS, f.txtMkr1XJ, f.chkMkr1.Checked()},
      {app.Mkr2Point, f.txtMkr2XS, f.txtMkr2XJ, f.chkMkr2.Checked()},
  };
  for (Row& r : rows) {
    const SignedPoint* p = s.At(r.point);
    r.xs.caption = p ? SignedReactanceText(*p, loc) : "---";
    // The sign is what the check was made for: shown whatever the trace.
    r.xs.foreColor = kBlack;
    r.lc.caption = p && p->state != SignState::Real
                       ? ElementText(p->x, p->freq, loc) +
                             (p->state == SignState::Unsure ? " ?" : "")
                       : "---";
    r.lc.visible = r.on;
  }
  // Marker 3 has no L or C box; its Xs takes the sign too.
  if (const SignedPoint* p = s.At(app.Mkr3Point))
    f.txtMkr3XS.caption = SignedReactanceText(*p, loc);
}

}  // namespace kx
