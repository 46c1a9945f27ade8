#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the sign check's Touchstone loads with scikit-rf: python3
sign_loads.py DIR

DIR receives, against 50 ohm, RI, Hz:
  antenna_line.s1p  a series-RLC antenna behind 4 m of line, 3 to 25 MHz
  parallel_l.s1p    a parallel RLC below its resonance, 8.6 to 9.9 MHz:
                    inductive, |X| falling towards the resonance
  parallel_c.s1p    the same above its resonance, 10.1 to 11.4 MHz:
                    capacitive, |X| rising away from it
In both parallel bands f |X| runs the wrong way for the two-marker rule."""
import os
import sys
import warnings

import numpy as np

if not hasattr(np, "complex"):
    np.complex = complex

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf
    from skrf.media import DefinedGammaZ0


def antenna_line():
    f = skrf.Frequency(3, 25, 221, unit="mhz")
    m = DefinedGammaZ0(f, z0=50, gamma=1j * 2 * np.pi * f.f / (0.66 * 299792458))
    w0, r, q = 2 * np.pi * 12e6, 35.0, 8.0
    l = q * r / w0
    c = 1 / (w0 * w0 * l)
    load = m.resistor(r) ** m.inductor(l) ** m.capacitor(c) ** m.short()
    return m.line(4, "m") ** load


def parallel(lo, hi):
    f = skrf.Frequency(lo, hi, 131, unit="mhz")
    w0, r, q = 2 * np.pi * 10e6, 150.0, 3.0
    l = r / (q * w0)
    c = 1 / (w0 * w0 * l)
    w = 2 * np.pi * f.f
    z = 1 / (1 / r + 1 / (1j * w * l) + 1j * w * c)
    return skrf.Network(frequency=f, s=(z - 50) / (z + 50), z0=50)


def main():
    out = sys.argv[1]
    nets = {
        "antenna_line.s1p": antenna_line(),
        "parallel_l.s1p": parallel(8.6, 9.9),
        "parallel_c.s1p": parallel(10.1, 11.4),
    }
    for name, net in nets.items():
        net.write_touchstone(os.path.join(out, name), form="ri",
                             skrf_comment=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
