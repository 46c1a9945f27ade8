#pragma once

#include <string>

namespace kx {
struct App;
void OnOpen(App& app);     // mnuOpen
void OnSaveVec(App& app);  // mnuSaveVec
// Write / read the file named by CommonDialog1.FileName. On failure they
// return false and set `reason`.
bool WriteVecFile(App& app, std::string& reason);
bool ReadVecFile(App& app, std::string& reason);
}  // namespace kx
