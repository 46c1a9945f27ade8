#include "measure/take_sweep.h"

#include "core/control.h"
#include "link/analyser_link.h"
#include "model/app.h"

namespace kx {

bool TakeSweep(App& app) {
  Control& hold = app.form.chkHold;
  const SweepResult result = Link(app).Sweep(app, !hold.Checked());
  if (result == SweepResult::NoAnswer) SetCheck(hold, 1);
  return result == SweepResult::Read;
}

}  // namespace kx
