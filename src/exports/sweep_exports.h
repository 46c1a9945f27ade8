// SPDX-License-Identifier: GPL-3.0-or-later
// The files a sweep is exported to, from its result: the window's File
// menu and korvex-cli write the same bytes through these.
#pragma once

#include <cstdint>
#include <string>

#include "files/touchstone.h"
#include "measure/result.h"
#include "model/settings.h"
#include "model/signed_sweep.h"

namespace kx {

// The reference impedance the files name: the settings file's own figure
// where the setting in force is that figure.
double FileZ0(const Settings& s);

// The date a file is stamped with: now, local time; SOURCE_DATE_EPOCH, in
// UTC, where it is set, so that the same sweep gives the same bytes.
std::string FileDateText();

// The comment lines every .s1p starts with: program, date, limits and the
// detector variant.
std::vector<std::string> S1pHeading(const Sweep& s, const Settings& set);

// What the comments say of the bridge calibration behind a corrected result.
struct S1pCorrection {
  int64_t takenAt = 0;  // when its standards were taken, seconds (Unix)
  double seriesPf = 0;  // its fourth standard's capacitor
  std::string portExtension = "0";  // metres, as given
};

// The Touchstone one-port of a reflection result, the points it measured in
// rising frequency. `withSign`: a sign check's signed sweep whose sweep A
// `shown` is; its signs go on the angles of a result that is not corrected
// (a corrected one carries its own). False with the reason when there is
// nothing to write.
bool S1pOf(const Result& shown, const Settings& set,
           const SignedSweep* withSign, const S1pCorrection& correction,
           OnePortSweep& out, std::string& reason);

// The .vec bytes of a result's sweep, at the limits it was taken at.
std::string VecOf(const Result& shown);

// The .csv text of a result: minus the level without the loop calibration,
// and the phase, per measured point. False with the reason.
bool CsvOf(const Result& shown, std::string& text, std::string& reason);

// Every column of a result: in Reflection frequency, R.L., SWR, phase, Rs,
// Xs, |Z|, Re and Im of Gamma where signed, and what the point is
// (corrected, signed or not); in Transmission frequency, level, phase and
// the group delay over `gdAperture` points. `withSign`: as for S1pOf.
bool CsvFullOf(const Result& shown, const SignedSweep* withSign, int gdAperture,
               std::string& text, std::string& reason);

}  // namespace kx
