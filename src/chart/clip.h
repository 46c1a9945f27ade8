// SPDX-License-Identifier: GPL-3.0-or-later
// Segments cut to a box, for the pictures whose curves may run past their
// plot.
#pragma once

namespace kx {

// The part of a segment inside the box from (left, top) to (right,
// bottom); false when none is (or an end is not finite).
bool ClipToBox(float left, float top, float right, float bottom, float& x1,
               float& y1, float& x2, float& y2);

}  // namespace kx
