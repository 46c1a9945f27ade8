// SPDX-License-Identifier: GPL-3.0-or-later
// The Smith chart of a signed sweep, drawn as segments and texts onto a
// picture: the resistance and reactance grid at the reference with its
// values, the SWR circles of 1.5 and 2, the trace with its unsure points
// marked and its first and last frequencies, and the markers. The picture
// shows the whole chart or a zoomed part of it; nothing lies outside it.
#pragma once

#include <complex>
#include <cstdint>

#include "core/control.h"
#include "core/outside_interfaces.h"
#include "model/dialog_forms.h"
#include "model/signed_sweep.h"

namespace kx {

struct SmithLook {
  int32_t background = kBlack, grid = 0x505050, trace = 0xFFFF00;
  int32_t gridText = 0xA0A0A0;   // the grid's values
  int32_t swrCircle = 0xB0B000;  // teal
  int32_t unsure = kWhite, marker1Colour = kRed, marker2Colour = 0xFF00;
  int32_t bestColour = kGreen;
  long marker1 = -1, marker2 = -1, best = -1;  // point indexes; -1 for none
  double z0 = 50;  // the grid's reference while no signed sweep is held
  SmithZoom zoom;
  Locale locale;
};

// The SWR circles drawn: their SWR and the size of the reflection on each.
inline constexpr double kSmithSwr[] = {2.0, 1.5};
// How far the wheel zooms in, and by how much a step of it.
inline constexpr double kSmithMaxZoom = 32;
inline constexpr double kSmithZoomStep = 1.41421356237309505;

// The reflection coefficient of r + jx at reference z0.
std::complex<double> GammaOfZ(double r, double x, double z0);
// Where a reflection coefficient lies on the picture, in its twips (at
// scale 1 the unit circle fills the picture's square), and back.
void SmithPlace(const Control& pic, std::complex<double> g, float& x, float& y,
                const SmithZoom& zoom = {});
std::complex<double> SmithGamma(const Control& pic, float x, float y,
                                const SmithZoom& zoom = {});

// The zoom `factor` times larger (smaller below 1) that keeps the chart's
// point at (x, y) where it is, as far as the picture stays on the whole
// chart's square; at a scale of 1 or less the whole chart again.
SmithZoom ZoomedAbout(const Control& pic, const SmithZoom& zoom, float x,
                      float y, double factor);

// Clears the picture and draws the grid, and the sweep when one is held.
// Every point drawn is a valid point of the signed sweep.
void DrawSmith(Control& pic, const SignedSweep& s, const SmithLook& look);

// The valid point nearest to a reflection coefficient; -1 when none lies
// within `radius` (in units of the chart's radius).
long NearestSmithPoint(const SignedSweep& s, std::complex<double> g,
                       double radius);

}  // namespace kx
