// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal list (frmXtalList): crystals added from the crystal frame,
// sorted, selected, deleted and exported, kept in crystals.csv after every
// change.
#pragma once

#include <string>
#include <vector>

namespace kx {
struct App;

// Wires cmdXtalAdd, the View menu's "Crystal List" and the list window.
void WireCrystalList(App& app);

// Reads the list kept at `path` (empty: none is kept). A file that is not a
// crystal list is set aside under a new name with a Warning and the list
// starts empty; it is never written over.
void OpenCrystalList(App& app, const std::string& path);

void OnCrystalAdd(App& app);       // cmdXtalAdd
void OnCrystalListOpen(App& app);  // mnuXtalList
void OnCrystalDelete(App& app);    // cmdXtalDelete: the selected rows
void OnCrystalExport(App& app);    // cmdXtalExport
// A click on a column's heading: sorts by it, the other way round when it
// is the column sorted by already.
void OnCrystalSort(App& app, int column);
// The rows the user selected, as shown.
void OnCrystalSelect(App& app, const std::vector<int>& rows);

// Writes the window's table, buttons and spread from the list.
void ShowCrystalList(App& app);

}  // namespace kx
