// Placeholder until this module is written.
#include "measure/loop_cal.h"

#include "app/app.h"

namespace kx {

void LoopCalState(App&) {}
void OnCalClick(App&) {}
void DiscardLoopCal(App&) {}

}  // namespace kx
