#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The antenna and filter answers as scikit-rf finds them, and the sweep the
program is to read: python3 answers_truth.py antenna|filter OUT, or
python3 answers_truth.py hump OUT S1P for an antenna whose best point stands
on a hump of |Xs| between two zeros, whose network also goes to S1P for the
virtual analyser, or python3 answers_truth.py filter7 OUT S2P for a 300 kHz
wide band-pass at 7 MHz, likewise, with scikit-rf's group delay of that file
at f0 and its ripple across the -3 dB band.

The network is built with scikit-rf: a series-RLC antenna behind a line, or a
two-pole band-pass. Its figures come from scikit-rf's own |S|, SWR and Z on a
fine grid of frequencies; the sweep is the same network on the program's
coarse grid. OUT gets one line "name value" per figure, a line "points", then
one line a point: frequency (Hz), |S| (dB), |angle| (deg), the detector's
folded phase."""
import sys
import warnings

import numpy as np

# Debian's scikit-rf still names the alias NumPy 1.24 dropped.
if not hasattr(np, "complex"):
    np.complex = complex

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf
    from skrf.media import DefinedGammaZ0

C = 299792458.0
FINE = 40001


def media(freq, vf=1.0):
    gamma = 1j * 2 * np.pi * freq.f / (vf * C)
    return DefinedGammaZ0(frequency=freq, z0=50, gamma=gamma)


def antenna(f_lo, f_hi, points, f0=14.1e6, r=55.0, length=3.0):
    # A dipole-like series RLC (by default 14.1 MHz, 55 ohm, Q 10) behind
    # 3 m of cable with a velocity factor of 0.66.
    q, vf = 10.0, 0.66
    w0 = 2 * np.pi * f0
    ind = q * r / w0
    cap = 1 / (w0 * w0 * ind)

    def net(n):
        freq = skrf.Frequency(f_lo, f_hi, n, unit="hz")
        m = media(freq, vf)
        load = m.resistor(r) ** m.inductor(ind) ** m.capacitor(cap) ** m.short()
        return m.line(length, unit="m") ** load

    fine = net(FINE)
    f = fine.f
    swr = fine.s_vswr[:, 0, 0]
    best = int(np.argmin(swr))
    figures = {"best": f[best]}

    def crossing(level, side):
        idx = range(best, -1, -1) if side < 0 else range(best, len(f))
        prev = best
        for k in idx:
            if swr[k] >= level:
                t = (level - swr[prev]) / (swr[k] - swr[prev])
                return f[prev] + t * (f[k] - f[prev])
            prev = k
        return float("nan")

    for level, name in ((2.0, "swr2"), (1.5, "swr15")):
        figures[name + "lo"] = crossing(level, -1)
        figures[name + "hi"] = crossing(level, +1)
    # Resonance: the zero of the reactance nearest the best SWR.
    x = fine.z[:, 0, 0].imag
    rr = fine.z[:, 0, 0].real
    zeros = np.nonzero(np.sign(x[:-1]) != np.sign(x[1:]))[0]
    k = zeros[np.argmin(np.abs(zeros - best))]
    t = x[k] / (x[k] - x[k + 1])
    figures["resf"] = f[k] + t * (f[k + 1] - f[k])
    figures["resr"] = rr[k] + t * (rr[k + 1] - rr[k])
    return figures, net(points), 0


def bandpass(f_lo, f_hi, points, f0=10e6, bw=1e6, r=2.0):
    # Two poles (Butterworth prototype g1 = g2 = sqrt 2), by default at
    # 10 MHz, 1 MHz wide: a shunt parallel resonator and a series resonator
    # with 2 ohm of loss.
    g = np.sqrt(2)
    w0, wb = 2 * np.pi * f0, 2 * np.pi * bw
    c1 = g / (50 * wb)
    l1 = 1 / (w0 * w0 * c1)
    l2 = g * 50 / wb
    c2 = 1 / (w0 * w0 * l2)

    def net(n):
        freq = skrf.Frequency(f_lo, f_hi, n, unit="hz")
        m = media(freq)
        return (m.shunt_capacitor(c1) ** m.shunt_inductor(l1) **
                m.inductor(l2) ** m.capacitor(c2) ** m.resistor(r))

    fine = net(FINE)
    f = fine.f
    db = fine.s_db[:, 1, 0]
    peak = int(np.argmax(db))
    figures = {"il": -db[peak]}

    def crossing(drop, side):
        level = db[peak] - drop
        idx = range(peak, -1, -1) if side < 0 else range(peak, len(f))
        prev = peak
        for k in idx:
            if db[k] <= level:
                t = (level - db[prev]) / (db[k] - db[prev])
                return f[prev] + t * (f[k] - f[prev])
            prev = k
        return float("nan")

    for drop in (3, 6, 40):
        lo, hi = crossing(drop, -1), crossing(drop, +1)
        figures[f"bw{drop}"] = hi - lo
        if drop == 3:
            figures["f0"] = (lo + hi) / 2
    figures["sf"] = figures["bw40"] / figures["bw6"]
    return figures, net(points), 1


def group_delay(net, figures):
    # scikit-rf's group delay of the through file at f0, and its largest
    # less its smallest value over the file's points inside the -3 dB band.
    f = net.f
    gd = net.s21.group_delay[:, 0, 0].real
    lo = figures["f0"] - figures["bw3"] / 2
    hi = figures["f0"] + figures["bw3"] / 2
    band = (f >= lo) & (f <= hi)
    return {"gd0": np.interp(figures["f0"], f, gd),
            "gdripple": gd[band].max() - gd[band].min()}


def main():
    what, out = sys.argv[1], sys.argv[2]
    if what == "antenna":
        figures, net, port = antenna(12e6, 16.5e6, 451)
    elif what == "hump":
        # 45 ohm behind 2 m: the line turns the match at 14.2 MHz into
        # Xs = +5 ohm, between zeros at 13.70 and 14.40 MHz.
        figures, net, port = antenna(12e6, 16.5e6, 451, 14.2e6, 45.0, 2.0)
        net.write_touchstone(sys.argv[3][:-4], form="ri", skrf_comment=False)
    elif what == "filter7":
        figures, net, port = bandpass(5e6, 9e6, 401, 7e6, 300e3, 1.0)
        net.write_touchstone(sys.argv[3][:-4], form="ri", skrf_comment=False)
        figures.update(group_delay(skrf.Network(sys.argv[3]), figures))
    else:
        figures, net, port = bandpass(1e6, 60e6, 1181)
    s = net.s[:, port, 0]
    with open(out, "w") as fh:
        for name, value in figures.items():
            fh.write(f"{name} {value:.17g}\n")
        fh.write("points\n")
        for f, v in zip(net.f, s):
            db = 20 * np.log10(max(abs(v), 1e-12))
            fh.write(f"{f:.17g} {db:.17g} {abs(np.angle(v, deg=True)):.17g}\n")


if __name__ == "__main__":
    main()
