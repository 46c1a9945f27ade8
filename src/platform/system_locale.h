// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outside_interfaces.h"

namespace kx {
// The decimal and grouping separators of the user's locale.
Locale SystemLocale();
}  // namespace kx
