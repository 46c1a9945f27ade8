// Placeholder until this module is written.
#include "chart/markers.h"

#include "app/app.h"

namespace kx {

void PlaceMarker(App&, int, float) {}
void StepMarker(App&, int, int) {}

}  // namespace kx
