#pragma once

namespace kx {
struct App;
// One sweep through the analyser link, read unless on Hold; true when it
// brought readings. A sweep the analyser does not answer (or whose port
// will not open) puts the window on Hold, whose handler drops the
// connection and idles the analyser.
bool TakeSweep(App& app);
}  // namespace kx
