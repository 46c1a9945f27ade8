// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/touchstone.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace kx {

namespace {

std::string Chars(double v, std::chars_format form, int decimals = -1) {
  char buf[400];  // the longest fixed double is about 330 characters
  const auto r = decimals < 0
                     ? std::to_chars(buf, buf + sizeof buf, v, form)
                     : std::to_chars(buf, buf + sizeof buf, v, form, decimals);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

// Four decimals; a value that rounds to zero is written without a sign.
std::string Decimals4(double v) {
  std::string s = Chars(v, std::chars_format::fixed, 4);
  if (s == "-0.0000") s.erase(0, 1);
  return s;
}

// A comment must stay on its own line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

std::string ExactNumber(double v) { return Chars(v, std::chars_format::fixed); }

std::string TouchstoneText(const OnePortSweep& sweep) {
  std::string text;
  for (const std::string& c : sweep.comments) text += "! " + OneLine(c) + "\n";
  text += "# HZ S DB R " + ExactNumber(sweep.z0) + "\n";
  const size_t n = std::min(
      {sweep.frequencyHz.size(), sweep.s11Db.size(), sweep.angleDeg.size()});
  for (size_t i = 0; i < n; ++i) {
    text += ExactNumber(sweep.frequencyHz[i]) + " " +
            Decimals4(sweep.s11Db[i]) + " " + Decimals4(sweep.angleDeg[i]) +
            "\n";
  }
  return text;
}

}  // namespace kx
