"""CW on the speaker output as the operator meets it: F1 sends the CQ
message with the own call, ESC stops the sending, the speed keys change the
speed shown in the status box. The sound log records one line per key-down
of the speaker tone."""
import os
import time
import unittest

from harness import KarveloTestCase
from entry_steps import open_new_log, wait_row
from test_config_defaults import default_config

OWN_CALL = "OH2XYZ"
SPEAKER_HZ = 597
# Key-downs of "TEST OH2XYZ OH2XYZ TEST": T E S T = 6, O H 2 X Y Z = 24.
F1_ELEMENTS = 6 + 24 + 24 + 6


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
        deadline = time.time() + timeout
        while time.time() < deadline:
            if len(self.speaker_tones(s)) >= count:
                return self.speaker_tones(s)
            time.sleep(0.1)
        self.fail("only %d speaker tones: %r" % (len(self.speaker_tones(s)), s.tones()))

    def test_f1_sends_the_cq_message_with_the_own_call(self):
        s = self.main_screen()
        s.wait_for("CW-nopeus: 140")
        s.keys("F1")
        tones = self.wait_tones(s, F1_ELEMENTS)
        time.sleep(0.5)
        tones = self.speaker_tones(s)
        self.assertEqual(F1_ELEMENTS, len(tones))
        # At 140 characters a minute a unit is 42.9 ms: the T is a dash of 3
        # units, the E a dot of 1.
        dash, dot = tones[0][1], tones[1][1]
        self.assertTrue(110 <= dash <= 150, tones[:4])
        self.assertTrue(30 <= dot <= 60, tones[:4])

    def test_esc_stops_the_sending(self):
        s = self.main_screen()
        s.keys("F1")
        self.wait_tones(s, 3)
        s.keys("Escape")
        time.sleep(0.5)
        stopped = len(self.speaker_tones(s))
        time.sleep(1.0)
        self.assertEqual(stopped, len(self.speaker_tones(s)))
        self.assertLess(stopped, F1_ELEMENTS)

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
