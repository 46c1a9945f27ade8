// SPDX-License-Identifier: GPL-3.0-or-later
// The antenna answers of a reflection sweep: the SWR 2.0 and 1.5 bandwidths
// round the best point and the resonance next to it.
#pragma once

#include "measure/edges.h"
#include "measure/result.h"

namespace kx {

struct AntennaAnswers {
  bool any = false;  // a best point was found
  double bestFreq = kNaN, bestSwr = kNaN;
  Edges swr2, swr15;
  Answer resFreq, resRs;
};

// From the measured points only: the best point is the least SWR among them
// (the first of equal ones), so it never stands on a point not measured.
AntennaAnswers AnalyseAntenna(const Result& result);

}  // namespace kx
