# SPDX-License-Identifier: GPL-3.0-or-later
"""The automatic OHC update offered at the first save of a new log: its
question box, title and text in the program's own characters, and the log
merged into the database when the answer is yes."""
import struct
import unittest

from harness import KarveloTestCase
from log_steps import new_log, save_new_on_quit, write_file
from test_config_defaults import default_config

OHC_ENABLED = 1028
OHC_AUTO_UPDATE = 1036


class OhcAutoUpdate(KarveloTestCase):
    def test_the_first_save_offers_the_update_under_a_readable_title(self):
        s = self.session()
        cfg = bytearray(default_config())
        struct.pack_into("<h", cfg, OHC_ENABLED, 1)
        struct.pack_into("<h", cfg, OHC_AUTO_UPDATE, 1)
        write_file(s.workdir, "KARVELO.CFG", bytes(cfg))
        new_log(s)
        s.type("1AB091")
        s.keys("Enter")
        s.wait_for("│OH1AB     ││599│123│     ││599│091│")
        save_new_on_quit(s, "KEVAT")
        s.wait_for("OHC-databasen autom. päivitys")
        title_row = next(line for line in s.screen() if "OHC-databasen" in line)
        self.assertRegex(title_row, "╔═+ OHC-databasen autom\\. päivitys ═+╗")
        self.assertIn("Päivitetäänkö talletettava tiedosto OHC-", s.screen_text())
        s.type("K")
        self.assertEqual(0, s.exit_code())
        s.wait_file("DATABASE.UPD", lambda data: data == b"KEVAT\n")
        self.assertEqual(b"OH1AB      091 1\n", s.file("DATABASE.OHC"))


if __name__ == "__main__":
    unittest.main()
