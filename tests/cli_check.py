#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""korvex-cli as a script runs it: exit statuses with their one-line
reasons, the outputs by extension, the window's lock, a stalled SCPI
client and the signals: python3 cli_check.py KORVEX-CLI SAMPLE.ini
KORVEX-SIM-PTY. Exits 0 when every check holds, printing a closing count."""
import atexit
import fcntl
import csv as csvmod
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import warnings

import numpy as np

if not hasattr(np, "complex"):
    np.complex = complex
with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import skrf
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scpi_client import Client  # noqa: E402

CLI, SAMPLE, SIM_PTY = sys.argv[1:4]
WORK = tempfile.mkdtemp(prefix="korvex-cli-")
atexit.register(shutil.rmtree, WORK, True)
RUNTIME = os.path.join(WORK, "run")
os.mkdir(RUNTIME, 0o700)
ENV = dict(os.environ, XDG_RUNTIME_DIR=RUNTIME, HOME=WORK,
           XDG_DATA_HOME=os.path.join(WORK, "data"))
passed = 0


def check(cond, what):
    global passed
    if not cond:
        raise AssertionError(what)
    passed += 1


def ini(**keys):
    text = open(SAMPLE).read()
    keys.setdefault("Noise", "0")
    keys.setdefault("Champ", "50")
    for k, v in keys.items():
        text, n = re.subn(rf"(?m)^;?{k}=.*$", f"{k}={v}", text)
        assert n == 1, k
    path = os.path.join(WORK, f"k{len(os.listdir(WORK))}.ini")
    open(path, "w").write(text)
    return path


def run(*args, settings=None, timeout=60):
    cmd = [CLI, *args]
    if settings:
        cmd += ["--settings", settings]
    p = subprocess.run(cmd, env=ENV, capture_output=True, text=True,
                       timeout=timeout)
    return p.returncode, p.stdout, p.stderr


def usage_errors():
    base = ini()
    out = os.path.join(WORK, "u.s1p")
    table = [
        ([], "command"),
        (["measure"], "unknown command"),
        (["sweep"], "-o FILE"),
        (["sweep", "-o", out, "--points", "1"], "2 to 32766"),
        (["sweep", "-o", out, "--points", "40000"], "2 to 32766"),
        (["sweep", "-o", out, "--average", "17"], "1 to 16"),
        (["sweep", "-o", out, "--start", "abc"], "frequency"),
        (["sweep", "-o", out, "--stop", "900000000"], "reach"),
        (["sweep", "-o", out, "--start", "5e6", "--stop", "5e6"], "same"),
        (["sweep", "-o", out, "--mode", "smith"], "reflection or"),
        (["sweep", "-o", os.path.join(WORK, "x.txt")], "none of"),
        (["sweep", "-o", out, "--mode", "transmission"], "reflection sweep"),
        (["sweep", "-o", out, "--freq", "1e6"], "no option of sweep"),
        (["generate"], "--freq"),
        (["serve", "--listen", "example.org:5025"], "--listen"),
        (["crystal", "--bogus"], "unknown option"),
    ]
    for args, said in table:
        rc, _, err = run(*args, settings=base)
        check(rc == 2, f"{args}: exit {rc}, not 2 ({err!r})")
        lines = err.strip().splitlines()
        check(len(lines) == 1 and said in lines[0], f"{args}: {err!r}")


def file_errors():
    rc, _, err = run("sweep", "-o", "a.s1p",
                     settings=os.path.join(WORK, "missing.ini"))
    check(rc == 4 and len(err.strip().splitlines()) == 1, (rc, err))
    rc, _, err = run("sweep", "--port", "simulator", "-o",
                     os.path.join(WORK, "no-such-folder", "a.s1p"),
                     settings=ini())
    check(rc == 4 and "a.s1p" in err, (rc, err))


def outputs():
    """The outputs by extension hold the same sweep."""
    base = ini()
    files = {ext: os.path.join(WORK, "o" + ext)
             for ext in (".s1p", ".csv", ".vec", ".json")}
    for ext, path in files.items():
        rc, _, err = run("sweep", "--port", "simulator", "-o", path,
                         settings=base)
        check(rc == 0 and err == "", (ext, rc, err))
    net = skrf.Network(files[".s1p"])
    doc = json.load(open(files[".json"]))
    check(doc["settings"]["points"] == 50, doc["settings"])
    pts = doc["points"]
    check(len(pts) == len(net.f) == 50, (len(pts), len(net.f)))
    check(not any(p["signed"] or p["corrected"] for p in pts), "signed")
    f = np.array([p["frequency_hz"] for p in pts])
    level = np.array([p["level_db"] for p in pts])
    check(np.allclose(f, net.f, rtol=0, atol=1e-6), "frequencies")
    check(np.allclose(-np.abs(level), net.s_db[:, 0, 0], atol=5e-5), "levels")
    # SWR from the level, as scikit-rf has it.
    swr = np.array([p["swr"] for p in pts], dtype=float)
    gamma = 10 ** (-np.abs(level) / 20)
    ok = np.isfinite(swr)
    check(np.allclose(swr[ok], ((1 + gamma) / (1 - gamma))[ok], rtol=1e-4),
          "swr")
    # The window's .vec: 50 + 1 points of 16 bytes and the two limits.
    check(os.path.getsize(files[".vec"]) == 51 * 16 + 8, "vec size")
    # Every column: one row per point, unsigned without a sign check.
    with open(files[".csv"], newline="") as f:
        table = list(csvmod.reader(f))
    check(len(table[0]) == 10 and len(table) == 1 + len(pts), table[0])
    check(all(r[9] == "unsigned" and r[7] == "" for r in table[1:]),
          "csv unsigned")
    check(np.allclose([float(r[1]) for r in table[1:]], level, atol=5e-3),
          "csv levels")


def lock():
    """A window's lock on the analyser keeps the tool off it."""
    base = ini()
    lockfile = os.path.join(RUNTIME, f"korvex-{os.getuid()}.lock")
    with open(lockfile, "w") as held:
        fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
        rc, _, err = run("sweep", "--port", "/dev/null-korvex", "-o",
                         os.path.join(WORK, "l.s1p"), settings=base)
        check(rc == 3 and "window" in err, (rc, err))
        # The virtual analyser is no analyser a window holds.
        rc, _, err = run("sweep", "--port", "simulator", "-o",
                         os.path.join(WORK, "l.s1p"), settings=base)
        check(rc == 0, (rc, err))
    rc, _, err = run("sweep", "--port", "/dev/null-korvex", "-o",
                     os.path.join(WORK, "l.s1p"), settings=base)
    check(rc == 3 and "window" not in err and
          len(err.strip().splitlines()) == 1, (rc, err))


def pty(*flags):
    p = subprocess.Popen([SIM_PTY, ini(), *flags], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    return p, p.stdout.readline().strip()


def silent_analyser():
    p, dev = pty("--silent")
    try:
        t = time.monotonic()
        rc, _, err = run("sweep", "--port", dev, "-o",
                         os.path.join(WORK, "s.s1p"), settings=ini())
        check(rc == 3 and len(err.strip().splitlines()) == 1, (rc, err))
        check(time.monotonic() - t < 20, "no answer took too long")
    finally:
        p.terminate()
        p.wait()


def signals():
    """SIGINT ends a long sweep parked, SIGTERM ends the server even while
    its client stalls."""
    big = ini(Champ="32766")
    p = subprocess.Popen([CLI, "sweep", "--settings", big, "--port",
                          "simulator", "-o", os.path.join(WORK, "i.s1p")],
                         env=ENV, stderr=subprocess.PIPE, text=True)
    time.sleep(0.5)
    p.send_signal(signal.SIGINT)
    check(p.wait(timeout=10) == 130, p.returncode)
    check(not os.path.exists(os.path.join(WORK, "i.s1p")), "written")

    s = subprocess.Popen([CLI, "serve", "--settings", big, "--port",
                          "simulator", "--listen", "127.0.0.1:0"],
                         env=ENV, stderr=subprocess.PIPE, text=True)
    port = int(re.search(r":(\d+)$", s.stderr.readline().strip()).group(1))
    c = socket.create_connection(("127.0.0.1", port))
    c.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    # A sweep of 32766 points and its data asked for, never read.
    c.sendall(b"INIT;:CALC:DATA:FDAT?;:SENS:FREQ:DATA?\n" * 4)
    time.sleep(1.0)
    t = time.monotonic()
    s.send_signal(signal.SIGTERM)
    check(s.wait(timeout=10) == 0, s.returncode)
    check(time.monotonic() - t < 3, "the stalled client held the exit")
    c.close()


class serving:
    """korvex-cli serve on the virtual analyser at a free port, and a
    client on it."""

    def __init__(self, *args, settings):
        self.args, self.settings = args, settings

    def __enter__(self):
        self.p = subprocess.Popen(
            [CLI, "serve", "--settings", self.settings, "--port", "simulator",
             "--listen", "127.0.0.1:0", *self.args],
            env=ENV, stderr=subprocess.PIPE, text=True)
        said = self.p.stderr.readline().strip()
        port = re.search(r":(\d+)$", said)
        check(port is not None, said)
        return Client("127.0.0.1", int(port.group(1)))

    def __exit__(self, *exc):
        self.p.terminate()
        check(self.p.wait(timeout=10) == 0, self.p.returncode)


def calibration():
    """--cal corrects the points whose sign needs no check, and only those,
    through the window's correction, in the tool and in the server."""
    counts = []
    for keys in (dict(Load="open"), dict(Load="short"), dict(Load="50ohm"),
                 dict(Load="50ohm", SeriesC="100")):
        vec = os.path.join(WORK, "std.vec")
        rc, _, err = run("sweep", "--port", "simulator", "-o", vec,
                         settings=ini(**keys))
        check(rc == 0, err)
        raw = np.fromfile(vec, dtype="<f4", count=2 * 51).reshape(2, 51)
        counts.append(raw)
    doc_path = os.path.join(WORK, "freq.json")
    run("sweep", "--port", "simulator", "-o", doc_path, settings=ini())
    doc = json.load(open(doc_path))
    lines = ["Korvex bridge calibration 1",
             f"start {doc['settings']['start_hz']}",
             f"stop {doc['settings']['stop_hz']}", "champ 50",
             "open_fF 0 0 0 0", "short_pH 0 0 0 0", "delay_ps 0",
             "load_ohm 50", "series_pF 100", "taken 1767222341", "points 50"]
    for i, p in enumerate(doc["points"], start=1):
        cells = [str(i), repr(p["frequency_hz"])]
        for raw in counts:
            cells += [repr(float(raw[0, i])), repr(float(raw[1, i]))]
        lines.append(" ".join(cells))
    cal = os.path.join(WORK, "bridge.cal")
    open(cal, "w").write("\n".join(lines) + "\n")

    # The device: a series R-L-C behind 3 m of line, built by scikit-rf and
    # played by the virtual analyser.
    from skrf.media import DefinedGammaZ0
    freq = skrf.Frequency(0.05, 61, 6101, unit="mhz")
    m = DefinedGammaZ0(freq, z0=50,
                       gamma=1j * 2 * np.pi * freq.f / (0.66 * 299792458))
    w0, r, q = 2 * np.pi * 14.2e6, 40.0, 10.0
    ind = q * r / w0
    truth = (m.line(3, "m") ** m.resistor(r) ** m.inductor(ind) **
             m.capacitor(1 / (w0 * w0 * ind)) ** m.short())
    truth.write_touchstone(os.path.join(WORK, "device"))
    device = ini(Load="file", LoadFile=os.path.join(WORK, "device.s1p"))
    out = {ext: os.path.join(WORK, "c" + ext) for ext in (".s1p", ".json")}
    for path in out.values():
        rc, _, err = run("sweep", "--port", "simulator", "--cal", cal, "-o",
                         path, settings=device)
        check(rc == 0, err)
    pts = json.load(open(out[".json"]))["points"]
    corrected = [p for p in pts if p["corrected"]]
    check(0 < len(corrected) < len(pts), len(corrected))
    check(all(p["signed"] == p["corrected"] for p in pts), "signed")
    net = skrf.Network(out[".s1p"])
    check(np.array_equal(net.f, [p["frequency_hz"] for p in corrected]),
          "the .s1p holds the corrected points alone")
    # Against scikit-rf's device, at the frequencies the points were taken.
    want = truth.interpolate(skrf.Frequency.from_f(net.f, unit="hz"))
    err = np.abs(net.s[:, 0, 0] - want.s[:, 0, 0])
    check(err.max() < 0.02, err.max())
    print(f"--cal: {len(corrected)} of {len(pts)} points corrected, "
          f"|dGamma| at most {err.max():.4f} against scikit-rf")
    for args, said in ((["--points", "20"], "taken from"),
                       (["--mode", "transmission"], "reflection"),):
        rc, _, err = run("sweep", "--port", "simulator", "--cal", cal, "-o",
                         out[".s1p"], *args, settings=device)
        check(rc == 2 and said in err, (args, rc, err))
    # The .csv holds the corrected points alone, as the window's export
    # does under a calibration; a .vec keeps raw readings and is refused.
    csv = os.path.join(WORK, "c.csv")
    rc, _, err = run("sweep", "--port", "simulator", "--cal", cal, "-o", csv,
                     settings=device)
    check(rc == 0, err)
    with open(csv, newline="") as f:
        table = list(csvmod.reader(f))
    check(table[0][:2] == ["Frequency (Hz)", "R.L. (dB)"] and
          table[0][-1] == "Point", table[0])
    rows = table[1:]
    check([round(float(r[0])) for r in rows] ==
          [round(p["frequency_hz"]) for p in corrected], rows)
    check(all(abs(float(r[1]) - p["level_db"]) < 0.006 and
              abs(float(r[5]) - p["xs_ohm"]) < 0.006 and
              r[9] == "corrected, signed"
              for r, p in zip(rows, corrected)), "csv values")
    # Gamma as the .s1p has it, its angle signed.
    check(all(r[7] != "" and r[8] != "" for r in rows), "csv gamma")
    check(all(p["level_db"] is None for p in pts if not p["corrected"]),
          "a point without a sign has no value")
    rc, _, err = run("sweep", "--port", "simulator", "--cal", cal, "-o",
                     os.path.join(WORK, "c.vec"), settings=device)
    check(rc == 2 and "raw" in err, err)

    # The server measures under the same calibration: the .json's values
    # where it corrected, SCPI's 9.91E37 elsewhere, and no signed data while
    # a point has no sign.
    with serving("--cal", cal, settings=device) as c:
        c.send("INIT")
        check(c.query("*OPC?") == "1", "opc")
        fdat = c.numbers("CALC:DATA:FDAT?")
        freqs = c.numbers("SENS:FREQ:DATA?")
        got = {round(f): (fdat[2 * i], fdat[2 * i + 1])
               for i, f in enumerate(freqs)}
        for p in pts:
            lv, ph = got[round(p["frequency_hz"])]
            if p["corrected"]:
                check(abs(lv - p["level_db"]) < 1e-9 and
                      abs(ph - p["phase_deg"]) < 1e-4, (p, lv, ph))
            else:
                check(lv == 9.91e37 and ph == 9.91e37, (p, lv, ph))
        c.send("CALC:DATA:SDAT?")
        check(c.error()[0] == -221, "SDAT with points unsigned")
    open(cal, "w").write("not a calibration\n")
    rc, _, err = run("sweep", "--port", "simulator", "--cal", cal, "-o",
                     out[".s1p"], settings=device)
    check(rc == 4 and "Line 1" in err, (rc, err))


def readme_example():
    """The README's five lines sweep through the server and plot."""
    readme = open(os.path.join(os.path.dirname(SAMPLE), "..", "README.md")).read()
    block = re.search(r"```python\n(import socket.*?)```", readme, re.S).group(1)
    check(len(block.strip().splitlines()) == 5, "five lines")
    s = subprocess.Popen([CLI, "serve", "--settings", ini(), "--port",
                          "simulator", "--listen", "127.0.0.1:0"],
                         env=ENV, stderr=subprocess.PIPE, text=True)
    try:
        port = re.search(r":(\d+)$", s.stderr.readline().strip()).group(1)
        png = os.path.join(WORK, "smith.png")
        script = ("import numpy as np\nnp.complex = complex\n" +
                  block.replace("5025", port) +
                  f"import matplotlib.pyplot as plt\nplt.savefig({png!r})\n")
        p = subprocess.run([sys.executable, "-c", script], capture_output=True,
                           text=True, timeout=60,
                           env=dict(ENV, MPLBACKEND="Agg"))
        check(p.returncode == 0, p.stderr)
        check(os.path.getsize(png) > 1000, "no picture")
    finally:
        s.terminate()
        s.wait()


for test in (usage_errors, file_errors, outputs, lock, silent_analyser,
             signals, calibration, readme_example):
    test()
print(f"{passed} passed, 0 failed")
