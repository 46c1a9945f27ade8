// SPDX-License-Identifier: GPL-3.0-or-later
// L-networks that match a load R + jX to a resistance Z0 at one frequency.
#pragma once

#include <complex>
#include <vector>

namespace kx {

struct MatchElement {
  bool shunt = false;  // across the line, else in series with it
  double x = 0;        // reactance, ohm: > 0 an inductor, < 0 a capacitor
  double henry = 0;    // the inductor's value where x > 0, else 0
  double farad = 0;    // the capacitor's value where x < 0, else 0
};

struct LNetwork {
  // Series element next to the load (R <= Z0), or shunt element next to it
  // (R^2 + X^2 >= R Z0, i.e. the load's conductance at most 1/Z0).
  bool shuntAtLoad = false;
  // x is infinite for a shunt element that is not needed (an open).
  MatchElement atLoad, atSource;
};

// Every L-network matching r + jx to z0 at freqHz: up to two of each
// topology, where it exists. Empty for r <= 0, z0 <= 0 or a non-finite
// input. A load that is already z0 gives none.
std::vector<LNetwork> MatchL(double r, double x, double z0, double freqHz);

// The impedance the source sees through a network into the load, for
// checking one computation by another.
std::complex<double> ThroughNetwork(const LNetwork& n,
                                    std::complex<double> load);

}  // namespace kx
