# SPDX-License-Identifier: GPL-3.0-or-later
"""The menus as an operator meets them: F10 opens the main menu at the right
edge, a sub-menu opens in the same window and Left or Esc leaves it, the
File menu saves and loads logs, the settings menu toggles the entry mode,
-D refuses the views, and "Lopetus" ends the program after the save
question."""
import os
import unittest

from harness import KarveloTestCase
import log_steps as L

MAIN_ITEMS = ["Lokin katselu V →", "Tulostus P →", "Tiedostot F →", "Asetukset →",
              "OHC-database →", "Kilpailusäännöt R →", "Lopetus Q"]


def menu_rows(s):
    """The menu window's interior text, rows 3-12, columns 59-78."""
    return [line[59:79].rstrip() for line in s.screen()[3:13]]


class MenuTestCase(KarveloTestCase):
    def main_screen(self, workdir=None):
        s = L.session_in(self, workdir) if workdir else self.session()
        L.new_log(s, env=dict(L.CLOCK))
        L.wait_main_screen(s)
        return s

    def open_menu(self, s):
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        return menu_rows(s)


class MainMenu(MenuTestCase):
    def test_f10_opens_the_main_menu_and_a_sub_menu_comes_and_goes(self):
        s = self.main_screen()
        rows = self.open_menu(s)
        screen = s.screen()
        self.assertEqual("╔", screen[2][58], s.screen_text())
        self.assertEqual("╗", screen[2][79])
        self.assertEqual("╚", screen[13][58])
        self.assertEqual(" PÄÄVALIKKO:", rows[0])
        self.assertEqual([" " + item for item in MAIN_ITEMS], rows[2:9])

        s.keys("f")
        s.wait_for("Tiedosto-valikko:")
        self.assertEqual(" Talleta S", menu_rows(s)[2])
        self.assertEqual(" Talleta muussa muod", menu_rows(s)[8])
        s.keys("Left")                      # back to the main menu
        s.wait_for("PÄÄVALIKKO:")
        s.keys("Up", "Right")               # the bar came back on item 2
        s.wait_for("Tulostus-valikko:")
        self.assertEqual(" Kohde: KIRJOITIN", menu_rows(s)[2])
        s.keys("Escape")                    # closes every menu
        s.wait_gone("Tulostus-valikko:")
        s.wait_gone("PÄÄVALIKKO:")
        self.assertEqual("F10=Päävalikko", s.screen()[10][40:54])
        L.add_contact(s, "2ABC", "91")      # the editor goes on as before
        self.assertEqual(0, L.quit_without_saving(s))

    def test_settings_menu_toggles_the_entry_mode(self):
        s = self.main_screen()
        s.wait_for("Moodi: IC")
        self.open_menu(s)
        s.keys("a")
        s.wait_for("Asetukset-valikko:")
        s.wait_for("Moodi: IC")
        s.keys("m")
        s.wait_for(" Moodi: AC")
        s.keys("Escape")
        s.wait_gone("Asetukset-valikko:")
        s.wait_for("    Moodi: AC")         # the status box after the menu
        self.assertEqual(0, L.quit_without_saving(s))

    def test_lopetus_asks_to_save_and_ends_with_0(self):
        s = self.main_screen()
        self.open_menu(s)
        s.keys("q")
        s.wait_for("Talletatko uuden tiedoston? (K/E)")
        s.type("E")
        self.assertEqual(0, s.exit_code())
        self.assertEqual([], [n for n in os.listdir(s.workdir) if n.upper().endswith(".KVL")])

    def test_views_are_refused_with_d(self):
        s = self.session()
        s.start(args=["-D"], env=dict(L.CLOCK))
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.keys("Enter")
        s.wait_for("<UUSI>")
        s.keys("Enter")
        s.wait_for("Valitse säännöt")
        s.keys(*(["Down"] * L.KUNTA_DOWNS))
        s.keys("Enter")
        s.wait_for("Kuntanumerosi:")
        s.type("123")
        s.keys("Enter")
        s.wait_for("Käyttäjän tiedot")
        s.keys("Enter")
        L.wait_main_screen(s)
        self.open_menu(s)
        s.keys("v")
        s.wait_for("Katselu on disabloitu!")
        s.keys("Enter")
        s.wait_gone("Katselu on disabloitu!")
        self.assertEqual(" PÄÄVALIKKO:", menu_rows(s)[0])
        self.assertNotIn("Katselu-valikko:", s.screen_text())
        s.keys("Escape")
        s.wait_gone("PÄÄVALIKKO:")
        self.assertEqual(0, L.quit_without_saving(s))


class FileMenu(MenuTestCase):
    def test_save_writes_the_log_file_under_the_typed_name(self):
        s = self.main_screen()
        L.add_contact(s, "2ABC", "91")
        self.open_menu(s)
        s.keys("f")
        s.wait_for("Tiedosto-valikko:")
        s.keys("s")
        s.wait_for("Tiedoston nimi:")
        s.type("Menukisa")
        s.keys("Enter")
        L.wait_file_size(s.path("Menukisa.KVL"), L.HEAD_SIZE + L.RECORD_SIZE)
        data = s.file("Menukisa.KVL")
        self.assertEqual(L.HEADER, data[0:23])
        self.assertEqual(L.text_field("Menukisa", 64), data[23:87])
        self.assertEqual("OH2ABC", L.parse_qso(data[L.HEAD_SIZE:])["call"])
        s.wait_for("Tiedosto-valikko:")     # the file menu stays
        s.keys("Escape")
        s.wait_gone("Tiedosto-valikko:")
        s.wait_for("Menukisa")              # the file line names the log
        # Saved: quitting asks nothing more.
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        self.assertEqual(0, s.exit_code())

    def test_load_replaces_the_log_in_ac_mode(self):
        d = L.make_workdir(self)
        records = [L.qso(600, "OH5LOAD", 91, number_sent=123), L.qso(601, "OH6LOAD", 45, number_sent=123)]
        L.write_file(d, "VANHA.KVL", L.kvl("Vanha kisa", records=records))
        s = self.main_screen(workdir=d)
        s.wait_for("Moodi: IC")
        L.add_contact(s, "2ABC", "91")
        self.open_menu(s)
        s.keys("f")
        s.wait_for("Tiedosto-valikko:")
        s.keys("l")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.type("VANHA")
        s.keys("Enter")
        s.wait_for("Talletatko uuden tiedoston? (K/E)")
        s.type("E")
        s.wait_gone("Tiedosto-valikko:")
        s.wait_for("Moodi: AC")
        s.wait_for("Vanha kisa")
        calls = L.window_calls(s)
        self.assertEqual(["OH5LOAD", "OH6LOAD"], calls[:2], s.screen_text())
        self.assertNotIn("OH2ABC", calls)
        # The loaded log is unchanged: quitting asks nothing more.
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        self.assertEqual(0, s.exit_code())


if __name__ == "__main__":
    unittest.main()
