# SPDX-License-Identifier: GPL-3.0-or-later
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


class PrintToPrinter(KarveloTestCase):
    def fake_lp(self, s):
        """An lp on PATH that keeps its arguments and its input."""
        bin_dir = os.path.join(s.workdir, "bin")
        os.mkdir(bin_dir)
        lp = os.path.join(bin_dir, "lp")
        with open(lp, "w") as f:
            f.write('#!/bin/sh\nfor a in "$@"; do printf \'%%s\\n\' "$a"; done > %s/lp-args\n'
                    'cat > %s/lp-input\n' % (s.workdir, s.workdir))
        os.chmod(lp, 0o755)
        return bin_dir

    def test_log_goes_to_the_cups_queue_through_lp(self):
        s = self.session()
        env = dict(L.CLOCK)
        env["PATH"] = self.fake_lp(s) + ":" + os.environ.get("PATH", "/usr/bin:/bin")
        env["KARVELO_PRINTER1"] = "kisa jono"
        L.new_log(s, env=env)
        L.add_contact(s, "2ABC", "91")
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("p")
        s.wait_for("Kohde: KIRJOITIN")
        s.keys("l")
        L.wait_file_size(s.path("lp-args"), len(b"-d\nkisa jono\n"))
        self.assertEqual(b"-d\nkisa jono\n", s.file("lp-args"))
        s.wait_for("Tulostus-valikko:")
        s.keys("Escape")
        s.wait_gone("Tulostus-valikko:")
        self.assertEqual(0, L.quit_without_saving(s))
        text = s.file("lp-input").decode("utf-8")
        self.assertIn("Kilpailu: Kuntakilpailu", text)
        self.assertIn("│1000│OH2ABC    ││", text)

    def test_printer_not_ready_asks_and_esc_ends_the_job(self):
        s = self.session()
        env = dict(L.CLOCK)
        env["KARVELO_PRINTER1"] = "/dev/karvelo-no-such-printer"
        L.new_log(s, env=env)
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("p")
        s.wait_for("Tulostus-valikko:")
        s.keys("s")
        s.wait_for("Laita kirjoitin valmiustilaan")
        s.wait_for("ja paina ENTER (ESC lopettaa)")
        s.keys("Enter")                     # tests again: still not ready
        s.wait_for("Laita kirjoitin valmiustilaan")
        s.keys("Escape")
        s.wait_gone("Laita kirjoitin valmiustilaan")
        s.wait_for("Tulostus-valikko:")
        s.keys("Escape")
        s.wait_gone("Tulostus-valikko:")
        self.assertEqual(0, L.quit_without_saving(s))


if __name__ == "__main__":
    unittest.main()
