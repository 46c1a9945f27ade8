#pragma once

namespace kx {
struct App;
// One sweep through the analyser link, read unless on Hold; true when it
// brought readings, which are then the sweep on show (app.sweep), with the
// limits, path and mode it was taken at. A sweep the analyser does not answer
// (or whose port will not open) puts the window on Hold, whose handler drops
// the connection and idles the analyser.
bool TakeSweep(App& app);
}  // namespace kx
