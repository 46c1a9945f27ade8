// Placeholder until this module is written.
#include "app/settings.h"

#include "app/app.h"

namespace kx {

void LoadSettings(const std::string&, const Locale&, Settings&, SweepLimits&, std::string*) {}

}  // namespace kx
