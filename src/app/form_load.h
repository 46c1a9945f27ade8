#pragma once

namespace kx {
struct App;
// Load event of chart1. Expects settings and limits loaded.
void FormLoad(App& app);
}  // namespace kx
