# SPDX-License-Identifier: GPL-3.0-or-later
"""The KARVELO.CFG that a first start leaves behind holds every default of
the settings, byte for byte."""
import struct
import unittest

from harness import KarveloTestCase

CW_MESSAGES = ["TEST %O %O TEST", "TU 5NN %N %S", "TU %O TEST", "%O", "%C", "%N", "%S",
               "TU", "DE", "SANA?", "NR?", "?", "%C 5NN %N %S", "TU %O TEST"]


def default_config():
    user = b"\0" * 470
    general = b"".join([
        struct.pack("<6h", 0, 72, 1, 1, 1, 1),   # printer port .. period lines
        bytes([179]),                             # printBarChar
        struct.pack("<5h", 1, 1, 1, 1, 0),        # form feeds, subtotals, points, printer type
        bytes([179]),                             # fileBarChar
        struct.pack("<3h", 0, 1, 1),              # entry mode, dupe check, beeps
        b"OH".ljust(8, b"\0"),                    # defaultPrefix
        struct.pack("<14h", 1, 10, 0, 5, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0),   # autoSave 1 "AINA" ..
    ])
    cw = b"".join([
        struct.pack("<13h", 3, 2, 10, 140, 120, 100, 10, 0, 1, 9600, 1, 0, 1),
        b"[\0", b"\\\0", b"]\0", b"^\0",
        b"".join(m.encode("ascii").ljust(32, b"\0") for m in CW_MESSAGES),
    ])
    keys = struct.pack("<5h", 1, 1, 1, 0, 1)
    ohc = struct.pack("<6h", 0, 1, 1, 0, 0, 1)
    image = user + general + cw + keys + ohc
    assert [len(user), len(general), len(cw), len(keys), len(ohc)] == [470, 66, 482, 10, 12]
    return image


class ConfigDefaults(KarveloTestCase):
    def test_first_start_writes_every_default(self):
        s = self.session()
        s.start()
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(default_config(), s.file("KARVELO.CFG"))

    def test_an_existing_file_keeps_autosave_off(self):
        s = self.session()
        old = bytearray(default_config())
        struct.pack_into("<h", old, 470 + 38, 0)
        with open(s.path("KARVELO.CFG"), "wb") as f:
            f.write(old)
        s.start()
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(bytes(old), s.file("KARVELO.CFG"))

    def test_a_longer_file_is_accepted_and_kept(self):
        s = self.session()
        longer = default_config() + b"extra bytes of another version"
        with open(s.path("KARVELO.CFG"), "wb") as f:
            f.write(longer)
        s.start()
        s.wait_for("Tiedoston nimi")
        self.assertNotIn("VIRHE!", s.screen_text())
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(longer, s.file("KARVELO.CFG"))


if __name__ == "__main__":
    unittest.main()
