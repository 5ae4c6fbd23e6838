"""CPU the entry editor uses while it waits with the clock running: starts
karvelo in tmux, opens a new log, and reads the process's CPU time over 10 s."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from entry_steps import open_new_log  # noqa: E402
from harness import Session  # noqa: E402

SECONDS = 10


def cpu_ticks(pid):
    fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main():
    s = Session()
    try:
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",))
        pid = s.program_pid()
        tick = os.sysconf("SC_CLK_TCK")
        c0, t0 = cpu_ticks(pid), time.time()
        time.sleep(SECONDS)
        c1, t1 = cpu_ticks(pid), time.time()
        used = (c1 - c0) / tick
        print("idle editor: %.3f s CPU in %.1f s = %.2f%% of one core (goal < 1%%)"
              % (used, t1 - t0, 100.0 * used / (t1 - t0)))
    finally:
        s.close()


if __name__ == "__main__":
    main()
