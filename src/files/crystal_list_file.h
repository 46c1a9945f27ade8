// SPDX-License-Identifier: GPL-3.0-or-later
// crystals.csv: the crystal list as text, numbers with "." whatever the
// locale, and where it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/crystal_entry.h"

namespace kx {

// The heading line and one line per entry, in the order given.
std::string CrystalListText(const std::vector<CrystalEntry>& entries);

// Reads what CrystalListText wrote. False with the reason (naming the line)
// when the text is not such a list; `entries` is then left empty.
bool ParseCrystalList(std::string_view text, std::vector<CrystalEntry>& entries,
                      std::string& reason);

// What one run changed since `base` (the list as it last read or wrote the
// file), applied to `theirs` (the file as it is now): the entries it added
// join, numbered on where another run took their number; those it deleted
// go; whatever another run added or deleted stays so.
std::vector<CrystalEntry> MergeCrystalLists(
    const std::vector<CrystalEntry>& base,
    const std::vector<CrystalEntry>& mine,
    const std::vector<CrystalEntry>& theirs);

// $XDG_DATA_HOME/Korvex/crystals.csv, or ~/.local/share/Korvex/crystals.csv
// where XDG_DATA_HOME is unset, empty or not an absolute path; empty where
// not even HOME says where the user's files go.
std::string CrystalListPath();

}  // namespace kx
