// SPDX-License-Identifier: GPL-3.0-or-later
// The SCPI error queue: the standard codes with their texts, oldest first.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kx::scpi {

// The codes this server reports. The texts are the standard ones.
enum class Error : int {
  None = 0,
  Command = -100,
  InvalidCharacter = -101,
  Syntax = -102,
  InvalidSeparator = -103,
  DataType = -104,
  ParameterNotAllowed = -108,
  MissingParameter = -109,
  HeaderSeparator = -111,
  MnemonicTooLong = -112,
  UndefinedHeader = -113,
  HeaderSuffixOutOfRange = -114,
  NumericData = -120,
  InvalidCharacterInNumber = -121,
  NumericDataNotAllowed = -128,
  InvalidSuffix = -131,
  SuffixNotAllowed = -138,
  InvalidCharacterData = -141,
  StringData = -150,
  Execution = -200,
  SettingsConflict = -221,
  DataOutOfRange = -222,
  IllegalParameterValue = -224,
  DataStale = -230,
  Hardware = -240,
  DeviceSpecific = -300,
  QueueOverflow = -350,
  InputBufferOverrun = -363,
};

std::string_view ErrorText(Error e);

// `code,"text"` or `code,"text;detail"`, as SYST:ERR? answers. The detail
// comes partly from the client: only printable ASCII stays, quotes are
// doubled as in any SCPI string, and it is cut to keep the entry short.
std::string ErrorEntry(Error e, std::string_view detail = {});

class ErrorQueue {
 public:
  // Entries the queue holds. An error that finds it full turns the newest
  // entry into a queue overflow and is lost, as are those after it until
  // SYST:ERR? makes room.
  static constexpr size_t kCapacity = 16;

  void Push(Error e, std::string_view detail = {});
  // The oldest entry, removed; `0,"No error"` when empty.
  std::string Pop();
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }

 private:
  std::deque<std::string> entries_;
};

}  // namespace kx::scpi
