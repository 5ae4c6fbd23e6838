# SPDX-License-Identifier: GPL-3.0-or-later
"""The OHC database in use: the received number filled in from DATABASE.OHC
when the call field is left, its stations in Check Partial (F8), a log file
merged from the database menu, and the database destroyed."""
import os
import struct
import time
import unittest

from harness import KarveloTestCase
from entry_steps import log_row, wait_row
from log_steps import KUNTA, kvl, new_log, qso, wait_main_screen, write_file
from test_config_defaults import default_config

OHC_ENABLED = 1028   # ohcEnabled, the first word of the OHC block
DATABASE = b"OH1AA      091 3\nOH2ABC     045 2\n"


class OhcDatabase(KarveloTestCase):
    def database_session(self):
        """A working directory with the database in use and DATABASE.OHC."""
        s = self.session()
        cfg = bytearray(default_config())
        struct.pack_into("<h", cfg, OHC_ENABLED, 1)
        write_file(s.workdir, "KARVELO.CFG", bytes(cfg))
        write_file(s.workdir, "DATABASE.OHC", DATABASE)
        return s

    def test_leaving_the_call_field_fills_the_number_and_f8_lists_database_calls(self):
        s = self.database_session()
        new_log(s)
        s.type("1AA")
        s.keys("Space")                   # leaves the call field
        wait_row(s, 0, "│OH1AA     ││599│123│     ││599│091│")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        # A call the database does not know gets nothing.
        s.type("7QQ")
        s.keys("Space", "Enter")
        wait_row(s, 2, "│OH        │")
        self.assertIn("│OH7QQ     ││599│123│     ││599│   │", log_row(s, 1))
        # F8 adds the database's stations to those of the log.
        s.type("2AB")
        s.keys("F8")
        s.wait_for(" Check Partial ")
        s.wait_for("OH2ABC     045")
        self.assertIn("OH2ABC     045", s.screen()[1])
        # Using the database only reads its file.
        self.assertEqual(DATABASE, s.file("DATABASE.OHC"))

    def test_the_database_menu_merges_a_log_file_and_destroys_the_database(self):
        s = self.database_session()
        write_file(s.workdir, "KUNTA92.KVL", kvl("Kunta 92", KUNTA, [
            qso(600, "OH1AA", 91, number_sent=123), qso(601, "OH3XYZ", 45, number_sent=123),
            qso(602, "OH4MM/M", 12, number_sent=123)]))
        new_log(s)
        s.keys("F10")
        s.wait_for("Päävalikko")
        s.type("D")
        s.wait_for("Database-valikko:")
        s.type("U")
        s.wait_for("Databasen päivitys tuhoaa tiedoston.")
        s.type("E")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.type("KUNTA92")
        s.keys("Enter")
        s.wait_file("DATABASE.UPD", lambda data: data == b"Kunta 92\n")
        self.assertEqual(b"OH1AA      091 4\nOH2ABC     045 2\nOH3XYZ     045 1\n", s.file("DATABASE.OHC"))
        # The prompt comes back for the next log; Esc ends the update.
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.keys("Escape")
        s.wait_for("Database-valikko:")
        # Destroying asks twice.
        s.type("D")
        s.wait_for("Haluatko varmasti jatkaa?")
        s.type("K")
        s.wait_for("Tuhotaanko nämä tiedostot?")
        s.type("K")
        deadline = time.time() + 10
        while time.time() < deadline and (
                os.path.exists(s.path("DATABASE.OHC"))
                or os.path.exists(s.path("DATABASE.UPD"))):
            time.sleep(0.05)
        self.assertFalse(os.path.exists(s.path("DATABASE.OHC")))
        self.assertFalse(os.path.exists(s.path("DATABASE.UPD")))
        s.keys("Escape")
        wait_main_screen(s)
        # The loaded log is the current one now.
        s.wait_for("Kunta 92")


if __name__ == "__main__":
    unittest.main()
