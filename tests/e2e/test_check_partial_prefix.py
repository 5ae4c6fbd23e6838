# SPDX-License-Identifier: GPL-3.0-or-later
"""Check Partial with the OHC database: a station the log holds as OH1AB and
the database as OG1AB is the same station and is listed once, from the log,
by F8 and by Auto Check Partial alike."""
import struct
import unittest

from harness import KarveloTestCase
from entry_steps import wait_row
from log_steps import new_log, write_file
from test_config_defaults import default_config

# The OHC block of KARVELO.CFG: ohcEnabled, ohcRememberNumbers,
# ohcInCheckPartial, ohcInAutoCheckPartial, ohcAutoUpdate, ohcWarnNoNumbers.
OHC_BLOCK = 1028
DATABASE = b"OG1AB      091 3\nOH1AC      045 1\n"


def side(s):
    """The side window's inside: rows 1-8, columns 1-52."""
    return [line[1:53] for line in s.screen()[1:9]]


def listed(s):
    """Every entry of the Check Partial listing (three columns of 17)."""
    out = []
    for line in side(s):
        for column in range(0, 51, 17):
            cell = line[column:column + 14].strip()
            if cell:
                out.append(cell)
    return out


def wait_listing(s, entries, timeout=10.0):
    s.wait_value(lambda: listed(s), entries, timeout)


class CheckPartialPrefix(KarveloTestCase):
    def test_a_station_under_two_prefixes_is_listed_once_from_the_log(self):
        s = self.session()
        cfg = bytearray(default_config())
        struct.pack_into("<4h", cfg, OHC_BLOCK, 1, 1, 1, 1)  # in use, in F8 and in Auto
        write_file(s.workdir, "KARVELO.CFG", bytes(cfg))
        write_file(s.workdir, "DATABASE.OHC", DATABASE)
        new_log(s)
        # OH1AB logged; its number comes from the database's OG1AB.
        s.type("1AB")
        s.keys("Space")
        wait_row(s, 0, "│OH1AB     ││599│123│     ││599│091│")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        s.type("1AB")
        s.keys("F8")
        s.wait_for(" Check Partial ")
        wait_listing(s, ["OH1AB      091"])
        self.assertNotIn("OG1AB", "\n".join(side(s)))
        # Backspace runs Auto Check Partial on "1A": the database adds
        # OH1AC, and OH1AB still stands once.
        s.keys("BSpace")
        wait_listing(s, ["OH1AB      091", "OH1AC      045"])
        self.assertNotIn("OG1AB", "\n".join(side(s)))


if __name__ == "__main__":
    unittest.main()
