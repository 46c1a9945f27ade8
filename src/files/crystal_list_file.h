// SPDX-License-Identifier: GPL-3.0-or-later
// crystals.csv: the crystal list as text, numbers with "." whatever the
// locale, and where it lives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/crystal_entry.h"
#include "core/regular_file.h"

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

// What the file at `path` holds: Missing leaves `entries` empty. False with
// the reason when it cannot be read (`read` Unreadable) or holds no list
// (damaged).
bool ReadCrystalListFile(const std::string& path,
                         std::vector<CrystalEntry>& entries, FileRead& read,
                         std::string& reason);

// Merges one run's changes since `base` (MergeCrystalLists) into the file at
// `path` as it is now and writes it back, under the list's lock: another
// run with the same data folder does the same, so neither loses the
// other's crystals. `merged` is the list written. False with the reason;
// a file damaged meanwhile is not written over.
bool SaveCrystalListMerged(const std::string& path,
                           const std::vector<CrystalEntry>& base,
                           const std::vector<CrystalEntry>& mine,
                           std::vector<CrystalEntry>& merged,
                           std::string& reason);

// $XDG_DATA_HOME/Korvex/crystals.csv, or ~/.local/share/Korvex/crystals.csv
// where XDG_DATA_HOME is unset, empty or not an absolute path; empty where
// not even HOME says where the user's files go.
std::string CrystalListPath();

}  // namespace kx
