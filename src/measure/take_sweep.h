// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "link/analyser_link.h"

namespace kx {
struct App;
// One sweep through the analyser link, read unless on Hold; true when it
// brought readings, which are then the sweep on show (app.sweep), with the
// limits, path and mode it was taken at. A sweep the analyser does not answer
// (or whose port will not open) puts the window on Hold, whose handler drops
// the connection and idles the analyser.
bool TakeSweep(App& app);

// The same sweep beside the window: the start sends the command (Pending on
// a link whose analyser answers; other links sweep at once), each
// continuation looks at the reply once. The sweep is filed whole, with the
// limits, path and mode of its start, when its reply is complete; a sweep
// without an answer puts the window on Hold, as TakeSweep does.
SweepResult StartTakingSweep(App& app);
SweepResult ContinueTakingSweep(App& app);

// Replies that come whole but of which no group can be read (a reply shifted
// by a byte, high bytes above 3) keep the sweeps going: after two such
// sweeps in a row lblSweepStatus says so with this text, naming the bad
// groups of those sweeps, and the first point read clears it.
std::string UnreadableText(int64_t groups);
}  // namespace kx
