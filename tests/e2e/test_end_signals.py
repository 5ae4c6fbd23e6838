# SPDX-License-Identifier: GPL-3.0-or-later
"""SIGHUP and SIGTERM while the program waits somewhere other than for a key:
a print job handed to an `lp` that takes its time, the printer's not-ready
question, and a radio reply awaited after a contact. Each time the FastSave
file $KARVELO.TMP must hold every contact soon after the signal (well before
the wait would have ended by itself) and the program ends with code 1."""
import os
import select
import signal
import time
import unittest

from harness import KarveloTestCase, wait_until
from entry_steps import open_new_log, wait_row
import log_steps as L

TMP = "$KARVELO.TMP"
CALLS = ["OH2ABC", "OH3XYZ"]
# Far longer than any test waits: a program that waits for this lp to end
# cannot pass.
LP_SECONDS = 120
# The deadline for the FastSave file: generous for a loaded machine, far
# below LP_SECONDS. The program's own goal (100 ms) is measured by the
# benchmark, not here.
SAVE_DEADLINE = 10.0


class EndSignalTest(KarveloTestCase):
    def assert_tmp_soon_holds(self, s, calls):
        L.wait_file_size(s.path(TMP), 37 * len(calls), timeout=SAVE_DEADLINE)
        data = s.file(TMP)
        self.assertEqual(calls, [L.parse_qso(data[37 * i:37 * i + 37])["call"]
                                 for i in range(len(calls))])

    def log_two_contacts(self, s, env):
        # AutoSave OFF in the config file, so that only the signal saves.
        L.write_config(self, s.workdir, auto_save=0)
        L.new_log(s, env=env)
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        self.assertEqual(0, os.path.getsize(s.path(TMP)))   # nothing saved before the signal

    def slow_lp(self, s):
        """An lp on PATH that notes its pid and then sleeps; ended after the test."""
        bin_dir = os.path.join(s.workdir, "bin")
        os.mkdir(bin_dir)
        pid_file = os.path.join(s.workdir, "lp.pid")
        with open(os.path.join(bin_dir, "lp"), "w") as f:
            f.write("#!/bin/sh\necho $$ > %s.new && mv %s.new %s\nexec sleep %d\n"
                    % (pid_file, pid_file, pid_file, LP_SECONDS))
        os.chmod(os.path.join(bin_dir, "lp"), 0o755)
        self.addCleanup(self.end_lp, pid_file)
        return bin_dir, pid_file

    @staticmethod
    def end_lp(pid_file):
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), signal.SIGKILL)
        except (OSError, ValueError):
            pass

    @staticmethod
    def wait_exists(path, timeout=10.0):
        wait_until(lambda: os.path.exists(path), "%s never appeared" % path, timeout)


class WhilePrinting(EndSignalTest):
    def test_signal_while_lp_runs_saves_every_contact_and_ends_with_1(self):
        for name in ("HUP", "TERM"):
            with self.subTest(signal=name):
                s = self.session()
                bin_dir, pid_file = self.slow_lp(s)
                env = dict(L.CLOCK)
                env["PATH"] = bin_dir + ":" + os.environ.get("PATH", "/usr/bin:/bin")
                self.log_two_contacts(s, env)
                s.keys("F10")
                s.wait_for("PÄÄVALIKKO:")
                s.keys("p")
                s.wait_for("Kohde: KIRJOITIN")
                s.keys("l")
                self.wait_exists(pid_file)          # the job is with lp, which sleeps
                s.signal_program(name)
                self.assert_tmp_soon_holds(s, CALLS)
                self.assertEqual(1, s.exit_code())

    def test_sighup_at_the_printer_not_ready_question_saves_every_contact(self):
        s = self.session()
        env = dict(L.CLOCK)
        env["KARVELO_PRINTER1"] = "/dev/karvelo-no-such-printer"
        self.log_two_contacts(s, env)
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("p")
        s.wait_for("Tulostus-valikko:")
        s.keys("l")
        s.wait_for("Laita kirjoitin valmiustilaan")
        s.signal_program("HUP")
        self.assert_tmp_soon_holds(s, CALLS)
        self.assertEqual(1, s.exit_code())


# ICOM on COM1 at 9600 bit/s, address 4, the band read after each contact.
RADIO_FILE = b"ICOM\n1,9600\n4\n1\n0\n"
READ_FREQUENCY = bytes([0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD])


class WhileTheRadioIsAsked(EndSignalTest):
    def test_sighup_while_the_radio_reply_is_awaited_saves_the_contact(self):
        s = self.session()
        with open(s.path("KARVELO.RAD"), "wb") as f:
            f.write(RADIO_FILE)
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        self.addCleanup(os.close, slave)
        open_new_log(s, env={"KARVELO_COM1": os.ttyname(slave), "KARVELO_CLOCK": "2024-10-05 14:10:30"})
        wait_row(s, 0, "││ 80│")
        s.type("1AB")                              # after the offered "OH"
        s.keys("Enter")
        got = b""
        deadline = time.time() + 10
        while READ_FREQUENCY not in got and time.time() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                got += os.read(master, 64)
        self.assertIn(READ_FREQUENCY, got)          # the program now waits for the reply
        s.signal_program("HUP")
        self.assert_tmp_soon_holds(s, ["OH1AB"])
        self.assertEqual(1, s.exit_code())


if __name__ == "__main__":
    unittest.main()
