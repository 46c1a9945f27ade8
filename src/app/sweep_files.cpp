#include "app/sweep_files.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/control.h"
#include "core/numbers.h"
#include "files/csv_file.h"
#include "files/file_write.h"
#include "files/vec_file.h"
#include "measure/reflection.h"
#include "model/app.h"

namespace kx {

namespace {

const char kSaveFilter[] = "Analyser files (*.vec)|*.vec|";
const char kOpenFilter[] = "Analyzer_Files (*.vec)|*.vec|";
const char kCsvFilter[] = "Analyser files (*.csv)|*.csv|";

// Points per block, or 0 when the arrays do not hold that many.
size_t PointCount(const App& app) {
  const int64_t n = static_cast<int64_t>(app.settings.Champ) + 1;
  if (n < 1) return 0;
  const auto points = static_cast<size_t>(n);
  if (app.Adc_mag.size() < points || app.Adc_ph.size() < points ||
      app.DdsWord.size() < points)
    return 0;
  return points;
}

double ReturnLoss(const App& app, size_t i, double offsetBox) {
  const Settings& s = app.settings;
  const double level =
      static_cast<double>(s.Adc_magres) * app.Adc_mag[i] * s.RL_a + s.RL_b -
      30 - app.MagOffset;
  const double offset = app.RLOffset + offsetBox;
  return (level - offset) * -static_cast<double>(app.MagSign);
}

}  // namespace

bool WriteVecFile(App& app, std::string& reason) {
  const MainForm& f = app.form;
  const std::optional<double> start =
      ParseLocale(f.txtStart.caption, app.io.locale);
  const std::optional<double> stop =
      ParseLocale(f.txtStop.caption, app.io.locale);
  if (!start) {
    reason = "The start frequency \"" + f.txtStart.caption + "\" is no number";
    return false;
  }
  if (!stop) {
    reason = "The stop frequency \"" + f.txtStop.caption + "\" is no number";
    return false;
  }
  const size_t n = PointCount(app);
  if (n == 0) {
    reason = "There is no sweep to save";
    return false;
  }
  const std::string bytes = EncodeVec(
      std::span(app.Adc_mag).first(n), std::span(app.Adc_ph).first(n),
      std::span(app.DdsWord).first(n), StoreFloat(*start), StoreFloat(*stop));
  return ReplaceFile(f.CommonDialog1.FileName, bytes, reason);
}

bool ReadVecFile(App& app, std::string& reason) {
  MainForm& f = app.form;
  const std::string& name = f.CommonDialog1.FileName;
  if (name.empty()) {
    reason = "No file name was given";
    return false;
  }
  const size_t n = PointCount(app);
  if (n == 0) {
    reason = "There is no sweep to load into";
    return false;
  }
  // Only the fields this Champ places are read; anything after them is
  // ignored.
  const size_t size = VecFileSize(n);
  std::string bytes;
  if (!ReadFileStart(name, size, bytes, reason)) return false;
  // A short file leaves the sweep on show exactly as it was.
  if (bytes.size() < size) {
    reason = "The file holds " + std::to_string(bytes.size()) +
             " bytes; a sweep of " + std::to_string(n) + " points needs " +
             std::to_string(size);
    return false;
  }
  float start = 0, stop = 0;
  DecodeVec(bytes, std::span(app.Adc_mag).first(n),
            std::span(app.Adc_ph).first(n), std::span(app.DdsWord).first(n),
            start, stop);
  f.txtStart.caption = FormatLocale(start, app.io.locale);
  f.txtStop.caption = FormatLocale(stop, app.io.locale);
  return true;
}

bool WriteCsvFile(App& app, std::string& reason) {
  const int32_t champ = app.settings.Champ;
  if (champ != 0)
    app.FreqStep =
        (static_cast<double>(app.SweepStop) - app.SweepStart) / champ;

  // The point loop counts in 16 bits.
  if (champ > INT16_MAX) {
    reason = "The sweep has more points than the file can take";
    return false;
  }
  const size_t points = champ > 0 ? static_cast<size_t>(champ) : 0;
  if (app.Adc_mag.size() <= points || app.Adc_ph.size() <= points) {
    reason = "There is no sweep to save";
    return false;
  }

  const double offsetBox =
      ParseDot(app.form.txtRLoffset.caption, app.io.locale);
  std::vector<CsvPoint> rows;
  rows.reserve(points);
  for (size_t i = 1; i <= points; ++i)
    rows.push_back({static_cast<double>(i) * app.FreqStep + app.SweepStart,
                    ReturnLoss(app, i, offsetBox),
                    PhaseDeg(app, static_cast<int>(i))});
  return ReplaceFile(app.form.CommonDialog1.FileName,
                     CsvText(rows, app.SweepStart, app.SweepStop), reason);
}

void FileWarning(App& app, const std::string& what, const std::string& reason) {
  std::string& name = app.form.CommonDialog1.FileName;
  app.io.dialogs->Message(what + "\n" + name + "\n\n" + reason, "Warning",
                          MsgIcon::Exclamation);
  name.clear();
}

void SaveThroughDialog(App& app, const char* filter,
                       bool (*write)(App&, std::string&),
                       const std::string& what) {
  MainForm& f = app.form;
  SetCheck(f.chkHold, 1);
  f.CommonDialog1.Filter = filter;
  f.CommonDialog1.FileName.clear();
  const std::optional<std::string> chosen = app.io.dialogs->SaveFile(
      f.CommonDialog1.Filter, f.CommonDialog1.FileName);
  if (!chosen || chosen->empty()) return;  // cancelled: nothing to report
  f.CommonDialog1.FileName = *chosen;
  std::string reason;
  if (!write(app, reason)) FileWarning(app, what, reason);
}

void OnSaveVec(App& app) {
  SaveThroughDialog(app, kSaveFilter, WriteVecFile,
                    "The sweep could not be saved to");
}

void OnSaveCsv(App& app) {
  SaveThroughDialog(app, kCsvFilter, WriteCsvFile,
                    "The sweep could not be exported to");
}

void OnOpen(App& app) {
  MainForm& f = app.form;
  SetCheck(f.chkHold, 1);
  SetCheck(f.chkBands, 0);
  f.CommonDialog1.Filter = kOpenFilter;
  f.CommonDialog1.FilterIndex = 1;
  // The dialog starts with the name held; cancelling keeps it, and a held
  // name is read again.
  const std::optional<std::string> chosen = app.io.dialogs->OpenFile(
      f.CommonDialog1.Filter, f.CommonDialog1.FileName);
  if (chosen) f.CommonDialog1.FileName = *chosen;
  if (f.CommonDialog1.FileName.empty()) return;
  std::string reason;
  if (!ReadVecFile(app, reason))
    FileWarning(app, "The sweep could not be read from", reason);
}

}  // namespace kx
