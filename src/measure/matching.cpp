// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/matching.h"

#include <cmath>

namespace kx {

namespace {

constexpr double kTwoPi = 6.283185307179586;

MatchElement Element(bool shunt, double x, double freqHz) {
  MatchElement e;
  e.shunt = shunt;
  e.x = x;
  if (!std::isfinite(x)) return e;  // no element: an open across
  if (x > 0) e.henry = x / (kTwoPi * freqHz);
  if (x < 0) e.farad = -1 / (kTwoPi * freqHz * x);
  return e;
}

// Too small an element to be one: 0 ohm in series, an open across.
bool Useful(double seriesX, double shuntB, double z0) {
  return std::isfinite(seriesX) && std::isfinite(shuntB) &&
         !(std::fabs(seriesX) < 1e-9 * z0 && std::fabs(shuntB) * z0 < 1e-9);
}

}  // namespace

std::vector<LNetwork> MatchL(double r, double x, double z0, double freqHz) {
  std::vector<LNetwork> out;
  if (!(r > 0) || !(z0 > 0) || !(freqHz > 0) || !std::isfinite(r) ||
      !std::isfinite(x) || !std::isfinite(z0) || !std::isfinite(freqHz))
    return out;
  // Series element next to the load: it makes R + jX' whose admittance has
  // the conductance 1/Z0; the shunt element cancels the susceptance left.
  if (r <= z0) {
    for (double s : {1.0, -1.0}) {
      const double xTotal = s * std::sqrt(r * (z0 - r));
      // At R = Z0 both roots are the one series element that cancels X.
      if (s < 0 && xTotal == 0) break;
      const double seriesX = xTotal - x;
      // Y of r + j xTotal is (r - j xTotal) / (r^2 + xTotal^2); cancel Im.
      const double b = xTotal / (r * r + xTotal * xTotal);
      if (!Useful(seriesX, b, z0)) continue;
      LNetwork n;
      n.shuntAtLoad = false;
      n.atLoad = Element(false, seriesX, freqHz);
      n.atSource = Element(true, b != 0 ? -1 / b : INFINITY, freqHz);
      out.push_back(n);
    }
  }
  // Shunt element next to the load: it leaves an impedance whose real part
  // is Z0; the series element cancels the reactance left.
  const double g = r / (r * r + x * x), bl = -x / (r * r + x * x);
  if (g <= 1 / z0) {
    for (double s : {1.0, -1.0}) {
      // G^2 + Btot^2 = G / Z0 makes Re(1 / (G + j Btot)) = Z0.
      const double bTotal = s * std::sqrt(std::max(0.0, g / z0 - g * g));
      if (s < 0 && bTotal == 0) break;  // one root only
      const double shuntB = bTotal - bl;
      const double xLeft = -bTotal / (g * g + bTotal * bTotal);
      const double seriesX = -xLeft;
      if (!Useful(seriesX, shuntB, z0)) continue;
      LNetwork n;
      n.shuntAtLoad = true;
      n.atLoad =
          Element(true, std::fabs(shuntB) > 0 ? -1 / shuntB : INFINITY, freqHz);
      n.atSource = Element(false, seriesX, freqHz);
      out.push_back(n);
    }
  }
  return out;
}

std::complex<double> ThroughNetwork(const LNetwork& n,
                                    std::complex<double> load) {
  auto apply = [](const MatchElement& e, std::complex<double> z) {
    const std::complex<double> jx(0, e.x);
    if (!e.shunt) return z + jx;
    if (!std::isfinite(e.x)) return z;  // an open across the line
    return 1.0 / (1.0 / z + 1.0 / jx);
  };
  return apply(n.atSource, apply(n.atLoad, load));
}

}  // namespace kx
