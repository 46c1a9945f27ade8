// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/drawing.h"

#include <algorithm>
#include <bit>

namespace kx {

namespace {

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Two lanes of a multiply and xor-shift mix over 64-bit words.
struct Mix {
  DrawingDigest d{0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu};
  uint64_t words = 0;
  void Add(uint64_t w) {
    d.a = (d.a ^ w) * 0x100000001B3u;
    d.a ^= d.a >> 29;
    d.b = (d.b + w) * 0xFF51AFD7ED558CCDu;
    d.b ^= d.b >> 33;
    ++words;
  }
  DrawingDigest End() {
    d.a ^= words;
    d.b ^= words * 0x9E3779B97F4A7C15u;
    return d;
  }
};

}  // namespace

void Drawing::push_back(const Segment& s) {
  if (!chains_.empty()) {
    const Chain& c = chains_.back();
    const Point& end = points_.back();
    if (c.color == s.color && c.dashed == s.dashed && c.pattern == s.pattern &&
        SameBits(end.x, s.x1) && SameBits(end.y, s.y1)) {
      points_.push_back({s.x2, s.y2});
      return;
    }
  }
  chains_.push_back(
      {static_cast<uint32_t>(points_.size()), s.color, s.dashed, s.pattern});
  points_.push_back({s.x1, s.y1});
  points_.push_back({s.x2, s.y2});
}

void Drawing::clear() {
  points_.clear();
  chains_.clear();
}

Segment Drawing::operator[](size_t i) const {
  // Chain k's first segment is segment from - k: each chain before it has
  // one point more than it has segments.
  size_t lo = 0, hi = chains_.size();
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if (chains_[mid].from - mid <= i)
      lo = mid;
    else
      hi = mid;
  }
  return At(lo, i + lo);
}

Segment Drawing::back() const {
  return At(chains_.size() - 1, points_.size() - 2);
}

bool Drawing::operator==(const Drawing& o) const {
  return size() == o.size() && std::equal(begin(), end(), o.begin());
}

DrawingDigest DigestOf(const Drawing& drawing) {
  // The chains follow from the segments alone, bit for bit, so equal
  // segments give equal chains and points.
  Mix m;
  for (const Drawing::Chain& c : drawing.Chains()) {
    m.Add(uint64_t{c.from} | uint64_t{std::bit_cast<uint32_t>(c.color)} << 32);
    m.Add(uint64_t{c.dashed} | uint64_t{c.pattern} << 8);
  }
  for (const Drawing::Point& p : drawing.Points())
    m.Add(uint64_t{std::bit_cast<uint32_t>(p.x)} |
          uint64_t{std::bit_cast<uint32_t>(p.y)} << 32);
  return m.End();
}

}  // namespace kx
