# SPDX-License-Identifier: GPL-3.0-or-later
"""Typing and storing contacts: digits after a complete call, ENTER storing,
scoring and opening the next serial, ENTER on an untouched row; dupes on the
same and on the other band."""
import unittest

from entry_steps import EMPTY_ROW, EntryTestCase, counts, field, log_row, wait_row, wait_tone


class TypingAndStoring(EntryTestCase):
    def test_digits_after_a_complete_call_land_in_the_received_number(self):
        s = self.new_log()
        s.type("2ABC12")
        row = wait_row(s, 0, "│12 │")
        self.assertEqual("OH2ABC    ", field(row, 6, 15))
        self.assertEqual("12 ", field(row, 37, 39))

    def test_enter_stores_scores_and_opens_the_next_serial(self):
        s = self.new_log(frozen=True)
        s.type("2ABC12")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        self.wait_log_row(s, 0, "│1410│OH2ABC    ││599│001│KALLE││599│012│     │ ││ 80│*")
        s.wait_value(lambda: field(log_row(s, 1), 22, 24), "002")
        s.wait_cursor(8, 16)
        self.wait_summary(s, "1/80:", (1, 0, 1))
        self.wait_summary(s, " YHT:", (1, 0, 1))
        self.wait_score(s, 55)  # 5 points + 1 multiplier x 50
        # One contact in a 10-minute bin is too slow to show; a second one
        # in the same bin draws "_" a quarter below the "½" row.
        self.assertEqual(" " * 20, s.screen()[7][59:79])
        self.enter(s, "3DEF", "034", 2)
        self.wait_summary(s, " YHT:", (2, 0, 2))
        self.wait_score(s, 110)
        s.wait_value(lambda: s.screen()[7][59], "_")
        s.wait_value(lambda: field(log_row(s, 2), 22, 24), "003")

    def test_enter_on_an_untouched_row_only_beeps(self):
        s = self.new_log()
        s.keys("Enter")
        wait_tone(s, (600, 150))
        self.assertEqual(EMPTY_ROW, log_row(s, 1))
        self.assertEqual((0, 0, 0), counts(s, " YHT:"))


class Dupes(EntryTestCase):
    def test_same_call_same_period_and_band_is_a_dupe(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2ABC", "012", 1)
        s.type("2ABC")
        s.keys("Tab")  # leaving the call field runs the dupe test
        s.wait_for("*** D U P E ***")
        self.assertEqual("*** D U P E ***", s.screen()[11][18:33])
        s.type("013")
        s.keys("Enter")
        wait_row(s, 2, "│OH        │")
        s.wait_value(lambda: log_row(s, 1)[54], "D")
        self.assertEqual("*", log_row(s, 0)[54])
        self.wait_summary(s, " YHT:", (1, 1, 1))
        self.wait_score(s, 55)
        wait_tone(s, (1000, 150))
        wait_tone(s, (900, 150))

    def test_same_call_on_the_other_band_is_no_dupe(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2ABC", "012", 1)
        s.keys("M-b")
        wait_row(s, 1, "││ 40│")
        s.type("2ABC")
        s.keys("Tab")
        s.type("013")
        s.keys("Enter")
        wait_row(s, 2, "│OH        │")
        s.wait_value(lambda: log_row(s, 1)[54], "*")  # district 2 is new on 40 m
        self.wait_summary(s, " YHT:", (2, 0, 2))
        self.wait_summary(s, "1/40:", (1, 0, 1))
        self.assertNotIn("D U P E", s.screen_text())


if __name__ == "__main__":
    unittest.main()
