// SPDX-License-Identifier: GPL-3.0-or-later
// What the Smith chart window says of a signed sweep: its help line, the
// point under the mouse and the L-networks that match marker 1's point.
#pragma once

#include <string>
#include <vector>

#include "core/outside_interfaces.h"

namespace kx {
struct SignedSweep;

// lblSmithReadout's text while the mouse is off the trace.
std::string SmithPointAt();

struct SmithReadout {
  std::string help;       // lblSmithHelp
  std::string matchHead;  // lblMatchHead
  // lblMatch1 .. from the first; the boxes beyond them are empty.
  std::vector<std::string> match;
};
// `marker1`: marker 1's point index, -1 while it is off; `zoom`: how many
// times the chart is zoomed.
SmithReadout SmithReadoutOf(const SignedSweep& s, long marker1, double zoom,
                            const Locale& loc);
// lblSmithReadout's text for the point at index i (SmithPointAt() for none).
std::string SmithPointText(const SignedSweep& s, long i, const Locale& loc);

}  // namespace kx
