# SPDX-License-Identifier: GPL-3.0-or-later
"""What was just written, said on the message row under the log window:
FastSave by Alt-S names $KARVELO.TMP and its contacts, a print into a file
its name and pages (plain text and PostScript), an export its file and
contacts. The next key clears the row; Esc at a name writes nothing and says
nothing."""
import os
import unittest

from harness import KarveloTestCase, wait_until
import log_steps as L

MESSAGE_ROW = 21


def message_row(s):
    return s.screen()[MESSAGE_ROW][:55].rstrip()


def wait_message(s, text):
    return wait_until(lambda: message_row(s) == text,
                      lambda: "message row shows %r, not %r:\n%s" % (message_row(s), text, s.screen_text()))


def records(count):
    return [L.qso(600 + i // 3, "OH%dAB%c" % (1 + i % 9, chr(65 + i % 26)), 1 + i % 400, number_sent=123)
            for i in range(count)]


def close_menus(s):
    """Esc: the key that closes the menus ends the notice too."""
    s.keys("Escape")
    s.wait_gone("PÄÄVALIKKO:")
    wait_message(s, "")


class WrittenNotices(KarveloTestCase):
    def loaded_log(self, count, printer_type=None):
        d = L.make_workdir(self)
        if printer_type is not None:
            L.write_config(self, d, printer_type=printer_type)
        L.write_file(d, "KISA.KVL", L.kvl("Kisa 1992", records=records(count)))
        s = L.session_in(self, d)
        L.open_log(s, "kisa")
        return s

    def test_alt_s_names_the_fastsave_file_and_its_contacts(self):
        s = self.session()
        L.new_log(s)
        for count, text in ((0, "0 QSOa"), (1, "1 QSO"), (2, "2 QSOa")):
            if count:
                L.add_contact(s, "%dAA" % count, "245")
            s.keys("M-s")
            wait_message(s, "FastSave: %s tiedostoon $KARVELO.TMP" % text)
            L.wait_file_size(s.path("$KARVELO.TMP"), count * L.RECORD_SIZE)
            s.keys("Left")                    # any key ends the notice
            wait_message(s, "")
            s.keys("Right")
        s.keys("M-s")
        wait_message(s, "FastSave: 2 QSOa tiedostoon $KARVELO.TMP")
        s.type("3CC")                         # typing ends it too, and is typed
        wait_message(s, "")
        self.assertIn("OH3CC", L.window_calls(s))
        self.assertEqual(0, L.quit_without_saving(s))

    def test_print_file_names_the_file_and_its_pages(self):
        s = self.loaded_log(130)
        for key, name, summary in (("l", "LOKI", False), ("o", "KAIKKI", True), ("s", "YHTEENV", True)):
            L.print_to_file(s, key, name, close_menu=False)
            data = s.wait_file(name + ".TXT")
            pages = data.count(b"Sivu ") + (1 if summary else 0)
            self.assertGreater(pages, 0)
            wait_message(s, "Tulostettu %d %s tiedostoon %s.TXT" % (pages, "sivu" if pages == 1 else "sivua", name))
            close_menus(s)
        self.assertEqual(0, L.quit_unchanged(s))

    def test_postscript_print_file_names_its_pages(self):
        s = self.loaded_log(130, printer_type=L.POSTSCRIPT)
        L.print_to_file(s, "o", "KAIKKI.PS", close_menu=False)
        lines = s.wait_file("KAIKKI.PS", lambda data: data.endswith(b"FinishPage\n")).decode("latin-1").split("\n")
        pages = lines.count("NextPage") + 2          # the log's first page and the summary sheet
        self.assertGreater(pages, 2)
        wait_message(s, "Tulostettu %d sivua tiedostoon KAIKKI.PS" % pages)
        close_menus(s)
        self.assertEqual(0, L.quit_unchanged(s))

    def test_exports_name_the_file_and_its_contacts(self):
        s = self.loaded_log(3)
        cases = (("a", None, "LISTA", "LISTA.TXT"), ("m", "a", "OH1", "OH1.LOG"), ("m", "l", "NORM", "NORM.LOG"),
                 ("m", "c", "KISA26", "KISA26.LOG"), ("m", "d", "KISA26", "KISA26.ADI"))
        for file_key, format_key, typed, written in cases:
            with self.subTest(file=written):
                s.keys("F10")
                s.wait_for("PÄÄVALIKKO:")
                s.keys("f")
                s.wait_for("Tiedosto-valikko:")
                s.keys(file_key)
                if format_key:
                    s.wait_for("Muu muoto-valikko:")
                    s.keys(format_key)
                s.wait_for("-tiedoston nimi:" if format_key in ("c", "d") else "nimi:")
                s.type(typed)
                s.keys("Enter")
                if format_key in ("c", "d"):
                    s.wait_for("Lokin ajoista vähennetään tunteja:")
                    s.keys("Enter")
                wait_message(s, "Talletettu 3 QSOa tiedostoon %s" % written)
                self.assertTrue(os.path.exists(s.path(written)))
                close_menus(s)

    def test_nothing_written_says_nothing(self):
        s = self.loaded_log(3)
        L.other_format_menu(s)
        s.keys("c")
        s.wait_for("Cabrillo-tiedoston nimi:")
        s.keys("Escape")                             # no name: nothing written
        s.wait_gone("Cabrillo-tiedoston nimi:")
        s.keys("l")
        s.wait_for("nimi:")
        s.type("NORM")
        s.keys("Enter")
        wait_message(s, "Talletettu 3 QSOa tiedostoon NORM.LOG")
        s.keys("c")                                  # the notice goes with this key
        s.wait_for("Cabrillo-tiedoston nimi:")
        s.type("KISA")
        s.keys("Enter")
        s.wait_for("Lokin ajoista vähennetään tunteja:")
        s.keys("Escape")                             # the UTC dialog's Esc writes nothing
        s.wait_gone("Lokin ajoista vähennetään tunteja:")
        s.wait_for("Muu muoto-valikko:")
        self.assertEqual("", message_row(s))
        self.assertFalse(os.path.exists(s.path("KISA.LOG")))


if __name__ == "__main__":
    unittest.main()
