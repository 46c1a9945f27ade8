// Placeholder until this module is written.
#include "measure/tick.h"

#include "app/app.h"

namespace kx {

void Tick(App&) {}
void ReadSweepLimits(App&) {}

}  // namespace kx
