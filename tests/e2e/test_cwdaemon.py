# SPDX-License-Identifier: GPL-3.0-or-later
"""CW through the real Debian cwdaemon on a free local UDP port (no keying
device, no sound), read back from cwdaemon's own debug output: F1 sends the
expanded message as one text, %C sends the call as it stands, the speed
keys and the second speed change cwdaemon's speed, ESC aborts, a speed
cwdaemon cannot take is limited and said on the message row, and a
cwdaemon that is not there is named in the error box."""
import os
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from harness import KarveloTestCase
from entry_steps import MAIN_SCREEN_MARK, new_log_to_user_form, open_new_log, wait_row
from test_cw import OWN_CALL, config_with_own_call

CW_OUTPUT_CWDAEMON = 11
CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cwdaemon:
    """One cwdaemon in the foreground, its debug lines in a file."""

    def __init__(self, port):
        self.port = port
        fd, self.log = tempfile.mkstemp(prefix="cwdaemon-", suffix=".log")
        self.process = subprocess.Popen(
            ["cwdaemon", "-n", "-x", "n", "-d", "null", "-p", str(port), "-y", "i", "-f", "stderr"],
            stdout=subprocess.DEVNULL, stderr=fd)
        os.close(fd)
        self.wait_log("starting generator")

    def text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def wait_log(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text in self.text():
                return
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        raise AssertionError("cwdaemon never logged %r; it logged:\n%s" % (text, self.text()[-3000:]))

    def speeds(self):
        return [line.split('"')[1] for line in self.text().splitlines()
                if "requested morse speed [wpm]" in line]

    def wait_speed(self, wpm, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            speeds = self.speeds()
            if speeds and speeds[-1] == str(wpm):
                return
            time.sleep(0.05)
        raise AssertionError("cwdaemon's last speed is not %d: %r" % (wpm, self.speeds()))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)
        os.unlink(self.log)


class CwdaemonOutput(KarveloTestCase):
    def write_config(self, s):
        with open(os.path.join(s.workdir, "KARVELO.CFG"), "wb") as f:
            f.write(config_with_own_call(CW_OUTPUT_CWDAEMON))

    def main_screen(self):
        port = free_udp_port()
        daemon = Cwdaemon(port)
        self.addCleanup(daemon.stop)
        s = self.session()
        self.write_config(s)
        open_new_log(s, env=dict(CLOCK, KARVELO_CWDAEMON="localhost:%d" % port))
        wait_row(s, 0, "│OH        │")
        s.wait_for("CW-nopeus: 140")
        daemon.wait_speed(28)  # 140 characters a minute
        return s, daemon

    def test_f1_sends_the_expanded_message_and_esc_aborts_it(self):
        s, daemon = self.main_screen()
        s.keys("F1")
        daemon.wait_log('request: "TEST %s %s TEST "' % (OWN_CALL, OWN_CALL))
        self.assertNotIn("$", daemon.text().split("TEST %s" % OWN_CALL, 1)[1].split("\n")[0])
        s.keys("Escape")
        daemon.wait_log("requested aborting of message")

    def test_the_call_goes_as_it_stands_when_the_message_starts(self):
        s, daemon = self.main_screen()
        s.type("1AB")  # after the default prefix OH
        wait_row(s, 0, "│OH1AB     │")
        s.keys("F5")  # "%C"
        daemon.wait_log('request: "OH1AB "')

    def test_the_speed_keys_and_the_second_speed_change_the_speed(self):
        s, daemon = self.main_screen()
        s.keys("M-F10")
        s.wait_for("CW-nopeus: 150")
        daemon.wait_speed(30)
        s.keys("F12")
        s.wait_for("CW-nopeus: 120")
        daemon.wait_speed(24)
        s.keys("M-F9")
        s.wait_for("CW-nopeus: 110")
        daemon.wait_speed(22)

    def test_a_speed_beyond_cwdaemon_is_limited_and_said(self):
        s, daemon = self.main_screen()
        for speed in range(150, 320, 10):
            s.keys("M-F10")
            s.wait_for("CW-nopeus: %d" % speed)
        s.wait_for("cwdaemon: nopeus rajattu 60 WPM:iin")
        daemon.wait_speed(60)
        self.assertNotIn("invalid requested morse speed", daemon.text())
        s.keys("M-F9", "M-F9")
        s.wait_for("CW-nopeus: 290")
        daemon.wait_speed(58)
        s.wait_gone("nopeus rajattu")

    def test_a_cwdaemon_that_is_not_there_is_named_and_cw_is_off(self):
        port = free_udp_port()
        s = self.session()
        self.write_config(s)
        s.start(env=dict(CLOCK, KARVELO_CWDAEMON="localhost:%d" % port))
        s.wait_for("VIRHE!")
        s.wait_for("cwdaemon ei vastaa osoitteessa")
        s.wait_for("localhost:%d" % port)
        s.keys("Escape")
        new_log_to_user_form(s)
        s.keys("Enter")
        s.wait_for(MAIN_SCREEN_MARK)
        # No CW output: the speed line of the status box is empty.
        self.assertNotIn("CW-nopeus", s.screen_text())
        s.type("OH1AB")
        wait_row(s, 0, "OH1AB")


if __name__ == "__main__":
    unittest.main()
