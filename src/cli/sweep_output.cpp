// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/version.h"
#include "exports/sweep_exports.h"
#include "files/touchstone.h"
#include "measure/group_delay.h"

namespace kx::cli {

namespace {

// Turns a finished sweep into the bytes of an output file, without touching the disk itself. A
// file name's extension selects an output kind, and OutputBytes then refuses an empty result or
// hands it to the writer for that kind. Three kinds go to shared export code; the JSON is built
// here by hand, so its strings and floating-point values pass through helpers that keep them valid
// JSON.
std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The shortest text that reads back exactly; null for a value without one.
std::string JsonNumber(double v) {
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(v)) return "null";
  char buf[400];
  // Whole numbers below 1e15 are forced into fixed form: 14000000 would otherwise come out as the
  // shorter 1.4e+07.
  const auto r =
      v == std::trunc(v) && std::fabs(v) < 1e15
          ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
          : std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the text ends at r.ptr.
  return std::string(buf, r.ptr);
}

// A value kept in single precision, in the digits that single holds.
std::string JsonNumber(float v) {
  if (!std::isfinite(v)) return "null";
  // Widening to double is exact, so a whole number takes the fixed form chosen there.
  if (v == std::trunc(v)) return JsonNumber(double{v});
  char buf[64];
  // Formatted as a float, 0.1f gives 0.1; widened first it would give 0.10000000149011612.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  // Read as unsigned, bytes of 0x80 and up are not mistaken for control characters, so UTF-8 text
  // passes through unchanged.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Json(const Result& r, const Settings& s, const SweepFacts& f,
                 const Correction* cal) {
  // r.sweep must be set by now, since it is dereferenced here.
  const Sweep& sw = *r.sweep;
  const double z0 = FileZ0(s);
  std::string o = "{\n  \"program\": " +
                  JsonString(std::string(kAppTitle) + " " + VersionNumber()) +
                  ",\n  \"settings\": {\n";
  o += "    \"file\": " + JsonString(f.settingsFile) + ",\n";
  o += "    \"port\": " + JsonString(f.port) + ",\n";
  o += "    \"mode\": " + JsonString(f.mode) + ",\n";
  o += "    \"start_hz\": " + JsonNumber(sw.start) + ",\n";
  o += "    \"stop_hz\": " + JsonNumber(sw.stop) + ",\n";
  o += "    \"points\": " + std::to_string(sw.champ) + ",\n";
  o += "    \"average\": " + std::to_string(f.average) + ",\n";
  o += "    \"z0_ohm\": " + JsonNumber(z0) + ",\n";
  o += "    \"vna_type\": " + std::to_string(s.VNA_type) + ",\n";
  o += "    \"calibration\": " + (cal ? JsonString(cal->file) : "null") + "\n";
  o += "  },\n  \"points\": [";
  bool first = true;
  for (const ResultPoint& p : r.points) {
    // A corrected result keeps the frequency of a point it could not sign,
    // with no value there: a sign is never guessed.
    if (!p.valid && !(r.corrected && std::isfinite(p.freq))) continue;
    // Only a corrected point knows its sign: one sweep gives none.
    const bool known = r.corrected && p.valid;
    // The comma goes before an entry, not after it, so skipped points never leave a stray one.
    o += first ? "\n" : ",\n";
    first = false;
    o += "    {\"frequency_hz\": " + JsonNumber(p.freq) +
         ", \"level_db\": " + JsonNumber(p.level) +
         ", \"phase_deg\": " + JsonNumber(p.phaseDeg) +
         ", \"swr\": " + JsonNumber(p.z.Swr) +
         ", \"rs_ohm\": " + JsonNumber(p.z.Rs) +
         ", \"xs_ohm\": " + JsonNumber(p.z.Xs) +
         ", \"z_ohm\": " + JsonNumber(p.z.Zmag) +
         ", \"signed\": " + (known ? "true" : "false") +
         ", \"corrected\": " + (known ? "true" : "false") + "}";
  }
  o += "\n  ]\n}\n";
  return o;
}

}  // namespace

OutputKind OutputKindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: in "runs.d/out" the dot is at 4 and the
  // slash at 6, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return OutputKind::None;
  // Only the last extension counts and it keeps its dot: "A.S1P" gives ".s1p", while "a.csv.bak"
  // gives ".bak" and no kind.
  const std::string ext = Lower(path.substr(dot));
  if (ext == ".s1p") return OutputKind::S1p;
  if (ext == ".csv") return OutputKind::Csv;
  if (ext == ".vec") return OutputKind::Vec;
  if (ext == ".json") return OutputKind::Json;
  return OutputKind::None;
}

bool OutputBytes(OutputKind kind, const Result& r, const Settings& s,
                 const SweepFacts& facts, const Correction* cal,
                 std::string& bytes, std::string& reason) {
  if (!r.Any()) {
    reason = "There is no sweep to save";
    return false;
  }
  switch (kind) {
    case OutputKind::S1p: {
      OnePortSweep out;
      // Without a calibration a default S1pCorrection is passed; on failure bytes stays as it was.
      if (!S1pOf(r, s, nullptr, cal ? cal->s1p : S1pCorrection{}, out, reason))
        return false;
      bytes = TouchstoneText(out);
      return true;
    }
    case OutputKind::Csv:
      // Every column, as the window's "Export CSV with all columns", its
      // group delay at the window's default aperture.
      return CsvFullOf(r, nullptr, kGdAperture, bytes, reason);
    case OutputKind::Vec:
      bytes = VecOf(r);
      return true;
    case OutputKind::Json:
      bytes = Json(r, s, facts, cal);
      return true;
    case OutputKind::None:
      break;
  }
  reason = "no file kind";
  return false;
}

}  // namespace kx::cli
