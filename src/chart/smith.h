// SPDX-License-Identifier: GPL-3.0-or-later
// The Smith chart of a signed sweep, drawn as segments onto a picture: the
// resistance and reactance grid at the reference, the trace with its unsure
// points marked, and markers 1 and 2.
#pragma once

#include <complex>
#include <cstdint>

#include "core/control.h"
#include "model/signed_sweep.h"

namespace kx {

struct SmithLook {
  int32_t background = kBlack, grid = 0x505050, trace = 0xFFFF00;
  int32_t unsure = kWhite, marker1Colour = kRed, marker2Colour = 0xFF00;
  long marker1 = -1, marker2 = -1;  // point indexes; -1 for none
};

// The reflection coefficient of r + jx at reference z0.
std::complex<double> GammaOfZ(double r, double x, double z0);
// Where a reflection coefficient lies on the picture, in its twips (the
// unit circle fills the picture's square), and back.
void SmithPlace(const Control& pic, std::complex<double> g, float& x, float& y);
std::complex<double> SmithGamma(const Control& pic, float x, float y);

// Clears the picture and draws the grid, and the sweep when one is held.
// Every point drawn is a valid point of the signed sweep.
void DrawSmith(Control& pic, const SignedSweep& s, const SmithLook& look);

// The valid point nearest to a reflection coefficient; -1 when none lies
// within `radius` (in units of the chart's radius).
long NearestSmithPoint(const SignedSweep& s, std::complex<double> g,
                       double radius);

}  // namespace kx
