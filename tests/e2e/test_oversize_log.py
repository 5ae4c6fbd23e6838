# SPDX-License-Identifier: GPL-3.0-or-later
"""A log file with more contacts than the log holds (2000 with the default
room for 1023): the program keeps the first ones, and no save it offers
(the file menu, Alt-X, AutoSave, a rename and then a save) makes the file
shorter. The new contacts are saved under a new name instead."""
import os
import time
import unittest

from harness import KarveloTestCase
import log_steps as L

COUNT = 2000
HELD = 1023            # capacity 1024 less the free slot
REFUSED = "Loki ei mahtunut kokonaan muistiin, joten"


def big_log():
    records = [L.qso(600 + i % 600, "OH%dA%s%s" % (i % 10, chr(65 + i % 26), chr(65 + i // 26 % 26)),
                     i % 999 + 1, number_sent=123) for i in range(COUNT)]
    return L.kvl("Iso loki", records=records)


def logs_by_name(directory):
    """Stored log name -> file name of every log file in the directory."""
    out = {}
    for name in os.listdir(directory):
        if name.upper().endswith(".KVL"):
            with open(os.path.join(directory, name), "rb") as f:
                out[f.read()[23:87].split(b"\0")[0].decode("cp437")] = name
    return out


def wait_log_named(directory, log_name, timeout=10.0):
    """The file name of the log file that comes to hold the stored name."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = logs_by_name(directory).get(log_name)
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError("no log file named %r in %s" % (log_name, os.listdir(directory)))


class OversizeLog(KarveloTestCase):
    def setUp(self):
        self.dir = L.make_workdir(self)
        self.original = big_log()
        L.write_file(self.dir, "BIG.KVL", self.original)
        L.write_config(self, self.dir, auto_save=1)      # AutoSave "AINA"
        self.s = L.session_in(self, self.dir)
        L.start_to_prompt(self.s)
        self.s.type("BIG")
        self.s.keys("Enter")
        self.s.wait_for("VAROITUS: Koko tiedosto ei mahtunut muistiin!")
        self.s.keys("Enter")
        L.wait_main_screen(self.s)
        self.s.wait_for("Iso loki")

    def assert_untouched(self, name="BIG.KVL"):
        """The file still holds every contact (a rename changes only the name)."""
        data = self.s.file(name)
        self.assertEqual(len(self.original), len(data))
        self.assertEqual(self.original[87:], data[87:])

    def refused_then_cancelled(self):
        """The refusal is shown, the name is asked again, Esc gives up."""
        s = self.s
        s.wait_for(REFUSED)
        s.wait_for("Talleta se uudella nimellä.")
        s.keys("Enter")
        s.wait_gone(REFUSED)
        s.wait_for("Tiedoston nimi:")
        s.keys("Escape")
        s.wait_gone("Tiedoston nimi:")

    def file_menu(self, key):
        s = self.s
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("f")
        s.wait_for("Tiedosto-valikko:")
        s.keys(key)
        s.wait_for("Tiedoston nimi:")

    def leave_menus(self):
        self.s.keys("Escape")
        self.s.wait_gone("Tiedosto-valikko:")
        L.wait_main_screen(self.s)

    def alt_x_to_the_save(self):
        s = self.s
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        s.wait_for("Talletatko nykyisen tiedoston?")
        s.type("K")

    def test_no_save_makes_the_file_shorter(self):
        s = self.s
        # An edited contact: the log is modified, and AutoSave writes what
        # the log holds to the FastSave file only.
        s.keys("Tab")
        s.type("9ZZ")                     # over OH0AAA
        s.keys("Enter")
        s.wait_for("OH9ZZA")
        L.wait_file_size(s.path("$KARVELO.TMP"), HELD * 37)
        self.assert_untouched()

        # The file menu's save: the offered name, then the stored name typed.
        self.file_menu("s")
        s.keys("Enter")
        s.wait_for(REFUSED)
        s.keys("Enter")
        s.wait_for("Tiedoston nimi:")
        s.type("iso LOKI")
        s.keys("Enter")
        self.refused_then_cancelled()
        s.wait_for("Tiedosto-valikko:")
        self.leave_menus()
        self.assert_untouched()

        # Alt-X: told why, asked for a new name; Esc keeps the program running.
        self.alt_x_to_the_save()
        self.refused_then_cancelled()
        L.wait_main_screen(s)
        self.assertIn("OH9ZZA", s.screen_text())
        self.assert_untouched()

        # Renamed, the file is still out of every save's reach.
        self.file_menu("r")
        s.type("Toinen loki")
        s.keys("Enter")
        s.wait_gone("Tiedoston nimi:")
        renamed = wait_log_named(self.dir, "Toinen loki")
        self.assertFalse(os.path.exists(s.path("BIG.KVL")))
        self.assert_untouched(renamed)
        s.keys("s")
        s.wait_for("Tiedoston nimi:")
        s.keys("Enter")
        self.refused_then_cancelled()
        self.leave_menus()
        self.alt_x_to_the_save()
        self.refused_then_cancelled()
        self.assert_untouched(renamed)

        # A new name takes the log; the program then ends normally.
        self.alt_x_to_the_save()
        s.wait_for(REFUSED)
        s.keys("Enter")
        s.wait_for("Tiedoston nimi:")
        s.type("Osa yksi")
        s.keys("Enter")
        self.assertEqual(0, s.exit_code())
        self.assert_untouched(renamed)
        saved = s.file(logs_by_name(self.dir)["Osa yksi"])
        self.assertEqual(L.HEAD_SIZE + HELD * 37, len(saved))
        self.assertEqual("OH9ZZA", L.parse_qso(saved[L.HEAD_SIZE:])["call"])


if __name__ == "__main__":
    unittest.main()
