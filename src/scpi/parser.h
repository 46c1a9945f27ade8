// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI program syntax of one line: its units (split at ';' outside
// strings), each a header and its parameters. Nothing here knows a command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scpi/errors.h"

namespace kx::scpi {

struct Fault {
  Error code = Error::None;
  std::string detail;
};

struct Node {
  std::string name;  // upper case, without its suffix
  long suffix = -1;  // the number written after it; -1 for none
};

struct Header {
  bool common = false;  // *IDN and the like
  bool rooted = false;  // a leading ':' starts from the root
  bool query = false;
  std::vector<Node> nodes;
};

struct Param {
  enum class Kind { Numeric, Character, String };
  Kind kind = Kind::Numeric;
  // Numeric: the number as written, without its suffix; Character: upper
  // case; String: the contents, quotes undoubled.
  std::string text;
  double value = 0;    // Numeric: infinite when it overflows a double
  std::string suffix;  // Numeric: the unit written after it, upper case
};

struct Unit {
  Header header;
  std::vector<Param> params;
};

// The units of a line, as text; a quote left open is a fault. Blank units
// (a trailing ';') are dropped.
std::optional<std::vector<std::string_view>> SplitUnits(std::string_view line,
                                                        Fault& fault);

// One unit's header and parameters.
std::optional<Unit> ParseUnit(std::string_view text, Fault& fault);

// Whether a node as written names a mnemonic given in its long form with
// the short form in capitals ("FREQuency" takes FREQ and FREQUENCY).
bool MnemonicMatches(std::string_view longForm, std::string_view node);

// Longest mnemonic or character parameter the syntax admits.
inline constexpr size_t kMaxMnemonic = 12;

}  // namespace kx::scpi
