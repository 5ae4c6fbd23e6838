# SPDX-License-Identifier: GPL-3.0-or-later
"""KARVCONV end to end: old containers built byte by byte, answers on stdin.

Each test runs the real program in a fresh temporary working directory and
checks its console text, its exit status and the files it leaves there.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
KARVCONV = os.environ.get("KARVCONV_BIN", os.path.join(HERE, "..", "..", "build", "karvconv"))

ENTRY_SIZE = 96          # directory entry: long name 32 + file name 64
HEAD_SIZE = 88           # log file head written in front of an old body
MENU = ("\nKonvertoidaanko\n  1. kaikki tiedostot\n  2. osa tiedostoista\n"
        "  3. ei yhtään tiedostoa\n  0. lopetetaan konvertointi\n? (1,2,3,0) ")


def cp437(text):
    return text.encode("cp437")


def dir_entry(long_name, file_name):
    """One directory entry: NUL-terminated names zero-padded to 32 and 64."""
    ln, fn = cp437(long_name), cp437(file_name)
    assert len(ln) < 32 and len(fn) < 64
    return ln.ljust(32, b"\0") + fn.ljust(64, b"\0")


def old_body(contest, call, records):
    """An old log file: everything a log file holds from offset 88 on."""
    body = cp437(contest).ljust(32, b"\0")                 # contestName
    body += b"".join(cp437(g).ljust(6, b"\0") for g in ["OH2"] * 8)  # ownGroups
    user = cp437(call).ljust(12, b"\0") + bytes(470 - 12)  # UserInfo
    body += user
    body += struct.pack("<5h", 12, 9, 92, 0, 123)           # date, mode, own number
    for i in range(records):
        body += bytes((i * 11 + k) % 256 for k in range(37))  # QsoRecord
    assert len(body) == 560 + 37 * records
    return body


def log_head(log_name):
    """The first 88 bytes of a log file carrying a log name."""
    name = cp437(log_name)
    return b"Karvelo lokitiedosto:" + b"\x0a\x0d" + name.ljust(64, b"\0") + b"\x1a"


class KarvconvTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="karvconv-e2e-")
        self.originals = {}

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def fresh_dir(self):
        """An empty working directory again, for one more case in a test."""
        self.tearDown()
        self.setUp()

    def put(self, name, data):
        with open(os.path.join(self.dir, name), "wb") as f:
            f.write(data)
        self.originals[name] = data

    def get(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def files(self):
        return sorted(os.listdir(self.dir))

    def run_conv(self, args, answers):
        p = subprocess.run([KARVCONV] + args, input=answers.encode("utf-8"), cwd=self.dir,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        return p.returncode, p.stdout.decode("utf-8")

    def assert_originals_untouched(self):
        for name, data in self.originals.items():
            self.assertEqual(data, self.get(name), name)

    def assert_converted(self, new_name, log_name, old_name):
        self.assertEqual(log_head(log_name) + self.originals[old_name], self.get(new_name))

    def make_logs(self, fs_bytes=None):
        """LOGS.FS listing LOGS.000 and LOGS.001; LOGS.002 is not listed."""
        if fs_bytes is None:
            fs_bytes = (dir_entry("Syysottelu 12.9.1992", "LOGS.000")
                        + dir_entry("Kevätkisa 1993", "LOGS.001"))
        self.put("LOGS.FS", fs_bytes)
        self.put("LOGS.000", old_body("SYYSOTTELU", "OH2AA", 3))
        self.put("LOGS.001", old_body("KEVÄTKISA", "OH2BB", 1))
        self.put("LOGS.002", old_body("SYYSOTTELU", "OH2CC", 0))

    # ------------------------------------------------------------------

    def test_no_arguments_converts_all_of_logs(self):
        self.make_logs()
        status, out = self.run_conv([], "1\nK\n")
        self.assertEqual(0, status, out)
        self.assertTrue(out.startswith(
            "Karvelo Convert 1.1 - Konvertoi Karvelo 2.xx tiedostojärjestelmät Karvelo 3:lle\n\n"
            "Käyttö: KARVCONV [tied.järj.1] [tied.järj.2] [jne...]\n"
            "\nLuetaan tiedostojärjestelmää \"LOGS\"...\nLöydetty 3 tiedostoa.\n" + MENU), out)
        # Listed files need no question in this mode; the unlisted one is asked about.
        self.assertNotIn("Konvertoidaanko \"", out)
        self.assertIn("Tiedostoa LOGS.002 ei löydy tiedostojärjestelmän hakemistosta\n"
                      "LOGS! Karvelo 2.xx ei siis pysty näyttämään eikä lataamaan tätä\n"
                      "tiedostoa. Haluatko silti konvertoida tämän tiedoston Karvelo 3 -muotoon?\n"
                      "(K/E/0) ", out)
        self.assert_converted("Syyso92.KVL", "Syysottelu 12.9.1992", "LOGS.000")
        self.assert_converted("Kevät93.KVL", "Kevätkisa 1993", "LOGS.001")   # UTF-8 name on disk
        self.assert_converted("LOGS_02.KVL", "LOGS 002", "LOGS.002")
        self.assertEqual(len(self.get("Syyso92.KVL")), len(self.originals["LOGS.000"]) + HEAD_SIZE)
        self.assertEqual(7, len(self.files()))
        self.assert_originals_untouched()

    def test_ask_each_with_k_e_and_zero(self):
        self.make_logs()
        self.put("LOGS.003", old_body("X", "OH2DD", 2))
        self.put("LOGS.FS", self.originals["LOGS.FS"] + dir_entry("Neljäs", "LOGS.003"))
        # LOGS.000: empty line (asked again), then k; LOGS.001: E; LOGS.002: 0 ends the container.
        status, out = self.run_conv([], "2\n\nk\nE\n0\n")
        self.assertEqual(0, status, out)
        self.assertEqual(2, out.count("Konvertoidaanko \"Syysottelu 12.9.1992\" (LOGS.000)? (K/E/0) "))
        self.assertEqual(1, out.count("Konvertoidaanko \"Kevätkisa 1993\" (LOGS.001)? (K/E/0) "))
        self.assertNotIn("LOGS.003", out)
        self.assert_converted("Syyso92.KVL", "Syysottelu 12.9.1992", "LOGS.000")
        self.assertEqual(sorted(list(self.originals) + ["Syyso92.KVL"]), self.files())
        self.assert_originals_untouched()

    def test_unlisted_file_asks_again_after_other_answers(self):
        self.make_logs()
        status, out = self.run_conv(["LOGS"], "2\nE\nE\n\nx\nk\n")
        self.assertEqual(0, status, out)
        self.assertIn("(K/E/0) ? (K/E/0) ? (K/E/0) ", out)
        self.assertEqual(sorted(list(self.originals) + ["LOGS_02.KVL"]), self.files())
        self.assert_converted("LOGS_02.KVL", "LOGS 002", "LOGS.002")

    def test_menu_repeats_and_zero_ends_at_once(self):
        self.make_logs()
        self.put("KISAT.000", old_body("X", "OH2EE", 1))
        status, out = self.run_conv(["LOGS", "KISAT"], "\n9\n0\n")
        self.assertEqual(0, status, out)
        self.assertEqual(3, out.count("? (1,2,3,0) "))
        self.assertNotIn("KISAT", out)
        self.assertEqual(sorted(self.originals), self.files())

    def test_arguments_in_order_upper_cased(self):
        self.make_logs()
        self.put("kisat.fs", dir_entry("Kisa 12.3.1992", "KISAT.007"))
        self.put("Kisat.007", old_body("X", "OH2FF", 2))       # any case on disk
        status, out = self.run_conv(["kisat", "tyhja", "logs"], "1\n3\n")
        self.assertEqual(0, status, out)
        first = out.index("Luetaan tiedostojärjestelmää \"KISAT\"...\nLöydetty 1 tiedostoa.\n")
        second = out.index("Luetaan tiedostojärjestelmää \"TYHJA\"...\nLöydetty 0 tiedostoa.\n")
        third = out.index("Luetaan tiedostojärjestelmää \"LOGS\"...\nLöydetty 3 tiedostoa.\n")
        self.assertLess(first, second)
        self.assertLess(second, third)
        self.assertEqual(2, out.count(MENU))   # none for the empty container
        self.assert_converted("Kisa_92.KVL", "Kisa 12.3.1992", "Kisat.007")
        self.assertEqual(sorted(list(self.originals) + ["Kisa_92.KVL"]), self.files())

    def test_container_without_files_shows_no_menu(self):
        self.put("LOGS.FS", dir_entry("Kisa 1992", "LOGS.000"))
        status, out = self.run_conv([], "")
        self.assertEqual(0, status, out)
        self.assertTrue(out.endswith("\nLuetaan tiedostojärjestelmää \"LOGS\"...\nLöydetty 0 tiedostoa.\n"), out)
        self.assertNotIn("Konvertoidaanko", out)

    def test_ff_in_a_name_offers_files_one_by_one(self):
        for field_offset, number in ((5, 20), (32 + 3, 21)):
            with self.subTest(number=number):
                self.fresh_dir()
                fs = bytearray(dir_entry("Syysottelu 12.9.1992", "LOGS.000"))
                fs[field_offset] = 0xFF
                self.make_logs(bytes(fs))
                status, out = self.run_conv([], "1\nK\nE\nK\n")
                self.assertEqual(0, status, out)
                self.assertIn("Tiedostojärjestelmän luku ei onnistunut\ntäydellisesti!  (virhe nro %d)\n"
                              % number, out)
                self.assertIn("Tiedostojärjestelmän LOGS hakemiston lataus ei onnistu! Karvelo 2.xx ei\n"
                              "siis pysty näyttämään eikä lataamaan tässä tiedostojärjestelmässä olevia\n"
                              "tiedostoja. Pitkien tiedostonimien lukeminen ei onnistu.\n\n", out)
                for n in ("000", "001", "002"):
                    self.assertEqual(1, out.count("Konvertoidaanko tiedosto LOGS.%s? (K/E/0) " % n))
                self.assert_converted("LOGS_00.KVL", "LOGS 000", "LOGS.000")
                self.assert_converted("LOGS_02.KVL", "LOGS 002", "LOGS.002")
                self.assertEqual(sorted(list(self.originals) + ["LOGS_00.KVL", "LOGS_02.KVL"]),
                                 self.files())
                self.assert_originals_untouched()

    def test_missing_directory_file(self):
        self.put("LOGS.005", old_body("X", "OH2GG", 1))
        status, out = self.run_conv([], "2\nK\n")
        self.assertEqual(0, status, out)
        self.assertIn("Tiedostojärjestelmän lataus ei onnistunut!\n", out)
        self.assertIn("Konvertoidaanko tiedosto LOGS.005? (K/E/0) ", out)
        self.assert_converted("LOGS_05.KVL", "LOGS 005", "LOGS.005")

    def test_existing_files_are_never_overwritten(self):
        self.make_logs()
        self.put("Syyso92.KVL", b"existing log")
        self.put("LOGS_02.KVL", b"another")
        status, out = self.run_conv([], "1\nK\n")
        self.assertEqual(0, status, out)
        self.assert_converted("Syyso92A.KVL", "Syysottelu 12.9.1992", "LOGS.000")
        self.assert_converted("LOGS_02A.KVL", "LOGS 002", "LOGS.002")
        self.assert_originals_untouched()

    def test_failed_conversion_gives_status_one(self):
        self.make_logs()
        for suffix in [""] + [chr(c) for c in range(ord("A"), ord("Z") + 1)]:
            self.put("Syyso92%s.KVL" % suffix, b"x")
        status, out = self.run_conv([], "1\nK\n")
        self.assertEqual(1, status, out)
        self.assertIn("Tiedoston \"Syysottelu 12.9.1992\" DOS-nimen määrittäminen ei onnistunut!\n", out)
        self.assert_converted("Kevät93.KVL", "Kevätkisa 1993", "LOGS.001")   # the next file follows
        self.assert_originals_untouched()

    def test_end_of_input_stops_cleanly(self):
        self.make_logs()
        for answers in ("", "2\n", "2\nk\n", "1\n"):
            with self.subTest(answers=answers):
                status, out = self.run_conv(["LOGS", "LOGS"], answers)
                self.assertEqual(0, status, out)
                self.assertLessEqual(out.count("? (1,2,3,0) "), 1)
                self.assert_originals_untouched()

    def test_help_and_version_answer_and_end_with_zero(self):
        self.make_logs()
        status, out = self.run_conv(["--help"], "1\n")
        self.assertEqual(0, status, out)
        banner, blank, usage, blank, *options = out.splitlines()
        self.assertTrue(banner.startswith("Karvelo Convert "), banner)
        self.assertEqual("Käyttö: KARVCONV [tied.järj.1] [tied.järj.2] [jne...]", usage)
        self.assertEqual(["tied.järj.", "--", "--help", "--version"], [line.split()[0] for line in options])
        self.assertTrue(all(len(line) <= 80 for line in out.splitlines()), out)
        status, out = self.run_conv(["--version"], "1\n")
        self.assertEqual(0, status, out)
        self.assertRegex(out, r"^KARVCONV \d+\.\d+\n$")
        self.assert_originals_untouched()
        self.assertEqual(sorted(self.originals), self.files(), "nothing was converted")

    def test_names_after_a_double_dash_or_a_name_are_containers(self):
        self.make_logs()
        for args, container in ((["--", "--help"], "--HELP"), (["logs", "--version"], "LOGS"),
                                (["-x"], "-X")):
            with self.subTest(args=args):
                status, out = self.run_conv(args, "3\n")
                self.assertEqual(0, status, out)
                self.assertIn("\nLuetaan tiedostojärjestelmää \"%s\"..." % container, out)
        status, out = self.run_conv(["LOGS", "--version"], "3\n")
        self.assertIn("\"--VERSION\"", out)
        self.assertEqual(sorted(self.originals), self.files())


if __name__ == "__main__":
    unittest.main()
