# SPDX-License-Identifier: GPL-3.0-or-later
"""CW through the real Debian cwdaemon on a free local UDP port (no keying
device, no sound), read back from cwdaemon's own debug output: F1 sends the
expanded message as one text, %C sends the call as it stands, the speed
keys and the second speed change cwdaemon's speed, ESC aborts, a speed
cwdaemon cannot take is limited and said on the message row, and a
cwdaemon that is not there is named in the error box. Every letter is
keyed (KÄÄPÄ, JÜRI), a burst leaves cwdaemon at the status line's speed,
nothing is keyed to find cwdaemon (at start, on the CW form, on Alt-I), a
cwdaemon started again is used again at the right speed, and a name
look-up that takes for ever holds up neither the screen nor the way out."""
import os
import re
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from harness import KarveloTestCase, wait_until
from log_steps import quit_without_saving
from entry_steps import MAIN_SCREEN_MARK, new_log_to_user_form, open_new_log, wait_row
from test_cw import OWN_CALL, config_with_own_call
from rig_steps import radio_file

CW_OUTPUT_CWDAEMON = 11
CW_OUTPUT_NONE = 10
CW_BLOCK = 536
TEXT_REQUEST = re.compile(r'^cwdaemon:II: request: "(.*)"$')
KEY_DOWN = 'keying event "1"'
# Key-downs of each letter's code: K -.-  Ä .-.-  P .--.  J .---  Ü ..--  R .-.  I ..
# Ö ---.  Å .--.-
KEY_DOWNS_KAAPA = 3 + 4 + 4 + 4 + 4
KEY_DOWNS_JURI = 4 + 4 + 3 + 2
KEY_DOWNS_OA = 4 + 5
CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Cwdaemon:
    """One cwdaemon in the foreground, its debug lines in a file."""

    def __init__(self, port):
        self.port = port
        self.log = None
        fd, self.log = tempfile.mkstemp(prefix="cwdaemon-", suffix=".log")
        self.process = subprocess.Popen(
            ["cwdaemon", "-n", "-x", "n", "-d", "null", "-p", str(port), "-y", "i", "-f", "stderr"],
            stdout=subprocess.DEVNULL, stderr=fd)
        os.close(fd)
        self.wait_log("starting generator")

    def text(self):
        # cwdaemon writes the Latin-1 bytes it was sent.
        with open(self.log, encoding="latin-1") as f:
            return f.read()

    def texts(self):
        """The text requests (not the escaped ones), in order."""
        return [m.group(1) for m in (TEXT_REQUEST.match(line) for line in self.text().splitlines()) if m]

    def queued(self):
        """The characters cwdaemon handed to its keyer, in order."""
        return "".join(line.split('"')[1] for line in self.text().splitlines()
                       if line.endswith("to be queued in libcw"))

    def speed_before(self, text):
        """The speed cwdaemon was last asked for when the text came."""
        speed = None
        for line in self.text().splitlines():
            if "requested morse speed [wpm]" in line:
                speed = line.split('"')[1]
            m = TEXT_REQUEST.match(line)
            if m and m.group(1) == text:
                return speed
        raise AssertionError("no text %r; cwdaemon logged:\n%s" % (text, self.text()[-3000:]))

    def key_downs(self):
        return self.text().count(KEY_DOWN)

    def wait_key_downs(self, count, timeout=20.0):
        deadline = time.time() + timeout
        while time.time() < deadline and self.key_downs() < count:
            time.sleep(0.05)
        self.assertion(self.key_downs() == count, "%d key-downs, not %d" % (self.key_downs(), count))

    def assertion(self, true, what):
        if not true:
            raise AssertionError("%s; cwdaemon logged:\n%s" % (what, self.text()[-3000:]))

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
        if self.log and os.path.exists(self.log):
            os.unlink(self.log)


def with_message(image, index, text):
    image = bytearray(image)
    offset = CW_BLOCK + 34 + 32 * index
    image[offset:offset + 32] = text.ljust(32, b"\0")
    return bytes(image)


class CwdaemonOutput(KarveloTestCase):
    def write_config(self, s, output=CW_OUTPUT_CWDAEMON, messages=()):
        image = config_with_own_call(output)
        for index, text in messages:
            image = with_message(image, index, text)
        with open(os.path.join(s.workdir, "KARVELO.CFG"), "wb") as f:
            f.write(image)

    def start_daemon(self, port=None):
        daemon = Cwdaemon(port or free_udp_port())
        self.addCleanup(daemon.stop)
        return daemon

    def main_screen(self, messages=(), groups=("KALLE",)):
        daemon = self.start_daemon()
        s = self.session()
        self.write_config(s, messages=messages)
        open_new_log(s, groups=groups, env=dict(CLOCK, KARVELO_CWDAEMON="localhost:%d" % daemon.port))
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


    def test_kaapa_and_juri_are_keyed_letter_by_letter(self):
        s, daemon = self.main_screen(groups=("KÄÄPÄ",))
        s.keys("F7")  # "%S", the group sent
        daemon.wait_log('request: "K\xc4\xc4P\xc4 "')
        daemon.wait_key_downs(KEY_DOWNS_KAAPA)
        s.keys("M-k")  # keyboard sending: each letter as it is typed
        s.wait_for("Näppäimistöltä anto")
        s.type("JÜRI ÖÅ")
        daemon.wait_key_downs(KEY_DOWNS_KAAPA + KEY_DOWNS_JURI + KEY_DOWNS_OA)
        s.keys("Escape")
        s.wait_gone("Näppäimistöltä anto")
        # Å goes as cwdaemon's À, which has Å's code .--.-
        self.assertEqual("K\xc4\xc4P\xc4 J\xdcRI \xd6\xc0", daemon.queued())
        self.assertEqual(["K\xc4\xc4P\xc4 ", "J", "\xdc", "R", "I", " ", "\xd6", "\xc0"], daemon.texts())

    def test_a_burst_message_leaves_cwdaemon_at_the_status_line_speed(self):
        s, daemon = self.main_screen(messages=[(0, b"++EEE")])
        s.keys("F1")
        daemon.wait_log('request: "++EEE --"')  # 2 WPM a step, as burstStep 10 is
        daemon.wait_key_downs(3)
        s.keys("F3")  # "TU %O TEST"
        daemon.wait_log('request: "TU %s TEST "' % OWN_CALL)
        s.wait_for("CW-nopeus: 140")
        self.assertEqual("28", daemon.speed_before("TU %s TEST " % OWN_CALL))

    def test_nothing_is_keyed_at_start_on_the_cw_form_or_on_alt_i(self):
        daemon = self.start_daemon()
        s = self.session()
        self.write_config(s, output=CW_OUTPUT_NONE)
        open_new_log(s, env=dict(CLOCK, KARVELO_CWDAEMON="localhost:%d" % daemon.port))
        wait_row(s, 0, "│OH        │")
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("a", "c")
        s.wait_for("CW:n ulostulo:")
        s.keys("Space")  # "Ei käytössä" -> "cwdaemon"
        s.wait_for("CW:n ulostulo: cwdaemon")
        s.keys("Enter")
        s.wait_gone("CW:n ulostulo:")
        s.keys("Escape", "Escape")
        s.wait_gone("PÄÄVALIKKO:")
        daemon.wait_speed(28)
        s.wait_for("CW-nopeus: 140")
        s.keys("M-F10")
        daemon.wait_speed(30)
        s.keys("M-i")  # again from the settings: 140
        daemon.wait_log("requested aborting of message")
        daemon.wait_speed(28)
        s.keys("M-F10")  # one more request after Alt-I, so all of it has been read
        daemon.wait_speed(30)
        self.assertEqual([], daemon.texts())
        self.assertEqual(0, daemon.key_downs())

    def test_a_cwdaemon_started_again_is_used_again_at_the_right_speed(self):
        s, daemon = self.main_screen()
        s.keys("M-F10")
        s.wait_for("CW-nopeus: 150")
        daemon.wait_speed(30)
        port = daemon.port
        daemon.stop()
        s.keys("F1")
        s.wait_for("cwdaemon ei vastaa: localhost:%d" % port)
        again = self.start_daemon(port)  # back at its own default, 24 WPM
        s.keys("F3")
        again.wait_log('request: "TU %s TEST "' % OWN_CALL)
        self.assertEqual("30", again.speed_before("TU %s TEST " % OWN_CALL))
        self.assertEqual({"30"}, set(again.speeds()))
        s.wait_gone("cwdaemon ei vastaa")

    def test_a_look_up_that_takes_for_ever_holds_up_nothing(self):
        # Every look-up of a name sleeps a minute first; the program must
        # start, answer keys, re-initialise and end well within that.
        daemon = self.start_daemon()
        rig_port = free_udp_port()
        s = self.session()
        self.write_config(s)
        with open(os.path.join(s.workdir, "KARVELO.RAD"), "wb") as f:
            f.write(radio_file(rig_port))
        env = dict(CLOCK, KARVELO_CWDAEMON="localhost:%d" % daemon.port, KARVELO_TEST_LOOKUP_DELAY_MS="60000")
        s.start(env=env)
        new_log_to_user_form(s)
        s.keys("Enter")
        # rigctld's name is not known either: a box may say so.
        wait_until(lambda: MAIN_SCREEN_MARK in s.screen_text() or "VIRHE!" in s.screen_text(),
                   lambda: "no main screen:\n%s" % s.screen_text())
        if "VIRHE!" in s.screen_text():
            s.keys("Escape")
        s.wait_for(MAIN_SCREEN_MARK)
        wait_row(s, 0, "│OH        │")
        s.keys("F1")
        s.wait_for("cwdaemon: osoitetta haetaan: localhost:%d" % daemon.port)
        s.keys("M-i")
        s.type("1AB")
        wait_row(s, 0, "│OH1AB     │")
        self.assertEqual(0, quit_without_saving(s))  # within its 10 s
        self.assertEqual([], daemon.texts())


if __name__ == "__main__":
    unittest.main()
