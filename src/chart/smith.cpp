// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/smith.h"

#include <cmath>

namespace kx {

namespace {

constexpr double kPi = 3.141592653589793;
// The chart's circle leaves a margin inside the picture for the markers.
constexpr double kMargin = 0.04;

double Radius(const Control& pic) {
  return std::min(pic.width, pic.height) * (0.5 - kMargin);
}

void Polyline(Control& pic, std::complex<double> (*at)(double, double),
              double k, double from, double to, int steps, int32_t colour) {
  float px = 0, py = 0;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    float x, y;
    SmithPlace(pic, at(k, t), x, y);
    if (i > 0) DrawSegment(pic, px, py, x, y, colour);
    px = x;
    py = y;
  }
}

// A constant-resistance circle as x runs over the angle's tangent, and a
// constant-reactance arc as r runs from 0 outwards.
std::complex<double> OnResistance(double r, double angle) {
  return GammaOfZ(r, std::tan(angle), 1);
}
std::complex<double> OnReactance(double x, double logR) {
  return GammaOfZ(std::pow(10.0, logR), x, 1);
}

void Cross(Control& pic, float x, float y, float size, int32_t colour) {
  DrawSegment(pic, x - size, y - size, x + size, y + size, colour);
  DrawSegment(pic, x - size, y + size, x + size, y - size, colour);
}

void Square(Control& pic, float x, float y, float size, int32_t colour) {
  DrawSegment(pic, x - size, y - size, x + size, y - size, colour);
  DrawSegment(pic, x + size, y - size, x + size, y + size, colour);
  DrawSegment(pic, x + size, y + size, x - size, y + size, colour);
  DrawSegment(pic, x - size, y + size, x - size, y - size, colour);
}

}  // namespace

std::complex<double> GammaOfZ(double r, double x, double z0) {
  const std::complex<double> z(r, x);
  return (z - z0) / (z + z0);
}

void SmithPlace(const Control& pic, std::complex<double> g, float& x,
                float& y) {
  const double rad = Radius(pic);
  x = static_cast<float>(pic.width / 2.0 + g.real() * rad);
  y = static_cast<float>(pic.height / 2.0 - g.imag() * rad);
}

std::complex<double> SmithGamma(const Control& pic, float x, float y) {
  const double rad = Radius(pic);
  if (!(rad > 0)) return {std::nan(""), std::nan("")};
  return {(x - pic.width / 2.0) / rad, (pic.height / 2.0 - y) / rad};
}

void DrawSmith(Control& pic, const SignedSweep& s, const SmithLook& look) {
  ClearPicture(pic);
  pic.backColor = look.background;
  // Grid: the outer circle (r = 0), resistance circles, reactance arcs and
  // the real axis, at normalised values a match is read against.
  for (double r : {0.0, 0.2, 0.5, 1.0, 2.0, 5.0})
    Polyline(pic, OnResistance, r, -kPi / 2 + 1e-6, kPi / 2 - 1e-6, 180,
             look.grid);
  for (double x : {0.2, 0.5, 1.0, 2.0, 5.0})
    for (double sign : {1.0, -1.0})
      Polyline(pic, OnReactance, sign * x, -3, 3, 120, look.grid);
  {
    float x1, y1, x2, y2;
    SmithPlace(pic, {-1, 0}, x1, y1);
    SmithPlace(pic, {1, 0}, x2, y2);
    DrawSegment(pic, x1, y1, x2, y2, look.grid);
  }
  if (!s.Held() || !(s.z0 > 0)) return;

  const float mark = std::min(pic.width, pic.height) / 100;
  bool have = false;
  float px = 0, py = 0;
  bool prevUnsure = false;
  for (const SignedPoint& p : s.points) {
    if (!p.valid || !std::isfinite(p.r) || !std::isfinite(p.x)) {
      have = false;  // a gap, never a line across it
      continue;
    }
    float x, y;
    SmithPlace(pic, GammaOfZ(p.r, p.x, s.z0), x, y);
    const bool unsure = p.state == SignState::Unsure;
    if (have) DrawSegment(pic, px, py, x, y, look.trace, unsure || prevUnsure);
    if (unsure) Cross(pic, x, y, mark, look.unsure);
    have = true;
    px = x;
    py = y;
    prevUnsure = unsure;
  }
  auto marker = [&](long i, int32_t colour) {
    const SignedPoint* p = s.At(i);
    if (!p || !std::isfinite(p->x)) return;
    float x, y;
    SmithPlace(pic, GammaOfZ(p->r, p->x, s.z0), x, y);
    Square(pic, x, y, 2 * mark, colour);
  };
  marker(look.marker1, look.marker1Colour);
  marker(look.marker2, look.marker2Colour);
}

long NearestSmithPoint(const SignedSweep& s, std::complex<double> g,
                       double radius) {
  long best = -1;
  double bestD = radius;
  for (size_t i = 0; i < s.points.size(); ++i) {
    const SignedPoint& p = s.points[i];
    if (!p.valid || !std::isfinite(p.x)) continue;
    const double d = std::abs(GammaOfZ(p.r, p.x, s.z0) - g);
    if (d <= bestD) {
      bestD = d;
      best = static_cast<long>(i);
    }
  }
  return best;
}

}  // namespace kx
