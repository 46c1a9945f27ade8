// SPDX-License-Identifier: GPL-3.0-or-later
// The Smith chart's drawing as the picture holds it: where a load lands
// and how its points are marked, the grid's values and the SWR circles
// where they belong, the markers and the trace's end frequencies on their
// points, and a zoom that keeps the point under the mouse and draws nothing
// outside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "chart/smith.h"

namespace kx {
namespace {

using Complex = std::complex<double>;
constexpr double kPi = 3.141592653589793;

Control Picture() {
  Control pic;
  pic.width = pic.height = 6000;
  return pic;
}

const PictureText* Find(const Control& pic, const std::string& text) {
  for (const PictureText& t : pic.texts)
    if (t.text == text) return &t;
  return nullptr;
}

Complex GammaAt(const Control& pic, float x, float y,
                const SmithZoom& zoom = {}) {
  return SmithGamma(pic, x, y, zoom);
}

// Five points: two sure, one not measured, a real one and an unsure one.
SignedSweep Fixture() {
  SignedSweep s;
  s.z0 = 50;
  s.champ = 4;
  // valid, frequency, R, X, sign
  s.points = {
      {true, 1e6, 50, 50, SignState::Sure},
      {true, 2e6, 25, -25, SignState::Sure},
      {false, 3e6, 0, 0, SignState::Sure},
      {true, 4e6, 100, 0, SignState::Real},
      {true, 5e6, 10, 40, SignState::Unsure},
  };
  return s;
}

// The Smith chart's drawing: where a load lands, the colours it is given,
// unsure points marked, gaps where a point was not measured, and no trace
// at all without a signed sweep.
TEST(SmithChart, TraceLandsOnItsLoadsInTheirColoursWithGapsAndMarks) {
  Control pic;
  pic.width = pic.height = 6000;
  SmithLook look;
  look.trace = 0x00FF00;
  look.unsure = 0xFFFFFF;
  look.marker1Colour = 0x0000FF;
  SignedSweep none;
  DrawSmith(pic, none, look);
  const size_t grid = pic.drawing.size();
  EXPECT_GT(grid, 500u);
  for (const Segment& s : pic.drawing)
    EXPECT_TRUE(s.color == look.grid || s.color == look.swrCircle);

  const SignedSweep s = Fixture();
  look.marker1 = 1;
  DrawSmith(pic, s, look);
  std::vector<Segment> trace, crosses, marker;
  for (size_t k = grid; k < pic.drawing.size(); ++k) {
    const Segment& g = pic.drawing[k];
    if (g.color == look.unsure)
      crosses.push_back(g);
    else if (g.color == look.marker1Colour)
      marker.push_back(g);
    else
      trace.push_back(g);
  }
  // 0-1 joined, 1 and 3 not (point 2 is a gap), 3-4 dashed to the unsure.
  ASSERT_EQ(trace.size(), 2u);
  auto at = [&](double r, double x) {
    float px, py;
    SmithPlace(pic, GammaOfZ(r, x, 50), px, py);
    return std::pair{px, py};
  };
  EXPECT_EQ(std::pair(trace[0].x1, trace[0].y1), at(50, 50));
  EXPECT_EQ(std::pair(trace[0].x2, trace[0].y2), at(25, -25));
  EXPECT_FALSE(trace[0].dashed);
  EXPECT_EQ(std::pair(trace[1].x1, trace[1].y1), at(100, 0));
  EXPECT_TRUE(trace[1].dashed);
  // 50 + j50 lies above the axis, 25 - j25 below it; 100 ohm on it.
  EXPECT_LT(at(50, 50).second, 3000);
  EXPECT_GT(at(25, -25).second, 3000);
  EXPECT_FLOAT_EQ(at(100, 0).second, 3000);
  EXPECT_EQ(crosses.size(), 2u);  // one cross, two strokes
  EXPECT_EQ(marker.size(), 4u);   // a square round point 1
  // The point under the mouse, back from the picture.
  const auto [mx, my] = at(25, -25);
  EXPECT_EQ(NearestSmithPoint(s, SmithGamma(pic, mx + 20, my), 0.05), 1);
  EXPECT_EQ(NearestSmithPoint(s, SmithGamma(pic, 0, 0), 0.05), -1);
}

TEST(SmithChart, GridValuesAndSwrCirclesStandWhereTheyBelong) {
  Control pic = Picture();
  SmithLook look;
  DrawSmith(pic, SignedSweep{}, look);
  // Each value where its curve meets the real axis or the outer circle
  // (written inside it, towards the middle); the SWR circles' names on
  // them.
  const struct {
    const char* text;
    Complex at;
    TextSide side;
  } want[] = {
      {"10", GammaOfZ(10, 0, 50), TextSide::AboveLeft},
      {"25", {-1.0 / 3, 0}, TextSide::AboveLeft},
      {"50", {0, 0}, TextSide::AboveLeft},
      {"100", {1.0 / 3, 0}, TextSide::AboveLeft},
      {"250", GammaOfZ(250, 0, 50), TextSide::AboveLeft},
      {"+j10", GammaOfZ(0, 10, 50), TextSide::BelowRight},
      {"-j10", GammaOfZ(0, -10, 50), TextSide::AboveRight},
      {"+j25", GammaOfZ(0, 25, 50), TextSide::BelowRight},
      {"-j25", GammaOfZ(0, -25, 50), TextSide::AboveRight},
      {"+j50", {0, 1}, TextSide::Below},
      {"-j50", {0, -1}, TextSide::Above},
      {"+j100", GammaOfZ(0, 100, 50), TextSide::BelowLeft},
      {"-j100", GammaOfZ(0, -100, 50), TextSide::AboveLeft},
      {"+j250", GammaOfZ(0, 250, 50), TextSide::BelowLeft},
      {"-j250", GammaOfZ(0, -250, 50), TextSide::AboveLeft},
      {"2:1", std::polar(1.0 / 3, kPi / 4), TextSide::AboveRight},
      {"1.5:1", std::polar(0.2, -kPi / 4), TextSide::BelowRight},
  };
  EXPECT_EQ(pic.texts.size(), std::size(want));
  for (const auto& w : want) {
    SCOPED_TRACE(w.text);
    const PictureText* t = Find(pic, w.text);
    ASSERT_NE(t, nullptr);
    EXPECT_LT(std::abs(GammaAt(pic, t->x, t->y) - w.at), 1e-4);
    EXPECT_EQ(t->side, w.side);
    EXPECT_FALSE(t->movable);
    const bool swr = std::string(w.text).find(':') != std::string::npos;
    EXPECT_EQ(t->color, swr ? look.swrCircle : look.gridText);
  }

  // The SWR circles: |Γ| = 1/3 and 0.2, dashed, all the way round.
  int on2 = 0, on15 = 0;
  for (const Segment& g : pic.drawing) {
    if (g.color != look.swrCircle) continue;
    EXPECT_TRUE(g.dashed);
    for (auto [x, y] : {std::pair{g.x1, g.y1}, std::pair{g.x2, g.y2}}) {
      const double size = std::abs(GammaAt(pic, x, y));
      if (std::abs(size - 1.0 / 3) < 1e-3)
        ++on2;
      else if (std::abs(size - 0.2) < 1e-3)
        ++on15;
      else
        ADD_FAILURE() << "|G| " << size;
    }
  }
  EXPECT_GE(on2, 360);
  EXPECT_GE(on15, 360);

  // Another reference names its own ohms: the held sweep's, else the
  // settings' (a decimal comma where the locale has one).
  look.z0 = 75;
  look.locale = Locale{',', '.'};
  DrawSmith(pic, SignedSweep{}, look);
  for (const char* text : {"15", "37,5", "75", "150", "375", "+j375", "1,5:1"})
    EXPECT_NE(Find(pic, text), nullptr) << text;
  SignedSweep held = Fixture();
  held.z0 = 25;
  DrawSmith(pic, held, look);
  EXPECT_NE(Find(pic, "+j125"), nullptr);
  EXPECT_EQ(Find(pic, "+j375"), nullptr);
}

TEST(SmithChart, MarkersAndEndFrequenciesOnTheirPoints) {
  Control pic = Picture();
  SmithLook look;
  look.trace = 0xFF00FF;
  look.marker1Colour = 0x0000FF;
  look.marker2Colour = 0xFF0000;
  look.bestColour = 0x00C000;
  look.marker1 = 0;
  look.marker2 = 3;
  look.best = 1;
  const SignedSweep s = Fixture();
  DrawSmith(pic, s, look);
  auto place = [&](long i) {
    float x, y;
    SmithPlace(pic, GammaOfZ(s.points[i].r, s.points[i].x, 50), x, y);
    return std::pair{x, y};
  };
  const struct {
    const char* text;
    int32_t colour;
    long point;
  } want[] = {
      {"M1", look.marker1Colour, 0},
      {"M2", look.marker2Colour, 3},
      {"Min SWR", look.bestColour, 1},
      {"1 MHz", look.trace, 0},  // the first and last points measured
      {"5 MHz", look.trace, 4},
  };
  // In this order, before the grid's values: they take room first.
  ASSERT_GE(pic.texts.size(), std::size(want));
  for (size_t k = 0; k < std::size(want); ++k) {
    const auto& w = want[k];
    SCOPED_TRACE(w.text);
    const PictureText& t = pic.texts[k];
    EXPECT_EQ(t.text, w.text);
    EXPECT_EQ(t.color, w.colour);
    EXPECT_TRUE(t.movable);
    EXPECT_GT(t.clearance, 0);
    EXPECT_EQ(std::pair(t.x, t.y), place(w.point));
    if (w.colour == look.trace) continue;
    // A square round the marker's point.
    std::vector<Segment> square;
    for (const Segment& g : pic.drawing)
      if (g.color == w.colour) square.push_back(g);
    ASSERT_EQ(square.size(), 4u);
    float cx = 0, cy = 0;
    for (const Segment& g : square) {
      cx += (g.x1 + g.x2) / 8;
      cy += (g.y1 + g.y2) / 8;
    }
    EXPECT_NEAR(cx, place(w.point).first, 0.01);
    EXPECT_NEAR(cy, place(w.point).second, 0.01);
  }
  // The end frequencies lie off the chart's middle: 50 + j50 lies above
  // and right of it, 10 + j40 above it.
  EXPECT_EQ(pic.texts[3].side, TextSide::AboveRight);
  EXPECT_EQ(pic.texts[4].side, TextSide::Above);

  // A marker on a point not measured, or off, draws nothing.
  look.marker1 = 2;
  look.marker2 = -1;
  look.best = 99;
  DrawSmith(pic, s, look);
  for (const char* name : {"M1", "M2", "Min SWR"})
    EXPECT_EQ(Find(pic, name), nullptr) << name;
  for (const Segment& g : pic.drawing) {
    EXPECT_NE(g.color, look.marker1Colour);
    EXPECT_NE(g.color, look.marker2Colour);
    EXPECT_NE(g.color, look.bestColour);
  }
}

TEST(SmithChart, ZoomKeepsThePointUnderTheMouseWithinTheWholeChart) {
  const Control pic = Picture();
  // The whole chart's square, in reflection: the picture at scale 1.
  const double edge = std::abs(GammaAt(pic, 0, 3000).real());
  const struct {
    const char* what;
    float x, y;
    double factor;
    SmithZoom from;
  } cases[] = {
      {"the middle", 3000, 3000, 2, {}},
      {"off the middle", 4500, 1500, kSmithZoomStep, {}},
      {"a corner", 0, 0, 4, {}},
      {"again, deeper", 5000, 2000, 3, {2, {0.3, -0.2}}},
      {"out, still zoomed", 1000, 1000, 0.5, {4, {0.2, 0.1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SmithZoom z = ZoomedAbout(pic, c.from, c.x, c.y, c.factor);
    EXPECT_NEAR(z.scale, c.from.scale * c.factor, 1e-12);
    EXPECT_LT(
        std::abs(GammaAt(pic, c.x, c.y, z) - GammaAt(pic, c.x, c.y, c.from)),
        1e-9);
  }

  // Zooming out about a far corner would show what lies beyond the whole
  // chart: the picture stops at its square instead.
  const SmithZoom corner = ZoomedAbout(pic, {}, 0, 0, 4);
  const SmithZoom out = ZoomedAbout(pic, corner, 6000, 6000, 0.5);
  EXPECT_DOUBLE_EQ(out.scale, 2);
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, std::pair{6000.0f, 6000.0f}}) {
    const Complex g = GammaAt(pic, x, y, out);
    EXPECT_LE(std::abs(g.real()), edge + 1e-9);
    EXPECT_LE(std::abs(g.imag()), edge + 1e-9);
  }
  EXPECT_NEAR(GammaAt(pic, 0, 0, out).real(), -edge, 1e-9);

  // As deep as 32 times; at 1 or below, the whole chart exactly.
  EXPECT_DOUBLE_EQ(ZoomedAbout(pic, {}, 100, 100, 1e6).scale, kSmithMaxZoom);
  EXPECT_EQ(ZoomedAbout(pic, corner, 10, 10, 0.25), SmithZoom{});
  EXPECT_EQ(ZoomedAbout(pic, corner, 10, 10, 0.01), SmithZoom{});
  EXPECT_EQ(ZoomedAbout(pic, corner, NAN, 10, 2), corner);
  EXPECT_EQ(ZoomedAbout(pic, corner, 10, 10, NAN), corner);
}

TEST(SmithChart, ZoomedDrawingStaysInsideThePictureAndKeepsItsValues) {
  Control pic = Picture();
  // A trace round the chart's middle, |Γ| = 0.3.
  SignedSweep s;
  s.z0 = 50;
  for (int i = 0; i <= 200; ++i) {
    const Complex g = std::polar(0.3, 2 * kPi * i / 200);
    const Complex z = 50.0 * (1.0 + g) / (1.0 - g);
    SignedPoint p;
    p.valid = true;
    p.freq = 1e6 + 1e4 * i;
    p.r = z.real();
    p.x = z.imag();
    p.state = SignState::Sure;
    s.points.push_back(p);
  }
  s.champ = 200;
  SmithLook look;
  look.marker1 = 40;
  look.zoom = ZoomedAbout(pic, {}, 3600, 3000, 4);
  DrawSmith(pic, s, look);
  for (const Segment& g : pic.drawing)
    for (float v : {g.x1, g.y1, g.x2, g.y2}) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 6000);
    }
  for (const PictureText& t : pic.texts) {
    EXPECT_TRUE(t.x >= 0 && t.x <= 6000 && t.y >= 0 && t.y <= 6000) << t.text;
  }
  // The frame round the cut chart.
  EXPECT_NE(std::find(pic.drawing.begin(), pic.drawing.end(),
                      Segment{0, 0, 6000, 0, look.grid}),
            pic.drawing.end());
  // Every segment of the trace between two points that both show is drawn
  // whole, where the unzoomed mapping would put it zoomed; those cut at
  // the edge end on it.
  size_t whole = 0, cut = 0;
  for (size_t i = 1; i < s.points.size(); ++i) {
    float x1, y1, x2, y2;
    const SignedPoint &a = s.points[i - 1], &b = s.points[i];
    SmithPlace(pic, GammaOfZ(a.r, a.x, 50), x1, y1, look.zoom);
    SmithPlace(pic, GammaOfZ(b.r, b.x, 50), x2, y2, look.zoom);
    auto in = [](float x, float y) {
      return x >= 0 && x <= 6000 && y >= 0 && y <= 6000;
    };
    if (in(x1, y1) && in(x2, y2)) {
      ++whole;
      EXPECT_NE(std::find(pic.drawing.begin(), pic.drawing.end(),
                          Segment{x1, y1, x2, y2, look.trace}),
                pic.drawing.end())
          << i;
    } else if (in(x1, y1) != in(x2, y2)) {
      ++cut;
    }
  }
  EXPECT_GT(whole, 20u);
  EXPECT_EQ(cut, 2u);
  size_t traced = 0;
  for (const Segment& g : pic.drawing) traced += g.color == look.trace;
  EXPECT_EQ(traced, whole + cut);
  // Marker 1 (point 40, at 72°) is out of the zoomed picture.
  EXPECT_EQ(Find(pic, "M1"), nullptr);
  // The values of what shows stay: the middle's 50 ohm on its point, the
  // arcs' where they come nearest their outer ends, inside the picture.
  const PictureText* middle = Find(pic, "50");
  ASSERT_NE(middle, nullptr);
  EXPECT_LT(std::abs(GammaAt(pic, middle->x, middle->y, look.zoom)), 1e-6);
  for (const char* text : {"100", "+j50", "-j50", "1.5:1", "2:1"})
    EXPECT_NE(Find(pic, text), nullptr) << text;
}

}  // namespace
}  // namespace kx
