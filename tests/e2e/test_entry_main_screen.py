# SPDX-License-Identifier: GPL-3.0-or-later
"""The main screen after a new log: the layout of windows, boxes, labels and
the first row, and the running clock."""
import time
import unittest

from entry_steps import EMPTY_ROW, EntryTestCase


class MainScreen(EntryTestCase):
    def test_layout_after_a_new_log(self):
        s = self.new_log()
        # The first row, the cursor after its prefix "OH" and the bottom lines
        # are the last things drawn; the rest of the screen is there by then.
        self.wait_log_row(s, 0, "│1410│OH        ││599│001│KALLE││599│   │     │ ││ 80│ ")
        s.wait_cursor(8, 15)
        s.wait_value(lambda: s.screen()[24].startswith("Käyttäjä: "), True)
        s.wait_value(lambda: s.screen()[23][58:77], "   Pisteet: 0      ")
        lines = s.screen()
        # Side window (district map) and the three boxes on the right.
        self.assertTrue(lines[0].startswith("╔"), lines[0])
        self.assertIn(" Piirikartta ", lines[0][:54])
        self.assertEqual("╔", lines[0][56])
        self.assertIn("QSO-vauhti/10min", lines[0][56:])
        self.assertEqual("╚", lines[8][56])
        self.assertEqual("╔", lines[9][56])
        self.assertIn(" Status ", lines[9][56:])
        self.assertEqual("╚", lines[13][56])
        self.assertEqual("╔", lines[14][56])
        self.assertIn(" Yhteenveto ", lines[14][56:])
        self.assertEqual("╚", lines[24][56])
        # Rate chart labels, each with an empty chart row after it.
        for row, label in zip(range(1, 8), ["3½", " 3", "2½", " 2", "1½", " 1", " ½"]):
            self.assertEqual(label + " " * 20, lines[row][57:79], row)
        # Status box contents.
        self.assertEqual("   Insert: OFF", lines[10][58:72])
        self.assertEqual("    Moodi: IC", lines[11][58:71])
        # Summary labels and zero counts.
        self.assertEqual(" QSO Dupe Mult", lines[16][64:78])
        for row, label in zip(range(17, 21), ["1/80: ", "1/40: ", "2/40: ", "2/80: "]):
            self.assertEqual(label + "   0    0    0", lines[row][58:78], row)
        self.assertEqual(" YHT:    0    0    0", lines[21][58:78])
        # Key hints, date, header.
        self.assertEqual("F10=Päävalikko", lines[10][40:54])
        self.assertEqual("    Alt-H=Apua", lines[11][40:54])
        self.assertEqual("05.10.2024", lines[10][6:16])
        self.assertEqual("┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐", lines[12][:54])
        self.assertEqual("│Aika│Kutsu     ││RST│Num│Ryhmä││RST│Num│Ryhmä│I││Bnd│", lines[13][:54])
        self.assertEqual("├────┼──────────┤├───┼───┼─────┤├───┼───┼─────┼─┤├───┤", lines[14][:54])
        for row in range(16, 21):
            self.assertEqual(EMPTY_ROW, lines[row][:55], row)
        # Bottom lines.
        self.assertEqual("Tiedosto: <UUSI TIEDOSTO>", lines[22][:25])
        self.assertEqual("Viitosten Syysottelu".ljust(32) + "   05.10.24", lines[23][:43])

    def test_clock_runs_from_column_19_of_row_10(self):
        s = self.new_log()
        first = s.screen()[10][19:27]
        self.assertRegex(first, r"^14:1\d:\d\d$")
        deadline = time.time() + 10
        while s.screen()[10][19:27] == first and time.time() < deadline:
            time.sleep(0.1)
        later = s.screen()[10][19:27]
        self.assertRegex(later, r"^14:1\d:\d\d$")
        self.assertGreater(later, first)


if __name__ == "__main__":
    unittest.main()
