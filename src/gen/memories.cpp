// Placeholder until this module is written.
#include "gen/memories.h"

#include "app/app.h"

namespace kx {

void OnSetMemory(App&, int) {}
void OnRecallMemories(App&) {}

}  // namespace kx
