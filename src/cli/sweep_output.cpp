// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep_output.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdio>

#include "core/version.h"
#include "exports/sweep_exports.h"
#include "files/touchstone.h"

namespace kx::cli {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The shortest text that reads back exactly; null for a value without one.
std::string JsonNumber(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[400];
  const auto r =
      v == std::trunc(v) && std::fabs(v) < 1e15
          ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
          : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A value kept in single precision, in the digits that single holds.
std::string JsonNumber(float v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::trunc(v)) return JsonNumber(double{v});
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string JsonString(const std::string& s) {
  std::string out = "\"";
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

// A corrected Gamma as the values a point shows: return loss, full angle,
// SWR, and R + jX with its sign.
struct Shown {
  double level;
  float phase, swr, rs, xs, z;
};

Shown OfGamma(std::complex<double> g, double z0) {
  const double m = std::abs(g);
  const std::complex<double> z = z0 * (1.0 + g) / (1.0 - g);
  return {-20 * std::log10(m),
          static_cast<float>(std::arg(g) * 180 / M_PI),
          static_cast<float>(m < 1 ? (1 + m) / (1 - m) : kNaN),
          static_cast<float>(z.real()),
          static_cast<float>(z.imag()),
          static_cast<float>(std::abs(z))};
}

const CorrectedPoint* CorrectedAt(const Correction* cal, size_t i) {
  if (!cal || i >= cal->points.size() || !cal->points[i].gamma) return nullptr;
  return &cal->points[i];
}

std::string Json(const Result& r, const Settings& s, const SweepFacts& f,
                 const Correction* cal) {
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
  for (size_t i = 0; i < r.points.size(); ++i) {
    const ResultPoint& p = r.points[i];
    if (!p.valid) continue;
    Shown v{p.level, p.phaseDeg, p.z.Swr, p.z.Rs, p.z.Xs, p.z.Zmag};
    const CorrectedPoint* c = CorrectedAt(cal, i);
    if (c) v = OfGamma(*c->gamma, z0);
    o += first ? "\n" : ",\n";
    first = false;
    o += "    {\"frequency_hz\": " + JsonNumber(p.freq) +
         ", \"level_db\": " + JsonNumber(v.level) +
         ", \"phase_deg\": " + JsonNumber(v.phase) +
         ", \"swr\": " + JsonNumber(v.swr) +
         ", \"rs_ohm\": " + JsonNumber(v.rs) +
         ", \"xs_ohm\": " + JsonNumber(v.xs) +
         ", \"z_ohm\": " + JsonNumber(v.z) +
         ", \"signed\": " + (c ? "true" : "false") +
         ", \"corrected\": " + (c ? "true" : "false") + "}";
  }
  o += "\n  ]\n}\n";
  return o;
}

// The points a calibration corrected, as S11 with its sign.
bool CorrectedS1p(const Result& r, const Settings& s, const Correction& cal,
                  std::string& bytes, std::string& reason) {
  OnePortSweep out;
  out.z0 = FileZ0(s);
  const Sweep& sw = *r.sweep;
  out.comments = S1pHeading(sw, s);
  out.comments.push_back("S11 dB and angle: corrected by the calibration " +
                         cal.file + " (open, short and load)");
  out.comments.push_back(
      "Points: " + std::to_string(cal.corrected) +
      " of the sweep, those whose correction needs no sign of X (one sweep "
      "does not give it); the others are left out");
  for (size_t i = 0; i < r.points.size(); ++i) {
    const CorrectedPoint* c = CorrectedAt(&cal, i);
    if (!c || !r.points[i].valid) continue;
    const std::complex<double> g = *c->gamma;
    out.frequencyHz.push_back(r.points[i].freq);
    out.s11Db.push_back(20 * std::log10(std::abs(g)));
    out.angleDeg.push_back(std::arg(g) * 180 / M_PI);
  }
  if (out.frequencyHz.empty()) {
    reason =
        "The calibration corrected no point of the sweep without a sign of X";
    return false;
  }
  if (sw.stop < sw.start) {
    std::reverse(out.frequencyHz.begin(), out.frequencyHz.end());
    std::reverse(out.s11Db.begin(), out.s11Db.end());
    std::reverse(out.angleDeg.begin(), out.angleDeg.end());
  }
  bytes = TouchstoneText(out);
  return true;
}

}  // namespace

OutputKind OutputKindOf(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return OutputKind::None;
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
      if (cal) return CorrectedS1p(r, s, *cal, bytes, reason);
      OnePortSweep out;
      if (!S1pOf(r, s, nullptr, out, reason)) return false;
      bytes = TouchstoneText(out);
      return true;
    }
    case OutputKind::Csv:
      return CsvOf(r, bytes, reason);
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
