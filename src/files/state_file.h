// SPDX-License-Identifier: GPL-3.0-or-later
// The text of state.ini, what the program remembers for its user. Earlier
// versions had it written by the window toolkit's settings class, so it
// keeps that class's form: "[section]" lines, then "key=value" lines whose
// values may be quoted and escaped ("\x", "\"", "\\") and whose byte values
// read "@ByteArray(...)". A file of either version reads in the other.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kx {

struct StateValue {
  std::string text;    // the decoded value: UTF-8 text, or the bytes
  bool bytes = false;  // written as @ByteArray(...)
  bool operator==(const StateValue&) const = default;
};

// Keys are "section/key"; a key of the [General] section has no section.
using StateEntries = std::map<std::string, StateValue>;

// Every entry of `text`; lines that are no entry are passed over, and of a
// key given twice the last counts.
StateEntries ParseStateText(std::string_view text);

// The text of `entries`, one section after the other; ParseStateText gives
// them back.
std::string StateText(const StateEntries& entries);

}  // namespace kx
