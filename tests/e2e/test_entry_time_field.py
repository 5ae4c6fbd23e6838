# SPDX-License-Identifier: GPL-3.0-or-later
"""The time field in AC mode, where the time is read back from the row: after
a load the cursor stands in the first contact's time field, and on the new
row the time is the first Tab stop. Only digits go in (any other key gets
the error beep); a row whose time is no HHMM of 00-23 and 00-59 is refused
with the reason on the message row, the cursor back in the time field and
the record's time as it was, until a real time is typed."""
import unittest

from harness import KarveloTestCase
import log_steps as L
from entry_steps import FIRST_LOG_ROW, log_row, wait_field, wait_row

CONTEST = "Viitosten Syysottelu"
LOG_NAME = "Kisa 12.3.1992"
MESSAGE_ROW = 21
REFUSED = "Virheellinen aika! Tunnit 00-23, minuutit 00-59."
ERROR_BEEP = (600, 150)
CALLS = ("OH2ABC", "OH3DEF", "OH4GHI")


class TimeFieldInAcMode(KarveloTestCase):
    def loaded_log(self):
        """Three contacts from 15:50 on, loaded: AC mode, the cursor in the
        first contact's time field."""
        s = self.session()
        records = [L.qso(15 * 60 + 50 + i, call, 10 + i, number_sent=1 + i, group_sent="KALLE",
                         group_rcvd="PEKKA") for i, call in enumerate(CALLS)]
        L.write_file(s.workdir, "Kisa_92.KVL",
                     L.kvl(LOG_NAME, contest=CONTEST, records=records,
                           own_groups=("KALLE",) + ("",) * 7))
        L.open_log(s, LOG_NAME, env=dict(L.CLOCK))
        s.wait_for("Moodi: AC")
        return s

    def wait_time_cursor(self, s, r):
        """The cursor stands in the time field (columns 1-4) of window row r."""
        s.wait_cursor(row=FIRST_LOG_ROW + r)
        self.assertIn(s.cursor()[0], range(1, 5), s.screen_text())

    def refusals(self, s):
        return s.tones().count(ERROR_BEEP)

    def wait_refusals(self, s, n):
        s.wait_value(lambda: self.refusals(s), n)

    def retype_time(self, s, r, time):
        """Home, the four digits; returns when the row shows them (the
        message of an earlier refusal has gone with the first key)."""
        s.keys("Home")
        s.type(time)
        wait_field(s, r, 1, 5, time)
        self.assertNotIn(REFUSED, s.screen()[MESSAGE_ROW])

    def refused(self, s, r, shown):
        """ENTER on a row with the time shown: refused, and why."""
        before = self.refusals(s)
        s.keys("Enter")
        s.wait_for(REFUSED)
        self.assertIn(REFUSED, s.screen()[MESSAGE_ROW])
        self.wait_refusals(s, before + 1)
        self.wait_time_cursor(s, r)
        self.assertEqual(shown, log_row(s, r)[1:5])

    def quit_saving(self, s):
        L.save_current_on_quit(s)
        self.assertEqual(0, s.exit_code())
        return [L.parse_qso(r) for r in L.saved_records(self, s)]

    def test_after_a_load_letters_are_refused_and_only_a_real_time_is_taken(self):
        s = self.loaded_log()
        self.wait_time_cursor(s, 0)
        # A call typed into the time field: every letter gets the error beep.
        s.keys("O", "H", "X")
        self.wait_refusals(s, 3)
        self.assertEqual("1550", log_row(s, 0)[1:5])
        self.assertEqual("OH2ABC", log_row(s, 0)[6:16].strip())
        for bad in ("2460", "1275"):
            self.retype_time(s, 0, bad)
            self.refused(s, 0, bad)
        self.retype_time(s, 0, "2359")
        s.keys("Enter")
        s.wait_cursor(row=FIRST_LOG_ROW + 1)
        self.assertEqual("2359", log_row(s, 0)[1:5])
        self.assertNotIn(REFUSED, s.screen_text())
        records = self.quit_saving(s)
        self.assertEqual([(23 * 60 + 59, "OH2ABC"), (15 * 60 + 51, "OH3DEF"), (15 * 60 + 52, "OH4GHI")],
                         [(r["time"], r["call"]) for r in records])

    def test_on_the_new_row_the_time_is_the_first_tab_stop_and_must_be_a_time(self):
        s = self.loaded_log()
        s.keys("C-NPage", "Down")
        wait_row(s, 3, "OH")
        self.wait_time_cursor(s, 3)
        s.keys("A")
        self.wait_refusals(s, 1)
        # The fourth digit moves on to the call.
        self.retype_time(s, 3, "1275")
        s.type("2CD")
        wait_row(s, 3, "OH2CD")
        self.refused(s, 3, "1275")
        # Alt-S keeps the contact with the time it had; the row stays refused.
        s.keys("M-s")
        L.wait_file_size(s.path("$KARVELO.TMP"), 4 * L.RECORD_SIZE)
        kept = L.parse_qso(s.file("$KARVELO.TMP")[3 * L.RECORD_SIZE:])
        self.assertEqual((15 * 60 + 52, "OH2CD"), (kept["time"], kept["call"]))
        self.retype_time(s, 3, "2359")
        s.keys("Enter")
        wait_row(s, 4, "OH")
        self.assertEqual("2359", log_row(s, 3)[1:5])
        records = self.quit_saving(s)
        self.assertEqual((23 * 60 + 59, "OH2CD"), (records[3]["time"], records[3]["call"]))
        self.assertEqual(4, len(records))

    def test_after_a_refusal_the_time_is_typed_again_without_home(self):
        s = self.loaded_log()
        self.retype_time(s, 0, "9250")
        self.refused(s, 0, "9250")
        # The cursor stands on the first digit: four digits are the time.
        self.assertEqual(1, s.cursor()[0])
        s.type("0330")
        wait_field(s, 0, 1, 5, "0330")
        self.assertEqual("OH2ABC", log_row(s, 0)[6:16].strip())
        s.keys("Enter")
        s.wait_cursor(row=FIRST_LOG_ROW + 1)
        records = self.quit_saving(s)
        self.assertEqual((3 * 60 + 30, "OH2ABC"), (records[0]["time"], records[0]["call"]))

    def test_the_band_takes_digits_and_an_erased_call_starts_at_its_first_cell(self):
        s = self.loaded_log()
        # The band of the first contact: End of the Tab order is the time,
        # so go there through the fields (time, call, number, group, mark, band).
        s.keys("Tab", "Tab", "Tab", "Tab", "Tab")
        s.wait_cursor(row=FIRST_LOG_ROW, column=50)
        before = self.refusals(s)
        s.keys("R", "E")
        self.wait_refusals(s, before + 2)
        self.assertEqual(" 80", log_row(s, 0)[50:53])
        # Digits typed at the start of the band are the whole band: 40, not 400.
        s.type("40")
        wait_field(s, 0, 50, 53, "40 ")
        # The call erased whole and typed again: no blanks before it.
        s.keys("Home", "Home", "Tab", "End")
        for _ in range(6):
            s.keys("BSpace")
        wait_field(s, 0, 6, 16, " " * 10)
        s.keys("Tab", "BTab")
        s.type("OH9NN")
        wait_field(s, 0, 6, 16, "OH9NN     ")
        s.keys("Enter")
        s.wait_cursor(row=FIRST_LOG_ROW + 1)
        records = self.quit_saving(s)
        self.assertEqual(("OH9NN", 40), (records[0]["call"], records[0]["band"]))


if __name__ == "__main__":
    unittest.main()
