# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing into a field narrower than its column, in insert and overwrite
mode: a two-digit serial number in "Kuutosten Kuudennen Päivän CUP" and an
SSB report in OH-Kevätkilpailu. Insert shifts only within the cells the
operator can type in, and the saved record holds what the row shows."""
import glob
import os
import struct
import unittest

from harness import KarveloTestCase
import log_steps as L
from entry_steps import leave_user_form, log_row, new_log_to_user_form, wait_field

CLOCK = {"KARVELO_CLOCK": "1992-03-12 10:00:00", "KARVELO_CLOCK_FROZEN": "1"}
KUUTOSET = "Kuutosten Kuudennen Päivän CUP"
KEVAT = "OH-Kevätkilpailu"
NUMBER_RCVD = (37, 40, 25)    # row columns [start, end) and offset in the record
RST_RCVD = (33, 36, 23)


def open_log(s, contest, answers, ssb):
    """A new log of the contest; answers go to the own-group dialog's
    questions; ssb sets the user form's mode."""
    s.start(env=CLOCK)
    new_log_to_user_form(s, contest, answers)
    if ssb:
        s.keys("Tab", "Tab", "Tab", "Space")   # day, month, year, then the mode
        s.wait_for("Mode: SSB")
    leave_user_form(s, contest)


def insert_mode_on(s):
    """The Insert key sends a CW message by default: it is made the key
    that switches insert mode on the key-command form first."""
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("a", "k")
    s.wait_for("Insertin toiminta ZEKA-tyyppinen?")
    s.type("e")
    s.keys("Enter")
    s.wait_gone("Insertin toiminta ZEKA-tyyppinen?")
    s.keys("Escape", "Escape")
    s.wait_gone("PÄÄVALIKKO:")
    s.keys("IC")
    s.wait_for("Insert: ON")


class NarrowFieldsInInsertAndOverwrite(KarveloTestCase):
    # contest, answers, SSB, keys after the call, field, what the row shows
    # while typing and after the contact is stored
    CASES = (
        (KUUTOSET, ("AB", "1"), False, ["Tab", "57", "BTab", "1"], NUMBER_RCVD,
         {True: "15 ", False: "17 "}),
        (KEVAT, ("123",), True, ["123", "Tab", "Tab", "Left", "4"], RST_RCVD,
         {True: "45 ", False: "49 "}),
    )

    def test_the_saved_record_holds_what_the_row_shows(self):
        for contest, answers, ssb, steps, field, shown in self.CASES:
            for insert in (True, False):
                with self.subTest(contest=contest, insert=insert):
                    self.check(contest, answers, ssb, steps, field, shown[insert], insert)

    def check(self, contest, answers, ssb, steps, field, shown, insert):
        start, end, offset = field
        s = self.session()
        open_log(s, contest, answers, ssb)
        if insert:
            insert_mode_on(s)
        s.type("2ABF")
        for step in steps:
            if step.isdigit():
                s.type(step)
            else:
                s.keys(step)
        # The cell past the two that can be typed in stays blank.
        wait_field(s, 0, start, end, shown)
        s.keys("Enter")
        wait_field(s, 1, 6, 8, "OH")
        self.assertEqual(shown, log_row(s, 0)[start:end])
        self.assertEqual(0, L.quit_saving_new(s, "Kisa 12.3.1992"))
        names = glob.glob(os.path.join(s.workdir, "*.KVL"))
        self.assertEqual(1, len(names))
        with open(names[0], "rb") as f:
            data = f.read()
        self.assertEqual(L.HEAD_SIZE + L.RECORD_SIZE, len(data))
        record = data[L.HEAD_SIZE:]
        self.assertEqual("OH2ABF", L.parse_qso(record)["call"])
        self.assertEqual(struct.pack("<h", int(shown)), record[offset:offset + 2])


if __name__ == "__main__":
    unittest.main()
