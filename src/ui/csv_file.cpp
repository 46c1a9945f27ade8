// Placeholder until this module is written.
#include "ui/csv_file.h"

#include "app/app.h"

namespace kx {

void OnSaveCsv(App&) {}
bool WriteCsvFile(App&, std::string&) { return false; }

}  // namespace kx
