#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a .s1p file with scikit-rf and compares it with the values the
program showed: python3 touchstone_read.py FILE.s1p EXPECTED Z0

EXPECTED holds one line a point: frequency (Hz), |S11| (dB), angle (deg).
Exits 0 when every point agrees to the file's precision."""
import sys
import warnings

import numpy as np

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf


def main():
    path, expected_path, z0 = sys.argv[1], sys.argv[2], float(sys.argv[3])
    net = skrf.Network(path)
    want = np.loadtxt(expected_path, ndmin=2)
    problems = []
    if net.nports != 1:
        problems.append(f"{net.nports} ports")
    if len(net.f) != len(want):
        problems.append(f"{len(net.f)} points, expected {len(want)}")
    else:
        f_err = np.max(np.abs(net.f - want[:, 0]))
        db_err = np.max(np.abs(net.s_db[:, 0, 0] - want[:, 1]))
        # Angles compare round the circle: 180 may come back as -180.
        d = net.s_deg[:, 0, 0] - want[:, 2]
        deg_err = np.max(np.abs((d + 180) % 360 - 180))
        print(f"points {len(net.f)}, max errors: f {f_err:g} Hz, "
              f"dB {db_err:g}, angle {deg_err:g} deg")
        # Frequencies are written exactly; dB and angle to four decimals.
        if f_err > 1e-6:
            problems.append(f"frequency off by {f_err} Hz")
        if db_err > 5.1e-5:
            problems.append(f"|S11| off by {db_err} dB")
        if deg_err > 5.1e-5:
            problems.append(f"angle off by {deg_err} deg")
    if not np.allclose(net.z0, z0):
        problems.append(f"z0 {net.z0.flat[0]}, expected {z0}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
