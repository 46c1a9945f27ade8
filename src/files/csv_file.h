#pragma once

#include <string>

namespace kx {
struct App;
void OnSaveCsv(App& app);  // mnuSaveCsv
bool WriteCsvFile(App& app, std::string& reason);
}  // namespace kx
