// SPDX-License-Identifier: GPL-3.0-or-later
#include "scpi/errors.h"

namespace kx::scpi {

// Texts and queue work together here: Push has ErrorEntry format code, text and detail at once,
// and the queue holds finished strings until Pop hands them out. The switch has no default, so a
// compiler can warn when a new code lacks its text; the return after it serves values outside the
// enumeration.
std::string_view ErrorText(Error e) {
  switch (e) {
    case Error::None:
      return "No error";
    case Error::Command:
      return "Command error";
    case Error::InvalidCharacter:
      return "Invalid character";
    case Error::Syntax:
      return "Syntax error";
    case Error::InvalidSeparator:
      return "Invalid separator";
    case Error::DataType:
      return "Data type error";
    case Error::ParameterNotAllowed:
      return "Parameter not allowed";
    case Error::MissingParameter:
      return "Missing parameter";
    case Error::HeaderSeparator:
      return "Header separator error";
    case Error::MnemonicTooLong:
      return "Program mnemonic too long";
    case Error::UndefinedHeader:
      return "Undefined header";
    case Error::HeaderSuffixOutOfRange:
      return "Header suffix out of range";
    case Error::NumericData:
      return "Numeric data error";
    case Error::InvalidCharacterInNumber:
      return "Invalid character in number";
    case Error::NumericDataNotAllowed:
      return "Numeric data not allowed";
    case Error::InvalidSuffix:
      return "Invalid suffix";
    case Error::SuffixNotAllowed:
      return "Suffix not allowed";
    case Error::InvalidCharacterData:
      return "Invalid character data";
    case Error::StringData:
      return "String data error";
    case Error::Execution:
      return "Execution error";
    case Error::SettingsConflict:
      return "Settings conflict";
    case Error::DataOutOfRange:
      return "Data out of range";
    case Error::IllegalParameterValue:
      return "Illegal parameter value";
    case Error::DataStale:
      return "Data corrupt or stale";
    case Error::Hardware:
      return "Hardware error";
    case Error::DeviceSpecific:
      return "Device-specific error";
    case Error::QueueOverflow:
      return "Queue overflow";
    case Error::InputBufferOverrun:
      return "Input buffer overrun";
  }
  return "Unknown error";
}

// SettingsConflict with "start equals stop" gives `-221,"Settings conflict;start equals stop"`.
// Without a detail the ';' is left out too.
std::string ErrorEntry(Error e, std::string_view detail) {
  constexpr size_t kDetailMax = 60;
  std::string text(ErrorText(e));
  if (!detail.empty()) {
    text += ';';
    size_t kept = 0;
    for (char c : detail) {
      // Tested before a character is added, so a detail of exactly 60 stays whole and the dots
      // appear only from the 61st on.
      if (kept == kDetailMax) {
        text += "...";
        break;
      }
      if (c < 0x20 || c > 0x7e) c = '?';
      text += c;
      // A doubled quote counts as one character of the 60, so the cut cannot fall between the two.
      if (c == '"') text += '"';
      ++kept;
    }
  }
  return std::to_string(static_cast<int>(e)) + ",\"" + text + "\"";
}

// Formats the entry right away, so `detail` need not outlive the call.
void ErrorQueue::Push(Error e, std::string_view detail) {
  if (entries_.size() < kCapacity) {
    entries_.push_back(ErrorEntry(e, detail));
    return;
  }
  // Full: the newest entry becomes the overflow, once.
  entries_.back() = ErrorEntry(Error::QueueOverflow);
}

std::string ErrorQueue::Pop() {
  if (entries_.empty()) return ErrorEntry(Error::None);
  // Moved out first, as pop_front destroys the element.
  std::string e = std::move(entries_.front());
  entries_.pop_front();
  return e;
}

}  // namespace kx::scpi
