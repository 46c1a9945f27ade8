#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes Touchstone files with scikit-rf for the virtual analyser's file
devices, and what scikit-rf itself reads from them: python3
touchstone_make.py DIR

DIR receives:
  antenna_ri.s1p   series RLC behind a line, RI, Hz, R 50
  antenna_db.s1p   the same against 75 ohm, DB, MHz
  antenna_ma.s1p   the same against 25 ohm, MA, kHz
  filter.s2p       a two-pole band-pass against 75 ohm, DB, GHz
  truth.txt        one line a probe: file, frequency (Hz), and the real and
                   imaginary part against 50 ohm (S11 of a .s1p, S21 of the
                   .s2p), read back by scikit-rf and interpolated linearly in
                   real and imaginary parts; probes are the file's points and
                   the midpoints between them."""
import os
import sys
import warnings

import numpy as np

# Debian 12's scikit-rf 0.15 still names np.complex, which its NumPy 1.24
# no longer has.
if not hasattr(np, "complex"):
    np.complex = complex

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf
    from skrf.media import DefinedGammaZ0


def antenna():
    f = skrf.Frequency(1, 30, 59, unit="mhz")
    m = DefinedGammaZ0(f, z0=50, gamma=1j * 2 * np.pi * f.f / (0.66 * 299792458))
    w0, r, q = 2 * np.pi * 14.2e6, 40.0, 10.0
    l = q * r / w0
    c = 1 / (w0 * w0 * l)
    load = m.resistor(r) ** m.inductor(l) ** m.capacitor(c) ** m.short()
    return m.line(3, "m") ** load


def band_pass():
    f = skrf.Frequency(5, 9, 81, unit="mhz")
    m = DefinedGammaZ0(f, z0=50)
    w0 = 2 * np.pi * 7e6
    # Two shunt resonators, their coupling capacitor near critical coupling.
    lp = 0.1e-6
    cp = 1 / (w0 * w0 * lp)
    cs = 450e-12
    res = m.shunt_inductor(lp) ** m.shunt_capacitor(cp - cs)
    return res ** m.capacitor(cs) ** res


def write(net, z0, form, unit, path):
    n = net.copy()
    n.renormalize(z0)
    n.frequency.unit = unit
    n.write_touchstone(path, form=form, skrf_comment=False)


def main():
    out = sys.argv[1]
    ant = antenna()
    files = {
        "antenna_ri.s1p": (ant, 50, "ri", "hz"),
        "antenna_db.s1p": (ant, 75, "db", "mhz"),
        "antenna_ma.s1p": (ant, 25, "ma", "khz"),
        "filter.s2p": (band_pass(), 75, "db", "ghz"),
    }
    lines = []
    for name, (net, z0, form, unit) in files.items():
        path = os.path.join(out, name)
        write(net, z0, form, unit, path)
        back = skrf.Network(path)
        back.renormalize(50)
        f = back.f
        probes = np.sort(np.concatenate([f, (f[:-1] + f[1:]) / 2]))
        at = back.interpolate(skrf.Frequency.from_f(probes, unit="hz"),
                              kind="linear")
        s = at.s[:, 1, 0] if back.nports == 2 else at.s[:, 0, 0]
        for fk, sk in zip(probes, s):
            lines.append(f"{name} {fk!r} {sk.real!r} {sk.imag!r}")
    with open(os.path.join(out, "truth.txt"), "w") as t:
        t.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
