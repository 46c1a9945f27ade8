// The .vec sweep file: five headerless blocks of little-endian IEEE 754
// numbers (Adc_mag, Adc_ph as floats, DdsWord as doubles, N = Champ + 1
// each, then start and stop in MHz as floats). Both commands put the
// analyser on hold first so the saved or loaded sweep stays on show.
//
// With no header, the length is the only sign of the point count a file was
// written with: a file of any other length than this sweep's is refused
// rather than read at the wrong offsets.
#include "files/vec_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

#include "model/app.h"
#include "core/control.h"
#include "core/numbers.h"
#include "measure/reflection.h"
#include "files/file_write.h"

namespace kx {

namespace {

const char kSaveFilter[] = "Analyser files (*.vec)|*.vec|";
const char kOpenFilter[] =
    "Analyzer_Files (*.vec)|*.vec|All files (*)|*|";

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

size_t FileSize(size_t points) { return 16 * points + 8; }

template <typename U>
void PutLE(std::string& out, U bits) {
  for (size_t k = 0; k < sizeof(U); ++k)
    out += static_cast<char>((bits >> (8 * k)) & 0xFF);
}

template <typename U>
U GetLE(const unsigned char* p) {
  U bits = 0;
  for (size_t k = 0; k < sizeof(U); ++k)
    bits |= static_cast<U>(p[k]) << (8 * k);
  return bits;
}

void PutFloat(std::string& out, float v) {
  PutLE(out, std::bit_cast<uint32_t>(v));
}
void PutDouble(std::string& out, double v) {
  PutLE(out, std::bit_cast<uint64_t>(v));
}
float GetFloat(const unsigned char* p) {
  return std::bit_cast<float>(GetLE<uint32_t>(p));
}
double GetDouble(const unsigned char* p) {
  return std::bit_cast<double>(GetLE<uint64_t>(p));
}

std::string ErrnoText(int err) { return std::generic_category().message(err); }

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
  std::string bytes;
  bytes.reserve(FileSize(n));
  for (size_t i = 0; i < n; ++i) PutFloat(bytes, app.Adc_mag[i]);
  for (size_t i = 0; i < n; ++i) PutFloat(bytes, app.Adc_ph[i]);
  for (size_t i = 0; i < n; ++i) PutDouble(bytes, app.DdsWord[i]);
  PutFloat(bytes, StoreFloat(start));
  PutFloat(bytes, StoreFloat(stop));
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
  const std::string sweepHas = "; the sweep has " + std::to_string(n) +
                               " points (Champ " +
                               std::to_string(app.settings.Champ) + ")";
  if (static_cast<uint64_t>(st.st_size) != FileSize(n)) {
    reason = "The file holds " + PointsIn(static_cast<uint64_t>(st.st_size)) +
             sweepHas;
    return false;
  }
  // One byte more than expected is read, to catch a file that grew since.
  std::string bytes(FileSize(n) + 1, '\0');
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
  if (got != FileSize(n)) {
    reason = "The file holds " + PointsIn(got) + sweepHas;
    return false;
  }

  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < n; ++i) app.Adc_mag[i] = GetFloat(p + 4 * i);
  for (size_t i = 0; i < n; ++i) app.Adc_ph[i] = GetFloat(p + 4 * (n + i));
  for (size_t i = 0; i < n; ++i) app.DdsWord[i] = GetDouble(p + 8 * (n + i));
  const float start = GetFloat(p + 16 * n);
  const float stop = GetFloat(p + 16 * n + 4);
  f.txtStart.caption = FormatLocale(start, app.io.locale);
  f.txtStop.caption = FormatLocale(stop, app.io.locale);
  return true;
}

void OnSaveVec(App& app) {
  SaveThroughDialog(app, kSaveFilter, WriteVecFile,
                    "The sweep could not be saved to");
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
