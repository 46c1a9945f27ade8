// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/reference_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace kx {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A number in the C form whatever the locale (".5", "-.25", "1.5E+08").
bool Number(std::string_view t, double& v) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
}

std::string LineNo(size_t n) { return "line " + std::to_string(n); }

// Our CSV export: a heading, "frequency,return loss,phase" per point, then
// "start,stop".
bool ReadCsv(const std::string& text, ReferenceData& out, std::string& reason) {
  std::istringstream in(text);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || (n == 1 && line.find('"') != std::string::npos))
      continue;
    std::vector<std::string_view> cells;
    std::string_view rest(line);
    for (size_t at; (at = rest.find(',')) != std::string_view::npos;
         rest.remove_prefix(at + 1))
      cells.push_back(rest.substr(0, at));
    cells.push_back(rest);
    double v[3];
    if (cells.size() == 2) continue;  // the limits at the end
    if (cells.size() != 3 || !Number(cells[0], v[0]) ||
        !Number(cells[1], v[1]) || !Number(cells[2], v[2])) {
      reason = "Not a sweep export: " + LineNo(n) + " is not frequency, " +
               "return loss, phase";
      return false;
    }
    out.freq.push_back(v[0]);
    out.level.push_back(-v[1]);
  }
  return true;
}

bool ReadTouchstone(const std::string& text, bool twoPort, bool transmission,
                    ReferenceData& out, std::string& reason) {
  double unit = 1e9;  // GHz unless the option line says otherwise
  std::string form = "ma";
  bool optionSeen = false;
  std::vector<double> values;
  std::istringstream in(text);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (const size_t bang = line.find('!'); bang != std::string::npos)
      line.erase(bang);
    std::istringstream words(line);
    std::string w;
    if (!(words >> w)) continue;
    if (w[0] == '#' || w[0] == '[') {
      if (w[0] == '[') {
        reason =
            "Touchstone version 2 keywords are not read (" + LineNo(n) + ")";
        return false;
      }
      if (optionSeen) continue;  // only the first option line counts
      optionSeen = true;
      std::string rest = w.substr(1);
      do {
        const std::string o = Lower(rest);
        rest.clear();
        if (o.empty()) continue;
        if (o == "hz")
          unit = 1;
        else if (o == "khz")
          unit = 1e3;
        else if (o == "mhz")
          unit = 1e6;
        else if (o == "ghz")
          unit = 1e9;
        else if (o == "db" || o == "ma" || o == "ri")
          form = o;
        else if (o == "y" || o == "z" || o == "h" || o == "g") {
          reason = "Only S parameters are read, not " + o;
          return false;
        }
      } while (words >> rest);
      continue;
    }
    do {
      double v = 0;
      if (!Number(w, v)) {
        reason = "Not a number on " + LineNo(n) + ": " + w;
        return false;
      }
      values.push_back(v);
    } while (words >> w);
  }
  const size_t per = twoPort ? 9 : 3;
  if (values.size() % per != 0) {
    reason = "The data end in the middle of a point";
    return false;
  }
  // S21 follows S11 in a two-port's line.
  const size_t at = twoPort && transmission ? 3 : 1;
  for (size_t k = 0; k < values.size(); k += per) {
    const double a = values[k + at], b = values[k + at + 1];
    double db = 0;
    if (form == "db")
      db = a;
    else if (form == "ma")
      db = 20 * std::log10(a);
    else
      db = 20 * std::log10(std::hypot(a, b));
    out.freq.push_back(values[k] * unit);
    out.level.push_back(db);
  }
  out.reflection = !(twoPort && transmission);
  return true;
}

}  // namespace

bool ReadReference(const std::string& name, const std::string& text,
                   bool transmission, ReferenceData& out, std::string& reason) {
  out = {};
  const std::string lower = Lower(name);
  bool ok = false;
  if (EndsWith(lower, ".csv")) {
    ok = ReadCsv(text, out, reason);
  } else if (EndsWith(lower, ".s1p") || EndsWith(lower, ".s2p")) {
    ok = ReadTouchstone(text, EndsWith(lower, ".s2p"), transmission, out,
                        reason);
  } else {
    reason = "A reference is a .s1p, .s2p or .csv file";
    return false;
  }
  if (ok && out.freq.empty()) {
    reason = "The file holds no point";
    ok = false;
  }
  if (!ok) out = {};
  return ok;
}

}  // namespace kx
