#pragma once

namespace kx {
struct App;
// One sweep through the analyser link, read unless on Hold. A sweep the
// analyser does not answer (or whose port will not open) puts the window on
// Hold, whose handler drops the connection and idles the analyser.
void TakeSweep(App& app);
}  // namespace kx
