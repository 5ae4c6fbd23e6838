# SPDX-License-Identifier: GPL-3.0-or-later
"""How soon SIGHUP ends karvelo while it waits for a slow `lp`: starts the
program in tmux, logs three contacts, prints the log to an lp that sleeps,
sends SIGHUP and measures the time until $KARVELO.TMP holds every contact
and until the process has gone. Goal: both within 100 ms."""
import os
import signal
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import log_steps as L  # noqa: E402
from harness import Session  # noqa: E402

RUNS = 5
CONTACTS = (("2ABC", "91"), ("3XYZ", "45"), ("4QQ", "7"))


def slow_lp(workdir):
    bin_dir = os.path.join(workdir, "bin")
    os.mkdir(bin_dir)
    pid_file = os.path.join(workdir, "lp.pid")
    with open(os.path.join(bin_dir, "lp"), "w") as f:
        f.write("#!/bin/sh\necho $$ > %s.new && mv %s.new %s\nexec sleep 60\n" % (pid_file, pid_file, pid_file))
    os.chmod(os.path.join(bin_dir, "lp"), 0o755)
    return bin_dir, pid_file


def one_run():
    s = Session()
    lp_pid = None
    try:
        bin_dir, pid_file = slow_lp(s.workdir)
        env = dict(L.CLOCK)
        env["PATH"] = bin_dir + ":" + os.environ.get("PATH", "/usr/bin:/bin")
        L.new_log(s, env=env)
        for call, number in CONTACTS:
            L.add_contact(s, call, number)
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("p")
        s.wait_for("Kohde: KIRJOITIN")
        s.keys("l")
        while not os.path.exists(pid_file):
            time.sleep(0.005)
        with open(pid_file) as f:
            lp_pid = int(f.read().strip())
        pid = s.program_pid()
        tmp = s.path("$KARVELO.TMP")
        want = 37 * len(CONTACTS)
        t0 = time.monotonic()
        os.kill(pid, signal.SIGHUP)
        saved = gone = None
        while time.monotonic() - t0 < 10 and gone is None:
            now = time.monotonic()
            if saved is None and os.path.getsize(tmp) == want:
                saved = now - t0
            if not os.path.exists("/proc/%d" % pid) or open("/proc/%d/stat" % pid).read().split()[2] == "Z":
                gone = now - t0
            time.sleep(0.001)
        return saved, gone
    finally:
        if lp_pid:
            try:
                os.kill(lp_pid, signal.SIGKILL)
            except OSError:
                pass
        s.close()


def main():
    saved, gone = [], []
    for _ in range(RUNS):
        a, b = one_run()
        if a is None or b is None:
            print("end signal during a print: the program did not save and end within 10 s")
            sys.exit(1)
        saved.append(a * 1000)
        gone.append(b * 1000)
    print("SIGHUP during a print to a slow lp: FastSave file whole after %.1f ms (median), %.1f ms (worst); "
          "process gone after %.1f ms (median), %.1f ms (worst) over %d runs (goal < 100 ms)"
          % (statistics.median(saved), max(saved), statistics.median(gone), max(gone), RUNS))


if __name__ == "__main__":
    main()
