// SPDX-License-Identifier: GPL-3.0-or-later
// The window's analyser: the link chosen for the port type, built from the
// window's ports and settings.
#pragma once

#include "link/analyser_link.h"

namespace kx {
struct App;

// Chooses the link for the current settings and ports (the Load event and
// a port switch do).
void ChooseLink(App& app);
// The link chosen at Load; a window that never ran the Load event chooses
// it here, on first use.
AnalyserLink& Link(App& app);
// Shows what the link has to tell of its faults, one "Problem?" box each,
// in order. Whoever asked the link for something calls it.
void ShowLinkFaults(App& app);

}  // namespace kx
