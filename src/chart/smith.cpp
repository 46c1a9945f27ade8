// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/smith.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/clip.h"
#include "core/numbers.h"
#include "core/tr.h"

namespace kx {

namespace {

using Gamma = std::complex<double>;

constexpr double kPi = 3.141592653589793;
// The chart's circle leaves a margin inside the picture for the markers.
constexpr double kMargin = 0.04;
// A grid value stands this far (of the picture's side) inside its edges.
constexpr double kLabelInset = 0.03;
// The grid's values, in units of the reference.
constexpr double kGridValues[] = {0.2, 0.5, 1.0, 2.0, 5.0};

// The shorter side governs, so the circle stays round: a 3000 by 2000 picture gives 2000 * 0.46 =
// 920.
double Radius(const Control& pic) {
  return std::min(pic.width, pic.height) * (0.5 - kMargin);
}

void Line(Control& pic, float x1, float y1, float x2, float y2, int32_t colour,
          bool dashed = false) {
  if (ClipToBox(0, 0, pic.width, pic.height, x1, y1, x2, y2))
    DrawSegment(pic, x1, y1, x2, y2, colour, dashed);
}

// A curve through reflection coefficients, clipped to the picture.
void Curve(Control& pic, const std::vector<Gamma>& points,
           const SmithZoom& zoom, int32_t colour, bool dashed = false) {
  float px = 0, py = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    float x, y;
    SmithPlace(pic, points[i], x, y, zoom);
    if (i > 0) Line(pic, px, py, x, y, colour, dashed);
    px = x;
    py = y;
  }
}

// More points on each curve as the zoom grows, so that they stay round.
int Steps(int atWhole, const SmithZoom& zoom) {
  return atWhole * std::max(1, static_cast<int>(std::lround(
                                   std::sqrt(std::max(zoom.scale, 1.0)))));
}

// A constant-resistance circle as x runs over the angle's tangent, a
// constant-reactance arc as r runs from 0 outwards, and a circle of one size
// of reflection.
std::vector<Gamma> ResistanceCircle(double r, int steps) {
  std::vector<Gamma> out;
  const double from = -kPi / 2 + 1e-6, to = kPi / 2 - 1e-6;
  for (int i = 0; i <= steps; ++i)
    out.push_back(GammaOfZ(r, std::tan(from + (to - from) * i / steps), 1));
  return out;
}
std::vector<Gamma> ReactanceArc(double x, int steps) {
  std::vector<Gamma> out;
  for (int i = 0; i <= steps; ++i)
    out.push_back(GammaOfZ(std::pow(10.0, -3 + 6.0 * i / steps), x, 1));
  return out;
}
std::vector<Gamma> ReflectionCircle(double size, int steps) {
  std::vector<Gamma> out;
  for (int i = 0; i <= steps; ++i)
    out.push_back(std::polar(size, 2 * kPi * i / steps));
  return out;
}

bool Inside(const Control& pic, float x, float y, double inset) {
  return x >= inset && x <= pic.width - inset && y >= inset &&
         y <= pic.height - inset;
}

// The side of a point that lies towards (dx, dy), in the picture's
// directions (y downwards).
TextSide SideToward(double dx, double dy) {
  if (std::hypot(dx, dy) < 1e-9) return TextSide::AboveRight;
  static constexpr TextSide kSides[] = {TextSide::Right, TextSide::AboveRight,
                                        TextSide::Above, TextSide::AboveLeft,
                                        TextSide::Left,  TextSide::BelowLeft,
                                        TextSide::Below, TextSide::BelowRight};
  const double turn = std::atan2(-dy, dx) / (2 * kPi);  // -0.5 .. 0.5
  const long k = std::lround(turn * 8);
  return kSides[((k % 8) + 8) % 8];
}

// Writes a curve's value where the curve passes `at`, or while zoomed where
// it comes nearest to that within the picture; nothing where it does not
// show.
void CurveValue(Control& pic, const SmithZoom& zoom,
                const std::vector<Gamma>& curve, Gamma at, std::string text,
                int32_t colour, TextSide side) {
  const double inset = std::min(pic.width, pic.height) * kLabelInset;
  float x, y;
  SmithPlace(pic, at, x, y, zoom);
  if (!Inside(pic, x, y, inset)) {
    double best = INFINITY;
    for (const Gamma& g : curve) {
      float cx, cy;
      SmithPlace(pic, g, cx, cy, zoom);
      const double d = std::abs(g - at);
      if (d < best && Inside(pic, cx, cy, inset)) {
        best = d;
        x = cx;
        y = cy;
      }
    }
    if (!std::isfinite(best)) return;
  }
  DrawText(pic, {x, y, std::move(text), colour, side, 0, false});
}

void Cross(Control& pic, float x, float y, float size, int32_t colour) {
  Line(pic, x - size, y - size, x + size, y + size, colour);
  Line(pic, x - size, y + size, x + size, y - size, colour);
}

void Square(Control& pic, float x, float y, float size, int32_t colour) {
  Line(pic, x - size, y - size, x + size, y - size, colour);
  Line(pic, x + size, y - size, x + size, y + size, colour);
  Line(pic, x + size, y + size, x - size, y + size, colour);
  Line(pic, x - size, y + size, x - size, y - size, colour);
}

// A frequency in MHz to a thousandth of the span (1 Hz at most): the
// readout under the mouse gives every digit.
std::string Mhz(double hz, double spanHz, const Locale& loc) {
  int decimals = 6;
  if (spanHz > 0 && std::isfinite(spanHz))
    decimals = std::clamp(
        static_cast<int>(std::ceil(-std::log10(spanHz / 1e6 / 1000))), 0, 6);
  return FormatUpTo(hz / 1e6, decimals, loc) + " MHz";
}

}  // namespace

Gamma GammaOfZ(double r, double x, double z0) {
  const std::complex<double> z(r, x);
  return (z - z0) / (z + z0);
}

void SmithPlace(const Control& pic, Gamma g, float& x, float& y,
                const SmithZoom& zoom) {
  const double rad = Radius(pic) * zoom.scale;
  const Gamma d = g - zoom.centre;
  x = static_cast<float>(pic.width / 2.0 + d.real() * rad);
  y = static_cast<float>(pic.height / 2.0 - d.imag() * rad);
}

Gamma SmithGamma(const Control& pic, float x, float y, const SmithZoom& zoom) {
  const double rad = Radius(pic) * zoom.scale;
  if (!(rad > 0)) return {std::nan(""), std::nan("")};
  return zoom.centre +
         Gamma((x - pic.width / 2.0) / rad, (pic.height / 2.0 - y) / rad);
}

SmithZoom ZoomedAbout(const Control& pic, const SmithZoom& zoom, float x,
                      float y, double factor) {
  const double rad0 = Radius(pic);
  if (!(rad0 > 0) || !std::isfinite(factor) || !(factor > 0) ||
      !std::isfinite(x) || !std::isfinite(y))
    return zoom;
  const double scale = std::min(zoom.scale * factor, kSmithMaxZoom);
  if (scale <= 1 + 1e-9) return {};
  x = std::clamp(x, 0.0f, pic.width);
  y = std::clamp(y, 0.0f, pic.height);
  const Gamma at = SmithGamma(pic, x, y, zoom);
  const double rad = rad0 * scale;
  double re = at.real() - (x - pic.width / 2.0) / rad;
  double im = at.imag() - (pic.height / 2.0 - y) / rad;
  // The picture stays within the square the whole chart fills.
  const double hx = pic.width / 2.0 / rad0 * (1 - 1 / scale);
  const double hy = pic.height / 2.0 / rad0 * (1 - 1 / scale);
  re = std::clamp(re, -hx, hx);
  im = std::clamp(im, -hy, hy);
  return {scale, {re, im}};
}

void DrawSmith(Control& pic, const SignedSweep& s, const SmithLook& look) {
  ClearPicture(pic);
  pic.backColor = look.background;
  const SmithZoom& zoom = look.zoom;
  const bool held = s.Held() && s.z0 > 0;
  const double z0 = held ? s.z0 : look.z0;
  const Locale& loc = look.locale;
  const int circleSteps = Steps(180, zoom), arcSteps = Steps(120, zoom);

  // Grid: the outer circle (r = 0), resistance circles, reactance arcs and
  // the real axis, at normalised values a match is read against.
  std::vector<std::vector<Gamma>> circles, arcs;
  Curve(pic, ResistanceCircle(0, circleSteps), zoom, look.grid);
  for (double r : kGridValues) {
    circles.push_back(ResistanceCircle(r, circleSteps));
    Curve(pic, circles.back(), zoom, look.grid);
  }
  for (double x : kGridValues)
    for (double sign : {1.0, -1.0}) {
      arcs.push_back(ReactanceArc(sign * x, arcSteps));
      Curve(pic, arcs.back(), zoom, look.grid);
    }
  Curve(pic, {Gamma(-1, 0), Gamma(1, 0)}, zoom, look.grid);
  // Where the load is matched within SWR 2 and 1.5.
  std::vector<std::vector<Gamma>> swrCircles;
  for (double swr : kSmithSwr) {
    swrCircles.push_back(ReflectionCircle((swr - 1) / (swr + 1), circleSteps));
    Curve(pic, swrCircles.back(), zoom, look.swrCircle, true);
  }
  if (zoom.scale > 1) {
    // The picture's edge, where the zoomed chart is cut.
    const float w = pic.width, h = pic.height;
    Line(pic, 0, 0, w, 0, look.grid);
    Line(pic, w, 0, w, h, look.grid);
    Line(pic, w, h, 0, h, look.grid);
    Line(pic, 0, h, 0, 0, look.grid);
  }

  const float mark = std::min(pic.width, pic.height) / 100;
  if (held) {
    bool have = false;
    float px = 0, py = 0;
    bool prevUnsure = false;
    for (const SignedPoint& p : s.points) {
      if (!p.valid || !std::isfinite(p.r) || !std::isfinite(p.x)) {
        have = false;  // a gap, never a line across it
        continue;
      }
      float x, y;
      SmithPlace(pic, GammaOfZ(p.r, p.x, s.z0), x, y, zoom);
      const bool unsure = p.state == SignState::Unsure;
      if (have) Line(pic, px, py, x, y, look.trace, unsure || prevUnsure);
      if (unsure) Cross(pic, x, y, mark, look.unsure);
      have = true;
      px = x;
      py = y;
      prevUnsure = unsure;
    }
    // The markers, their names first among the texts: they move aside for
    // nothing.
    auto marker = [&](long i, int32_t colour, const std::string& name) {
      const SignedPoint* p = s.At(i);
      if (!p || !std::isfinite(p->r) || !std::isfinite(p->x)) return;
      float x, y;
      SmithPlace(pic, GammaOfZ(p->r, p->x, s.z0), x, y, zoom);
      Square(pic, x, y, 2 * mark, colour);
      if (Inside(pic, x, y, 0))
        DrawText(pic,
                 {x, y, name, colour, TextSide::AboveRight, 2 * mark, true});
    };
    marker(look.marker1, look.marker1Colour, "M1");
    marker(look.marker2, look.marker2Colour, "M2");
    marker(look.best, look.bestColour, Tr("Smith chart", "Min SWR"));
    // The trace's first and last frequencies at its ends, off the chart's
    // middle.
    const SignedPoint* ends[2] = {nullptr, nullptr};
    for (const SignedPoint& p : s.points)
      if (p.valid && std::isfinite(p.r) && std::isfinite(p.x)) {
        if (!ends[0]) ends[0] = &p;
        ends[1] = &p;
      }
    for (int k = 0; k < 2 && ends[0]; ++k) {
      if (k == 1 && ends[1] == ends[0]) break;
      float x, y;
      SmithPlace(pic, GammaOfZ(ends[k]->r, ends[k]->x, s.z0), x, y, zoom);
      if (!Inside(pic, x, y, 0)) continue;
      const double span = std::fabs(ends[1]->freq - ends[0]->freq);
      DrawText(pic, {x, y, Mhz(ends[k]->freq, span, loc), look.trace,
                     SideToward(x - pic.width / 2.0, y - pic.height / 2.0),
                     mark, true});
    }
  }

  // The SWR circles' names, then the grid's values in ohms: a resistance on
  // the real axis, a reactance at the outer circle, inside it.
  for (size_t k = 0; k < std::size(kSmithSwr); ++k) {
    const double swr = kSmithSwr[k];
    const double turn = k == 0 ? kPi / 4 : -kPi / 4;
    CurveValue(pic, zoom, swrCircles[k],
               std::polar((swr - 1) / (swr + 1), turn),
               FormatHash2(swr, loc) + ":1", look.swrCircle,
               k == 0 ? TextSide::AboveRight : TextSide::BelowRight);
  }
  for (size_t k = 0; k < std::size(kGridValues); ++k) {
    const double r = kGridValues[k];
    CurveValue(pic, zoom, circles[k], GammaOfZ(r, 0, 1),
               FormatHash2(r * z0, loc), look.gridText, TextSide::AboveLeft);
  }
  for (size_t k = 0; k < arcs.size(); ++k) {
    const double x = kGridValues[k / 2] * (k % 2 == 0 ? 1 : -1);
    const Gamma rim = GammaOfZ(0, x, 1);
    CurveValue(pic, zoom, arcs[k], rim,
               (x > 0 ? "+j" : "-j") + FormatHash2(std::fabs(x) * z0, loc),
               look.gridText, SideToward(-rim.real(), rim.imag()));
  }
}

long NearestSmithPoint(const SignedSweep& s, Gamma g, double radius) {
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
