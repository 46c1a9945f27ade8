// Placeholder until this module is written.
#include "ui/modes.h"

#include "app/app.h"

namespace kx {

void SelectMode(App&, const std::string&) {}

}  // namespace kx
