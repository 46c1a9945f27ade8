#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Feed lines with faults at known distances, written with scikit-rf, and
scikit-rf's time domain of each: python3 tdr_truth.py DIR START STOP POINTS
VF GAP

Each device is a 50 ohm system of lossless lines of velocity factor VF:
  steps    50 ohm 5 m, 75 ohm 5 m, 50 ohm 6 m, 150 ohm at the end: faults
           at 5, 10 and 16 m
  close    50 ohm 6 m, 75 ohm GAP m, 50 ohm 4 m, open end: two faults GAP
           apart, then the open

DIR receives for each device NAME:
  NAME.s1p        S11, RI, Hz, one step beyond the sweep at either end
  NAME.gamma      "f re im" on the sweep's own points START + k step
  NAME.faults     the distances of its faults, m
  NAME_W.bp       band pass, window W (rect, hann, kaiser6): "distance dB"
  NAME_W.lp       low pass, only when START = step: "distance impulse step",
                  both as reflection coefficients
out to twice the device's length.

Band pass is scikit-rf's Network.windowed (normalize=False) zero-padded to
65536 points and its s_time; numpy's ifft divides by the padded length, so
the values are multiplied by that length over the window's sum: a lone fault
of reflection G then peaks at |G|. Low pass is extrapolate_to_dc (linear)
and impulse_response / step_response; the impulse likewise times its length
over the sum of the window mirrored about DC. The distances are those of the
transforms' own sample times (see transform_times)."""
import os
import sys
import warnings

import numpy as np

# Debian's scikit-rf still names the alias NumPy 1.24 dropped.
if not hasattr(np, "complex"):
    np.complex = complex

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf
    from scipy import signal
    from skrf.media import DefinedGammaZ0

C = 299792458.0
WINDOWS = {"rect": "boxcar", "hann": "hann", "kaiser6": ("kaiser", 6)}
PAD = 65536


def devices(freq, vf, gap):
    m = DefinedGammaZ0(freq, z0=50, gamma=1j * 2 * np.pi * freq.f / (vf * C))

    def line(length, z0=50):
        if z0 == 50:
            return m.line(length, "m")
        return m.line(length, "m", z0=z0, embed=True)

    steps = (line(5) ** line(5, 75) ** line(6) ** m.resistor(150) **
             m.short())
    close = line(6) ** line(gap, 75) ** line(4) ** m.open()
    return {
        "steps": (steps, [5.0, 10.0, 16.0]),
        "close": (close, [6.0, 6.0 + gap, 10.0 + gap]),
    }


def write_curve(path, columns):
    with open(path, "w") as out:
        for row in zip(*columns):
            out.write(" ".join(f"{v:.12g}" for v in row) + "\n")


def transform_times(n, step):
    # The times of an fftshift-ed transform of n points: sample k at
    # (k - n/2) / (n step). scikit-rf's own time vectors are up to a sample
    # off these (a linspace over both ends for s_time, one sample late for
    # impulse_response), which on a steep edge is more than the difference
    # under test.
    return (np.arange(n) - n // 2) / (n * step)


def band_pass(net, window, vf, reach):
    n = len(net)
    step = net.f[1] - net.f[0]
    w = net.windowed(window=window, normalize=False)
    gain = signal.get_window(window, n).sum()
    padded = skrf.Network(
        frequency=skrf.Frequency.from_f(net.f[0] + step * np.arange(PAD),
                                        unit="hz"),
        s=np.concatenate([w.s[:, 0, 0], np.zeros(PAD - n)]), z0=50)
    h = padded.s_time[:, 0, 0] * PAD / gain
    d = C * vf * transform_times(PAD, step) / 2
    keep = (d >= 0) & (d <= reach)
    return d[keep], 20 * np.log10(np.maximum(np.abs(h[keep]), 1e-15))


def low_pass(net, window, vf, reach):
    dc = net.extrapolate_to_dc(kind="linear")
    _, impulse = dc.impulse_response(window=window, pad=PAD)
    _, step = dc.step_response(window=window, pad=PAD)
    half = signal.get_window(window, 2 * len(dc))[len(dc):]
    n = len(impulse)
    impulse = impulse * n / (half[0] + 2 * half[1:].sum())
    d = C * vf * transform_times(n, dc.f[1] - dc.f[0]) / 2
    keep = (d >= 0) & (d <= reach)
    return d[keep], impulse[keep], step[keep]


def main():
    out = sys.argv[1]
    start, stop, points = float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
    vf, gap = float(sys.argv[5]), float(sys.argv[6])
    step = (stop - start) / (points - 1)
    sweep = skrf.Frequency.from_f(start + step * np.arange(points), unit="hz")
    wide = skrf.Frequency.from_f(start + step * np.arange(-1, points + 1),
                                 unit="hz")
    harmonic = abs(start - step) < 1e-6 * step
    for name, (net, faults) in devices(sweep, vf, gap).items():
        base = os.path.join(out, name)
        devices(wide, vf, gap)[name][0].write_touchstone(
            base, form="ri", skrf_comment=False)
        g = net.s[:, 0, 0]
        write_curve(base + ".gamma", [net.f, g.real, g.imag])
        write_curve(base + ".faults", [faults])
        reach = 2 * faults[-1]
        for label, window in WINDOWS.items():
            write_curve(f"{base}_{label}.bp", band_pass(net, window, vf, reach))
            if harmonic:
                write_curve(f"{base}_{label}.lp",
                            low_pass(net, window, vf, reach))
    return 0


if __name__ == "__main__":
    sys.exit(main())
