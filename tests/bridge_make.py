#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The truth for the bridge calibration, from scikit-rf.

python3 bridge_make.py DIR
  writes against 50 ohm, RI, Hz, 0.5 to 35 MHz:
    bridge_30db.s2p, bridge_20db.s2p, bridge_15db.s2p
                    error boxes, port 1 facing the bridge, port 2 the load:
                    a coupler of that directivity and a source match a
                    little worse, with 0.5 m of line between it and the port
    antenna.s1p     a series-RLC antenna behind 4 m of lossy line
    rc.s1p          100 ohm in parallel with 220 pF
    near_open.s1p   3 pF with 2 kohm across it behind 0.2 m of line
    rc_line.s1p     rc.s1p behind 1.5 m of lossless line, velocity factor
                    0.66 (for the port extension)
  kit.txt: per line a frequency (Hz) and the real and imaginary parts of a
  kit's open, short, load and load behind 100 pF (the kit in KIT)
  bridged.txt: per line a frequency (Hz) of the files and the real and
  imaginary parts of what bridge_20db.s2p makes of rc.s1p (the two
  cascaded).

python3 bridge_make.py DIR RUN
  reads RUN: for each device a line "device NAME", then per point the
  frequency (Hz) and the real and imaginary parts of the readings of open,
  short, load and the device, each with its true sign. Writes RUN.out: per
  point the device's S11 at f as the sweep plays it (the file's points
  joined by straight lines in re and im) and scikit-rf's OnePort
  calibration (ideal open, short and load) applied to the device reading."""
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

C0 = 299792458.0
# C0..C3 (fF, fF/GHz...), L0..L3 (pH, pH/GHz...), offset delay (ps), load
# (ohm), capacitor (pF).
KIT = dict(c=[30, 10, 2, 0.5], l=[20, 5, 1, 0.2], delay=25, r=51, pf=100)


def media(f, vf=1.0, loss_db_per_m_at_10mhz=0.0):
    alpha = loss_db_per_m_at_10mhz / 8.685889638 * np.sqrt(f.f / 10e6)
    return DefinedGammaZ0(f, z0=50, gamma=alpha + 1j * 2 * np.pi * f.f / (vf * C0))


def bridge(f, directivity_db, match_db):
    """A coupler (leakage d, source match s, tracking t, each turning a
    little with frequency) and 0.5 m of line to the port."""
    w = 2 * np.pi * f.f
    d = 10 ** (-directivity_db / 20) * np.exp(-1j * (w * 0.4e-9 + 0.6))
    s = 10 ** (-match_db / 20) * np.exp(-1j * (w * 1.1e-9 - 2.0))
    t = 0.94 * np.exp(-1j * w * 0.2e-9)
    m = np.zeros((len(w), 2, 2), dtype=complex)
    m[:, 0, 0], m[:, 1, 1], m[:, 0, 1], m[:, 1, 0] = d, s, t, t
    coupler = skrf.Network(frequency=f, s=m, z0=50)
    return coupler ** media(f, 0.66).line(0.5, "m")


def devices(f):
    w0, r, q = 2 * np.pi * 14e6, 35.0, 8.0
    l = q * r / w0
    c = 1 / (w0 * w0 * l)
    m = media(f)
    antenna = media(f, 0.66, 0.05).line(4, "m") ** (
        m.resistor(r) ** m.inductor(l) ** m.capacitor(c) ** m.short())
    w = 2 * np.pi * f.f
    z = 1 / (1 / 100 + 1j * w * 220e-12)
    rc = skrf.Network(frequency=f, s=(z - 50) / (z + 50), z0=50)
    z = 1 / (1 / 2000 + 1j * w * 3e-12)
    near = media(f, 0.66).line(0.2, "m") ** skrf.Network(
        frequency=f, s=(z - 50) / (z + 50), z0=50)
    rc_line = media(f, 0.66).line(1.5, "m") ** rc
    return {"antenna.s1p": antenna, "rc.s1p": rc, "near_open.s1p": near,
            "rc_line.s1p": rc_line}


def kit(f):
    ghz = f.f / 1e9
    poly = lambda k: k[0] + k[1] * ghz + k[2] * ghz ** 2 + k[3] * ghz ** 3
    m = media(f)
    offset = m.line(KIT["delay"] * 1e-12 * C0, "m")
    open_ = offset ** m.capacitor(poly(KIT["c"]) * 1e-15) ** m.short()
    short = offset ** m.inductor(poly(KIT["l"]) * 1e-12) ** m.short()
    load = m.resistor(KIT["r"]) ** m.short()
    load_c = m.capacitor(KIT["pf"] * 1e-12) ** load
    return [n.s[:, 0, 0] for n in (open_, short, load, load_c)]


def make(out):
    f = skrf.Frequency(0.5, 35, 346, unit="mhz")
    for db, match in ((30, 20), (20, 15), (15, 12)):
        bridge(f, db, match).write_touchstone(
            os.path.join(out, f"bridge_{db}db.s2p"), form="ri",
            skrf_comment=False)
    for name, net in devices(f).items():
        net.write_touchstone(os.path.join(out, name), form="ri",
                             skrf_comment=False)
    bridged = skrf.Network(os.path.join(out, "bridge_20db.s2p")) ** \
        skrf.Network(os.path.join(out, "rc.s1p"))
    with open(os.path.join(out, "bridged.txt"), "w") as t:
        for fr, s in zip(bridged.f, bridged.s[:, 0, 0]):
            t.write(f"{fr!r} {s.real!r} {s.imag!r}\n")
    fk = skrf.Frequency.from_f(np.array([1e6, 30e6, 400e6, 1.3e9, 3e9]),
                               unit="hz")
    with open(os.path.join(out, "kit.txt"), "w") as t:
        for k, fr in enumerate(fk.f):
            t.write(" ".join([repr(fr)] + [f"{g[k].real!r} {g[k].imag!r}"
                                           for g in kit(fk)]) + "\n")


def one_port(out, device, rows):
    f = skrf.Frequency.from_f(rows[:, 0], unit="hz")
    c = lambda k: rows[:, 1 + 2 * k] + 1j * rows[:, 2 + 2 * k]
    one = lambda s: skrf.Network(frequency=f, s=s.reshape(-1, 1, 1), z0=50)
    n = len(rows)
    cal = skrf.calibration.OnePort(
        measured=[one(c(0)), one(c(1)), one(c(2))],
        ideals=[one(np.ones(n)), one(-np.ones(n)), one(np.zeros(n))])
    cal.run()
    corrected = cal.apply_cal(one(c(3))).s[:, 0, 0]
    truth = skrf.Network(os.path.join(out, device)).interpolate(
        f, kind="linear").s[:, 0, 0]
    return zip(truth, corrected)


def check(out, run):
    blocks = []
    with open(run) as r:
        for line in r:
            words = line.split()
            if words[0] == "device":
                blocks.append((words[1], []))
            else:
                blocks[-1][1].append([float(x) for x in words])
    with open(run + ".out", "w") as o:
        for device, rows in blocks:
            for t, g in one_port(out, device, np.array(rows)):
                o.write(f"{t.real!r} {t.imag!r} {g.real!r} {g.imag!r}\n")


def main():
    if len(sys.argv) == 2:
        make(sys.argv[1])
    else:
        check(sys.argv[1], sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
