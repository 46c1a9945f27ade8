// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/firmware.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace kx::sim {

namespace {

// Longer lines are not commands; their excess is dropped, not stored.
constexpr size_t kMaxLine = 64;

// A line holding a whole number and nothing else (blanks around it allowed);
// nullopt for anything else, such as the idle command's " .01".
std::optional<int64_t> WholeNumber(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  if (!line.empty() && line.front() == '+') line.remove_prefix(1);
  if (line.empty()) return std::nullopt;
  int64_t v = 0;
  auto res = std::from_chars(line.data(), line.data() + line.size(), v);
  if (res.ec != std::errc() || res.ptr != line.data() + line.size())
    return std::nullopt;
  return v;
}

void Append(std::string& out, Reading r) {
  out += static_cast<char>(r.ph & 0xFF);
  out += static_cast<char>(r.ph >> 8);
  out += static_cast<char>(r.mag & 0xFF);
  out += static_cast<char>(r.mag >> 8);
}

}  // namespace

SerialFirmware::SerialFirmware(const Settings& settings,
                               const SimConfig& config)
    : analyser_(settings, config) {}

std::string SerialFirmware::Feed(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      if (line_.size() < kMaxLine) line_ += c;
      continue;
    }
    lines_.push_back(line_);
    line_.clear();
    if (lines_.size() == 4) {
      out += Run();
      lines_.clear();
    }
  }
  return out;
}

std::string SerialFirmware::Run() {
  ++commands_;
  const auto pathLine = WholeNumber(lines_[0]);
  const auto start = WholeNumber(lines_[1]);
  const auto count = WholeNumber(lines_[2]);
  const auto step = WholeNumber(lines_[3]);
  const Path path = pathLine == 1 ? Path::Transmission : Path::Reflection;
  const int n = count && *count > 0
                    ? static_cast<int>(std::min<int64_t>(*count, kMaxPoints))
                    : 0;
  // A command of no points (the resume burst is three of them) measures
  // nothing, answers nothing and leaves the synthesiser as it was.
  if (n == 0) return {};
  path_ = path;
  lastMeasuring_ = {pathLine.value_or(0), start.value_or(0), n,
                    step.value_or(0)};

  std::string reply;
  reply.reserve(static_cast<size_t>(n) * 4 + kStrayBytes.size() + 1);
  if (!start) {
    // A start that is no whole number (the idle command sends the start
    // frequency in GHz as a fraction): the synthesiser is switched off and
    // the detectors read what they see without a signal.
    outputOn_ = false;
    word_ = 0;
    for (int k = 0; k < n; ++k) Append(reply, analyser_.MeasureOff());
  } else {
    // The word steps once before each reading: group k (from 1) is read at
    // start + k x step, the point the host files it at. The synthesiser's
    // 32-bit word wraps.
    const uint64_t w0 = static_cast<uint64_t>(*start);
    const uint64_t dw = static_cast<uint64_t>(step.value_or(0));
    for (int k = 1; k <= n; ++k) {
      word_ = static_cast<uint32_t>(w0 + dw * static_cast<uint64_t>(k));
      Append(reply, analyser_.Measure(word_, path));
    }
    outputOn_ = word_ != 0;
  }

  if (faults.silent) return {};
  if (faults.highByte) reply[1] = 4;
  if (faults.highBytes)
    for (size_t g = 0; g + 4 <= reply.size(); g += 4) {
      reply[g + 1] = static_cast<char>(reply[g + 1] | 4);
      reply[g + 3] = static_cast<char>(reply[g + 3] | 4);
    }
  if (faults.shifted) {
    reply.insert(reply.begin(), kStrayBytes.front());
    reply.pop_back();
  }
  if (faults.shortReply) reply.pop_back();
  if (faults.longReply) reply += '\0';
  if (faults.stray) reply.insert(0, kStrayBytes);
  return reply;
}

}  // namespace kx::sim
