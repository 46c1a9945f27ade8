#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sweeps through korvex-cli serve as a user's script would and compares
the sweep with the window's export of the same sweep:
python3 cli_scpi_client.py HOST PORT WINDOW.s1p OUT.s1p

Writes OUT.s1p's option line and points as the window's writer does (the
server's own frequency texts, S11 in dB as a loss and the angle to four
decimals), so that the lead can compare them byte for byte, and checks the
same data read into scikit-rf from both files. Exits 0 when every check
holds; otherwise the failed check ends it with its traceback."""
import os
import sys
import warnings

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scpi_client import Client, skrf  # noqa: E402


def read_s1p(path):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return skrf.Network(path)


def main():
    host, port, window_path, out_path = sys.argv[1:5]
    c = Client(host, int(port))
    idn = c.query("*IDN?").split(",")
    assert idn[0] == "Korvex" and "analyser" in idn[1], idn

    window_lines = open(window_path).read().splitlines()
    option = next(l for l in window_lines if l.startswith("#"))
    points = int(c.query("SENS:SWE:POIN?"))
    assert points > 0

    c.send("CALC:PAR:DEF S11")
    c.send("INIT")
    assert c.query("*OPC?") == "1"
    fdat = c.query("CALC:DATA:FDAT?").split(",")
    freqs = c.query("SENS:FREQ:DATA?").split(",")
    assert len(fdat) == 2 * len(freqs), (len(fdat), len(freqs))
    # One sweep gives no sign of X: no signed data, and the reason queued.
    c.send("CALC:DATA:SDAT?")
    code, text = c.query("SYST:ERR?").split(",", 1)
    assert int(code) == -221, (code, text)
    assert c.query("SYST:ERR?") == '0,"No error"'

    rows = []
    for i, f in enumerate(freqs):
        level, phase = float(fdat[2 * i]), float(fdat[2 * i + 1])
        if not (np.isfinite(level) and abs(level) < 9e37):
            continue
        rows.append((float(f), f, -abs(level), phase))
    rows.sort(key=lambda r: r[0])
    text = option + "\n"
    for _, f, db, ang in rows:
        cells = [f"{db:.4f}", f"{ang:.4f}"]
        cells = [v[1:] if v == "-0.0000" else v for v in cells]
        text += f"{f} {cells[0]} {cells[1]}\n"
    with open(out_path, "w") as out:
        out.write(text)

    # The window's file and the server's points as scikit-rf reads them.
    window = read_s1p(window_path)
    served = read_s1p(out_path)
    assert len(window.f) == len(served.f), (len(window.f), len(served.f))
    assert np.array_equal(window.f, served.f)
    assert np.allclose(window.s, served.s, rtol=0, atol=1e-12)
    assert np.allclose(window.z0, served.z0)
    print(f"{len(served.f)} points as the window exported them")


if __name__ == "__main__":
    main()
