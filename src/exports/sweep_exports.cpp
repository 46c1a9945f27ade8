// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/sweep_exports.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "core/numbers.h"
#include "core/time_text.h"
#include "core/tr.h"
#include "core/version.h"
#include "files/csv_file.h"
#include "files/vec_file.h"
#include "measure/group_delay.h"

namespace kx {

double FileZ0(const Settings& set) {
  return StoreFloat(set.Z_valueExact) == set.Z_value ? set.Z_valueExact
                                                     : double{set.Z_value};
}

std::string FileDateText() {
  std::time_t when = std::time(nullptr);
  bool utc = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
      epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(epoch, &end, 10);
    if (errno == 0 && *end == '\0' && v >= 0) {
      when = static_cast<std::time_t>(v);
      utc = true;
    }
  }
  std::tm tm{};
  char buf[64];
  const bool made = utc ? gmtime_r(&when, &tm) != nullptr
                        : localtime_r(&when, &tm) != nullptr;
  if (!made || std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &tm) == 0)
    return "unknown";
  return buf;
}

std::vector<std::string> S1pHeading(const Sweep& s, const Settings& set) {
  return {
      std::string(kAppTitle) + " " + VersionLine(),
      "Date: " + FileDateText(),
      "Sweep: " + ExactNumber(s.start) + " Hz to " + ExactNumber(s.stop) +
          " Hz, " + std::to_string(s.champ) + " points",
      "Detector: VNA_type " + std::to_string(set.VNA_type),
  };
}

bool S1pOf(const Result& shown, const Settings& set,
           const SignedSweep* withSign, const S1pCorrection& correction,
           OnePortSweep& out, std::string& reason) {
  if (!shown.Any()) {
    reason = Tr("Files", "There is no sweep to save");
    return false;
  }
  const Sweep& s = *shown.sweep;
  if (s.start == s.stop) {
    reason = Tr("Files", "The sweep spans no frequencies");
    return false;
  }
  // The option line names the reference every S11 is taken against: none
  // that is not a positive resistance.
  const double z0 = FileZ0(set);
  if (!(z0 > 0)) {
    reason = Tr("Files",
                "The reference impedance Z_value is not positive; set it in "
                "Korvex.ini");
    return false;
  }
  out = OnePortSweep{};
  out.z0 = z0;
  out.comments = S1pHeading(s, set);
  out.comments.push_back(
      "S11 dB: the return loss shown, as a loss (loop calibration included)");
  if (shown.corrected) {
    out.comments.push_back(
        "Corrected by the bridge calibration taken " +
        LocalTimeText(correction.takenAt, "%Y-%m-%d %H:%M:%S") +
        " (open, short, load and load + " + ExactNumber(correction.seriesPf) +
        " pF); S11 as the corrected Gamma, with the port extension of " +
        correction.portExtension + " m");
    out.comments.push_back(
        withSign ? "Angle: full angle (-180 to 180 degrees), its sign from a "
                   "sign check through the calibration with a " +
                       ExactNumber(withSign->seriesPf) +
                       " pF series capacitor; the points are its sweep A, "
                       "the load without the capacitor; points whose sign it "
                       "could not tell are left out"
                 : "Angle: full angle (-180 to 180 degrees); only the points "
                   "whose sign is known without a sign check are written");
  } else if (withSign) {
    out.comments.push_back(
        "Angle: full angle (-180 to 180 degrees), its sign from a sign check "
        "with a " +
        ExactNumber(withSign->seriesPf) + " pF series capacitor; " +
        std::to_string(withSign->unsure) +
        " points unsure (written with the likelier sign); the points are its "
        "sweep A, the load without the capacitor");
  } else {
    out.comments.push_back(
        "Angle: as measured, its size only (0 to 180 degrees); the detector "
        "does not give its sign");
  }
  // Only the points the sweep measured, at the frequencies they were
  // measured at; a reading without a value (from a damaged sweep file) is
  // left out as the chart and the readouts leave it out.
  for (const ResultPoint& p : shown.points) {
    if (!p.valid) continue;
    // The readouts take a level of either sign as a loss of that size.
    const double db = -std::fabs(p.level);
    double angle = p.phaseDeg;
    if (withSign && !shown.corrected) {
      const SignedPoint* sp = withSign->At(&p - shown.points.data());
      if (!sp) continue;  // not measured in both sweeps: no sign to give
      if (sp->x < 0) angle = -std::fabs(angle);
    }
    if (!std::isfinite(db) || !std::isfinite(angle)) continue;
    out.frequencyHz.push_back(p.freq);
    out.s11Db.push_back(db);
    out.angleDeg.push_back(angle);
  }
  // The format wants rising frequencies; a sweep may run downwards.
  if (s.stop < s.start) {
    std::reverse(out.frequencyHz.begin(), out.frequencyHz.end());
    std::reverse(out.s11Db.begin(), out.s11Db.end());
    std::reverse(out.angleDeg.begin(), out.angleDeg.end());
  }
  return true;
}

std::string VecOf(const Result& shown) {
  const Sweep& s = *shown.sweep;
  return EncodeVec(s.mag, s.ph, s.word, StoreFloat(s.start / 1e6),
                   StoreFloat(s.stop / 1e6));
}

bool CsvOf(const Result& shown, std::string& text, std::string& reason) {
  if (!shown.Any()) {
    reason = Tr("Files", "There is no sweep to save");
    return false;
  }
  // The point loop counts in 16 bits.
  if (shown.points.size() > static_cast<size_t>(INT16_MAX) + 1) {
    reason = Tr("Files", "The sweep has more points than the file can take");
    return false;
  }
  // Minus the level the chart and the markers show for the point, without
  // the loop calibration; only the points the sweep measured.
  std::vector<CsvPoint> rows;
  rows.reserve(shown.points.size());
  for (const ResultPoint& p : shown.points)
    if (p.valid) rows.push_back({p.freq, -p.levelRaw, p.phaseDeg});
  text = CsvText(rows, shown.sweep->start, shown.sweep->stop);
  return true;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// What a reflection point is: corrected by the bridge calibration (whose
// points all carry their sign), raw readings, or raw with the sign of X
// from the sign check. Quoted: the words hold the cells' separator.
std::string PointState(bool corrected, const SignedPoint* sp) {
  if (corrected) return "\"corrected, signed\"";
  if (!sp) return "\"unsigned\"";
  return sp->state == SignState::Unsure ? "\"signed, unsure\"" : "\"signed\"";
}

}  // namespace

bool CsvFullOf(const Result& shown, const SignedSweep* withSign, int gdAperture,
               std::string& text, std::string& reason) {
  if (!shown.Any()) {
    reason = Tr("Files", "There is no sweep to save");
    return false;
  }
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  rows.reserve(shown.points.size());
  if (shown.sweep->path == 1) {
    headings = {"Frequency (Hz)", "Level (dB)", "Phase (deg)",
                "Group delay (ns)"};
    const GroupDelay gd = GroupDelayOf(FoldedPhaseOf(shown), gdAperture);
    for (size_t i = 0; i < shown.points.size(); ++i) {
      const ResultPoint& p = shown.points[i];
      if (!p.valid) continue;
      const double ns = i < gd.seconds.size() ? gd.seconds[i] * 1e9 : kNaN;
      rows.push_back({CsvCell(p.freq), CsvCell(p.level), CsvCell(p.phaseDeg),
                      CsvCell(ns)});
    }
  } else {
    headings = {"Frequency (Hz)", "R.L. (dB)", "SWR",       "Phase (deg)",
                "Rs (ohm)",       "Xs (ohm)",  "|Z| (ohm)", "Re Gamma",
                "Im Gamma",       "Point"};
    for (size_t i = 0; i < shown.points.size(); ++i) {
      const ResultPoint& p = shown.points[i];
      if (!p.valid) continue;
      // A corrected point has its full angle; the detector gives the size
      // of the phase and of Xs, the sign check their sign.
      const SignedPoint* sp = withSign && !shown.corrected
                                  ? withSign->At(static_cast<long>(i))
                                  : nullptr;
      const bool hasSign = shown.corrected || sp;
      const float sign = shown.corrected   ? (p.phaseDeg < 0 ? -1.0f : 1.0f)
                         : sp && sp->x < 0 ? -1.0f
                                           : 1.0f;
      const double deg = shown.corrected ? double{p.phaseDeg}
                                         : sign * std::fabs(double{p.phaseDeg});
      // Gamma as the Touchstone export has it: a level of either sign is
      // a loss of that size, so |Gamma| is never above 1.
      const std::complex<double> gamma = std::polar(
          std::pow(10.0, -std::fabs(p.levelRaw) / 20), deg * kPi / 180);
      rows.push_back({CsvCell(p.freq), CsvCell(p.level), CsvCell(p.z.Swr),
                      CsvCell(static_cast<float>(deg)), CsvCell(p.z.Rs),
                      CsvCell(sign * p.z.Xs), CsvCell(p.z.Zmag),
                      hasSign ? CsvCell(gamma.real()) : "",
                      hasSign ? CsvCell(gamma.imag()) : "",
                      PointState(shown.corrected, sp)});
    }
  }
  text = CsvTable(headings, rows);
  return true;
}

}  // namespace kx
