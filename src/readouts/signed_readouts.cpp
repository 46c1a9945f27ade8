// SPDX-License-Identifier: GPL-3.0-or-later
#include "readouts/signed_readouts.h"

#include "measure/sign_check.h"
#include "model/signed_sweep.h"

namespace kx {

SignedReadouts SignedReadoutsOf(const SignedSweep& s,
                                const std::array<int32_t, 3>& points,
                                const Locale& loc) {
  SignedReadouts r;
  for (size_t k = 0; k < 2; ++k) {
    const SignedPoint* p = s.At(points[k]);
    r.xs[k] = p ? SignedReactanceText(*p, loc) : "---";
    r.lc[k] = p && p->state != SignState::Real
                  ? ElementText(p->x, p->freq, loc) +
                        (p->state == SignState::Unsure ? " ?" : "")
                  : "---";
  }
  // Marker 3 has no L or C box; its Xs takes the sign too.
  if (const SignedPoint* p = s.At(points[2]))
    r.xs3 = SignedReactanceText(*p, loc);
  return r;
}

}  // namespace kx
