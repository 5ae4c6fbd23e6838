# SPDX-License-Identifier: GPL-3.0-or-later
"""Check Partial (F8 and as it is typed), Check Call (F9) and the way back to
the district map (Alt-M), in the side window at the top left."""
import time
import unittest

from entry_steps import open_new_log, wait_row
from harness import KarveloTestCase

# 10:30 is the first period of Viitosten Syysottelu; the clock stands still.
FROZEN = {"KARVELO_CLOCK": "2026-12-22 10:30:00", "KARVELO_CLOCK_FROZEN": "1"}
EMPTY_ROW = "│OH        │"


class SideWindow(KarveloTestCase):
    def log_contacts(self, s, calls):
        """Each call (after the prefix) with a three-digit number, accepted."""
        for k, call in enumerate(calls):
            s.type("%s%03d" % (call, k + 1))
            s.keys("Enter")
            wait_row(s, k + 1, EMPTY_ROW)

    def side(self, s):
        """The side window's frame and inside: rows 0-9, columns 0-53."""
        return [line[:54] for line in s.screen()[0:10]]

    def wait_side_line(self, s, row, text, timeout=10.0):
        """Waits until row of the side window starts (after the frame) with text."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.side(s)[row][1:].startswith(text):
                return
            time.sleep(0.05)
        raise AssertionError("side window row %d never showed %r:\n%s" % (row, text, s.screen_text()))

    def test_f8_lists_the_matching_calls_and_typing_refreshes_them(self):
        s = self.session()
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",), env=FROZEN)
        wait_row(s, 0, EMPTY_ROW)
        self.log_contacts(s, ["2ABC"])
        s.keys("M-b")  # the rest on 40 m, and so is the row being typed
        s.type("3ABD002")
        s.keys("Enter")
        wait_row(s, 2, EMPTY_ROW)
        s.type("5XYZ003")
        s.keys("Enter")
        wait_row(s, 3, EMPTY_ROW)
        s.type("AB")
        s.keys("F8")
        s.wait_for(" Check Partial ")
        side = self.side(s)
        self.assertEqual("OH2ABC", side[1][1:15].rstrip())
        self.assertEqual("OH3ABD", side[2][1:15].rstrip())
        self.assertNotIn("OH5XYZ", "\n".join(side))
        # The contact on the other band is marked; the one that would be a
        # dupe is in the listing's own colour, that of the frame here.
        coloured = s.colours().split("\n")
        self.assertRegex(coloured[1], "\x1b\\[[0-9;]*mOH2ABC")
        self.assertIn("║OH3ABD", coloured[2])
        # Auto Check Partial is on by default: the next letter narrows the list.
        self.assertIn(" Auto Check Partial ", side[9])
        s.type("D")
        self.wait_side_line(s, 1, "OH3ABD")
        side = self.side(s)
        self.assertEqual("", side[2][1:53].strip())

    def test_f9_lists_the_earlier_contacts_and_alt_m_brings_the_map_back(self):
        s = self.session()
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",), env=FROZEN)
        wait_row(s, 0, EMPTY_ROW)
        self.log_contacts(s, ["2ABC", "3DEF"])
        s.type("2ABC")
        s.keys("F9")
        s.wait_for(" Check Call ")
        side = self.side(s)
        self.assertTrue(side[1][1:].startswith("jaks1/80m: 1030 OH2ABC "), side[1])
        self.assertIn("001", side[1])
        self.assertEqual("jaks1/40m:", side[2][1:53].strip())
        self.assertEqual("jaks2/40m:", side[3][1:53].strip())
        self.assertEqual("jaks2/80m:", side[4][1:53].strip())
        self.assertNotIn("OH3DEF", "\n".join(side))
        s.keys("M-m")
        s.wait_for(" Piirikartta ")
        side = self.side(s)
        self.assertNotIn("Check Call", "\n".join(side))
        self.assertEqual("jaks1/80m:", side[1][2:12])


if __name__ == "__main__":
    unittest.main()
