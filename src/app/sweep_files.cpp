// With no header, the length is the only sign of the point count a .vec
// file was written with: a file of any other length than this sweep's is
// refused rather than read at the wrong offsets.
#include "app/sweep_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/control.h"
#include "core/errno_text.h"
#include "core/numbers.h"
#include "files/csv_file.h"
#include "files/file_names.h"
#include "files/file_write.h"
#include "files/vec_file.h"
#include "measure/reflection.h"
#include "model/app.h"

namespace kx {

namespace {

const char kSaveFilter[] = "Analyser files (*.vec)|*.vec|";
const char kOpenFilter[] = "Analyzer_Files (*.vec)|*.vec|All files (*)|*|";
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

// Minus the level the chart and the markers show for the point, without
// the loop calibration: the same offsets, applied the same way, for either
// detector variant.
double ReturnLoss(App& app, size_t i) {
  return -LevelDB(app, static_cast<int>(i), false);
}

// Whether a box text starts with a number at all, as ParseDot reads it
// (blanks, a sign, a decimal point, then a digit).
bool HoldsNumber(std::string_view text, const Locale& loc) {
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skip();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  skip();
  if (i < text.size() && (text[i] == '.' || text[i] == loc.decimal)) ++i;
  skip();
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Points in a file of `size` bytes, as a text for the warning.
std::string PointsIn(uint64_t size) {
  if (size >= 24 && (size - 8) % 16 == 0)
    return std::to_string((size - 8) / 16) + " points";
  return std::to_string(size) + " bytes, which is no whole number of points";
}

}  // namespace

bool WriteVecFile(App& app, std::string& reason) {
  const MainForm& f = app.form;
  const Locale& loc = app.io.locale;
  // The boxes are read as the sweep reads them, so the file holds the
  // limits the sweep on show uses, under every locale.
  if (!HoldsNumber(f.txtStart.caption, loc)) {
    reason = "The start frequency \"" + f.txtStart.caption + "\" is no number";
    return false;
  }
  if (!HoldsNumber(f.txtStop.caption, loc)) {
    reason = "The stop frequency \"" + f.txtStop.caption + "\" is no number";
    return false;
  }
  const double start = ParseDot(f.txtStart.caption, loc);
  const double stop = ParseDot(f.txtStop.caption, loc);
  const size_t n = PointCount(app);
  if (n == 0) {
    reason = "There is no sweep to save";
    return false;
  }
  const std::string bytes = EncodeVec(
      std::span(app.Adc_mag).first(n), std::span(app.Adc_ph).first(n),
      std::span(app.DdsWord).first(n), StoreFloat(start), StoreFloat(stop));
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
  // Non-blocking, so that a FIFO with no writer cannot hold the window;
  // only a regular file is then read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = ErrnoText(errno);
    return false;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = ErrnoText(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = ErrnoText(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "It is not a regular file";
    return false;
  }
  const size_t size = VecFileSize(n);
  const std::string sweepHas = "; the sweep has " + std::to_string(n) +
                               " points (Champ " +
                               std::to_string(app.settings.Champ) + ")";
  if (static_cast<uint64_t>(st.st_size) != size) {
    reason = "The file holds " + PointsIn(static_cast<uint64_t>(st.st_size)) +
             sweepHas;
    return false;
  }
  // One byte more than expected is read, to catch a file that grew since.
  std::string bytes(size + 1, '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t k = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (k > 0) {
      got += static_cast<size_t>(k);
    } else if (k == 0) {
      break;
    } else if (errno != EINTR) {
      reason = ErrnoText(errno);
      return false;
    }
  }
  if (got != size) {
    reason = "The file holds " + PointsIn(got) + sweepHas;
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

  std::vector<CsvPoint> rows;
  rows.reserve(points);
  for (size_t i = 1; i <= points; ++i)
    rows.push_back({static_cast<double>(i) * app.FreqStep + app.SweepStart,
                    ReturnLoss(app, i), PhaseDeg(app, static_cast<int>(i))});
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
  f.CommonDialog1.FileName =
      WithDefaultExtension(*chosen, FilterExtension(f.CommonDialog1.Filter));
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
