# SPDX-License-Identifier: GPL-3.0-or-later
"""The log's mode (CW/SSB) changed in the user-information form during a
contest: the log header and the row waiting for the next contact follow it
once the menus close, the next contact is stored with the new mode's
reports, and the contacts already logged keep theirs."""
import unittest

import log_steps as L
from entry_steps import log_row
from harness import KarveloTestCase

HEADER_ROW = 13


def header(s):
    return s.screen()[HEADER_ROW][:55]


def reports(s, r):
    """The sent and received report cells of window row r."""
    line = log_row(s, r)
    return line[18:21], line[33:36]


def toggle_mode(s, shown):
    """In the open user form: the mode field (three Tabs from the day) to
    the other mode; waits until it shows `shown`."""
    for _ in range(3):
        s.keys("Tab")
    s.keys("Space")
    s.wait_for("Mode: " + shown)


def change_mode_from_menus(s, shown):
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("a")
    s.wait_for("Asetukset-valikko:")
    s.keys("u")
    s.wait_for("Käyttäjän tiedot")
    toggle_mode(s, shown)
    s.keys("Enter")
    s.wait_gone("Kilpailuluokka:")
    s.keys("Escape")                    # closes every menu
    s.wait_gone("PÄÄVALIKKO:")


class ContestModeChange(KarveloTestCase):
    def test_header_waiting_row_and_next_contact_follow_the_mode(self):
        # (starts in SSB, mode after the change, header cells, waiting row,
        #  first contact as shown after the change, stored reports)
        cases = [
            (False, "SSB", "RS ", "59 ", "59 ", (599, 59)),
            (True, "CW ", "RST", "599", "59 ", (59, 599)),
        ]
        for ssb, mode, rs, waiting, first, stored in cases:
            with self.subTest(mode=mode):
                s = self.session()
                L.new_log(s, ssb=ssb)
                L.add_contact(s, "2ABC", "91")
                change_mode_from_menus(s, mode)
                s.wait_value(lambda: header(s)[18:21], rs)
                self.assertEqual(rs, header(s)[33:36])
                s.wait_value(lambda: reports(s, 1), (waiting, waiting))
                self.assertEqual((first, first), reports(s, 0))
                L.add_contact(s, "3XYZ", "92")
                s.wait_value(lambda: reports(s, 1), (waiting, waiting))
                L.save_new_on_quit(s, "MODE")
                self.assertEqual(0, s.exit_code())
                records = [L.parse_qso(r) for r in L.saved_records(self, s)]
                self.assertEqual(["OH2ABC", "OH3XYZ"], [r["call"] for r in records])
                self.assertEqual(stored, tuple(r["rstSent"] for r in records))
                self.assertEqual(stored, tuple(r["rstRcvd"] for r in records))
                s.close()


if __name__ == "__main__":
    unittest.main()
