// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <system_error>

#include "core/tr.h"

namespace kx {

// The system's texts for the errors a file or port meets most, as the C
// library words them: marked here for the translation.
[[maybe_unused]] inline constexpr const char* kSystemTexts[] = {
    KX_TR_NOOP("System", "No such file or directory"),
    KX_TR_NOOP("System", "Permission denied"),
    KX_TR_NOOP("System", "Operation not permitted"),
    KX_TR_NOOP("System", "Is a directory"),
    KX_TR_NOOP("System", "Not a directory"),
    KX_TR_NOOP("System", "No space left on device"),
    KX_TR_NOOP("System", "Read-only file system"),
    KX_TR_NOOP("System", "Device or resource busy"),
    KX_TR_NOOP("System", "File exists"),
    KX_TR_NOOP("System", "Too many levels of symbolic links"),
    KX_TR_NOOP("System", "File name too long"),
    KX_TR_NOOP("System", "Input/output error"),
    KX_TR_NOOP("System", "Disk quota exceeded"),
    KX_TR_NOOP("System", "No such device or address"),
    KX_TR_NOOP("System", "No such device"),
    KX_TR_NOOP("System", "File too large"),
};

// The system's text for an errno value, as every message shows it, in the
// window's language where the translation knows it.
inline std::string ErrnoText(int err) {
  return Tr("System", std::generic_category().message(err).c_str());
}

}  // namespace kx
