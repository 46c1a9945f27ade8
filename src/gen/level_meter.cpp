// Placeholder until this module is written.
#include "gen/level_meter.h"

#include "app/app.h"

namespace kx {

void LevelMeter(App&) {}

}  // namespace kx
