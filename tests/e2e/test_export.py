# SPDX-License-Identifier: GPL-3.0-or-later
"""The exports as an operator meets them: F10, the File menu, "Talleta
ASCIIna" or the other-format menu with OH1AA and LOGNORM, a file name typed
into the dialog, and the file's bytes (code page 437, CR LF where the format
has line ends, the waiting row left out). A name that cannot be created gets
the error box and the program goes on."""
import os
import unittest

from harness import KarveloTestCase
import log_steps as L

# 12.03.1992 10:00 (the frozen clock); Kuntakilpailu on 80 m in CW, own number 123.
OH1AA_TAIL = b"3.5 MHzCW  " + b" " * 38 + b"0"
LOGNORM_TAIL = b"3.5CW  _....................\r\n"


class ExportTestCase(KarveloTestCase):
    def log_with_contacts(self):
        """Two contacts and a dupe of the first on the main screen."""
        s = self.session()
        L.new_log(s, env=dict(L.CLOCK))
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        L.add_contact(s, "2ABC")            # no number received
        return s

    def file_menu(self, s):
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("f")
        s.wait_for("Tiedosto-valikko:")

    def other_format_menu(self, s):
        self.file_menu(s)
        s.keys("m")
        s.wait_for("Muu muoto-valikko:")

    def export_as(self, s, title, prompt, name):
        s.wait_for(title)
        s.wait_for(prompt)
        s.type(name)
        s.keys("Enter")
        s.wait_gone(prompt)                 # the menu item may show the title's words

    def wait_file(self, s, name, size):
        L.wait_file_size(s.path(name), size)
        return s.file(name)

    def leave(self, s, menu_heading):
        s.wait_for(menu_heading)            # the menu stays open after an export
        s.keys("Escape")
        s.wait_gone(menu_heading)
        self.assertEqual(0, L.quit_without_saving(s))


class Exports(ExportTestCase):
    def test_ascii_export_lists_every_contact_with_dupe_mark(self):
        s = self.log_with_contacts()
        self.file_menu(s)
        s.keys("a")
        self.export_as(s, "Talleta ASCIIna", "DOS-tiedoston nimi:", "KISA")
        expected = (b"120392 1000 OH2ABC     599 123       599 091        80      091      2 \r\n"
                    b"120392 1000 OH3XYZ     599 123       599 045        80      045      2 \r\n"
                    b"120392 1000 OH2ABC     599 123       599            80               0 DUPE\r\n")
        self.assertEqual(expected, self.wait_file(s, "KISA.TXT", len(expected)))
        self.leave(s, "Tiedosto-valikko:")

    def test_oh1aa_export_writes_78_character_records_without_line_ends(self):
        s = self.log_with_contacts()
        self.other_format_menu(s)
        s.keys("a")
        self.export_as(s, "Talleta OH1AA-muodossa", "OH1AA-tiedoston nimi:", "KISA")
        expected = b"".join(b"9203121000" + call.ljust(10) + b"  599599" + OH1AA_TAIL
                            for call in (b"OH2ABC", b"OH3XYZ", b"OH2ABC"))
        self.assertEqual(3 * 78, len(expected))
        self.assertEqual(expected, self.wait_file(s, "KISA.LOG", len(expected)))
        self.leave(s, "Muu muoto-valikko:")

    def test_lognorm_export_writes_55_character_lines(self):
        s = self.log_with_contacts()
        self.other_format_menu(s)
        s.keys("l")
        self.export_as(s, "Talleta LOGNORM-muodossa", "LOGNORM-tiedoston nimi:", "KISA.NRM")
        expected = b"".join(b"1203921000" + call.ljust(11) + b"599599" + LOGNORM_TAIL
                            for call in (b"OH2ABC", b"OH3XYZ", b"OH2ABC"))
        self.assertEqual(3 * 57, len(expected))
        self.assertEqual(expected, self.wait_file(s, "KISA.NRM", len(expected)))
        self.leave(s, "Muu muoto-valikko:")

    def test_a_name_that_cannot_be_created_gets_the_error_box(self):
        s = self.log_with_contacts()
        os.mkdir(s.path("KISA.TXT"))
        self.file_menu(s)
        s.keys("a")
        s.wait_for("Talleta ASCIIna")
        s.type("KISA")
        s.keys("Enter")
        s.wait_for("VIRHE!")
        s.wait_for("Tiedoston luominen ei onnistu!")
        s.keys("Enter")
        s.wait_gone("VIRHE!")
        self.assertTrue(os.path.isdir(s.path("KISA.TXT")))
        self.assertEqual([], [n for n in os.listdir(s.workdir) if n.startswith(".karvelo")])
        self.leave(s, "Tiedosto-valikko:")


if __name__ == "__main__":
    unittest.main()
