# SPDX-License-Identifier: GPL-3.0-or-later
"""The record commands of the log window: removing an untouched new row,
paging, inserting and deleting with rescoring, copying a field down, moving
the time and toggling the band."""
import unittest

from entry_steps import EMPTY_ROW, EntryTestCase, field, log_row, wait_row


class RecordCommands(EntryTestCase):
    CALLS = ["2AA", "3BB", "4CC", "5DD", "6EE", "7FF", "8GG", "9HH"]

    def eight_contacts(self, s):
        for i, call in enumerate(self.CALLS):
            self.enter(s, call, "%03d" % (i + 1), min(i + 1, 5))

    def calls_shown(self, s):
        return [log_row(s, r)[6:16].strip() for r in range(6)]

    def wait_calls(self, s, expected, timeout=10.0):
        s.wait_value(lambda: self.calls_shown(s), expected, timeout)

    def test_up_on_an_untouched_new_row_removes_it(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2AA", "001", 1)
        s.keys("Up")
        wait_row(s, 1, EMPTY_ROW)
        s.wait_cursor(8, 15)
        self.wait_summary(s, " YHT:", (1, 0, 1))

    def test_paging_moves_as_the_window_allows(self):
        s = self.new_log(frozen=True)
        self.eight_contacts(s)
        self.wait_calls(s, ["OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH", "OH"])
        s.keys("Up")  # the untouched row goes; 8 records remain
        self.wait_calls(s, ["OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH", ""])
        s.wait_cursor(8, 19)
        # PgUp from record 7: record 1, the window starts at record 0.
        s.keys("PPage")
        self.wait_calls(s, ["OH2AA", "OH3BB", "OH4CC", "OH5DD", "OH6EE", "OH7FF"])
        s.wait_cursor(8, 16)
        s.keys("C-PPage")
        s.wait_cursor(8, 15)
        # PgDn from record 0: record 6, the window ends with the last record.
        s.keys("NPage")
        self.wait_calls(s, ["OH4CC", "OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH"])
        s.wait_cursor(8, 19)
        s.keys("C-NPage")
        s.wait_cursor(8, 20)
        s.keys("C-PPage")
        self.wait_calls(s, ["OH2AA", "OH3BB", "OH4CC", "OH5DD", "OH6EE", "OH7FF"])
        s.wait_cursor(8, 15)

    def test_ctrl_n_inserts_above_and_ctrl_y_deletes_with_rescoring(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:3]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        self.wait_summary(s, " YHT:", (3, 0, 3))
        s.keys("Up", "Up")  # drop the new row, then up to OH3BB
        s.wait_cursor(row=16)
        s.keys("C-n")
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "OH4CC", "", ""])
        s.wait_cursor(8, 16)
        s.type("2XY")
        s.keys("Enter")
        self.wait_summary(s, " YHT:", (4, 0, 3))  # OH2 already counted as a mult
        s.wait_value(lambda: log_row(s, 1)[6:16].strip(), "OH2XY")
        self.wait_score(s, 4 * 5 + 3 * 50)
        # Ctrl-Y on OH3BB (now record 2, where ENTER moved the cursor).
        s.wait_cursor(8, 17)
        s.keys("C-y")
        self.wait_calls(s, ["OH2AA", "OH2XY", "OH4CC", "", "", ""])
        self.wait_summary(s, " YHT:", (3, 0, 2))
        self.wait_score(s, 3 * 5 + 2 * 50)
        self.wait_summary(s, "1/80:", (3, 0, 2))

    def test_up_on_an_inserted_row_keeps_it_as_a_contact(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:2]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        s.keys("Up")  # drop the new row; the cursor is on OH3BB
        wait_row(s, 2, EMPTY_ROW)
        s.keys("C-n")
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "", "", ""])
        s.keys("Up")
        s.wait_cursor(8, 15)
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "", "", ""])
        self.wait_summary(s, " YHT:", (3, 0, 2))

    def test_deleting_the_only_contact_leaves_a_new_first_row(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2AA", "001", 1)
        s.keys("Up")
        wait_row(s, 1, EMPTY_ROW)
        s.keys("C-y")
        self.wait_log_row(s, 0, "│1410│OH        ││599│001│KALLE││599│   │     │ ││ 80│ ")
        self.wait_log_row(s, 1, EMPTY_ROW)
        self.wait_summary(s, " YHT:", (0, 0, 0))
        self.wait_score(s, 0)

    def test_ctrl_f_copies_the_band_down(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:3]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        s.keys("C-PPage")
        s.wait_cursor(8, 15)
        s.keys("Tab", "Tab", "Tab", "Tab")  # number, group, mark, band
        s.wait_cursor(50, 15)
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.keys("C-f")
        s.wait_for("Kuinka monta kenttää alaspäin haluat")
        s.wait_for("(ENTER=loppuun asti, ESC lopettaa)")
        s.keys("Enter")
        wait_row(s, 2, "││ 40│")
        s.wait_value(lambda: field(log_row(s, 1), 50, 52), " 40")
        # The copies are scored at the next full recount.
        s.keys("C-r")
        self.wait_summary(s, "1/40:", (3, 0, 3))
        self.wait_summary(s, "1/80:", (0, 0, 0))

    def test_ctrl_f_in_the_call_field_is_refused(self):
        s = self.new_log(frozen=True)
        s.keys("C-f")
        s.wait_for("Valittuun kenttään ei voi kopioida arvoja!")

    def test_alt_o_and_alt_p_move_the_time_and_alt_b_toggles_the_band(self):
        s = self.new_log(frozen=True)
        s.keys("M-o")
        wait_row(s, 0, "│1409│")
        s.keys("M-p", "M-p")
        wait_row(s, 0, "│1411│")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.type("2ABC012")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        self.wait_log_row(s, 0, "│1411│OH2ABC    ││599│001│KALLE││599│012│     │ ││ 40│*")
        self.wait_summary(s, "1/40:", (1, 0, 1))
        s.wait_value(lambda: s.tones().count((1500, 150)), 6)


if __name__ == "__main__":
    unittest.main()
