// Placeholder until this module is written.
#include "measure/resonance.h"

#include "app/app.h"

namespace kx {

void BestSearchReset(App&) {}
void BestSearch(App&) {}
void BandwidthQ(App&) {}

}  // namespace kx
