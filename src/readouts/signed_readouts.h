// SPDX-License-Identifier: GPL-3.0-or-later
// The marker readouts on a signed sweep: Xs with its sign and the L or C it
// equals, under the heading "Xs (checked)".
#pragma once

namespace kx {
struct App;
// Runs after the plain readouts; changes nothing unless a signed sweep is
// held in Reflection mode.
void SignedMarkerReadouts(App& app);
}  // namespace kx
