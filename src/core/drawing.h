// SPDX-License-Identifier: GPL-3.0-or-later
// What a picture box holds of its lines: the segments in the order they
// were drawn, kept as chains of points. A trace of n points is drawn as
// n - 1 segments each starting where the one before ended, with the same
// pen; a chain keeps each point once and its pen once, a third of what the
// segments themselves take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace kx {

// One segment drawn on a picture box, in the picture's twips, with the pen
// it was drawn with.
struct Segment {
  float x1, y1, x2, y2;
  int32_t color;
  bool dashed = false;
  // Which dash a dashed segment takes (see DashPattern).
  uint8_t pattern = 0;
  // Named bytes where padding would be, always zero, so that a segment can
  // be compared byte for byte.
  uint8_t unused[2] = {};
  bool operator==(const Segment&) const = default;
};
static_assert(sizeof(Segment) == 6 * sizeof(int32_t));

// A drawing's digest: 128 bits over what it holds, so that two drawings of
// equal size and digest are taken as the same without a copy of either.
struct DrawingDigest {
  uint64_t a = 0, b = 0;
  bool operator==(const DrawingDigest&) const = default;
};

class Drawing {
 public:
  struct Point {
    float x, y;
  };
  // A chain: its pen and the index of its first point; it ends where the
  // next one starts.
  struct Chain {
    uint32_t from;
    int32_t color;
    bool dashed;
    uint8_t pattern;
  };

  // The segments in order, each made up as it was drawn.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Segment;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Segment;

    const_iterator() = default;
    Segment operator*() const { return d_->At(chain_, point_); }
    const_iterator& operator++() {
      ++point_;
      const size_t end = d_->ChainEnd(chain_);
      if (point_ + 1 == end) {
        point_ = end;
        ++chain_;
      }
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++*this;
      return was;
    }
    // Each segment starts at a point of its own: the point tells them
    // apart.
    bool operator==(const const_iterator& o) const {
      return point_ == o.point_;
    }

   private:
    friend class Drawing;
    const_iterator(const Drawing* d, size_t chain, size_t point)
        : d_(d), chain_(chain), point_(point) {}
    const Drawing* d_ = nullptr;
    size_t chain_ = 0, point_ = 0;
  };
  using value_type = Segment;
  using size_type = size_t;
  using iterator = const_iterator;

  // Adds a segment: one more point of the last chain when it starts where
  // that one ended (bit for bit) with the same pen, else a new chain.
  void push_back(const Segment& s);
  // Empties the drawing; its memory stays for the next one.
  void clear();

  size_t size() const { return points_.size() - chains_.size(); }
  bool empty() const { return chains_.empty(); }
  Segment operator[](size_t i) const;
  Segment front() const { return *begin(); }
  Segment back() const;

  const_iterator begin() const { return {this, 0, 0}; }
  const_iterator end() const { return {this, chains_.size(), points_.size()}; }

  // The chains as kept, for a painter that draws them whole.
  const std::vector<Chain>& Chains() const { return chains_; }
  const std::vector<Point>& Points() const { return points_; }
  size_t ChainEnd(size_t chain) const {
    return chain + 1 < chains_.size() ? chains_[chain + 1].from
                                      : points_.size();
  }

  // Segment for segment, as the segments compare.
  bool operator==(const Drawing& o) const;

 private:
  Segment At(size_t chain, size_t point) const {
    const Chain& c = chains_[chain];
    const Point& a = points_[point];
    const Point& b = points_[point + 1];
    return {a.x, a.y, b.x, b.y, c.color, c.dashed, c.pattern};
  }

  std::vector<Point> points_;
  std::vector<Chain> chains_;
};

DrawingDigest DigestOf(const Drawing& drawing);

}  // namespace kx
