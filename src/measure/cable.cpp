// Placeholder until this module is written.
#include "measure/cable.h"

#include "app/app.h"

namespace kx {

void CableLossReadouts(App&) {}
void CableLengthReadout(App&) {}
void CableMarkerRule(App&) {}

}  // namespace kx
