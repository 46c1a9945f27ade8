#include "measure/take_sweep.h"

#include "core/control.h"
#include "link/analyser_link.h"
#include "model/app.h"

namespace kx {

void TakeSweep(App& app) {
  Control& hold = app.form.chkHold;
  if (!Link(app).Sweep(app, !hold.Checked())) SetCheck(hold, 1);
}

}  // namespace kx
