// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/touchstone_read.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/shown_text.h"
#include "core/tr.h"

namespace kx {

namespace {

using Complex = std::complex<double>;

// How the two numbers of one parameter are read by Value: real and imaginary part, linear
// magnitude and angle, or dB and angle. Angles are in degrees.
enum class Format { Ri, Ma, Db };

// The cast to unsigned char matters: toupper is undefined for the negative values a plain char can
// hold.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The words are views into the text behind `line`, which must outlive them. A blank line gives an
// empty list, and a '\r' before the line end counts as space, so CRLF files read too.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
      ++i;
    size_t b = i;
    while (i < line.size() &&
           !std::isspace(static_cast<unsigned char>(line[i])))
      ++i;
    if (i > b) out.push_back(line.substr(b, i - b));
  }
  return out;
}

// A number as the files write it ("1.5e6", "+3", "-.25"), whatever the
// locale; finite only.
std::optional<double> Number(std::string_view w) {
  // from_chars takes no leading plus.
  if (!w.empty() && w.front() == '+') w.remove_prefix(1);
  double v = 0;
  const auto res = std::from_chars(w.data(), w.data() + w.size(), v);
  // The whole word must be used up, so "1.5x" is refused; from_chars also accepts "inf" and "nan",
  // which isfinite turns away.
  if (res.ec != std::errc() || res.ptr != w.data() + w.size() ||
      !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::string At(size_t line) {
  return Fill(Tr("Files", "line %1: "), {std::to_string(line)});
}

// The initial values apply as they stand to a file without an option line: there a frequency
// written 1.5 means 1.5e9 Hz. `unit` is the factor to Hz.
struct Options {
  double unit = 1e9;
  Format format = Format::Ma;
  double r = 50;
};

// Needs at least one word. Options may come in any order, and of two that set the same thing the
// later wins. On false `o` may be partly changed, so the caller gives up the read.
bool ReadOptions(const std::vector<std::string_view>& words, size_t line,
                 Options& o, std::string& reason) {
  // words[0] is "#", or starts with it ("#GHZ").
  std::vector<std::string> w;
  if (words[0].size() > 1) w.push_back(Upper(words[0].substr(1)));
  for (size_t k = 1; k < words.size(); ++k) w.push_back(Upper(words[k]));
  for (size_t k = 0; k < w.size(); ++k) {
    const std::string& t = w[k];
    if (t == "HZ") {
      o.unit = 1;
    } else if (t == "KHZ") {
      o.unit = 1e3;
    } else if (t == "MHZ") {
      o.unit = 1e6;
    } else if (t == "GHZ") {
      o.unit = 1e9;
    } else if (t == "S") {
    } else if (t == "Y" || t == "Z" || t == "H" || t == "G") {
      reason = At(line) + Fill(Tr("Files",
                                  "the file holds %1 parameters; only S "
                                  "parameters are read"),
                               {t});
      return false;
    } else if (t == "RI") {
      o.format = Format::Ri;
    } else if (t == "MA") {
      o.format = Format::Ma;
    } else if (t == "DB") {
      o.format = Format::Db;
    } else if (t == "R") {
      // R takes the word after it as its value; as the last word of the line it has none and is
      // refused.
      const auto r = k + 1 < w.size() ? Number(w[k + 1]) : std::nullopt;
      if (!r || *r <= 0) {
        reason = At(line) +
                 Tr("Files", "R needs a reference resistance above 0 \u03a9");
        return false;
      }
      o.r = *r;
      // Steps over the resistance, which would otherwise be refused as an unknown option.
      ++k;
    } else {
      reason = At(line) + Fill(Tr("Files", "\"%1\" is not a Touchstone option"),
                               {ShownText(t)});
      return false;
    }
  }
  return true;
}

// Spelt out rather than std::polar, which leaves a negative magnitude
// undefined.
Complex Value(double a, double b, Format format) {
  // For example, Db with -20 and 90 gives magnitude 10^(-20/20) = 0.1 and, up to rounding, the
  // value 0 + 0.1i.
  if (format == Format::Ri) return {a, b};
  const double mag = format == Format::Db ? std::pow(10.0, a / 20) : a;
  const double rad = b * std::numbers::pi / 180;
  return {mag * std::cos(rad), mag * std::sin(rad)};
}

}  // namespace

int TouchstonePorts(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::string ext = Upper(fileName.substr(dot));
  if (ext == ".S1P") return 1;
  if (ext == ".S2P") return 2;
  return 0;
}

// Works through the text line by line and gathers numbers in `point`, which outlives the line, so
// a point may run over several. A full point is converted, appended to `d` and cleared; an empty
// `point` therefore means that the next number is a frequency.
std::optional<NetworkData> ReadTouchstone(std::string_view text, int ports,
                                          std::string& reason) {
  if (ports != 1 && ports != 2) {
    reason = Tr("Files", "only 1- and 2-port files are read");
    return std::nullopt;
  }
  // One frequency and two numbers for each parameter: 3 for one port, 9 for two.
  const size_t perPoint = 1 + 2 * static_cast<size_t>(ports * ports);
  Options o;
  bool optionsSeen = false;
  NetworkData d;
  d.ports = ports;
  std::vector<double> point;  // the values of the point being read
  size_t lineNo = 0;
  bool noise = false;
  for (size_t pos = 0; pos <= text.size() && !noise;) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Without a '!' find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('!'));
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (words[0].front() == '#') {
      // Only the first option line counts, and only before the data: the
      // data already read stands in the defaults.
      const bool dataBegun = !d.f.empty() || !point.empty();
      if (!optionsSeen && !dataBegun && !ReadOptions(words, lineNo, o, reason))
        return std::nullopt;
      optionsSeen = true;
      continue;
    }
    if (words[0].front() == '[') {
      reason = At(lineNo) + Tr("Files",
                               "a Touchstone 2 keyword; only 1.x files are "
                               "read");
      return std::nullopt;
    }
    for (size_t k = 0; k < words.size(); ++k) {
      const auto v = Number(words[k]);
      if (!v) {
        reason = At(lineNo) + Fill(Tr("Files", "\"%1\" is not a number"),
                                   {ShownText(words[k])});
        return std::nullopt;
      }
      if (point.empty()) {
        const double f = *v * o.unit;
        // A 2-port file's noise data starts on a line of its own, at a
        // frequency that no longer rises.
        if (ports == 2 && k == 0 && !d.f.empty() && f <= d.f.back()) {
          // Ends both loops, so nothing after this line is read or checked. `point` is empty here,
          // so the test for an incomplete point passes.
          noise = true;
          break;
        }
        // Catches numbers left over on a line after its point is full, which would otherwise be
        // taken for the next frequency.
        if (k != 0) {
          reason = At(lineNo) + Tr("Files", "a point must start a line");
          return std::nullopt;
        }
        // A finite number can still overflow when scaled: 1e300 in GHz is infinite. Zero is
        // allowed.
        if (f < 0 || !std::isfinite(f)) {
          reason = At(lineNo) + Tr("Files", "a frequency below 0");
          return std::nullopt;
        }
        // Reached with a falling or repeated frequency for 1-port files only; in a 2-port file the
        // same line start has already been taken as noise data.
        if (!d.f.empty() && f <= d.f.back()) {
          reason = At(lineNo) + Tr("Files", "the frequencies do not rise");
          return std::nullopt;
        }
      }
      point.push_back(*v);
      if (point.size() < perPoint) continue;
      d.f.push_back(point[0] * o.unit);  // the unit cannot change within it
      Complex m[4];
      // `p` steps over the pairs behind the frequency: for two ports 0, 2, 4 and 6, filling m[0]
      // to m[3] from point[1] to point[8].
      for (size_t p = 0; p + 1 < perPoint; p += 2) {
        m[p / 2] = Value(point[p + 1], point[p + 2], o.format);
        // A finite dB number can overflow: 10000 dB would be 10^500.
        if (!std::isfinite(m[p / 2].real()) ||
            !std::isfinite(m[p / 2].imag())) {
          reason = At(lineNo) + Tr("Files", "a value beyond any S parameter");
          return std::nullopt;
        }
      }
      if (ports == 1) {
        d.s.push_back(m[0]);
      } else {
        // The file's order S11 S21 S12 S22, row by row here.
        d.s.insert(d.s.end(), {m[0], m[2], m[1], m[3]});
      }
      point.clear();
    }
  }
  if (!point.empty()) {
    reason = Fill(
        Tr("Files", "the last point is incomplete: %1 numbers make a point"),
        {std::to_string(perPoint)});
    return std::nullopt;
  }
  if (d.f.empty()) {
    reason = Tr("Files", "the file holds no data");
    return std::nullopt;
  }
  d.r = o.r;
  return d;
}

// The unit is chosen by size, then nine significant digits are printed without trailing zeros:
// 14200000 gives "14.2 MHz". Anything below 1000 stays in Hz.
std::string FrequencyText(double f) {
  const char* unit = "Hz";
  double v = f;
  if (f >= 1e9) {
    unit = "GHz";
    v = f / 1e9;
  } else if (f >= 1e6) {
    unit = "MHz";
    v = f / 1e6;
  } else if (f >= 1e3) {
    unit = "kHz";
    v = f / 1e3;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.9g %s", v, unit);
  return text;
}

NetworkData Renormalised(NetworkData data, double r) {
  const double r0 = data.r;
  data.r = r;
  // Returns the values bit for bit, without rounding from a needless calculation.
  if (r == r0) return data;
  // Equal real references on every port: S' = (S - g I)(I - g S)^-1 with
  // g = (r - r0) / (r + r0).
  const double g = (r - r0) / (r + r0);
  const size_t n = data.f.size();
  for (size_t k = 0; k < n; ++k) {
    if (data.ports == 1) {
      const Complex s = data.s[k];
      data.s[k] = (s - g) / (1.0 - g * s);
      continue;
    }
    Complex* s = &data.s[4 * k];
    const Complex a11 = s[0] - g, a12 = s[1], a21 = s[2], a22 = s[3] - g;
    const Complex b11 = 1.0 - g * s[0], b12 = -g * s[1], b21 = -g * s[2],
                  b22 = 1.0 - g * s[3];
    const Complex det = b11 * b22 - b12 * b21;
    // The inverse of B: diagonal swapped, the other two negated, all divided by the determinant.
    // The product below is A times this inverse, in that order.
    const Complex i11 = b22 / det, i12 = -b12 / det, i21 = -b21 / det,
                  i22 = b11 / det;
    s[0] = a11 * i11 + a12 * i21;
    s[1] = a11 * i12 + a12 * i22;
    s[2] = a21 * i11 + a22 * i21;
    s[3] = a21 * i12 + a22 * i22;
  }
  return data;
}

}  // namespace kx
