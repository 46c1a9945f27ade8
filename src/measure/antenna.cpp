// SPDX-License-Identifier: GPL-3.0-or-later
#include "measure/antenna.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/tr.h"

namespace kx {

namespace {

// The noise of a trace from the median of its second differences, which the
// few steep points of a V or an edge do not move: white noise of deviation
// s gives differences of deviation s sqrt 6, whose median size is 1.65 s.
double NoiseOf(const Trace& t) {
  std::vector<double> d;
  for (size_t k = 1; k + 1 < t.Size(); ++k) {
    const double v = t.value[k - 1] - 2 * t.value[k] + t.value[k + 1];
    if (std::isfinite(v)) d.push_back(std::fabs(v));
  }
  if (d.empty()) return 0;
  std::nth_element(d.begin(), d.begin() + d.size() / 2, d.end());
  return d[d.size() / 2] / 1.65;
}

// Walking from `from` by `dir`: the least point before the trace rises more
// than `rise` above it (or the sweep ends). `from` itself when the trace
// goes no lower that way.
size_t ValleyOf(const Trace& x, size_t from, int dir, double rise) {
  size_t least = from;
  for (long j = static_cast<long>(from) + dir;
       j >= 0 && static_cast<size_t>(j) < x.Size(); j += dir) {
    const size_t k = static_cast<size_t>(j);
    if (x.value[k] < x.value[least] || !std::isfinite(x.value[least]))
      least = k;
    else if (x.value[k] > x.value[least] + rise)
      break;
  }
  return least;
}

// Where |Xs| is least next to the best point: the valley of |Xs| on each
// side of it, a valley being left only where |Xs| rises well above the
// trace's noise, so that the noise on a hump of |Xs| stops no walk. Where
// the best point stands on such a hump, both sides fall to a valley: the
// lower one, or the nearer of two alike (the zeros of Xs either side of a
// match behind a line). Then between the points round that minimum. |Xs|
// near a zero of Xs is a V, whose tip lies between the least point and its
// lower neighbour in proportion to their values; a minimum that stays clear
// of zero is rounded, and a parabola finds its vertex.
void Resonance(const Result& result, size_t best, AntennaAnswers& out) {
  const Trace x = TraceOf(
      result, [](const ResultPoint& p) { return static_cast<double>(p.z.Xs); });
  const Trace rs = TraceOf(
      result, [](const ResultPoint& p) { return static_cast<double>(p.z.Rs); });
  const size_t n = x.Size();
  const double rise = 8 * NoiseOf(x);
  const size_t lower = ValleyOf(x, best, -1, rise);
  const size_t upper = ValleyOf(x, best, 1, rise);
  size_t m = lower;
  if (lower == best) {
    m = upper;
  } else if (upper != best) {
    const double xl = x.value[lower], xu = x.value[upper];
    if (std::fabs(xl - xu) <= rise)
      m = best - lower <= upper - best ? lower : upper;
    else
      m = xu < xl ? upper : lower;
  }
  if (!std::isfinite(x.value[m])) {
    out.resFreq = Answer::None(
        Tr("Answers", "No value: the reactance is not finite here"));
    out.resRs = out.resFreq;
    return;
  }
  if (m == 0 || m + 1 >= n) {
    out.resFreq = Answer::None(
        Tr("Answers",
           "No value: the least |Xs| next to the best point lies on the edge "
           "of the sweep; the resonance may lie outside it"));
    out.resRs = out.resFreq;
    return;
  }
  const double xm = x.value[m], xl = x.value[m - 1], xr = x.value[m + 1];
  const size_t near = xl <= xr ? m - 1 : m + 1;
  const size_t far = xl <= xr ? m + 1 : m - 1;
  const double xn = x.value[near], xf = x.value[far];
  const double fm = x.freq[m], fn = x.freq[near], ff = x.freq[far];
  // The slope of the far side, and what a V of that slope gives on the near
  // side: a V has xm + xn equal to the slope times the step.
  const double slope = std::fabs(xf - xm) / std::max(std::fabs(ff - fm), 1e-9);
  double f0;
  if (xm + xn <= 1.5 * slope * std::fabs(fn - fm)) {
    f0 = fm + (fn - fm) * (xm + xn > 0 ? xm / (xm + xn) : 0);
  } else {
    // Vertex of the parabola through the three points.
    const double fa = x.freq[m - 1], fc = x.freq[m + 1];
    const double num =
        (fm - fa) * (fm - fa) * (xm - xr) - (fm - fc) * (fm - fc) * (xm - xl);
    const double den = (fm - fa) * (xm - xr) - (fm - fc) * (xm - xl);
    f0 = den != 0 ? fm - 0.5 * num / den : fm;
    f0 = std::clamp(f0, std::min(fa, fc), std::max(fa, fc));
  }
  // Rs between the two points that hold the resonance.
  const size_t other = (f0 - fm) * (fn - fm) >= 0 ? near : far;
  const double span = x.freq[other] - fm;
  const double w = span != 0 ? (f0 - fm) / span : 0;
  out.resFreq = Answer::Of(f0);
  out.resRs = Answer::Of(rs.value[m] + w * (rs.value[other] - rs.value[m]));
}

}  // namespace

AntennaAnswers AnalyseAntenna(const Result& result) {
  AntennaAnswers out;
  const Trace swr = TraceOf(result, [](const ResultPoint& p) {
    return static_cast<double>(p.z.Swr);
  });
  const std::string none =
      Tr("Answers", "No value: no sweep has been measured in this mode");
  if (swr.Size() < 3) {
    const Answer a = Answer::None(
        swr.Size() == 0 ? none
                        : Tr("Answers",
                             "No value: the sweep has fewer than three "
                             "measured points"));
    out.swr2 = {a, a, a, {}, {}};
    out.swr15 = out.swr2;
    out.resFreq = out.resRs = a;
    return out;
  }
  size_t best = 0;
  for (size_t k = 1; k < swr.Size(); ++k)
    if (swr.value[k] < swr.value[best]) best = k;
  out.any = true;
  out.bestFreq = swr.freq[best];
  out.bestSwr = swr.value[best];
  struct {
    Edges& edges;
    double level;
    const char* what;
  } levels[] = {{out.swr2, 2.0, "SWR 2.0"}, {out.swr15, 1.5, "SWR 1.5"}};
  for (auto& l : levels) {
    if (!(out.bestSwr < l.level)) {
      const Answer a =
          Answer::None(Fill(Tr("Answers",
                               "No value: the SWR nowhere falls below %1 in "
                               "this sweep"),
                            {l.level == 2.0 ? "2.0" : "1.5"}));
      l.edges = {a, a, a, {}, {}};
      continue;
    }
    l.edges = EdgesOf(swr, best, l.level, true, l.what);
  }
  Resonance(result, best, out);
  return out;
}

}  // namespace kx
