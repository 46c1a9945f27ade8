// Placeholder until this module is written.
#include "app/startup.h"

#include "app/app.h"

namespace kx {

std::string VersionLine() { return {}; }
bool StartProgram(App&, Shell&, const std::string&) { return true; }
void OnSysInfo(App&, ProgramLauncher&) {}

}  // namespace kx
