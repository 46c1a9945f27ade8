// SPDX-License-Identifier: GPL-3.0-or-later
// The program's look: style and font. The window's layout is made for
// these, so the program and the layout tests apply the same.
#pragma once

namespace kx {

void ApplyLook();

}  // namespace kx
