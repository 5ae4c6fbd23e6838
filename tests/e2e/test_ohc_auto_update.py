"""The automatic OHC update offered at the first save of a new log: its
question box, title and text in the program's own characters, and the log
merged into the database when the answer is yes."""
import struct
import time
import unittest

from harness import KarveloTestCase
from log_steps import new_log, write_file
from test_config_defaults import default_config

OHC_ENABLED = 1028
OHC_AUTO_UPDATE = 1036


def wait_file(s, name, data, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            if s.file(name) == data:
                return
        except FileNotFoundError:
            pass
        time.sleep(0.05)
    raise AssertionError("%s never held %r" % (name, data))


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
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        s.wait_for("Talletatko uuden tiedoston?")
        s.type("K")
        s.wait_for("Tiedoston nimi:")
        s.type("KEVAT")
        s.keys("Enter")
        s.wait_for("OHC-databasen autom. päivitys")
        title_row = next(line for line in s.screen() if "OHC-databasen" in line)
        self.assertRegex(title_row, "╔═+ OHC-databasen autom\\. päivitys ═+╗")
        self.assertIn("Päivitetäänkö talletettava tiedosto OHC-", s.screen_text())
        s.type("K")
        self.assertEqual(0, s.exit_code())
        wait_file(s, "DATABASE.UPD", b"KEVAT\n")
        self.assertEqual(b"OH1AB      091 1\n", s.file("DATABASE.OHC"))


if __name__ == "__main__":
    unittest.main()
