// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing kept as chains gives back exactly the segments drawn, in their
// order, with their pens, however they join.
#include "core/drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kx {
namespace {

// Bit for bit: a -0 drawn comes back as -0, not as the 0 it equals.
bool Identical(const std::vector<Segment>& a, const std::vector<Segment>& b) {
  // The sizes are compared first, so the byte count taken from a also holds for b and memcmp reads
  // past the end of neither.
  return a.size() == b.size() &&
         std::memcmp(a.data(), b.data(), a.size() * sizeof(Segment)) == 0;
}

// Segments go in one at a time, as a caller draws them, so any joining into chains is left to
// push_back.
Drawing Of(const std::vector<Segment>& segments) {
  Drawing d;
  for (const Segment& s : segments) d.push_back(s);
  return d;
}

TEST(Drawing, GivesBackTheSegmentsDrawn) {
  // At the join that uses this, one segment ends at x = -0 and the next starts at 0. The two
  // compare equal but differ in their bits, so keeping a single shared point would give back the
  // wrong sign.
  const float nz = -0.0f;
  struct Case {
    const char* what;
    std::vector<Segment> segments;
  };
  const std::vector<Case> cases = {
      {"one segment", {{0, 0, 1, 1, 5}}},
      {"a chain", {{0, 0, 1, 2, 5}, {1, 2, 2, 1, 5}, {2, 1, 3, 3, 5}}},
      {"a gap in a pen's chain",
       {{0, 0, 1, 2, 5}, {1, 2, 2, 1, 5}, {3, 3, 4, 4, 5}, {4, 4, 5, 0, 5}}},
      {"another colour from the same point",
       {{0, 0, 1, 2, 5}, {1, 2, 2, 1, 6}, {2, 1, 3, 3, 6}}},
      {"a dash or a pattern from the same point",
       {{0, 0, 1, 2, 5}, {1, 2, 2, 1, 5, true, 0}, {2, 1, 3, 3, 5, true, 2}}},
      {"-0 against 0 at a join", {{0, 1, nz, 2, 5}, {0, 2, 3, 3, 5}}},
      {"a point of no length", {{1, 1, 1, 1, 5}, {1, 1, 1, 1, 5}}},
      {"back to where it started",
       {{0, 0, 1, 0, 5}, {1, 0, 0, 0, 5}, {0, 0, 1, 0, 5}}},
  };
  for (const Case& c : cases) {
    const Drawing d = Of(c.segments);
    // A wrong count ends the test here, before front, back and the index loop rely on it.
    ASSERT_EQ(d.size(), c.segments.size()) << c.what;
    EXPECT_FALSE(d.empty()) << c.what;
    EXPECT_TRUE(Identical({d.begin(), d.end()}, c.segments)) << c.what;
    std::vector<Segment> indexed;
    // Indexing must reach the same segments as the iterators, across the breaks between chains
    // too.
    for (size_t i = 0; i < d.size(); ++i) indexed.push_back(d[i]);
    EXPECT_TRUE(Identical(indexed, c.segments)) << c.what;
    EXPECT_TRUE(Identical({d.back()}, {c.segments.back()})) << c.what;
    EXPECT_TRUE(Identical({d.front()}, {c.segments.front()})) << c.what;
  }
}

TEST(Drawing, ComparesAndDigestsAsItsSegments) {
  const std::vector<Segment> trace = {
      {0, 0, 1, 2, 5}, {1, 2, 2, 1, 5}, {2, 1, 3, 3, 5}, {0, 0, 3, 0, 6}};
  Drawing d = Of(trace);
  EXPECT_EQ(d, Of(trace));
  EXPECT_EQ(DigestOf(d), DigestOf(Of(trace)));

  std::vector<Segment> moved = trace;
  // Both sides of the join move together, from (2, 1) to (2, 1.5), so the segments still meet and
  // only the coordinates can tell the drawings apart.
  moved[1].y2 = 1.5f;
  moved[2].y1 = 1.5f;
  EXPECT_NE(d, Of(moved));
  EXPECT_NE(DigestOf(d), DigestOf(Of(moved)));
  std::vector<Segment> recoloured = trace;
  // The last segment starts at (0, 0), away from the (3, 3) before it, so the two drawings differ
  // in its colour alone.
  recoloured[3].color = 7;
  EXPECT_NE(d, Of(recoloured));
  EXPECT_NE(DigestOf(d), DigestOf(Of(recoloured)));
  // The same segments split into chains another way are the same segments.
  std::vector<Segment> zero = {{0, 0, -0.0f, 1, 5}, {0, 1, 2, 2, 5}};
  // Here the first segment ends at 0, where the one in zero ends at -0. Equality goes by value, so
  // the sign must not matter.
  std::vector<Segment> plain = {{0, 0, 0, 1, 5}, {0, 1, 2, 2, 5}};
  EXPECT_EQ(Of(zero), Of(plain));
  EXPECT_NE(Of(trace), Of({trace.begin(), trace.end() - 1}));

  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.size(), 0u);
  EXPECT_EQ(d.begin(), d.end());
  EXPECT_EQ(DigestOf(d), DigestOf(Drawing{}));
  // A cleared drawing has to start afresh, with nothing of the earlier chains in front of the new
  // segment.
  d.push_back(trace[3]);
  EXPECT_EQ(std::vector<Segment>(d.begin(), d.end()),
            std::vector<Segment>{trace[3]});
}

}  // namespace
}  // namespace kx
