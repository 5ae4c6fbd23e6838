# SPDX-License-Identifier: GPL-3.0-or-later
"""Radio control with a pseudo-terminal as the ICOM radio on COM1: a band
the radio reports becomes the band of the entry row (7.150 MHz is 40 m), Alt-B tunes the radio
to the new band, and a radio line that cannot be opened is named in the
error box while the program goes on."""
import os
import select
import time
import unittest

from harness import KarveloTestCase
from entry_steps import new_log_to_user_form, open_new_log, wait_row

# ICOM on COM1 at 9600 bit/s, address 4 (four frequency bytes), no read
# after each contact, tune on band changes.
RADIO_FILE = b"; radio\r\nICOM\r\n1,9600\r\n4\r\n0\r\n1\r\n"
# The radio's own report of 7.030 MHz: to everybody, from address 4.
REPORT_40M = bytes([0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x07, 0xFD])
# 7.150 MHz and 3.650 MHz, in the 40 m and 80 m bands of today.
REPORT_7150 = bytes([0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x00, 0x15, 0x07, 0xFD])
REPORT_3650 = bytes([0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x00, 0x65, 0x03, 0xFD])
# The radio's reply to the read-frequency frame: 7.025 MHz.
REPLY_40M = bytes([0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x50, 0x02, 0x07, 0xFD])
READ_FREQUENCY = bytes([0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD])
# Tuning to 80 m in CW: 3.510 MHz.
TUNE_80M = bytes([0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x51, 0x03, 0xFD])


class RadioControl(KarveloTestCase):
    def radio_session(self, com1=None, radio_file=RADIO_FILE):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.RAD"), "wb") as f:
            f.write(radio_file)
        if com1 is None:
            self.master, slave = os.openpty()
            self.addCleanup(os.close, self.master)
            self.addCleanup(os.close, slave)
            com1 = os.ttyname(slave)
        open_new_log(s, env={"KARVELO_COM1": com1, "KARVELO_CLOCK": "2024-10-05 14:10:30"})
        return s

    def read_from_program(self, count, timeout=10.0):
        got = b""
        deadline = time.time() + timeout
        while len(got) < count and time.time() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if ready:
                got += os.read(self.master, 64)
        return got

    def test_a_reported_band_changes_the_entry_row_and_alt_b_tunes_the_radio(self):
        s = self.radio_session()
        wait_row(s, 0, "││ 80│")
        os.write(self.master, REPORT_40M)
        wait_row(s, 0, "││ 40│")
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        self.assertEqual(TUNE_80M, self.read_from_program(len(TUNE_80M)))

    def test_the_upper_parts_of_40_and_80_m_are_their_bands(self):
        s = self.radio_session()
        wait_row(s, 0, "││ 80│")
        os.write(self.master, REPORT_7150)
        wait_row(s, 0, "││ 40│")
        os.write(self.master, REPORT_3650)
        wait_row(s, 0, "││ 80│")

    def test_the_band_is_read_from_the_radio_after_a_contact(self):
        s = self.radio_session(radio_file=b"ICOM\n1,9600\n4\n1\n0\n")
        wait_row(s, 0, "││ 80│")
        s.type("OH1AB")
        s.keys("Enter")
        self.assertEqual(READ_FREQUENCY, self.read_from_program(len(READ_FREQUENCY)))
        os.write(self.master, REPLY_40M)
        wait_row(s, 0, "OH1AB")
        wait_row(s, 0, "││ 40│")

    def start_to_main_screen(self, s, env):
        s.start(env=env)
        new_log_to_user_form(s)
        s.keys("Enter")

    def test_a_damaged_radio_file_is_reported_and_radio_control_stays_off(self):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.RAD"), "wb") as f:
            f.write(b"ICOM\n7,9600\n4\n")
        self.start_to_main_screen(s, {"KARVELO_CLOCK": "2024-10-05 14:10:30"})
        s.wait_for("VIRHE!")
        s.wait_for("KARVELO.RAD: COM-porttia 7 ei ole (1-4)!")
        s.keys("Escape")
        s.wait_gone("VIRHE!")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")

    def test_a_radio_line_that_cannot_be_opened_is_named_and_the_program_goes_on(self):
        s = self.session()
        with open(os.path.join(s.workdir, "KARVELO.RAD"), "wb") as f:
            f.write(RADIO_FILE)
        # The box comes with the main screen, over its status box.
        self.start_to_main_screen(s, {"KARVELO_COM1": "/nonexistent/ttyRADIO",
                                      "KARVELO_CLOCK": "2024-10-05 14:10:30"})
        s.wait_for("VIRHE!")
        s.wait_for("Radion sarjaporttia ei voi avata:")
        s.wait_for("/nonexistent/ttyRADIO")
        s.keys("Escape")
        s.wait_gone("VIRHE!")
        s.type("OH1AB")
        wait_row(s, 0, "OH1AB")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")


if __name__ == "__main__":
    unittest.main()
