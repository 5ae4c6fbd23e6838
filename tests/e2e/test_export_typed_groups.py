# SPDX-License-Identifier: GPL-3.0-or-later
"""Contacts typed in the editor keep their groups padded with blanks to the
field; the ADIF export writes a group as far as its last character and a
blank group as no field at all, read back by the independent reader under
adif/."""
import json
import os
import subprocess
import unittest

import log_steps as L
from entry_steps import EntryTestCase, wait_row

HERE = os.path.dirname(os.path.abspath(__file__))
ADIF_READER = os.path.join(HERE, "adif", "read_adif.js")


class TypedGroupsInAdif(EntryTestCase):
    def test_groups_end_at_their_last_character_and_a_blank_one_is_left_out(self):
        s = self.new_log(groups=("HEL",), frozen=True)
        # OH1AA with number 001 and group TRE; OH3BB with number 002 only.
        s.type("1AA001TRE")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        s.type("3BB002")
        s.keys("Enter")
        wait_row(s, 2, "│OH        │")
        L.other_format_menu(s)
        s.keys("d")
        s.wait_for("ADIF-tiedoston nimi:")
        s.type("RYHMAT")
        s.keys("Enter")
        s.wait_for("Lokin ajoista vähennetään tunteja:")
        s.keys("Enter")
        s.wait_for("Muu muoto-valikko:")
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        out = subprocess.run(["node", ADIF_READER, s.path("RYHMAT.ADI")], check=True,
                             capture_output=True, text=True, timeout=30).stdout
        records = json.loads(out)["records"]
        self.assertEqual(["OH1AA", "OH3BB"], [r["call"] for r in records])
        self.assertEqual(("HEL", "TRE"), (records[0]["stx_string"], records[0]["srx_string"]))
        self.assertEqual("HEL", records[1]["stx_string"])
        self.assertNotIn("srx_string", records[1])
        self.assertEqual(0, L.quit_without_saving(s))


if __name__ == "__main__":
    unittest.main()
