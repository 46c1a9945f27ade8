// Placeholder until this module is written.
#include "hw/lpt_sweep.h"

#include "app/app.h"

namespace kx {

void LptSweep(App&) {}

}  // namespace kx
