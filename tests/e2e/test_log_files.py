# SPDX-License-Identifier: GPL-3.0-or-later
"""Log files as an operator meets them: saving a new log through the quit
path, the file list at the next start, loading by list and by typed name,
a save that cannot be finished, damaged files at start-up, and the logs
that KARVCONV makes from old containers."""
import os
import re
import struct
import subprocess
import time
import unittest

from harness import KARVCONV, KarveloTestCase
import log_steps as L
from test_karvconv import dir_entry, old_body

OWN_USER = L.user_info(ownCall="OH2XX", operatorName="Matti Meikäläinen",
                       address1="Katu 1", transmitter="TS-850", powerWatts=100,
                       antennas="Dipoli")


def rows_in_order(test, s, names):
    """Every name is on the screen, each on a lower row than the one before."""
    screen = s.screen()
    rows = []
    for name in names:
        hits = [i for i, line in enumerate(screen) if "║ " + name + " " in line]
        test.assertEqual(1, len(hits), "%r on the screen:\n%s" % (name, s.screen_text()))
        rows.append(hits[0])
    test.assertEqual(sorted(rows), rows, s.screen_text())


def totals(s):
    """QSO, dupe and multiplier counts of the summary's total row."""
    for line in L.summary_box(s):
        m = re.search(r"YHT:\s+(\d+)\s+(\d+)\s+(\d+)", line)
        if m:
            return tuple(int(x) for x in m.groups())
    raise AssertionError("no total row:\n%s" % s.screen_text())


def points(s):
    m = re.search(r"Pisteet: (\d+)", s.screen_text())
    return int(m.group(1)) if m else None


class SavingANewLog(KarveloTestCase):
    def test_save_writes_the_layout_and_a_second_stem_gets_a_letter(self):
        d = L.make_workdir(self)
        cfg = L.write_config(self, d, user=OWN_USER)
        s = L.session_in(self, d)
        L.new_log(s, own_number="123")
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        self.assertEqual(0, L.quit_saving_new(s, "Kisa 12.3.1992"))

        data = s.file("Kisa_92.KVL")
        self.assertEqual(648 + 37 * 2, len(data))
        self.assertEqual(L.HEADER, data[0:23])
        self.assertEqual(L.text_field("Kisa 12.3.1992", 64), data[23:87])
        self.assertEqual(0x1A, data[87])
        self.assertEqual(L.text_field("Kuntakilpailu", 32), data[88:120])
        for i in range(8):
            self.assertIn(b"\0", data[120 + 6 * i:126 + 6 * i], "own group %d" % i)
        self.assertEqual(cfg[0:470], data[168:638])          # UserInfo as configured
        self.assertEqual((12, 3, 92, 0, 123), struct.unpack("<5h", data[638:648]))
        first, second = (L.parse_qso(data[648 + 37 * i:685 + 37 * i]) for i in range(2))
        for rec, call, number in ((first, "OH2ABC", 91), (second, "OH3XYZ", 45)):
            self.assertEqual(600, rec["time"])                 # 10:00 on the fixed clock
            self.assertEqual(call, rec["call"])
            self.assertEqual(L.text_field(call, 11), rec["raw"][2:13])
            self.assertEqual((599, 123), (rec["rstSent"], rec["numberSent"]))
            self.assertEqual((599, number), (rec["rstRcvd"], rec["numberRcvd"]))
            self.assertEqual(" ", rec["mark"])
            self.assertEqual(80, rec["band"])
            self.assertTrue(rec["flags"] & 0x20, "counted")
            self.assertFalse(rec["flags"] & 0x90, "neither dupe nor transient")
        self.assertTrue(first["flags"] & 0x40 and second["flags"] & 0x40, "new multipliers")
        self.assertFalse(os.path.exists(s.path("$KARVELO.TMP")))

        # Another log whose name gives the same stem.
        L.clear_screen(s)
        L.start_to_prompt(s)
        s.keys("Enter")
        s.wait_for("Kisa 12.3.1992")
        s.kill_server()
        s = L.session_in(self, d)
        L.new_log(s)
        L.add_contact(s, "5QQ", "7")
        self.assertEqual(0, L.quit_saving_new(s, "Kisa 1.1.1992"))
        second_file = s.file("Kisa_92A.KVL")
        self.assertEqual(648 + 37, len(second_file))
        self.assertEqual(L.text_field("Kisa 1.1.1992", 64), second_file[23:87])
        self.assertEqual(data, s.file("Kisa_92.KVL"))
        self.assertEqual(["Kisa_92.KVL", "Kisa_92A.KVL"],
                         sorted(n for n in os.listdir(d) if n.upper().endswith(".KVL")))

    def test_saved_log_loads_from_the_list_with_its_score_recomputed(self):
        d = L.make_workdir(self)
        s = L.session_in(self, d)
        L.new_log(s)
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        L.add_contact(s, "2ABC")                                # a dupe
        window, summary = L.log_window(s)[:3], L.summary_box(s)
        self.assertEqual(1, totals(s)[1])
        self.assertEqual(0, L.quit_saving_new(s, "Kisa 12.3.1992"))

        L.clear_screen(s)
        L.start_to_prompt(s)
        s.keys("Enter")
        s.wait_for("Kisa 12.3.1992")
        rows_in_order(self, s, ["<UUSI>", "Kisa 12.3.1992"])
        s.keys("Down", "Enter")
        L.wait_main_screen(s)
        s.wait_for("Moodi: AC")
        for before, after in zip(window, L.log_window(s)[:3]):
            self.assertEqual(before[:50], after[:50])           # time, call, numbers, band
        self.assertEqual(summary, L.summary_box(s))
        # A log just loaded is unmodified: quitting asks nothing more and
        # leaves the file as it was.
        saved = s.file("Kisa_92.KVL")
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(saved, s.file("Kisa_92.KVL"))


class FileListAndTypedNames(KarveloTestCase):
    FIXTURES = {
        "A.KVL": "beta",
        "B.KVL": "Alpha",
        "KISA92.KVL": "Kisa 31.12.1992",
        "kisa93.kvl": "Kisa 1.1.1993",        # copied from DOS media in lower case
        ".HIDDEN.KVL": "Piilossa",
    }

    def put_fixtures(self, s):
        for name, log_name in self.FIXTURES.items():
            L.write_file(s.workdir, name, L.kvl(log_name, records=L.sample_records()))
        L.write_file(s.workdir, "MUISTIO.TXT", b"ei loki\r\n")

    def assert_sample_loaded(self, s):
        L.wait_main_screen(s)
        s.wait_for("Moodi: AC")
        calls = [row[6:16].strip() for row in L.log_window(s)]
        self.assertEqual(["OH2ABC", "OH3XYZ", "OH2ABC"], calls[:3])
        self.assertIn("│091│", L.log_window(s)[0])
        self.assertEqual((2, 1, 2), totals(s))                  # flags were 0 in the file
        self.assertGreater(points(s), 0)

    def test_list_order_and_loading_a_listed_log(self):
        s = self.session()
        self.put_fixtures(s)
        L.start_to_prompt(s)
        s.keys("Enter")
        s.wait_for("Valitse tiedosto")
        rows_in_order(self, s, ["<UUSI>", "Kisa 1.1.1993", "Kisa 31.12.1992", "Alpha", "beta"])
        self.assertNotIn("Piilossa", s.screen_text())
        s.keys("Down", "Down", "Enter")                          # Kisa 31.12.1992
        self.assert_sample_loaded(s)

    def test_typed_log_name_in_any_case_loads_it(self):
        for typed in ("KISA 31.12.1992", "alpha", "A"):
            with self.subTest(typed=typed):
                s = self.session()
                self.put_fixtures(s)
                L.start_to_prompt(s)
                s.type(typed)
                s.keys("Enter")
                self.assert_sample_loaded(s)

    def test_typed_name_that_matches_nothing(self):
        s = self.session()
        self.put_fixtures(s)
        L.start_to_prompt(s)
        s.type("Kisa 2.2.1992")
        s.keys("Enter")
        s.wait_for("VIRHE!")
        s.wait_for("Tiedostoa ei löytynyt!")
        s.keys("Enter")
        # The prompt asks again; a right name then loads.
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.type("kisa 31.12.1992")
        s.keys("Enter")
        s.wait_for("Tiedosto: Kisa 31.12.1992")
        s.keys("M-x")
        s.wait_for("Oletko varma")
        s.keys("k")
        self.assertEqual(0, s.exit_code())
        for name, log_name in self.FIXTURES.items():
            self.assertEqual(L.kvl(log_name, records=L.sample_records()), s.file(name))


class DamagedFilesAtStartUp(KarveloTestCase):
    def test_each_damage_gives_its_message_and_exit_28(self):
        good = L.kvl("Kisa 12.3.1992", records=L.sample_records())
        cases = [
            ("not a log", b"Tavallinen tekstitiedosto.\r\n", "(virhe nro 15)"),
            ("cut in UserInfo", good[:400], "(virhe nro 15)"),
            ("cut in the date", good[:641], "(virhe nro 16)"),
            ("cut in the mode", good[:645], "(virhe nro 18)"),
            ("cut in the own number", good[:647], "(virhe nro 19)"),
            ("no contacts", good[:648], "(virhe nro 17)"),
            ("a partial contact only", good[:648 + 36], "(virhe nro 17)"),
        ]
        for label, data, number in cases:
            with self.subTest(label):
                s = self.session()
                L.write_file(s.workdir, "VIKA.KVL", data)
                L.start_to_prompt(s)
                s.type("vika")
                s.keys("Enter")
                s.wait_for("Tiedoston lukeminen ei onnistunut!")
                s.wait_for(number)
                s.keys("Enter")
                self.assertEqual(28, s.exit_code())
                self.assertEqual(data, s.file("VIKA.KVL"))

    def test_unknown_contest_is_named_and_exit_28(self):
        s = self.session()
        data = L.kvl("Kisa 12.3.1992", contest="Olematon kisa", records=L.sample_records())
        L.write_file(s.workdir, "VIKA.KVL", data)
        L.start_to_prompt(s)
        s.keys("Enter")
        s.wait_for("Kisa 12.3.1992")
        s.keys("Down", "Enter")
        s.wait_for("Tuntematon kilpailu:")
        s.wait_for('"Olematon kisa"!')
        s.keys("Enter")
        self.assertEqual(28, s.exit_code())
        self.assertEqual(data, s.file("VIKA.KVL"))

    def test_contest_name_matches_in_any_case_and_partial_record_is_ignored(self):
        s = self.session()
        data = L.kvl("Kisa 12.3.1992", contest="KUNTAKILPAILU", records=L.sample_records())
        L.write_file(s.workdir, "KISA.KVL", data + b"\x01" * 20)
        L.open_log(s, "KISA.KVL")
        s.wait_for("Kuntakilpailu")
        self.assertEqual((2, 1, 2), totals(s))


class FailedSave(KarveloTestCase):
    def test_save_cut_short_by_the_file_size_limit_keeps_the_old_file(self):
        d = L.make_workdir(self)
        old = L.kvl("Kisa 12.3.1992", records=L.sample_records() * 10)   # 30 contacts
        L.write_file(d, "Kisa_92.KVL", old)
        # Rule and config files exist before the limit; AutoSave OFF, or the
        # FastSave file would meet the limit first.
        L.write_config(self, d, auto_save=0)
        s = L.session_in(self, d)
        s.send_line("ulimit -f 1")          # 512 bytes in sh (1024 in bash): less than a log
        s.send_line("clear")
        L.open_log(s, "Kisa 12.3.1992")
        self._add_at_end(s)
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.type("K")
        s.wait_for("Talletatko nykyisen tiedoston?")
        s.type("K")
        deadline = time.time() + 10
        while time.time() < deadline and "VIRHE!" not in s.screen_text():
            self.assertNotIn("File size limit exceeded", s.screen_text(),
                             "the program died of SIGXFSZ instead of reporting the failed write")
            time.sleep(0.05)
        s.wait_for("VIRHE!")
        s.wait_for("Tiedoston kirjoittaminen ei onnistunut")
        s.wait_for("täydellisesti!  (virhe nro 1")
        self.assertRegex(s.screen_text(), r"\(virhe nro 1[0-6]\)")
        s.keys("Enter")
        s.wait_gone("VIRHE!")
        L.wait_main_screen(s)                 # the failed save keeps the program running
        self.assertEqual(old, s.file("Kisa_92.KVL"))
        # Leave without saving; the old file is whole and loads.
        self.assertEqual(0, L.quit_without_saving(s))
        self.assertEqual(old, s.file("Kisa_92.KVL"))
        self.assertEqual(["Kisa_92.KVL"], [n for n in os.listdir(d) if "KVL" in n.upper()])
        s.kill_server()
        s = L.session_in(self, d)
        L.start_to_prompt(s)
        s.keys("Enter")
        s.wait_for("Kisa 12.3.1992")
        s.keys("Down", "Enter")
        L.wait_main_screen(s)
        self.assertEqual((2, 28, 2), totals(s))

    def _add_at_end(self, s):
        """Moves to the row after the last contact and stores one more."""
        s.keys("C-NPage")
        s.keys("Down")
        L.add_contact(s, "9NEW", "12", ac=True)


class KarvconvLogs(KarveloTestCase):
    def test_converted_logs_are_listed_by_long_name_and_load(self):
        s = self.session()
        records = b"".join(L.sample_records())
        bodies = {
            "LOGS.000": old_body("Kuntakilpailu", "OH2AA", 0) + records,
            "LOGS.001": old_body("kuntakilpailu", "OH2BB", 0) + records[:37 * 2],
        }
        for name, body in bodies.items():
            L.write_file(s.workdir, name, body)
        L.write_file(s.workdir, "LOGS.FS", dir_entry("Syysottelu 12.9.1992", "LOGS.000")
                     + dir_entry("Kevätkisa 1993", "LOGS.001"))
        conv = subprocess.run([os.path.abspath(KARVCONV)], input=b"1\n", cwd=s.workdir,
                              capture_output=True, timeout=20)
        self.assertEqual(0, conv.returncode, conv.stdout)
        self.assertTrue(os.path.exists(s.path("Syyso92.KVL")))
        self.assertTrue(os.path.exists(s.path("Kevät93.KVL")))

        for downs, expected in ((1, (2, 0, 2)), (2, (2, 1, 2))):
            with self.subTest(downs=downs):
                L.clear_screen(s)
                L.start_to_prompt(s)
                s.keys("Enter")
                s.wait_for("Valitse tiedosto")
                # Both dated; 1993 first.
                rows_in_order(self, s, ["<UUSI>", "Kevätkisa 1993", "Syysottelu 12.9.1992"])
                s.keys(*(["Down"] * downs))
                s.keys("Enter")
                L.wait_main_screen(s)
                s.wait_for("Moodi: AC")
                s.wait_for("OH3XYZ")
                self.assertEqual(expected, totals(s))
                s.keys("M-x")
                s.wait_for("Oletko varma, että haluat lopettaa?")
                s.type("K")
                self.assertEqual(0, s.exit_code())


if __name__ == "__main__":
    unittest.main()
