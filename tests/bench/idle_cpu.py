# SPDX-License-Identifier: GPL-3.0-or-later
"""What the waiting program costs: starts karvelo in tmux, brings it to a
screen where it waits for a key, and reads over a stretch of time the CPU
time of all its threads, how often they were woken (/proc/PID/task/*/
schedstat) and the resident memory (VmRSS).

Screens: the main screen with the clock running in both entry modes (IC, AC),
the main menu, the general settings form, and the main screen of an SSB log
after a voice message has played. The screens are measured side
by side, one program each. Then the memory after ten beeps and a CW message
(the speaker output, through whatever sound device ALSA has; the bell when
there is none).

    idle_cpu.py [--seconds N]     (default 60; 5 for a quick look)
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from entry_steps import open_new_log  # noqa: E402
from harness import Session  # noqa: E402
import voice_steps  # noqa: E402

WAKEUPS_GOAL = 2.0      # a second
CPU_GOAL = 0.02         # per cent of one core
RSS_GOAL_KB = 4096


def threads(pid):
    try:
        return os.listdir("/proc/%d/task" % pid)
    except FileNotFoundError:
        return []


def cpu_and_wakeups(pid):
    """CPU nanoseconds and times scheduled in, summed over the threads alive now."""
    cpu = runs = 0
    for tid in threads(pid):
        try:
            fields = open("/proc/%d/task/%s/schedstat" % (pid, tid)).read().split()
        except FileNotFoundError:
            continue
        cpu += int(fields[0])
        runs += int(fields[2])
    return cpu, runs


def rss_kb(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def main_screen_ic(s):
    open_new_log(s)
    s.wait_for("Moodi: IC")


def main_screen_ac(s):
    open_new_log(s)
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("a")
    s.wait_for("Asetukset-valikko:")
    s.keys("m")
    s.wait_for(" Moodi: AC")
    s.keys("Escape")
    s.wait_gone("Asetukset-valikko:")
    s.wait_for("    Moodi: AC")


def main_menu(s):
    open_new_log(s)
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")


def settings_form(s):
    open_new_log(s)
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("a")
    s.keys("g")
    s.wait_for("Värit:")


def after_voice_message(s):
    """An SSB log after a voice message has played (the player thread waits)."""
    voice_steps.write_wav(s, 0, voice_steps.message_samples(0.3))
    env = voice_steps.alsa_config(s)
    voice_steps.voice_file(s)
    voice_steps.open_ssb_log(s, env)
    s.keys("F1")
    s.wait_for("Puheviesti F1")
    s.wait_gone("Puheviesti F1")


SCREENS = [
    ("main screen, IC", main_screen_ic),
    ("main screen, AC", main_screen_ac),
    ("main menu", main_menu),
    ("settings form", settings_form),
    ("after voice msg", after_voice_message),
]


def measure_idle(seconds):
    sessions = []
    try:
        for name, reach in SCREENS:
            s = Session()
            sessions.append((name, s))
            reach(s)
        # Let the screens settle (the last keys' echo, the first clock second).
        time.sleep(1.5)
        starts = []
        for name, s in sessions:
            pid = s.program_pid()
            starts.append((name, s, pid, cpu_and_wakeups(pid), time.monotonic()))
        time.sleep(seconds)
        failed = False
        for name, s, pid, (c0, r0), t0 in starts:
            c1, r1 = cpu_and_wakeups(pid)
            t1 = time.monotonic()
            span = t1 - t0
            wakeups = (r1 - r0) / span
            cpu = 100.0 * (c1 - c0) / 1e9 / span
            rss = rss_kb(pid)
            ok = wakeups <= WAKEUPS_GOAL and cpu <= CPU_GOAL and rss <= RSS_GOAL_KB
            failed |= not ok
            print("idle %-16s %5.2f wake-ups/s, %.4f%% of a core, VmRSS %d kB over %.0f s  %s"
                  % (name + ":", wakeups, cpu, rss, span, "ok" if ok else "OVER GOAL"))
        print("idle goals: <= %.0f wake-ups/s, <= %.2f%% of a core, VmRSS <= %d kB"
              % (WAKEUPS_GOAL, CPU_GOAL, RSS_GOAL_KB))
        return not failed
    finally:
        for _, s in sessions:
            s.close()


def measure_sound_memory():
    """VmRSS at the main screen, then after ten beeps (ten FastSaves, Alt-S,
    each with its beep) and a CW message (F1), through the real sound path:
    ALSA's null device unless ALSA_CONFIG_PATH names another configuration."""
    s = Session()
    try:
        config = os.environ.get("ALSA_CONFIG_PATH")
        if not config:
            config = s.path(".alsa-null.conf")
            with open(config, "w") as f:
                f.write("pcm.default { type null }\n")
        env = {"KARVELO_SOUND_LOG": "", "ALSA_CONFIG_PATH": config}  # not the test log
        open_new_log(s, env=env)
        time.sleep(1.0)
        pid = s.program_pid()
        before = rss_kb(pid)
        for i in range(10):
            s.keys("M-s")
            time.sleep(0.3)
        s.keys("F1")
        time.sleep(6.0)
        s.keys("Escape")
        time.sleep(0.5)
        after = rss_kb(pid)
        ok = before <= RSS_GOAL_KB and after <= RSS_GOAL_KB
        print("memory: VmRSS %d kB at the main screen, %d kB after ten beeps and a CW message  %s"
              % (before, after, "ok" if ok else "OVER GOAL"))
        return ok
    finally:
        s.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=float, default=60.0)
    args = parser.parse_args()
    ok = measure_idle(args.seconds)
    ok = measure_sound_memory() and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
