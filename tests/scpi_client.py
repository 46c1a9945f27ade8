#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives an SCPI server over a socket as a user's script would, and checks
a sweep of a known load against scikit-rf: python3 scpi_client.py HOST PORT
R,L,C

The analyser behind the server measures a series R-L-C (ohm, henry, farad)
against 50 ohm with the sign of X known. Exits 0 when every check holds;
otherwise the failed check ends it with its traceback."""
import socket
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


class Client:
    def __init__(self, host, port):
        self.sock = socket.create_connection((host, port), timeout=20)
        self.lines = self.sock.makefile("rb")

    def send(self, text):
        self.sock.sendall(text.encode("ascii") + b"\n")

    def line(self):
        got = self.lines.readline()
        assert got.endswith(b"\n"), f"no whole line: {got!r}"
        return got[:-1].decode("ascii")

    def query(self, text):
        self.send(text)
        return self.line()

    def numbers(self, text):
        return np.array([float(v) for v in self.query(text).split(",")])

    def error(self):
        code, text = self.query("SYST:ERR?").split(",", 1)
        return int(code), text


def main():
    host, port = sys.argv[1], int(sys.argv[2])
    r, l, c = (float(v) for v in sys.argv[3].split(","))
    vna = Client(host, port)

    assert vna.query("*IDN?").startswith("Korvex,")
    vna.send("*RST;*CLS")
    vna.send("SENS:FREQ:STAR 1 MHZ;STOP 60 MHZ;:SENS:SWE:POIN 201")
    vna.send("calc:par:def s11")
    assert vna.query("INIT:IMM;*OPC?") == "1"
    assert vna.query("SENS:FREQ:STAR?;STOP?;:SWE:POIN?") == "1000000;60000000;201"

    f = vna.numbers("SENS:FREQ:DATA?")
    ri = vna.numbers("CALC:DATA:SDAT?")
    db_deg = vna.numbers("CALC:DATA:FDAT?")
    assert len(f) == 201 and f[0] == 1e6 and f[-1] == 60e6, f
    measured = skrf.Network(frequency=skrf.Frequency.from_f(f, unit="hz"),
                            s=ri[0::2] + 1j * ri[1::2], z0=50)
    m = DefinedGammaZ0(measured.frequency, z0=50)
    truth = m.resistor(r) ** m.inductor(l) ** m.capacitor(c) ** m.short()
    assert np.allclose(measured.s, truth.s, rtol=0, atol=1e-12), \
        np.abs(measured.s - truth.s).max()
    assert np.allclose(db_deg[0::2], truth.s_db[:, 0, 0], rtol=0, atol=1e-9)
    assert np.allclose(db_deg[1::2], truth.s_deg[:, 0, 0], rtol=0, atol=1e-9)

    # Errors wait in the queue, oldest first; the connection stays.
    vna.send("SENS:FREQ:STOP 1 GHZ")
    vna.send("SENS:FROQ:STOP 2 MHZ")
    assert vna.error()[0] == -222
    assert vna.error()[0] == -113
    assert vna.error() == (0, '"No error"')
    assert vna.query("SENS:FREQ:STOP?") == "60000000"

    # A line over 64 KiB is refused whole; the next one runs.
    vna.send("SENS:FREQ:STOP 2 MHZ;" + " " * 70000)
    assert vna.query("*OPC?") == "1"
    assert vna.error()[0] == -363
    assert vna.query("SENS:FREQ:STOP?") == "60000000"

    # One client at a time: a second one is told so and closed.
    other = Client(host, port)
    assert other.line().startswith('-300,"Device-specific error;busy')
    assert other.lines.readline() == b""
    assert vna.query("*OPC?") == "1"
    print("scpi_client: every check held")


if __name__ == "__main__":
    main()
