// The .csv export for impedance-plotting tools: frequency, return loss and
// phase per point, then the limits, in a fixed number form that does not
// follow the locale.
#include "files/csv_file.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "model/app.h"
#include "core/control.h"
#include "core/numbers.h"
#include "measure/reflection.h"
#include "files/file_write.h"

namespace kx {

namespace {

const char kFilter[] = "Analyser files (*.csv)|*.csv|";
const char kLineEnd[] = "\r\n";

// "." whatever the locale; the general form gives the digit counts and the
// exponent form (E+08) the readers expect.
const Locale kPointLocale{'.', ','};

// The plotting tools' number form drops the 0 before the point: .5, -.25.
std::string DropLeadingZero(std::string s) {
  const size_t at = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (s.size() > at + 1 && s[at] == '0' && s[at + 1] == '.') s.erase(at, 1);
  return s;
}

std::string CsvNumber(double v) {
  return DropLeadingZero(FormatLocale(v, kPointLocale));
}
std::string CsvNumber(float v) {
  return DropLeadingZero(FormatLocale(v, kPointLocale));
}

// To 2 decimals, halves to even. The product with 100 may round onto a
// half that the value itself is not; its exact error says which way.
double RoundEven2(double x) {
  const double y = x * 100;
  if (!std::isfinite(y)) return x;
  double r = RoundEven(y);
  const double err = std::fma(x, 100.0, -y);
  if (err != 0 && std::fabs(y - std::trunc(y)) == 0.5)
    r = err > 0 ? std::ceil(y) : std::floor(y);
  return r / 100;
}

// Minus the level the chart and the markers show for the point, without
// the loop calibration: the same offsets, applied the same way, for either
// detector variant.
double ReturnLoss(App& app, size_t i) {
  return -LevelDB(app, static_cast<int>(i), false);
}

}  // namespace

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

  std::string text = "\"Frequency(Hz)\",\"Return Loss(dB)\",\"Phase(deg)\"";
  text += kLineEnd;
  for (size_t i = 1; i <= points; ++i) {
    const double freq =
        RoundEven(static_cast<double>(i) * app.FreqStep + app.SweepStart);
    const double rl = RoundEven2(ReturnLoss(app, i));
    const double ph = RoundEven2(PhaseDeg(app, static_cast<int>(i)));
    text += CsvNumber(freq) + "," + CsvNumber(rl) + "," + CsvNumber(ph);
    text += kLineEnd;
  }
  text += CsvNumber(app.SweepStart) + "," + CsvNumber(app.SweepStop);
  text += kLineEnd;
  return ReplaceFile(app.form.CommonDialog1.FileName, text, reason);
}

void OnSaveCsv(App& app) {
  SaveThroughDialog(app, kFilter, WriteCsvFile,
                    "The sweep could not be exported to");
}

}  // namespace kx
