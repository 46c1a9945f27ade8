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
void WireXtalList(App& app);

// Reads the list kept at `path` (empty: none is kept). A file that is not a
// crystal list is set aside under a new name with a Warning and the list
// starts empty; it is never written over.
void OpenXtalList(App& app, const std::string& path);

void OnXtalAdd(App& app);       // cmdXtalAdd
void OnXtalListOpen(App& app);  // mnuXtalList
void OnXtalDelete(App& app);    // cmdXtalDelete: the selected rows
void OnXtalExport(App& app);    // cmdXtalExport
// A click on a column's heading: sorts by it, the other way round when it
// is the column sorted by already.
void OnXtalSort(App& app, int column);
// The rows the user selected, as shown.
void OnXtalSelect(App& app, const std::vector<int>& rows);

// Writes the window's table, buttons and spread from the list.
void ShowXtalList(App& app);

}  // namespace kx
