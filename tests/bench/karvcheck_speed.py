# SPDX-License-Identifier: GPL-3.0-or-later
"""make bench: KARVCHECK on simulated contests of 200 and 2000 logs of 500
contacts each (half KARVELO log files, half Cabrillo), with missed contacts,
miscopied calls and exchanges and clocks off by minutes. Prints the wall time
and the peak resident memory of the real program for each, against the goal
(2 s for a million contacts, limit 5 s) and the 300 MB limit.

Usage: KARVCHECK_BIN=build-bench/karvcheck python3 tests/bench/karvcheck_speed.py
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

KARVCHECK = os.environ.get("KARVCHECK_BIN", "build/karvcheck")
CONTEST = "Viitosten Syysottelu"
ZONE = "EET-2EEST,M3.5.0/3,M10.5.0/4"
PER_LOG = 500
GOAL_S, LIMIT_S, RSS_LIMIT_MB = 2.0, 5.0, 300
LETTERS = "ABCDEFGHIJKLMNOPRSTUVY"


def calls_for(n):
    out = []
    for i in range(n):
        d = i % 10
        k = i // 10
        out.append("OH%d%s%s%s" % (d, LETTERS[k // 484 % 22], LETTERS[k // 22 % 22], LETTERS[k % 22]))
    return out


def write_contest(directory, logs, seed=1):
    """logs stations, each with PER_LOG contacts: rounds in which every
    station works another, at the round's minute (local 10:00-11:59)."""
    rnd = random.Random(seed)
    calls = calls_for(logs)
    clock = {c: (rnd.choice((-6, -3, 4, 8)) if rnd.random() < 0.05 else 0) for c in calls}
    serial = {c: 0 for c in calls}
    contacts = {c: [] for c in calls}
    for r in range(PER_LOG):
        minute = 10 * 60 + r * 120 // PER_LOG
        order = calls[:]
        rnd.shuffle(order)
        for a, b in zip(order[0::2], order[1::2]):
            band = 80 if rnd.random() < 0.6 else 40
            serial[a] += 1
            serial[b] += 1
            na, nb = serial[a], serial[b]
            roll = rnd.random()
            a_call = b[:-1] + "Z" if roll < 0.01 else b
            a_rcvd = nb + 1 if 0.01 <= roll < 0.02 else nb
            contacts[a].append((minute + clock[a], a_call, band, na, a_rcvd, b))
            if not 0.02 <= roll < 0.04:   # b misses the contact
                contacts[b].append((minute + clock[b], a, band, nb, na, a))
    for i, c in enumerate(calls):
        group = c[-5:]
        if i % 2 == 0:
            out = [b"Karvelo lokitiedosto:\n\r", ("Kisa " + c).encode().ljust(64, b"\0"), b"\x1a",
                   CONTEST.encode().ljust(32, b"\0"), (group.encode().ljust(6, b"\0")) * 8,
                   c.encode().ljust(470, b"\0"), struct.pack("<5h", 12, 9, 126, 0, 1)]
            for t, call, band, ns, nr, other in contacts[c]:
                out.append(struct.pack("<H11shh6shh6schB", t % 1440, call.encode(), 599, ns, group.encode(),
                                       599, nr, other[-5:].encode(), b" ", band, 0))
            with open(os.path.join(directory, "%05d.kvl" % i), "wb") as f:
                f.write(b"".join(out))
        else:
            lines = ["START-OF-LOG: 3.0", "CALLSIGN: " + c, "CONTEST: SYYSOTTELU"]
            for t, call, band, ns, nr, other in contacts[c]:
                utc = t - 180
                lines.append("QSO: %5s CW 2026-09-12 %02d%02d %-13s 599 %03d %-5s %-13s 599 %03d %-5s" % (
                    "3500" if band == 80 else "7000", utc // 60, utc % 60, c, ns, group, call, nr, other[-5:]))
            lines.append("END-OF-LOG:")
            with open(os.path.join(directory, "%05d.log" % i), "w") as f:
                f.write("\r\n".join(lines) + "\r\n")
    return sum(len(v) for v in contacts.values())


def measure(logs):
    work = tempfile.mkdtemp(prefix="karvcheck-bench-")
    try:
        lokit = os.path.join(work, "lokit")
        os.mkdir(lokit)
        contacts = write_contest(lokit, logs)
        # Each run in a child of its own, so its peak resident memory is its own.
        probe = ("import resource, subprocess, sys, time\n"
                 "t = time.monotonic()\n"
                 "p = subprocess.run(sys.argv[1:], capture_output=True)\n"
                 "wall = time.monotonic() - t\n"
                 "u = resource.getrusage(resource.RUSAGE_CHILDREN)\n"
                 "sys.stderr.buffer.write(p.stderr)\n"
                 "print(p.returncode, wall, u.ru_utime + u.ru_stime, u.ru_maxrss)\n")
        p = subprocess.run([sys.executable, "-c", probe, KARVCHECK, "-c", CONTEST, "-s", "2026-09-12T10:00",
                            "-o", os.path.join(work, "out"), lokit],
                           env=dict(os.environ, TZ=ZONE, KARVCHECK_TIMES="1"), capture_output=True, timeout=300)
        code, wall, cpu, rss_kb = p.stdout.decode().split()
        wall, cpu, rss_mb = float(wall), float(cpu), int(rss_kb) / 1024.0
        phases = " ".join(line.split(" ", 1)[1] for line in p.stderr.decode().splitlines()
                          if line.startswith("karvcheck: ") and line.endswith(" s"))
        if code != "0":
            sys.stderr.write(p.stderr.decode())
            return False
        limit_time = LIMIT_S * contacts / 1e6
        ok = wall <= max(limit_time, LIMIT_S / 5) and rss_mb <= RSS_LIMIT_MB
        print("karvcheck: %4d logs, %7d contacts: %.2f s wall, %.2f s CPU (%s); %.2f s per million contacts "
              "(goal %.0f s, limit %.0f s); peak RSS %.0f MB (limit %d MB)%s" % (
                  logs, contacts, wall, cpu, phases, wall * 1e6 / contacts, GOAL_S, LIMIT_S, rss_mb,
                  RSS_LIMIT_MB, "" if ok else "  ** OVER THE LIMIT **"))
        return ok
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ok = True
    for logs in (200, 2000):
        ok = measure(logs) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
