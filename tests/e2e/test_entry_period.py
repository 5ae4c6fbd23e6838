# SPDX-License-Identifier: GPL-3.0-or-later
"""The period change of the sent group: the group follows the clock into the
next period, and the own-group dialog asks one group per period."""
import unittest

from entry_steps import CLOCK, CONTEST_LIST, EntryTestCase, field, wait_row, wait_tone

# 14:15:00 starts the second period; the clock starts far enough before it
# for the steps to the main screen to finish first even on a loaded machine.
BEFORE_CHANGE = "2024-10-05 14:14:40"


class PeriodChange(EntryTestCase):
    def test_sent_group_follows_the_clock_into_the_next_period(self):
        s = self.new_log("Peruskilpailu (yleisl. CW)", ("AAAAA", "bbbbb", "CCCCC", "DDDDD"),
                         number=123, clock=BEFORE_CHANGE)
        # The row and the clock of one screen: while the clock is well before
        # the change, the first period's group is sent and no change beeped.
        screen = s.screen()
        shown = screen[10][19:27]
        if shown < "14:14:58":
            self.assertEqual("│1414│OH        ││599│123│AAAAA││599│   │     │ ││ 80│ ",
                             screen[15][:55], shown)
            self.assertNotIn((2000, 150), s.tones())
        row = wait_row(s, 0, "│BBBBB│", timeout=60)
        self.assertEqual("1415", field(row, 1, 4))
        wait_tone(s, (2000, 150))
        s.wait_value(lambda: s.screen()[18][58:64], "   2: ")

    def test_own_group_dialog_asks_one_group_per_period(self):
        s = self.session()
        s.start(env={"KARVELO_CLOCK": CLOCK})
        s.wait_for("Tiedoston nimi")
        s.keys("Enter")
        s.wait_for("<UUSI>")
        s.keys("Enter")
        s.wait_for("Valitse säännöt")
        for _ in range(CONTEST_LIST.index("Peruskilpailu (yleisl. CW)")):
            s.keys("Down")
        s.keys("Enter")
        for k in range(1, 5):
            s.wait_for("Ryhmä jaksolle #%d: " % k)
            s.type("G%d" % k)
            s.keys("Enter")
        s.wait_for("Kuntanumerosi: ")


if __name__ == "__main__":
    unittest.main()
