// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/reference_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <complex>
#include <optional>
#include <sstream>
#include <utility>

#include "core/tr.h"
#include "files/touchstone_read.h"

namespace kx {

namespace {

std::string Lower(std::string s) {
  // Through unsigned char, since tolower is undefined for negative values other than EOF.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first, so that the subtraction cannot wrap for a short name.
  return s.size() >= tail.size() &&
         s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A number in the C form whatever the locale (".5", "-.25", "1.5E+08").
bool Number(std::string_view t, double& v) {
  // from_chars takes a leading minus but no plus.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole cell must be used up, so "12 dB" fails; "inf" and "nan" parse but are not finite.
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(v);
}

// Our CSV export: a heading, "frequency,return loss,phase" per point, then
// "start,stop".
bool ReadCsv(const std::string& text, ReferenceData& out, std::string& reason) {
  std::istringstream in(text);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) {
    // Skipped lines count too, so that the number in the message is the line's place in the file.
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
      reason = Fill(Tr("Files",
                       "Not a sweep export: line %1 is not frequency, return "
                       "loss, phase"),
                    {std::to_string(n)});
      return false;
    }
    out.freq.push_back(v[0]);
    // The export gives a loss, the trace a level: a return loss of 20 becomes -20 dB.
    out.level.push_back(-v[1]);
  }
  return true;
}

// The one reader's data, against the bridge's 50 ohm.
bool ReadS(const std::string& text, int ports, bool transmission,
           ReferenceData& out, std::string& reason) {
  std::optional<NetworkData> data = ReadTouchstone(text, ports, reason);
  if (!data) return false;
  NetworkData d = Renormalised(std::move(*data), 50);
  // A one-port file has no S21, so it yields S11 even when transmission is asked for.
  const bool s21 = ports == 2 && transmission;
  out.level.reserve(d.f.size());
  for (size_t k = 0; k < d.f.size(); ++k) {
    const std::complex<double> c = s21 ? d.S(k, 2, 1) : d.S(k, 1, 1);
    // As the virtual analyser refuses it: a value no change of reference
    // carries to 50 ohm.
    if (!std::isfinite(c.real()) || !std::isfinite(c.imag())) {
      reason =
          Fill(Tr("Files", "at %1 the data has no value against 50 \u03a9"),
               {FrequencyText(d.f[k])});
      out = {};
      return false;
    }
    out.level.push_back(20 * std::log10(std::abs(c)));
  }
  // Moved only after the loop, which still takes its count and the frequency in the message from
  // d.f.
  out.freq = std::move(d.f);
  out.reflection = !s21;
  return true;
}

// Keeps kReferencePoints of a larger reference: the lowest and the highest
// level of each run, in their order.
void Decimate(ReferenceData& d) {
  const size_t n = d.freq.size();
  if (n <= kReferencePoints) return;
  const size_t runs = kReferencePoints / 2;
  ReferenceData out;
  out.reflection = d.reflection;
  out.freq.reserve(kReferencePoints);
  out.level.reserve(kReferencePoints);
  for (size_t r = 0; r < runs; ++r) {
    // Multiplying before dividing spreads the remainder and leaves no gaps: 20000 points in 8192
    // runs start 0-2, 2-4, 4-7, with `to` excluded. As n exceeds twice the runs, each holds at
    // least two points.
    const size_t from = r * n / runs, to = (r + 1) * n / runs;
    size_t lo = from, hi = from;
    for (size_t k = from; k < to; ++k) {
      // Strict comparisons keep the earliest of equal levels, so a flat run has lo equal to hi and
      // gives one point instead of two.
      if (d.level[k] < d.level[lo]) lo = k;
      if (d.level[k] > d.level[hi]) hi = k;
    }
    const size_t first = std::min(lo, hi), second = std::max(lo, hi);
    for (size_t k : {first, second}) {
      out.freq.push_back(d.freq[k]);
      out.level.push_back(d.level[k]);
      if (first == second) break;
    }
  }
  d = std::move(out);
}

}  // namespace

bool ReadReference(const std::string& name, const std::string& text,
                   bool transmission, ReferenceData& out, std::string& reason) {
  // ReadCsv appends to `out` and leaves `reflection` alone, so it relies on this reset for empty
  // vectors and the default of true.
  out = {};
  const std::string lower = Lower(name);
  bool ok = false;
  if (EndsWith(lower, ".csv")) {
    ok = ReadCsv(text, out, reason);
  } else if (const int ports = TouchstonePorts(name); ports > 0) {
    ok = ReadS(text, ports, transmission, out, reason);
  } else {
    reason = Tr("Files", "A reference is a .s1p, .s2p or .csv file");
    return false;
  }
  // Tested only after a successful read, so that a reader's own reason is not overwritten.
  if (ok && out.freq.empty()) {
    reason = Tr("Files", "The file holds no point");
    ok = false;
  }
  // ReadCsv may fail with points already stored; the caller gets none of them, and Decimate
  // returns at once on the empty data.
  if (!ok) out = {};
  Decimate(out);
  return ok;
}

}  // namespace kx
