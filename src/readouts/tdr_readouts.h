// SPDX-License-Identifier: GPL-3.0-or-later
// What the time domain window says of a response: what it shows, the range
// without aliasing, the resolution, the cursor and the fault table.
#pragma once

#include <string>
#include <vector>

#include "chart/tdr_chart.h"
#include "core/outside_interfaces.h"
#include "measure/time_domain.h"

namespace kx {

// The window functions in the order cboTdrWindow lists them.
inline constexpr TdrWindow kTdrWindows[] = {
    TdrWindow::Rectangular, TdrWindow::Hann, TdrWindow::Kaiser6};
std::string TdrWindowName(TdrWindow window);

struct TdrTexts {
  std::string help;                            // lblTdrHelp
  std::string range, resolution;               // lblTdrRange, lblTdrResolution
  std::string cursor;                          // lblTdrCursor
  std::vector<std::vector<std::string>> rows;  // tblTdrFaults
};

// `harmonic`: whether the sweep lies on a harmonic grid (low pass can be
// chosen); `corrected`: whether the calibration corrected the signed sweep;
// `cursorM`: where the cursor stands (NaN for nowhere). A cursor on a fault
// of `faults` reads its peak.
TdrTexts TdrTextsOf(const TimeResponse& r, TdrWindow window, TdrCurve view,
                    const std::vector<TdrFault>& faults, bool harmonic,
                    bool corrected, double cursorM, const Locale& loc);

}  // namespace kx
