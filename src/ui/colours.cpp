// Placeholder until this module is written.
#include "ui/colours.h"

#include "app/app.h"

namespace kx {

void OnAllTraces(App&) {}
void OnNoTraces(App&) {}
void ApplyTraceColour(App&, const Control&) {}

}  // namespace kx
