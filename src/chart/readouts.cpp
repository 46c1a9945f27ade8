// Placeholder until this module is written.
#include "chart/readouts.h"

#include "app/app.h"

namespace kx {

void MarkerIndexes(App&) {}
void UpdateReadouts(App&) {}

}  // namespace kx
