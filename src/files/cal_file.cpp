// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/cal_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/regular_file.h"
#include "files/file_names.h"
#include "files/file_write.h"

namespace kx {

namespace {

// Writes a bridge calibration as lines of text and reads such text back. CalFileText and
// ParseCalFile are a pair: both go through the same keys in the same fixed order, so a key added
// or moved in one needs the same change in the other. The parser takes its lines from Lines,
// splits them with Words and converts them with Read, filling a local CalTaken that reaches the
// caller only when the whole text has passed. ReadCalFile and WriteCalFile put file access around
// the two.
constexpr std::string_view kVersion = "Korvex bridge calibration 1";
// Lets ParseCalFile tell a calibration with another version number from a file that is something
// else.
constexpr std::string_view kVersionPrefix = "Korvex bridge calibration ";
constexpr std::string_view kColumns =
    "# index freq open_mag open_ph short_mag short_ph load_mag load_ph "
    "loadc_mag loadc_ph";
// The index of a sweep's last point fits a 16-bit pass index with a step.
constexpr int32_t kMostChamp = 32766;
// Far above what the most points a sweep has take; a larger file is none
// of ours.
constexpr size_t kFileLimit = 16 << 20;

// The shortest text without an exponent that reads back as the same value.
template <typename T>
std::string Number(T v) {
  char buf[400];  // the longest double in fixed notation
  std::to_chars_result res;
  // The overload that takes a chars_format exists for floating-point types only, so whole numbers
  // need the plain call.
  if constexpr (std::is_floating_point_v<T>)
    res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  else
    res = std::to_chars(buf, buf + sizeof buf, v);
  return {buf, res.ptr};
}

template <typename T>
bool Read(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto res = std::from_chars(text.data(), end, out);
  // The number must use up the whole text: "12x" fails because parsing stops at the x, and a value
  // out of range for T fails through res.ec.
  if (text.empty() || res.ec != std::errc{} || res.ptr != end) return false;
  // from_chars accepts "inf" and "nan", which no field of this file may hold.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find(' ', at);
    // A space right at `at` means an empty word, which is skipped, so doubled or leading spaces do
    // no harm. For the last word `end` is npos and substr stops at the line's end.
    if (end != at) out.push_back(line.substr(at, end - at));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return out;
}

// The file's lines after the first, without comments, each with its
// number.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The next line that is no comment; nullopt at the end or where the text
  // stops in the middle of a line (set `cut`).
  std::optional<std::string_view> Next() {
    while (at_ < text_.size()) {
      const size_t nl = text_.find('\n', at_);
      ++number_;
      // A rest without a line feed is never handed out: "1058000" cut to "1058" would still read
      // as a number.
      if (nl == std::string_view::npos) {
        cut_ = true;
        return std::nullopt;
      }
      std::string_view line = text_.substr(at_, nl - at_);
      at_ = nl + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.starts_with('#')) return line;
    }
    return std::nullopt;
  }
  std::string Where() const { return "Line " + std::to_string(number_) + ": "; }
  bool Cut() const { return cut_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 1;  // the version line
  bool cut_ = false;
};

}  // namespace

std::string CalFileText(const CalTaken& cal) {
  std::string out(kVersion);
  out += "\nstart " + Number(cal.start) + "\nstop " + Number(cal.stop) +
         "\nchamp " + Number(cal.champ) + "\nopen_fF";
  for (double c : cal.kit.openC) out += ' ' + Number(c);
  out += "\nshort_pH";
  for (double l : cal.kit.shortL) out += ' ' + Number(l);
  // The column line starts with "#", so the parser passes over it as a comment.
  out += "\ndelay_ps " + Number(cal.kit.delayPs) + "\nload_ohm " +
         Number(cal.kit.loadR) + "\nseries_pF " + Number(cal.seriesPf) +
         "\ntaken " + Number(cal.takenAt) + "\npoints " +
         Number(cal.points.size()) + "\n" + std::string(kColumns) + "\n";
  for (const CalTaken::Point& p : cal.points) {
    out += Number(p.index) + ' ' + Number(p.freq);
    for (int k = 0; k < kCalStandards; ++k)
      out += ' ' + Number(p.mag[k]) + ' ' + Number(p.ph[k]);
    out += '\n';
  }
  return out;
}

bool ParseCalFile(std::string_view text, CalTaken& cal, std::string& reason) {
  const size_t first = text.find('\n');
  const std::string_view version = text.substr(0, first);
  // The "\r" form accepts a file whose lines end in CR LF; Lines drops that character from the
  // later ones.
  if (version != kVersion && version != std::string(kVersion) + "\r") {
    reason = version.starts_with(kVersionPrefix)
                 ? "Line 1: a calibration of another version than this "
                   "program reads"
                 : "Line 1: not a bridge calibration of this program";
    return false;
  }
  Lines lines(first == std::string_view::npos ? std::string_view{}
                                              : text.substr(first + 1));
  CalTaken read;
  // "key v1 v2 ...": the next line, with `count` numbers after its key.
  std::vector<std::string_view> w;
  // Leaves the line's words in `w`, the key at w[0] and its numbers from w[1], until the next line
  // is split. They are views into `text`.
  auto keyed = [&](std::string_view key, size_t count) {
    const std::optional<std::string_view> line = lines.Next();
    if (line) w = Words(*line);
    if (!line || w.size() != count + 1 || w[0] != key) {
      reason = lines.Where() + "not \"" + std::string(key) + "\" with " +
               std::to_string(count) + (count == 1 ? " number" : " numbers");
      return false;
    }
    return true;
  };
  // Returns false so that a check can return it directly; the reason names the line read last.
  auto bad = [&](const char* what) {
    reason = lines.Where() + what;
    return false;
  };
  if (!keyed("start", 1)) return false;
  if (!Read(w[1], read.start) || !(read.start >= 0))
    return bad("no start frequency");
  if (!keyed("stop", 1)) return false;
  // Needs read.start to be set already, which the fixed key order ensures. A stop equal to the
  // start is refused.
  if (!Read(w[1], read.stop) || !(read.stop > read.start))
    return bad("no stop frequency above the start");
  if (!keyed("champ", 1)) return false;
  // Checked before the points, as the limit on their count and on each index rests on it.
  if (!Read(w[1], read.champ) || read.champ < 1 || read.champ > kMostChamp)
    return bad("no index of a sweep's last point");
  if (!keyed("open_fF", 4)) return false;
  for (int k = 0; k < 4; ++k)
    if (!Read(w[1 + k], read.kit.openC[k])) return bad("no open's capacitance");
  if (!keyed("short_pH", 4)) return false;
  for (int k = 0; k < 4; ++k)
    if (!Read(w[1 + k], read.kit.shortL[k]))
      return bad("no short's inductance");
  if (!keyed("delay_ps", 1)) return false;
  if (!Read(w[1], read.kit.delayPs)) return bad("no offset delay");
  if (!keyed("load_ohm", 1)) return false;
  if (!Read(w[1], read.kit.loadR) || !(read.kit.loadR > 0))
    return bad("no load resistance above 0");
  if (!keyed("series_pF", 1)) return false;
  if (!Read(w[1], read.seriesPf) || !(read.seriesPf > 0))
    return bad("no capacitor above 0 pF");
  if (!keyed("taken", 1)) return false;
  if (!Read(w[1], read.takenAt) || read.takenAt < 0)
    return bad("no time it was taken");
  size_t count = 0;
  if (!keyed("points", 1)) return false;
  // Indices run from 0 to champ, so champ 500 allows at most 501 points. The limit also keeps a
  // damaged count from reserving a huge amount of memory below.
  if (!Read(w[1], count) || count < 1 ||
      count > static_cast<size_t>(read.champ) + 1)
    return bad("no count of points that the sweep holds");

  read.points.reserve(count);
  for (size_t n = 0; n < count; ++n) {
    const std::optional<std::string_view> line = lines.Next();
    if (!line)
      return bad(lines.Cut() ? "cut off"
                             : "the file ends before its last point");
    w = Words(*line);
    CalTaken::Point p;
    if (w.size() != 2 + 2 * kCalStandards)
      return bad("not a point's ten numbers");
    // Indices must rise strictly, which rules out duplicates, but gaps are allowed: 1 then 3
    // passes, 3 then 3 does not.
    if (!Read(w[0], p.index) || p.index < 0 || p.index > read.champ ||
        (!read.points.empty() && p.index <= read.points.back().index))
      return bad("no index after the one before, in the sweep");
    if (!Read(w[1], p.freq) || !(p.freq > 0)) return bad("no frequency");
    // Standard k has its magnitude at word 2 + 2k and its phase right after: k = 0 reads words 2
    // and 3, k = 3 words 8 and 9.
    for (int k = 0; k < kCalStandards; ++k)
      if (!Read(w[2 + 2 * k], p.mag[k]) || !Read(w[3 + 2 * k], p.ph[k]))
        return bad("a reading that is no number");
    read.points.push_back(p);
  }
  // Next() gives nullopt both at a clean end and at a cut-off rest, so Cut() has to be asked after
  // it. Comment lines after the last point are accepted.
  if (lines.Next() || lines.Cut()) return bad("more than the points it counts");
  cal = std::move(read);
  return true;
}

bool ReadCalFile(const std::string& path, CalTaken& cal, std::string& reason) {
  std::string text;
  // Anything but a complete read is a failure here, a missing file too, and the text is then not
  // parsed.
  return ReadRegularFile(path, kFileLimit, text, reason) == FileRead::Read &&
         ParseCalFile(text, cal, reason);
}

bool WriteCalFile(const std::string& path, const CalTaken& cal,
                  std::string& reason) {
  return ReplaceFile(path, CalFileText(cal), reason);
}

std::string KeptCalPath() { return UserDataPath("bridge.cal"); }

}  // namespace kx
