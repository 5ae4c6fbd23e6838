# SPDX-License-Identifier: GPL-3.0-or-later
"""Every band the radio can be on: the real rigctld's dummy rig moved to a
frequency inside each band the log knows, with a contest of two of those
bands, and the waiting row showing the band the rig is on, 40 m at 7.150
MHz (the 40 m band of today, not the 7.0-7.1 MHz of old) and 80 m at 3.650
MHz among them."""
import os
import struct
import unittest

from harness import KarveloTestCase
from entry_steps import open_new_log, wait_row
from rig_steps import Rigctld, free_port, write_radio_file
from test_startup import BUILTIN

CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}
CONTEST = "Viitosten Syysottelu"
BAND_DEADLINE = 15.0
OUTSIDE_EVERY_BAND = 5357000  # 60 m: no band of the log

# (band1, band2) of the contest, and the frequencies in the order the rig
# is moved, with the band the row must show. The first band of a contest is
# the row's band before the rig says anything.
CASES = [
    ((80, 40), [(7150000, 40), (3650000, 80)]),
    ((6, 160), [(1850000, 160), (50100000, 6)]),
    ((70, 2), [(144300000, 2), (432200000, 70)]),
]


def rules_with_bands(band1, band2):
    out = b""
    for row in BUILTIN:
        fields = list(row[1:])
        if row[0] == CONTEST:
            fields[-2:] = [band1, band2]
        out += row[0].encode("cp437").ljust(32, b"\0") + struct.pack("<21h", *fields)
    return out


class EveryBandTheRadioCanBeOn(KarveloTestCase):
    def test_the_rig_on_each_band_sets_the_band_of_the_row(self):
        rig = Rigctld(free_port())
        self.addCleanup(rig.stop)
        for bands, moves in CASES:
            with self.subTest(bands=bands):
                rig.set_frequency(OUTSIDE_EVERY_BAND)
                s = self.session()
                write_radio_file(s, rig.port)
                with open(os.path.join(s.workdir, "GENERAL.RUL"), "wb") as f:
                    f.write(rules_with_bands(*bands))
                open_new_log(s, contest=CONTEST, env=CLOCK)
                wait_row(s, 0, "││%3d│" % bands[0])
                for hz, band in moves:
                    rig.set_frequency(hz)
                    wait_row(s, 0, "││%3d│" % band, timeout=BAND_DEADLINE)
                s.close()


if __name__ == "__main__":
    unittest.main()
