// SPDX-License-Identifier: GPL-3.0-or-later
// The Average menu's choice, kept from one run to the next.
#pragma once

namespace kx {

struct App;
class UserState;

// Takes the remembered count (one the menu does not offer is ignored) and
// remembers every later choice.
void RememberAverage(App& app, UserState& state);

}  // namespace kx
