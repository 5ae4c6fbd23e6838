# SPDX-License-Identifier: GPL-3.0-or-later
"""Radio control through Hamlib's rigctld, against the real Debian rigctld
with its dummy rig (model 1) on a free local port: a frequency set on the
rig becomes the band of the waiting row, Alt-B tunes the rig, rigctld
stopping in the middle of typing leaves the editor working and a new
rigctld on the same port is taken into use, and a rigctld that is not
there at start-up is named in the error box."""
import os
import signal
import socket
import subprocess
import time
import unittest

from harness import KarveloTestCase
from entry_steps import new_log_to_user_form, open_new_log, wait_row

CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}
# The rig is asked once a second; the deadline leaves room for a busy machine.
BAND_DEADLINE = 5.0


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def radio_file(port, after_qso=0, tune=1):
    return ("; rigctld on this machine\nRIGCTLD\nlocalhost:%d\n0\n%d\n%d\n" % (port, after_qso, tune)).encode()


class Rigctld:
    """One rigctld -m 1 process, stopped by the test that started it."""

    def __init__(self, port, *options):
        """options: more of rigctld's (-P RIG lets the dummy rig key PTT)."""
        self.port = port
        self.process = subprocess.Popen(["rigctld", "-m", "1", "-t", str(port)] + list(options),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 10
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.5).close()
                return
            except OSError:
                time.sleep(0.05)
        self.stop()
        raise AssertionError("rigctld did not start on port %d" % port)

    def rigctl(self, *args):
        out = subprocess.run(["rigctl", "-m", "2", "-r", "localhost:%d" % self.port] + list(args),
                             capture_output=True, text=True, timeout=10)
        return out.stdout.strip()

    def wait_frequency(self, hz, timeout=10.0):
        deadline = time.time() + timeout
        got = ""
        while time.time() < deadline:
            got = self.rigctl("f")
            if got == str(hz):
                return
            time.sleep(0.1)
        raise AssertionError("the rig stayed at %r, not %d" % (got, hz))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)


class RigctldControl(KarveloTestCase):
    def rigctld(self, port):
        rig = Rigctld(port)
        self.addCleanup(rig.stop)
        return rig

    def session_with_radio(self, port, **radio):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.RAD"), "wb") as f:
            f.write(radio_file(port, **radio))
        return s

    def new_log_on_40m(self):
        """A new log whose band follows the rig from 80 m to 40 m; returns
        (port, rig, session)."""
        port = free_port()
        rig = self.rigctld(port)
        s = self.session_with_radio(port)
        open_new_log(s, env=CLOCK)
        # The dummy rig starts on 2 m, no band of this contest.
        wait_row(s, 0, "││ 80│")
        rig.rigctl("F", "7030000")
        wait_row(s, 0, "││ 40│", timeout=BAND_DEADLINE)
        return port, rig, s

    def test_the_rig_frequency_sets_the_band_and_alt_b_tunes_the_rig(self):
        _, rig, s = self.new_log_on_40m()
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        rig.wait_frequency(3510000)
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        rig.wait_frequency(7010000)

    def test_a_stopped_rigctld_leaves_the_editor_working_and_a_new_one_is_taken(self):
        port, rig, s = self.new_log_on_40m()
        s.type("1")  # after the default prefix OH
        wait_row(s, 0, "│OH1       │")
        rig.stop()
        s.wait_for("Radion ohjaus: yhteys localhost:%d katkesi" % port)
        self.assertNotIn("VIRHE!", s.screen_text())
        s.type("AB")
        wait_row(s, 0, "│OH1AB     │")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        rig = self.rigctld(port)
        s.wait_gone("katkesi", timeout=15)
        rig.rigctl("F", "3550000")
        wait_row(s, 1, "││ 80│", timeout=BAND_DEADLINE)
        self.assertIn("│OH1AB     │", s.screen()[15])

    def test_a_rigctld_not_running_at_start_up_is_named_and_found_later(self):
        port = free_port()
        s = self.session_with_radio(port)
        s.start(env=CLOCK)
        new_log_to_user_form(s)
        s.keys("Enter")
        s.wait_for("VIRHE!")
        s.wait_for("Radion ohjaus: yhteys osoitteeseen")
        s.wait_for("localhost:%d ei onnistu" % port)
        s.keys("Escape")
        s.wait_gone("VIRHE!")
        s.type("2XY")
        wait_row(s, 0, "│OH2XY     │")
        rig = self.rigctld(port)
        rig.rigctl("F", "7030000")
        wait_row(s, 0, "││ 40│", timeout=15)


if __name__ == "__main__":
    unittest.main()
