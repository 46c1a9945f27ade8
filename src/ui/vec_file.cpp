// Placeholder until this module is written.
#include "ui/vec_file.h"

#include "app/app.h"

namespace kx {

void OnOpen(App&) {}
void OnSaveVec(App&) {}
bool WriteVecFile(App&, std::string&) { return false; }
bool ReadVecFile(App&, std::string&) { return false; }

}  // namespace kx
