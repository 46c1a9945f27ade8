// Placeholder until this module is written.
#include "gen/generator.h"

#include "app/app.h"

namespace kx {

void GeneratorControls(App&) {}
void GeneratorOutput(App&) {}
void OnStartClick(App&) {}
void OnUpClick(App&) {}
void OnDownClick(App&) {}
void OnResetClick(App&) {}
void OnSliderClick(App&) {}

}  // namespace kx
