# SPDX-License-Identifier: GPL-3.0-or-later
"""The option forms and the rules editor, opened through the F10 menus: a
changed value accepted with Enter reaches KARVELO.CFG or GENERAL.RUL byte
for byte; Esc leaves the files as they were."""
import struct
import unittest

from entry_steps import leave_user_form, new_log_to_user_form, open_new_log, wait_tone
from harness import KarveloTestCase

BLOCK2, BLOCK3, BLOCK4, BLOCK5 = 470, 536, 1018, 1028
RULE = 74


def i16(data, offset):
    return struct.unpack_from("<h", data, offset)[0]


class SettingsForms(KarveloTestCase):
    def open_form(self, s, menu_key, item_key, title):
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys(menu_key)
        s.keys(item_key)
        s.wait_for(title)

    def test_letters_in_the_contest_year_are_refused_and_the_year_kept(self):
        s = self.session()
        s.start(env={"KARVELO_CLOCK": "2026-05-14 18:00:00", "KARVELO_CLOCK_FROZEN": "1"})
        new_log_to_user_form(s)
        s.wait_for("Kilpailun päivämäärä: 14.5 .26")
        s.keys("Tab", "Tab")  # day, month, year
        s.type("Yk")
        wait_tone(s, (800, 150))
        s.type("27")
        leave_user_form(s, "Viitosten Syysottelu")
        s.wait_for("14.05.27")

    def test_printer_form_page_length_reaches_the_config_file(self):
        s = self.session()
        open_new_log(s)
        self.open_form(s, "a", "p", "Sivun pituus riveinä:")
        for _ in range(8):
            s.keys("Tab")
        s.type("60  ")
        s.keys("Enter")
        s.wait_gone("Sivun pituus riveinä:")
        cfg = s.file("KARVELO.CFG")
        self.assertEqual(1040, len(cfg))
        self.assertEqual(60, i16(cfg, BLOCK2 + 2))
        self.assertEqual(179, cfg[BLOCK2 + 12])

    def test_general_form_colour_scheme_is_saved_and_shown(self):
        s = self.session()
        open_new_log(s)
        plain = s.colours()
        self.open_form(s, "a", "g", "Värit:")
        for _ in range(12):
            s.keys("Tab")
        s.keys("Space")
        s.wait_for("Käytössä")
        s.keys("Enter")
        s.wait_gone("Värit:")
        s.wait_for("F10=Päävalikko")
        self.assertEqual(1, i16(s.file("KARVELO.CFG"), BLOCK2 + 56))
        self.assertNotEqual(plain, s.colours())

    def test_general_form_offers_autosave_always_by_default(self):
        s = self.session()
        open_new_log(s)
        self.open_form(s, "a", "g", "AutoSave:")
        s.wait_for("AutoSave: AINA")
        s.keys("Escape")
        s.wait_gone("AutoSave:")
        self.assertEqual(1, i16(s.file("KARVELO.CFG"), BLOCK2 + 38))

    def test_cw_form_speed_and_message(self):
        s = self.session()
        open_new_log(s)
        self.open_form(s, "a", "c", "Oletusarvoinen CW:n antonopeus:")
        for _ in range(3):
            s.keys("Tab")
        s.type("250")
        for _ in range(6):
            s.keys("Tab")
        s.type("cq")  # F2, upper-cased
        s.keys("Enter")
        s.wait_gone("Oletusarvoinen CW:n antonopeus:")
        cfg = s.file("KARVELO.CFG")
        self.assertEqual(250, i16(cfg, BLOCK3 + 6))
        self.assertEqual(b"CQ 5NN %N %S\0", cfg[BLOCK3 + 34 + 32:BLOCK3 + 34 + 32 + 13])

    def test_key_commands_and_database_forms(self):
        s = self.session()
        open_new_log(s)
        self.open_form(s, "a", "k", "Insert siirtää vastaanotettu-kenttään?")
        for _ in range(3):
            s.keys("Tab")
        s.type("k")
        s.keys("Enter")
        s.wait_gone("Insert siirtää vastaanotettu-kenttään?")
        s.keys("Escape", "Escape")
        s.wait_gone("PÄÄVALIKKO:")
        self.open_form(s, "d", "o", "OHC-database status:")
        s.keys("Tab")
        s.type("e")
        s.keys("Enter")
        s.wait_gone("OHC-database status:")
        cfg = s.file("KARVELO.CFG")
        self.assertEqual(1, i16(cfg, BLOCK4 + 6))
        self.assertEqual(0, i16(cfg, BLOCK5 + 2))

    def test_esc_leaves_the_config_file(self):
        s = self.session()
        open_new_log(s)
        before = s.file("KARVELO.CFG")
        self.open_form(s, "a", "p", "Sivun pituus riveinä:")
        s.type("e")
        s.keys("Tab")
        s.type("e")
        s.keys("Tab")
        s.keys("Escape")
        s.wait_gone("Sivun pituus riveinä:")
        self.assertEqual(before, s.file("KARVELO.CFG"))

    def test_new_contest_with_wdt_tra_saves_a_group_of_three(self):
        s = self.session()
        open_new_log(s)
        self.open_form(s, "r", "n", "Uudet säännöt")
        s.wait_for("Kilpailun nimi:")
        s.type("Testikisa")
        for _ in range(6):
            s.keys("Tab")
        s.type("5")  # group length, overruled by the extra option
        for _ in range(8):
            s.keys("Tab")
        s.keys("Space")
        s.wait_for("WDT/TRA muu")
        s.keys("Enter")
        s.wait_gone("Kilpailun nimi:")
        rules = s.file("GENERAL.RUL")
        self.assertEqual(17 * RULE, len(rules))
        record = rules[16 * RULE:]
        self.assertEqual(b"Testikisa\0", record[:10])
        fields = struct.unpack_from("<21h", record, 32)
        self.assertEqual(3, fields[5])   # groupLength
        self.assertEqual(1, fields[10])  # extraOption
        self.assertEqual(80, fields[19])  # band1
        # The new contest is in the list.
        s.keys("s")
        s.wait_for("Valitse säännöt")
        s.keys("End")
        s.wait_for("Testikisa")

    def test_changed_contest_is_rewritten_in_place(self):
        s = self.session()
        open_new_log(s)
        before = s.file("GENERAL.RUL")
        self.open_form(s, "r", "c", "Valitse säännöt")
        s.keys("Home", "Enter")  # the first name in order: International (sarjanumero)
        s.wait_for("Muuta sääntöjä")
        s.keys("Tab", "Tab")
        s.type("4")
        s.keys("Enter")
        s.wait_gone("Jaksojen määrä:")
        after = s.file("GENERAL.RUL")
        self.assertEqual(len(before), len(after))
        row = [i for i in range(16) if before[i * RULE:i * RULE + 32].startswith(b"International (sarjanumero)\0")]
        self.assertEqual(1, len(row))
        start = row[0] * RULE
        self.assertEqual(4, i16(after, start + 32 + 4))  # periodCount
        self.assertEqual(before[:start], after[:start])
        self.assertEqual(before[start + RULE:], after[start + RULE:])


if __name__ == "__main__":
    unittest.main()
