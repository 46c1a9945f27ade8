// SPDX-License-Identifier: GPL-3.0-or-later
// With no header, the length is the only sign of the point count a .vec
// file was written with: a file of another point count is refused rather
// than read at the wrong offsets.
#include "app/sweep_files.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calibration.h"
#include "app/sign_check.h"
#include "core/control.h"
#include "core/numbers.h"
#include "core/regular_file.h"
#include "core/shown_text.h"
#include "core/synth_range.h"
#include "core/tr.h"
#include "exports/sweep_exports.h"
#include "files/csv_file.h"
#include "files/file_names.h"
#include "files/file_write.h"
#include "files/vec_file.h"
#include "link/tuning_word.h"
#include "measure/group_delay.h"
#include "measure/reflection.h"
#include "measure/result.h"
#include "measure/sign_check.h"
#include "model/app.h"

namespace kx {

namespace {

// The dialogs' filters; their descriptions in the window's language.
std::string SaveFilter() {
  return Tr("Files", "Analyser files") + " (*.vec)|*.vec|";
}
std::string OpenFilter() {
  return Tr("Files", "Analyser files") + " (*.vec)|*.vec|" +
         Tr("Files", "All files") + " (*)|*|";
}
std::string CsvFilter() {
  return Tr("Files", "Analyser files") + " (*.csv)|*.csv|";
}

// The points a .vec file of this run holds: Champ + 1.
size_t PointCount(const App& app) {
  const int64_t n = static_cast<int64_t>(app.settings.Champ) + 1;
  return n < 1 ? 0 : static_cast<size_t>(n);
}

// A converter reading, 0 to 1023 counts (a mean of sweeps may hold a
// fraction). Anything else in a file is damage, not a measurement.
bool CountFits(float v) { return v >= 0 && v <= 1023; }

// Which points of an opened file were measured, and where. The file's own
// limits place point i at start + i x step. Its words tell which points
// were set, and where under today's clock; but they may come from another
// clock or PLL factor, or from another sweep (the format lets them stand),
// so a word places its point only where it agrees with the limits to within
// half a step, plus the step word's rounding that a long serial sweep adds
// up. A parallel-port sweep wrote the word of every point it set (point 0
// among them), a serial sweep those of points 1 to Champ; a serial file from
// before serial words were stored holds none.
void MarkOpenedPoints(const App& app, Sweep& s) {
  const Settings& set = app.settings;
  bool words = false;
  for (double w : s.word) words = words || w > 0;
  const double step =
      s.champ > 0 ? (static_cast<double>(s.stop) - s.start) / s.champ : 0;
  const double unit = WordFrequency(set, 1);
  const int by = set.Step < 1 ? 1 : set.Step;
  const bool parallel = !s.word.empty() && s.word[0] > 0;
  for (size_t i = 0; i < s.Size(); ++i) {
    if (!CountFits(s.mag[i]) || !CountFits(s.ph[i])) continue;
    const double place = s.start + static_cast<double>(i) * step;
    if (!words) {
      if (i == 0) continue;  // never measured on the serial path
      s.measured[i] = kRead;
      s.freq[i] = place;
      continue;
    }
    // The parallel sweep also keeps the start word at point 1 when it does
    // not visit it.
    if (!(s.word[i] > 0) || (parallel && i % static_cast<size_t>(by) != 0))
      continue;
    const int64_t w = RoundWord(s.word[i]);
    if (w >= kWordLimit) {
      s.measured[i] = kCannotMake;
      continue;
    }
    const double f = WordFrequency(set, static_cast<double>(w));
    const double slack =
        std::abs(step) / 2 + std::abs(unit) * static_cast<double>(i) / 2;
    s.measured[i] = kRead;
    s.freq[i] = std::abs(f - place) <= slack ? f : place;
  }
}

// Why a limit of an opened file cannot be swept here, or empty: it must be
// a frequency of at least 1 Hz that the synthesiser can make.
std::string LimitFault(const App& app, const char* which, float mhz) {
  const bool start = std::string_view(which) == "start";
  if (!std::isfinite(mhz))
    return start ? Tr("Files",
                      "The file's start frequency is not a finite number")
                 : Tr("Files",
                      "The file's stop frequency is not a finite number");
  const std::string value = FormatLocale(mhz, app.io.locale);
  const float hz = StoreFloat(double{mhz} * 1000000);
  if (hz <= 0)
    return Fill(start ? Tr("Files",
                           "The file's start frequency, %1 MHz, is not "
                           "positive")
                      : Tr("Files",
                           "The file's stop frequency, %1 MHz, is not "
                           "positive"),
                {value});
  if (hz < 1)
    return Fill(start ? Tr("Files",
                           "The file's start frequency, %1 MHz, lies below "
                           "1 Hz")
                      : Tr("Files",
                           "The file's stop frequency, %1 MHz, lies below "
                           "1 Hz"),
                {value});
  if (hz >= StoreFloat(app.gen.GenFreqMax))
    return Fill(
        start ? Tr("Files",
                   "The file's start frequency, %1 MHz, is out of reach: "
                   "this synthesiser goes up to %2 MHz")
              : Tr("Files",
                   "The file's stop frequency, %1 MHz, is out of reach: this "
                   "synthesiser goes up to %2 MHz"),
        {value,
         FormatLocale(SynthHighestHz(static_cast<float>(app.settings.DDS_PLL),
                                     app.settings.DDS_CLOCK) /
                          1000000,
                      app.io.locale)});
  return {};
}

// Points in a file of `size` bytes, as a text for the warning.
std::string PointsIn(uint64_t size) {
  if (size >= 24 && (size - 8) % 16 == 0)
    return Fill(Tr("Files", "%1 points"), {std::to_string((size - 8) / 16)});
  return Fill(Tr("Files", "%1 bytes, which is no whole number of points"),
              {std::to_string(size)});
}

}  // namespace

bool WriteVecFile(App& app, std::string& reason) {
  const Result shown = ShownResult(app);
  if (!shown.Any()) {
    reason = Tr("Files", "There is no sweep to save");
    return false;
  }
  // The limits the sweep on show was taken at, whatever the boxes hold now.
  return ReplaceFile(app.form.CommonDialog1.FileName, VecOf(shown), reason);
}

bool ReadVecFile(App& app, std::string& reason) {
  MainForm& f = app.form;
  const std::string& name = f.CommonDialog1.FileName;
  if (name.empty()) {
    reason = Tr("Files", "No file name was given");
    return false;
  }
  const size_t n = PointCount(app);
  if (n == 0) {
    reason = Tr("Files", "There is no sweep to load into");
    return false;
  }
  // Only a regular file, opened without waiting on it.
  OpenFile file;
  if (OpenRegularFile(name, file, reason) != FileRead::Read) return false;
  const size_t size = VecFileSize(n);
  const auto holds = [&](uint64_t bytes) {
    return Fill(
        Tr("Files", "The file holds %1; the sweep has %2 points (Champ %3)"),
        {PointsIn(bytes), std::to_string(n),
         std::to_string(app.settings.Champ)});
  };
  // Bytes after the last field are ignored, unless the length is that of a
  // file of another point count: that is read at other offsets.
  const uint64_t length = file.size;
  if (length < size || (length > size && (length - 8) % 16 == 0)) {
    reason = holds(length);
    return false;
  }
  std::string bytes;
  if (!ReadUpTo(file.fd, size, bytes, reason)) return false;
  if (bytes.size() != size) {  // it shrank since
    reason = holds(bytes.size());
    return false;
  }
  float start = 0, stop = 0;
  Sweep s;
  s.Reset(app.settings.Champ);
  DecodeVec(bytes, s.mag, s.ph, s.word, start, stop);
  for (auto [which, mhz] : {std::pair{"start", start}, {"stop", stop}}) {
    reason = LimitFault(app, which, mhz);
    if (!reason.empty()) return false;
  }
  s.start = StoreFloat(double{start} * 1000000);
  s.stop = StoreFloat(double{stop} * 1000000);
  s.path = app.modeState.TransmissionPath;
  s.mode = app.modeState.mode;
  s.source = SweepSource::File;
  MarkOpenedPoints(app, s);
  if (!s.Any()) {
    reason = Tr("Files",
                "The file holds no reading of 0 to 1023, as the converters "
                "give");
    return false;
  }
  app.sweep = std::make_shared<const Sweep>(std::move(s));
  SetText(f.txtStart, FormatLocale(start, app.io.locale));
  SetText(f.txtStop, FormatLocale(stop, app.io.locale));
  return true;
}

bool WriteCsvFile(App& app, std::string& reason) {
  std::string text;
  if (!CsvOf(ShownResult(app), text, reason)) return false;
  return ReplaceFile(app.form.CommonDialog1.FileName, text, reason);
}

bool SweepToExport(const App& app, ExportedSweep& e, std::string& reason) {
  e.cal = ReadCalibration(app);
  e.signedSweep = &SignedInForce(app, e.cal);
  e.withSign = e.signedSweep->Held() && e.signedSweep->a &&
               app.modeState.mode == Mode::Reflection;
  e.shown = e.withSign ? Measure(e.signedSweep->a, e.cal)
                       : Measure(ShownSweep(app), e.cal);
  if (e.shown.Any()) return true;
  reason = Tr("Files", "There is no sweep to save");
  return false;
}

bool WriteCsvFullFile(App& app, std::string& reason) {
  ExportedSweep e;
  if (!SweepToExport(app, e, reason)) return false;
  // The delay the chart draws, at the aperture of its box.
  std::string text;
  if (!CsvFullOf(e.shown, e.withSign ? e.signedSweep : nullptr,
                 app.chart.gdAperture, text, reason))
    return false;
  return ReplaceFile(app.form.CommonDialog1.FileName, text, reason);
}

void FileWarning(App& app, const std::string& what, const std::string& reason) {
  std::string& name = app.form.CommonDialog1.FileName;
  app.io.dialogs->Message(what + "\n" + ShownText(name) + "\n\n" + reason,
                          Tr("Messages", "Warning"), MsgIcon::Exclamation);
  name.clear();
}

void SaveThroughDialog(App& app, const std::string& filter,
                       bool (*write)(App&, std::string&),
                       const std::string& what) {
  MainForm& f = app.form;
  SetCheck(f.chkHold, 1);
  f.CommonDialog1.Filter = filter;
  f.CommonDialog1.FileName.clear();
  const std::optional<std::string> chosen = app.io.dialogs->SaveFile(
      f.CommonDialog1.Filter, f.CommonDialog1.FileName);
  if (!chosen || chosen->empty()) return;  // cancelled: nothing to report
  f.CommonDialog1.FileName =
      WithDefaultExtension(*chosen, FilterExtension(f.CommonDialog1.Filter));
  std::string reason;
  if (!write(app, reason)) FileWarning(app, what, reason);
}

void OnSaveVec(App& app) {
  SaveThroughDialog(app, SaveFilter(), WriteVecFile,
                    Tr("Files", "The sweep could not be saved to"));
}

void OnSaveCsv(App& app) {
  SaveThroughDialog(app, CsvFilter(), WriteCsvFile,
                    Tr("Files", "The sweep could not be exported to"));
}

void OnSaveCsvFull(App& app) {
  SaveThroughDialog(app, CsvFilter(), WriteCsvFullFile,
                    Tr("Files", "The sweep could not be exported to"));
}

void OnOpen(App& app) {
  MainForm& f = app.form;
  SetCheck(f.chkHold, 1);
  SetCheck(f.chkBands, 0);
  f.CommonDialog1.Filter = OpenFilter();
  f.CommonDialog1.FilterIndex = 1;
  // The dialog starts with the name held; cancelling keeps it, and a held
  // name is read again.
  const std::optional<std::string> chosen = app.io.dialogs->OpenFile(
      f.CommonDialog1.Filter, f.CommonDialog1.FileName);
  if (chosen) f.CommonDialog1.FileName = *chosen;
  if (f.CommonDialog1.FileName.empty()) return;
  std::string reason;
  if (!ReadVecFile(app, reason))
    FileWarning(app, Tr("Files", "The sweep could not be read from"), reason);
}

}  // namespace kx
