#include "measure/antenna.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kx {

namespace {

// Where |Xs| is least next to the best point: downhill from it to the
// nearest local minimum, then between the points round that minimum. |Xs|
// near a zero of Xs is a V, whose tip lies between the least point and its
// lower neighbour in proportion to their values; a minimum that stays clear
// of zero is rounded, and a parabola finds its vertex.
void Resonance(const Result& result, size_t best, AntennaAnswers& out) {
  const Trace x = TraceOf(
      result, [](const ResultPoint& p) { return static_cast<double>(p.z.Xs); });
  const Trace rs = TraceOf(
      result, [](const ResultPoint& p) { return static_cast<double>(p.z.Rs); });
  const size_t n = x.Size();
  size_t m = best;
  for (;;) {
    size_t next = m;
    if (m > 0 && x.value[m - 1] < x.value[next]) next = m - 1;
    if (m + 1 < n && x.value[m + 1] < x.value[next]) next = m + 1;
    if (next == m) break;
    m = next;
  }
  if (!std::isfinite(x.value[m])) {
    out.resFreq = Answer::None("No value: the reactance is not finite here");
    out.resRs = out.resFreq;
    return;
  }
  if (m == 0 || m + 1 >= n) {
    out.resFreq = Answer::None(
        "No value: the least |Xs| next to the best point lies on the edge of "
        "the sweep; the resonance may lie outside it");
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
  const std::string none = "No value: no sweep has been measured in this mode";
  if (swr.Size() < 3) {
    const Answer a = Answer::None(
        swr.Size() == 0 ? none
                        : "No value: the sweep has fewer than three measured "
                          "points");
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
          Answer::None(std::string("No value: the SWR nowhere falls below ") +
                       (l.level == 2.0 ? "2.0" : "1.5") + " in this sweep");
      l.edges = {a, a, a, {}, {}};
      continue;
    }
    l.edges = EdgesOf(swr, best, l.level, true, l.what);
  }
  Resonance(result, best, out);
  return out;
}

}  // namespace kx
