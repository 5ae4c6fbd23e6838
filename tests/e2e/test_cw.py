# SPDX-License-Identifier: GPL-3.0-or-later
"""CW on the speaker output as the operator meets it: F1 sends the CQ
message with the own call, ESC stops the sending, the speed keys change the
speed shown in the status box. The sound log records one line per key-down
of the speaker tone."""
import os
import time
import unittest

from harness import KarveloTestCase, wait_until
from entry_steps import open_new_log, wait_row
from test_config_defaults import default_config

OWN_CALL = "OH2XYZ"
SPEAKER_HZ = 597
# Key-downs of "TEST OH2XYZ OH2XYZ TEST": T E S T = 6, O H 2 X Y Z = 24.
F1_ELEMENTS = 6 + 24 + 24 + 6
UNTOUCHED_ROW_BEEP = (600, 150)


def config_with_own_call(cw_output=0):
    image = bytearray(default_config())
    image[0:12] = OWN_CALL.encode("ascii").ljust(12, b"\0")
    image[536 + 14:536 + 16] = cw_output.to_bytes(2, "little")
    return bytes(image)


class CwSending(KarveloTestCase):
    def main_screen(self):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.CFG"), "wb") as f:
            f.write(config_with_own_call())
        open_new_log(s, env={"KARVELO_CLOCK": "2024-10-05 14:10:30"})
        wait_row(s, 0, "│OH        │")
        return s

    def speaker_tones(self, s):
        return [t for t in s.tones() if t[0] == SPEAKER_HZ]

    def wait_tones(self, s, count, timeout=30.0):
        wait_until(lambda: len(self.speaker_tones(s)) >= count,
                   lambda: "only %d speaker tones: %r" % (len(self.speaker_tones(s)), s.tones()),
                   timeout, 0.1)
        return self.speaker_tones(s)

    def test_f1_sends_the_cq_message_with_the_own_call(self):
        # The element lengths are the keyer's (its unit tests count them in
        # ticks); here the whole message goes out, one key-down per element.
        s = self.main_screen()
        s.wait_for("CW-nopeus: 140")
        s.keys("F1")
        tones = self.wait_tones(s, F1_ELEMENTS)
        self.assertEqual(F1_ELEMENTS, len(tones))

    def test_esc_stops_the_sending(self):
        s = self.main_screen()
        s.keys("F1")
        self.wait_tones(s, 3)
        s.keys("Escape")
        # ENTER on the untouched row beeps once ESC has been handled: the
        # sound log then holds everything the keyer sent before it stopped.
        s.keys("Enter")
        wait_until(lambda: UNTOUCHED_ROW_BEEP in s.tones(), "no beep for ENTER")
        after = lambda: s.tones()[s.tones().index(UNTOUCHED_ROW_BEEP) + 1:]
        self.assertLess(len(self.speaker_tones(s)), F1_ELEMENTS)
        # A keyer that went on would send its next element within a few
        # units (43 ms each); a stopped one sends nothing, however long.
        deadline = time.time() + 1.0
        while time.time() < deadline:
            self.assertEqual([], [t for t in after() if t[0] == SPEAKER_HZ])
            time.sleep(0.05)

    def test_speed_keys_change_the_speed_shown(self):
        s = self.main_screen()
        s.wait_for("CW-nopeus: 140")
        s.keys("M-F10")
        s.wait_for("CW-nopeus: 150")
        s.keys("M-F9", "M-F9")
        s.wait_for("CW-nopeus: 130")
        s.keys("F12")
        s.wait_for("CW-nopeus: 120")
        s.keys("F12")
        s.wait_for("CW-nopeus: 130")

    def test_keyboard_sending_sends_what_is_typed(self):
        s = self.main_screen()
        s.keys("M-k")
        s.wait_for("Näppäimistöltä anto")
        s.wait_for("CW-nopeus: 100")  # the keyboard speed
        s.type("ee")
        tones = self.wait_tones(s, 2)
        self.assertEqual(2, len(tones))
        self.assertIn("╩", s.screen()[24])
        s.keys("Escape")
        s.wait_for("Moodi:")
        s.wait_for("CW-nopeus: 140")
        s.wait_gone("Näppäimistöltä anto")

    def test_a_missing_keying_line_is_reported_and_the_program_goes_on(self):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.CFG"), "wb") as f:
            f.write(config_with_own_call(cw_output=1))
        s.start(env={"KARVELO_COM1": "/nonexistent/ttyCW"})
        s.wait_for("VIRHE!")
        s.wait_for("/nonexistent/ttyCW")
        s.keys("Escape")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())


if __name__ == "__main__":
    unittest.main()
