#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the export with every column and the Touchstone export of the same
reflection sweep, the second with scikit-rf, and compares them column by
column: python3 csv_full_truth.py FILE.csv FILE.s1p SIGNED

SIGNED is 1 where the sweep carries the sign of X (the Touchstone angle then
has it, and Gamma's columns are filled), 0 where not (the export then gives
the sizes of X and of the phase, and leaves Gamma's columns empty), cal
where the bridge calibration corrects it (every point then has its sign and
says it is corrected).
Exits 0 when every point agrees to the 32-bit precision of the program."""
import csv
import sys
import warnings

import numpy as np

# Debian's scikit-rf still names numpy's removed alias.
np.complex = complex
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf

HEADINGS = ["Frequency (Hz)", "R.L. (dB)", "SWR", "Phase (deg)", "Rs (ohm)",
            "Xs (ohm)", "|Z| (ohm)", "Re Gamma", "Im Gamma", "Point"]


def close(a, b, slack):
    return abs(a - b) <= slack + 2e-6 * max(abs(a), abs(b))


# The Touchstone file gives dB and degrees to four decimals: what each value
# of the export may differ by from scikit-rf's for that alone.
DB_STEP, DEG_STEP = 5.1e-5, 5.1e-5


def quantities(s, z0):
    z = z0 * (1 + s) / (1 - s)
    g = abs(s)
    return {1: -20 * np.log10(g), 2: (1 + g) / (1 - g),
            3: np.degrees(np.angle(s)), 4: z.real, 5: z.imag, 6: abs(z),
            7: s.real, 8: s.imag}


def slacks(s, z0):
    base = quantities(s, z0)
    out = {c: 1e-6 for c in base}
    for ddb in (-DB_STEP, DB_STEP):
        for ddeg in (-DEG_STEP, DEG_STEP):
            moved = s * 10 ** (ddb / 20) * np.exp(1j * np.radians(ddeg))
            for c, v in quantities(moved, z0).items():
                out[c] = max(out[c], abs(v - base[c]))
    return out


def main():
    csv_path, s1p_path = sys.argv[1], sys.argv[2]
    corrected = sys.argv[3] == "cal"
    signed = corrected or sys.argv[3] == "1"
    net = skrf.Network(s1p_path)
    with open(csv_path, newline="") as f:
        rows = list(csv.reader(f))
    problems = []
    if rows[0] != HEADINGS:
        problems.append(f"headings {rows[0]}")
    by_freq = {round(f, 3): k for k, f in enumerate(net.f)}
    zs, s_db, s_deg, vswr = net.z[:, 0, 0], net.s_db[:, 0, 0], \
        net.s_deg[:, 0, 0], net.s_vswr[:, 0, 0]
    compared = 0
    for row in rows[1:]:
        if len(row) != len(HEADINGS):
            problems.append(f"{len(row)} cells in {row}")
            continue
        freq = float(row[0])
        k = by_freq.get(round(freq, 3))
        if k is None:
            # The Touchstone export leaves out the points without a sign.
            if not signed or row[9] != "unsigned":
                problems.append(f"{freq} Hz not in the Touchstone file")
            continue
        s = net.s[k, 0, 0]
        z = zs[k]
        want = {
            1: -s_db[k],
            2: vswr[k],
            3: s_deg[k],
            4: z.real,
            5: z.imag,
            6: abs(z),
        }
        slack = slacks(s, net.z0[k, 0])
        got = {c: float(row[c]) for c in want}
        got[1] = abs(got[1])  # the window shows the loss with either sign
        for c in want:
            if not close(got[c], want[c], slack[c]):
                problems.append(f"{freq} Hz {HEADINGS[c]}: {got[c]}, "
                                f"scikit-rf {want[c]}")
        if signed:
            if not (close(float(row[7]), s.real, slack[7]) and
                    close(float(row[8]), s.imag, slack[8])):
                problems.append(f"{freq} Hz Gamma {row[7]} {row[8]}, "
                                f"scikit-rf {s}")
            if row[9] != "corrected, signed" if corrected else \
                    not row[9].startswith("signed"):
                problems.append(f"{freq} Hz point {row[9]}")
        elif row[7] or row[8] or row[9] != "unsigned":
            problems.append(f"{freq} Hz without a sign: {row[7:]}")
        compared += 1
    print(f"compared {compared}")
    for p in problems[:20]:
        print(p)
    return 1 if problems or compared == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
