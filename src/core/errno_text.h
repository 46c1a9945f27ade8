// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <system_error>

namespace kx {

// The system's text for an errno value, as every message shows it.
inline std::string ErrnoText(int err) {
  return std::generic_category().message(err);
}

}  // namespace kx
