// Placeholder until this module is written.
#include "core/ini.h"

#include "app/app.h"

namespace kx {

int32_t ReadIniInt(const std::string&, const std::string&, int32_t d, const std::string&, bool*) { return d; }
std::string ReadIniText(const std::string&, const std::string&, const std::string& d, const std::string&, bool*) { return d; }

}  // namespace kx
