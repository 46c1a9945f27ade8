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
std::string XtalListText(const std::vector<XtalEntry>& entries);

// Reads what XtalListText wrote. False with the reason (naming the line)
// when the text is not such a list; `entries` is then left empty.
bool ParseXtalList(std::string_view text, std::vector<XtalEntry>& entries,
                   std::string& reason);

// What one run changed since `base` (the list as it last read or wrote the
// file), applied to `theirs` (the file as it is now): the entries it added
// join, numbered on where another run took their number; those it deleted
// go; whatever another run added or deleted stays so.
std::vector<XtalEntry> MergeXtalLists(const std::vector<XtalEntry>& base,
                                      const std::vector<XtalEntry>& mine,
                                      const std::vector<XtalEntry>& theirs);

// $XDG_DATA_HOME/Korvex/crystals.csv, or ~/.local/share/Korvex/crystals.csv
// where XDG_DATA_HOME is unset, empty or not an absolute path; empty where
// not even HOME says where the user's files go.
std::string XtalListPath();

}  // namespace kx
