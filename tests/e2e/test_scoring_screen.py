# SPDX-License-Identifier: GPL-3.0-or-later
"""The district map and the QSO-rate chart as the operator sees them while
contacts are logged."""
import unittest

from entry_steps import open_new_log, wait_row
from harness import KarveloTestCase

MAP_ROWS = range(1, 9)


class DistrictMap(KarveloTestCase):
    def map_lines(self, s):
        return [s.screen()[r][:54] for r in MAP_ROWS]

    def test_syysottelu_map_lists_the_four_blocks_and_drops_a_worked_district(self):
        s = self.session()
        # 10:30 is period 1 of the even-hour periods, band 80 first.
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",),
                     env={"KARVELO_CLOCK": "2026-12-22 10:30:00", "KARVELO_CLOCK_FROZEN": "1"})
        labels = [line[2:11] for line in self.map_lines(s) if "jaks" in line]
        self.assertEqual(["jaks1/80m", "jaks1/40m", "jaks2/40m", "jaks2/80m"], labels)
        self.assertIn("OH5", self.map_lines(s)[0])
        s.type("5XYZ")
        s.keys("Tab", "Tab")
        s.type("KALLE")
        s.keys("Enter")
        wait_row(s, 1, "OH")
        # 10:30 on 80 m: the worked district leaves block jaks1/80m only.
        blocks = {l[2:11]: l for l in self.map_lines(s) if "jaks" in l}
        self.assertNotIn("OH5", blocks["jaks1/80m"])
        for other in ("jaks1/40m", "jaks2/40m", "jaks2/80m"):
            self.assertIn("OH5", blocks[other], other)
        self.assertIn("OH4", blocks["jaks1/80m"])

    def test_contest_without_district_multipliers_says_so(self):
        s = self.session()
        open_new_log(s, "Kusoralli", groups=("ABC",))
        s.wait_for("< KILPAILUSSA EI PIIRIKERTOIMIA >")


class RateChart(KarveloTestCase):
    def test_rate_title_shows_the_bin_width(self):
        s = self.session()
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",),
                     env={"KARVELO_CLOCK": "2026-12-22 10:30:00", "KARVELO_CLOCK_FROZEN": "1"})
        s.wait_for("QSO-vauhti/")
        top = s.screen()[0]
        self.assertIn("QSO-vauhti/", top[56:80])

    def test_five_contacts_in_one_bin_draw_a_line_on_the_half_row(self):
        s = self.session()
        # Two 60-minute periods: 120 minutes in twenty bins, rounded to 10.
        open_new_log(s, "Viitosten Syysottelu", groups=("KALLE",),
                     env={"KARVELO_CLOCK": "2026-12-22 10:30:00", "KARVELO_CLOCK_FROZEN": "1"})
        wait_row(s, 0, "│OH        │")
        self.assertIn("QSO-vauhti/10min", s.screen()[0][56:80])
        for k, call in enumerate(("2ABC", "3DEF", "4GHI", "5JKL", "6MNO")):
            s.type("%s0%02d" % (call, k + 1))
            s.keys("Enter")
            wait_row(s, k + 1, "│OH        │")
        # 5 contacts in 10 minutes: half a contact a minute, "─" on the "½" row.
        lines = s.screen()
        self.assertEqual("─", lines[7][59], s.screen_text())
        for row in range(1, 7):
            self.assertEqual(" ", lines[row][59], row)
        self.assertEqual(" " * 19, lines[7][60:79])


if __name__ == "__main__":
    unittest.main()
