# SPDX-License-Identifier: GPL-3.0-or-later
"""Help and quitting from the main screen: Alt-H shows the commands, Alt-X
asks whether to quit and then whether to save."""
import unittest

from entry_steps import EntryTestCase, log_row, wait_row


class HelpAndQuit(EntryTestCase):
    def test_alt_h_shows_the_commands(self):
        s = self.new_log()
        s.keys("M-h")
        s.wait_for("Karvelon tuntemat komennot")
        s.wait_for("F10 = Päävalikko")
        s.wait_for("Ctrl-Y = Poistaa senhetkisen rivin")
        s.wait_for("Alt-I = CW:n annon alustus")
        s.keys("Enter")
        s.wait_gone("Karvelon tuntemat komennot")
        s.wait_for("F10=Päävalikko")
        s.wait_value(lambda: log_row(s, 0)[5:17], "│OH        │")

    def test_alt_x_k_then_no_save_ends_with_0(self):
        s = self.new_log()
        self.enter(s, "2ABC", "012", 1)
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("k")
        s.wait_for("Varmistus")
        s.wait_gone("Oletko varma")
        s.keys("e")
        self.assertEqual(0, s.exit_code())

    def test_esc_at_the_quit_question_goes_on_to_the_save_question(self):
        s = self.new_log()
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("Escape")
        s.wait_gone("Oletko varma")
        s.wait_for("Varmistus")
        s.keys("e")
        self.assertEqual(0, s.exit_code())

    def test_any_other_key_at_the_quit_question_stays(self):
        s = self.new_log()
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("x")
        s.wait_gone("Oletko varma")
        s.type("2ABC")
        wait_row(s, 0, "│OH2ABC    │")


if __name__ == "__main__":
    unittest.main()
