"""Printing as an operator meets it: F10, the print menu, the target toggled
to TIEDOSTO, a kind chosen and a file name typed into "Tulosta tiedostoon";
the .TXT file holds the log pages in code page 437 with CR LF, and an empty
answer prints nothing."""
import os
import unittest

from harness import KarveloTestCase
import log_steps as L


class PrintToFile(KarveloTestCase):
    def log_with_contacts(self):
        s = self.session()
        L.new_log(s, env=dict(L.CLOCK))
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        return s

    def print_menu_to_file(self, s):
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("p")
        s.wait_for("Tulostus-valikko:")
        s.keys("d")
        s.wait_for("Kohde: TIEDOSTO")

    def test_log_printed_into_a_txt_file(self):
        s = self.log_with_contacts()
        self.print_menu_to_file(s)
        s.keys("l")
        s.wait_for("Tulosta tiedostoon")
        s.wait_for("DOS-tiedoston nimi:")
        s.type("KISA")
        s.keys("Enter")
        s.wait_gone("DOS-tiedoston nimi:")
        s.wait_for("Tulostus-valikko:")     # the menu stays open
        s.keys("Escape")
        s.wait_gone("Tulostus-valikko:")
        self.assertEqual(0, L.quit_without_saving(s))

        data = s.file("KISA.TXT")
        lines = data.split(b"\r\n")
        self.assertEqual(b"", lines[0])      # top margin 1
        self.assertEqual(("Kilpailu: %-36s Päivämäärä: 12.03.92" % "Kuntakilpailu").encode("cp437"), lines[1])
        self.assertTrue(lines[2].startswith(b"Kutsu: "), lines[2])
        self.assertTrue(lines[2].endswith(b"Sivu 1/1"), lines[2])
        self.assertEqual(b"", lines[3])
        self.assertEqual("┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐┌──────┬──┐".encode("cp437"),
                         lines[4])
        self.assertTrue(lines[7].startswith("│1000│OH2ABC    ││".encode("cp437")), lines[7])
        self.assertTrue(lines[8].startswith("│1000│OH3XYZ    ││".encode("cp437")), lines[8])
        self.assertEqual(b" " * 60 + b"\xcd" * 5, lines[9])
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))   # every line ends in CR LF

    def test_empty_name_prints_nothing(self):
        s = self.log_with_contacts()
        self.print_menu_to_file(s)
        s.keys("s")
        s.wait_for("DOS-tiedoston nimi:")
        s.keys("Escape")
        s.wait_gone("DOS-tiedoston nimi:")
        s.wait_for("Tulostus-valikko:")
        s.keys("Escape")
        s.wait_gone("Tulostus-valikko:")
        self.assertEqual(0, L.quit_without_saving(s))
        self.assertEqual([], [n for n in os.listdir(s.workdir) if n.upper().endswith(".TXT")])


if __name__ == "__main__":
    unittest.main()
