// SPDX-License-Identifier: GPL-3.0-or-later
// scikit-rf's feed lines and their time domain (tdr_truth.py), and the
// program on the serial virtual analyser signing a sweep of one of them as
// a user does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/handlers.h"
#include "core/numbers.h"
#include "fakes.h"
#include "measure/time_domain.h"
#include "model/app.h"
#include "model/signed_sweep.h"
#include "serial_sim.h"
#include "temp_files.h"

namespace kx::test {

// The velocity factor of the truth's lines and of the sample settings.
constexpr double kTruthVf = 0.66;

// Rows of numbers, one a line, as the truth script writes them.
inline std::vector<std::vector<double>> Rows(
    const std::filesystem::path& file) {
  std::vector<std::vector<double>> rows;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::vector<double> row;
    for (double v; l >> v;) row.push_back(v);
    if (!row.empty()) rows.push_back(row);
  }
  EXPECT_FALSE(rows.empty()) << file;
  return rows;
}

// scikit-rf's lines and their time domain for a sweep of `points` points
// from `start` to `stop` (tdr_truth.py says what the folder holds).
inline void WriteTruth(const TempDir& dir, double start, double stop,
                       int points, double gapM) {
  char args[160];
  std::snprintf(args, sizeof args, " %.17g %.17g %d %.17g %.17g", start, stop,
                points, kTruthVf, gapM);
  const std::string command = std::string(KORVEX_PYTHON) + " " +
                              KORVEX_SOURCE_DIR + "/tests/tdr_truth.py " +
                              dir.path().string() + args + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A curve of the truth script, read between its rows.
struct Curve {
  std::vector<std::vector<double>> rows;
  explicit Curve(std::vector<std::vector<double>> r) : rows(std::move(r)) {}
  double Reach() const { return rows.empty() ? 0 : rows.back()[0]; }
  double At(double d, size_t column) const {
    auto above = std::lower_bound(
        rows.begin(), rows.end(), d,
        [](const std::vector<double>& r, double x) { return r[0] < x; });
    if (above == rows.begin()) return (*above)[column];
    if (above == rows.end()) return rows.back()[column];
    const auto& a = *(above - 1);
    const auto& b = *above;
    return a[column] + (b[column] - a[column]) * (d - a[0]) / (b[0] - a[0]);
  }
};

// The largest value (or size) of a truth curve within `half` of a
// distance.
inline double PeakNear(const Curve& c, double d, double half, size_t column,
                       bool size = false) {
  double top = -INFINITY;
  for (const auto& row : c.rows)
    if (std::fabs(row[0] - d) <= half)
      top = std::max(top, size ? std::fabs(row[column]) : row[column]);
  return top;
}

// The program on the serial virtual analyser, out of Hold after its Load
// event.
struct SignedRig : SerialSim, LoadedRig {
  SignedRig() : LoadedRig(Io(), s) {
    TickThrough(*app);
    if (app->form.chkHold.Checked()) UserToggle(app->form.chkHold);
  }
  // The load from a file, limits typed into their boxes, and the sign
  // check as a user runs it: A, the capacitor in, B, the capacitor out.
  const SignedSweep& Sign(const std::filesystem::path& s1p, double startHz,
                          double stopHz, double seriesPf = 100) {
    std::string message;
    EXPECT_TRUE(simSwitch.SetLoadFile(s1p.string(), message)) << message;
    app->form.txtStart.caption = FormatLocale(startHz / 1e6, Locale{});
    app->form.txtStop.caption = FormatLocale(stopHz / 1e6, Locale{});
    TickThrough(*app);
    TickThrough(*app);
    app->windows.signForm.txtSignC.caption = FormatLocale(seriesPf, Locale{});
    app->windows.signForm.cmdSignA.click();
    TickThrough(*app);
    simSwitch.InsertSeriesCapacitor(true);
    app->windows.signForm.cmdSignB.click();
    TickThrough(*app);
    simSwitch.InsertSeriesCapacitor(false);
    const SignedSweep& sweep = app->signCheck.signedSweep;
    EXPECT_TRUE(sweep.Held()) << app->windows.signForm.lblSignResult.caption;
    std::printf("  signed sweep: %d sure, %d unsure, %d real\n", sweep.sure,
                sweep.unsure, sweep.real);
    return sweep;
  }
  // Γ of that signed sweep, as the time domain window takes it.
  ComplexTrace Signed(const std::filesystem::path& s1p, double startHz,
                      double stopHz, double seriesPf = 100) {
    return ComplexTraceOf(Sign(s1p, startHz, stopHz, seriesPf));
  }
};

}  // namespace kx::test
