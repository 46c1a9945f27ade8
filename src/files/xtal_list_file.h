// SPDX-License-Identifier: GPL-3.0-or-later
// crystals.csv: the crystal list as text, numbers with "." whatever the
// locale, and where it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/regular_file.h"
#include "core/xtal_entry.h"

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

// What the file at `path` holds: Missing leaves `entries` empty. False with
// the reason when it cannot be read (`read` Unreadable) or holds no list
// (damaged).
bool ReadXtalListFile(const std::string& path, std::vector<XtalEntry>& entries,
                      FileRead& read, std::string& reason);

// Merges one run's changes since `base` (MergeXtalLists) into the file at
// `path` as it is now and writes it back, under the list's lock: another
// run with the same data folder does the same, so neither loses the
// other's crystals. `merged` is the list written. False with the reason;
// a file damaged meanwhile is not written over.
bool SaveXtalListMerged(const std::string& path,
                        const std::vector<XtalEntry>& base,
                        const std::vector<XtalEntry>& mine,
                        std::vector<XtalEntry>& merged, std::string& reason);

// $XDG_DATA_HOME/Korvex/crystals.csv, or ~/.local/share/Korvex/crystals.csv
// where XDG_DATA_HOME is unset, empty or not an absolute path; empty where
// not even HOME says where the user's files go.
std::string XtalListPath();

}  // namespace kx
