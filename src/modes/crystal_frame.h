// SPDX-License-Identifier: GPL-3.0-or-later
// Where the crystal results frame of Xtal mode is on show.
#pragma once

#include "core/crystal_entry.h"
#include "model/sweep.h"

namespace kx {
struct MainForm;

// fraXtal shares the row of the marker-3 readouts and gives way to them;
// cmdXtalRef is there all through Xtal mode.
void UpdateCrystalFrame(MainForm& f, Mode mode);
// Empties the frame's boxes and the values Add would append (on entering
// Xtal mode, before a sweep is fitted).
void ClearCrystal(MainForm& f, CrystalValues& shown);

}  // namespace kx
