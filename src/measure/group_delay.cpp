// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/group_delay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/tr.h"
#include "measure/result.h"

namespace kx {

// Points that were not measured keep their place, with known at 0, so one index means the same
// sweep point in all three arrays. GroupDelayOf counts its aperture in those indexes.
FoldedPhase FoldedPhaseOf(const Result& result) {
  FoldedPhase p;
  p.freq.reserve(result.points.size());
  p.deg.reserve(result.points.size());
  p.known.reserve(result.points.size());
  for (const ResultPoint& point : result.points) {
    p.freq.push_back(point.freq);
    p.deg.push_back(point.phaseDeg);
    p.known.push_back(point.valid ? 1 : 0);
  }
  return p;
}

GroupDelay GroupDelayOf(const FoldedPhase& p, int aperture,
                        double foldMarginDeg) {
  GroupDelay gd;
  // Arrays of unequal length are cut to the shortest, so an index below n is good in all three.
  const size_t n = std::min({p.freq.size(), p.deg.size(), p.known.size()});
  gd.freq.assign(p.freq.begin(), p.freq.begin() + static_cast<long>(n));
  gd.seconds.assign(n, kNaN);
  gd.atFold.assign(n, 0);
  std::vector<size_t> walk;
  for (size_t i = 0; i < n; ++i)
    if (p.known[i] && std::isfinite(p.freq[i]) && std::isfinite(p.deg[i]))
      walk.push_back(i);
  if (walk.size() < 2) return gd;
  // Walk upwards in frequency: a start above the stop sweeps downwards.
  if (p.freq[walk.back()] < p.freq[walk.front()])
    std::reverse(walk.begin(), walk.end());
  // A slope needs two points, so an aperture of 1, 0 or less counts as 2.
  const size_t span = static_cast<size_t>(std::max(aperture, 2));

  // Each reading is +deg or -deg, a whole number of turns apart from the
  // truth; take the one nearest to where the phase's recent slope leads.
  std::vector<double> phi(n, kNaN);
  std::vector<size_t> taken;
  for (size_t i : walk) {
    const double d = p.deg[i];
    // A reading near a fold stays out of taken: a wrong sign here would bend the slope that all
    // later readings are unfolded by.
    if (std::min(std::fabs(d), std::fabs(180 - d)) < foldMarginDeg) {
      gd.atFold[i] = 1;
      continue;
    }
    if (taken.empty()) {
      // The first reading is taken as positive without evidence. If that picks the mirror image,
      // the comparison of the two ends after this loop negates the whole chain.
      phi[i] = d;
      taken.push_back(i);
      continue;
    }
    const size_t last = taken.back();
    // The reading span places from the end of taken, or the first while fewer are held: with span
    // 5 and eight taken it is taken[3]. With one taken it is last itself, and the slope counts as
    // 0.
    const size_t back = taken[taken.size() - std::min(taken.size(), span)];
    const double slope =
        back == last ? 0
                     : (phi[last] - phi[back]) / (p.freq[last] - p.freq[back]);
    const double want = phi[last] + slope * (p.freq[i] - p.freq[last]);
    auto nearest = [want](double c) {
      return c + 360 * std::round((want - c) / 360);
    };
    // With want -190 and a reading of 170, plus becomes 170 - 360 = -190 and minus stays -170, so
    // plus is taken. Equal distances also go to plus.
    const double plus = nearest(d), minus = nearest(-d);
    phi[i] = std::fabs(plus - want) <= std::fabs(minus - want) ? plus : minus;
    taken.push_back(i);
  }
  if (taken.size() < 2) return gd;
  // The mirror image fits the readings as well: a passive through's phase
  // falls.
  if (phi[taken.back()] > phi[taken.front()])
    for (size_t i : taken) phi[i] = -phi[i];

  // The least-squares slope over the aperture round each point.
  const size_t before = (span - 1) / 2, after = span / 2;
  for (size_t i : taken) {
    // The window counts sweep indexes, not taken readings, so gaps thin it out instead of widening
    // it. Span 5 reaches two points each way, span 4 one back and two on; both are clipped at the
    // sweep's ends.
    const size_t lo = i >= before ? i - before : 0;
    const size_t hi = std::min(n - 1, i + after);
    double sf = 0, sp = 0;
    int count = 0;
    for (size_t j = lo; j <= hi; ++j)
      if (std::isfinite(phi[j])) {
        sf += p.freq[j];
        sp += phi[j];
        ++count;
      }
    // Span 5 needs three readings and span 4 needs two. The first point of a sweep has just three
    // in a window of 5, so one gap there leaves it NaN.
    if (count < std::max<int>(2, static_cast<int>(span + 1) / 2)) continue;
    const double mf = sf / count, mp = sp / count;
    double sff = 0, sfp = 0;
    for (size_t j = lo; j <= hi; ++j)
      if (std::isfinite(phi[j])) {
        sff += (p.freq[j] - mf) * (p.freq[j] - mf);
        sfp += (p.freq[j] - mf) * (phi[j] - mp);
      }
    // The slope is in degrees per Hz, and a delay is minus that over 360: a fall of 3.6 degrees
    // per MHz gives 10 ns. Where all frequencies in the window are equal, sff is 0 and the value
    // stays NaN.
    if (sff > 0) gd.seconds[i] = -sfp / sff / 360;
  }
  return gd;
}

Answer GroupDelayAt(const GroupDelay& gd, double freqHz) {
  if (!std::isfinite(freqHz))
    return Answer::None(
        Tr("Answers", "No value: there is no frequency to read it at"));
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The nearest measured point on each side is searched for over the whole array, so sweeps in
  // either direction work. A point exactly at freqHz becomes both neighbours.
  double fl = -kInf, fh = kInf, vl = kNaN, vh = kNaN;
  for (size_t i = 0; i < gd.seconds.size(); ++i) {
    const double f = gd.freq[i], v = gd.seconds[i];
    if (!std::isfinite(v)) continue;
    if (f <= freqHz && f > fl) {
      fl = f;
      vl = v;
    }
    if (f >= freqHz && f < fh) {
      fh = f;
      vh = v;
    }
  }
  if (!std::isfinite(fl) || !std::isfinite(fh))
    return Answer::None(
        Tr("Answers",
           "No value: the group delay was not measured on both sides of this "
           "frequency"));
  // Both neighbours are the same frequency here, and interpolating would divide 0 by 0.
  if (fh == fl) return Answer::Of(vl);
  return Answer::Of(vl + (vh - vl) * (freqHz - fl) / (fh - fl));
}

Answer GroupDelayRipple(const GroupDelay& gd, double loHz, double hiHz) {
  if (loHz > hiHz) std::swap(loHz, hiHz);
  double top = -std::numeric_limits<double>::infinity();
  double bottom = std::numeric_limits<double>::infinity();
  int count = 0;
  for (size_t i = 0; i < gd.seconds.size(); ++i) {
    const double v = gd.seconds[i];
    // The negated test also turns away a NaN band edge: no point passes, and the count below gives
    // no value.
    if (!std::isfinite(v) || !(gd.freq[i] >= loHz && gd.freq[i] <= hiHz))
      continue;
    top = std::max(top, v);
    bottom = std::min(bottom, v);
    ++count;
  }
  if (count < 2)
    return Answer::None(
        Tr("Answers",
           "No value: fewer than two points of the group delay were measured "
           "across the band"));
  return Answer::Of(top - bottom);
}

}  // namespace kx
