// Placeholder until this module is written.
#include "app/shutdown.h"

#include "app/app.h"

namespace kx {

void OnExit(App&) {}
void OnUnload(App&) {}

}  // namespace kx
