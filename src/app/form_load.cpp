// Placeholder until this module is written.
#include "app/form_load.h"

#include "app/app.h"

namespace kx {

void FormLoad(App&) {}

}  // namespace kx
