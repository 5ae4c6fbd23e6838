# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up as an operator meets it: title screen, first prompt, the files
left behind, the command line, and the exits before the screen."""
import os
import signal
import struct
import subprocess
import time
import unittest

from harness import KarveloTestCase, Session

# The sixteen contests a new GENERAL.RUL holds, as the operator's manual lists them.
BUILTIN = [
    ("Kuntakilpailu", 0, 60, 1, 0, 0, 5, 2, 0, 1, 1, 3, 2, 1, 0, 0, 1, 1, 1, 5, 80, 0),
    ("Vekkaron Muistokilpailu", 1, 60, 2, 0, 0, 5, 5, 0, 3, 1, 0, 1, 1, 0, 0, 1, 0, 1, 50, 80, 40),
    ("Viitosten Syysottelu", 0, 60, 2, 0, 1, 5, 5, 0, 3, 1, 0, 1, 0, 0, 0, 1, 1, 1, 50, 80, 40),
    ("Kuutosten Kuudennen Päivän CUP", 0, 60, 2, 0, 2, 2, 2, 4, 3, 1, 0, 4, 0, 6, 1, 1, 1, 1, 1, 80, 0),
    ("Kakkosten Joulukilpailu", 0, 60, 2, 0, 1, 5, 10, 0, 3, 1, 0, 1, 1, 0, 0, 1, 0, 1, 50, 80, 40),
    ("Kalakukkokilpailu", 1, 60, 2, 0, 1, 5, 5, 0, 3, 1, 0, 1, 0, 0, 0, 1, 1, 1, 25, 80, 40),
    ("OH-Kevätkilpailu", 1, 60, 2, 0, 0, 5, 5, 0, 1, 1, 0, 2, 1, 0, 1, 1, 0, 1, 1, 15, 10),
    ("Nelosten Kesärysäys", 1, 30, 2, 0, 0, 2, 5, 5, 3, 1, 0, 4, 1, 4, 0, 0, 1, 1, 20, 80, 0),
    ("Kusoralli", 0, 20, 6, 2, 1, 3, 0, 0, 3, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 80, 0),
    ("Peruskilpailu (yleisl. CW)", 0, 15, 4, 1, 0, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 0),
    ("Peruskilpailu (yleisl. SSB)", 0, 15, 4, 1, 0, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0),
    ("Peruskilpailu (perusl. CW)", 0, 15, 4, 1, 1, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80, 0),
    ("Peruskilpailu (perusl. SSB)", 0, 15, 4, 1, 1, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0),
    ("International (sarjanumero)", 0, 60, 1, 2, 1, 5, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ("International (zone)", 0, 60, 1, 2, 0, 2, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    ("WPA-kilpailu", 0, 30, 2, 2, 0, 3, 3, 0, 3, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 80, 0),
]


def rule_file_bytes():
    out = b""
    for row in BUILTIN:
        name = row[0].encode("cp437").ljust(32, b"\0")
        out += name + struct.pack("<21h", *row[1:])
    return out


def memory_for(capacity):
    return 10240 + 13000 + 45184 + 37 * capacity


class TitleScreenAndPrompt(KarveloTestCase):
    def test_fresh_start_shows_title_and_prompt_and_esc_ends_cleanly(self):
        s = self.session()
        s.start()
        s.wait_for("Muistia 1024:lle QSO:lle")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        text = s.screen_text()
        self.assertIn("    KARVELO", text)
        self.assertIn("Versio: 3.1", text)
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        # The shell's screen is back and usable: no title screen remains.
        self.assertNotIn("KARVELO ", s.screen_text().replace("KARVELO-EXIT", ""))
        s.send_line("echo still-here")
        s.wait_for("still-here")

    def test_first_start_writes_rule_and_config_files_with_defaults(self):
        s = self.session()
        s.start()
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(rule_file_bytes(), s.file("GENERAL.RUL"))
        cfg = s.file("KARVELO.CFG")
        self.assertEqual(1040, len(cfg))
        self.assertEqual(b"\0" * 470, cfg[:470])  # empty UserInfo
        self.assertEqual(bytes([0, 0, 0x48, 0]), cfg[470:474])  # LPT1, 72 lines
        self.assertEqual(b"OH\0\0\0\0\0\0", cfg[470 + 30:470 + 38])
        self.assertEqual(179, cfg[470 + 12])
        cw = cfg[536:1018]
        self.assertEqual((3, 2, 10, 140, 120, 100, 10, 0, 1, 9600), struct.unpack("<10h", cw[:20]))
        self.assertEqual(b"TEST %O %O TEST".ljust(32, b"\0"), cw[34:66])
        self.assertEqual(b"TU %O TEST".ljust(32, b"\0"), cw[34 + 13 * 32:34 + 14 * 32])
        self.assertEqual(struct.pack("<5h", 1, 1, 1, 0, 1), cfg[1018:1028])
        self.assertEqual(struct.pack("<6h", 0, 1, 1, 0, 0, 1), cfg[1028:1040])

    def test_switches_dm_are_accepted(self):
        s = self.session()
        s.start(["-DM"])
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())

    def test_rule_file_option_creates_the_named_file(self):
        s = self.session()
        s.start(["-S", "OMAT"])
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(rule_file_bytes(), s.file("OMAT.RUL"))
        self.assertFalse(os.path.exists(s.path("GENERAL.RUL")))

    def test_directory_argument_is_worked_in(self):
        s = self.session()
        os.mkdir(s.path("kisat"))
        s.start(["kisat"])
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertTrue(os.path.exists(s.path("kisat/GENERAL.RUL")))
        self.assertFalse(os.path.exists(s.path("GENERAL.RUL")))

    def test_damaged_config_file_is_reported_and_left_untouched(self):
        s = self.session()
        damaged = b"\x01" * 500
        with open(s.path("KARVELO.CFG"), "wb") as f:
            f.write(damaged)
        s.start()
        s.wait_for("VIRHE!")
        s.wait_for("Config-tiedostossa on jotain vikaa.")
        s.wait_for("Oletusasetukset käytössä.")
        s.keys("Enter")
        s.wait_for("Tiedoston nimi")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertEqual(damaged, s.file("KARVELO.CFG"))

    def test_small_window_shows_a_notice_until_it_is_big_enough(self):
        s = self.session(width=60, height=20)
        s.start()
        s.wait_for("tarvitsee")
        self.assertNotIn("Tiedoston nimi", s.screen_text())
        s._tmux("resize-window", "-t", "main", "-x", "80", "-y", "25")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.wait_for("Muistia 1024:lle QSO:lle")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())

    def test_sigterm_restores_the_terminal(self):
        s = self.session()
        s.start()
        s.wait_for("Tiedoston nimi")
        s.signal_program("TERM")
        self.assertEqual(1, s.exit_code())
        s.send_line("echo after-term")
        s.wait_for("after-term")
        self.assertNotIn("Muistia", s.screen_text())


class ConsoleExits(KarveloTestCase):
    USAGE = "\nKäyttö: KARVELO [-Ssääntötiedosto] [-D] [-M] [filesystem]\n"

    def setUp(self):
        import tempfile, shutil
        self.dir = tempfile.mkdtemp(prefix="karvelo-console-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_usage_errors_end_with_200(self):
        for args in (["-X"], ["-S"], ["-DQ"]):
            r = self.run_console(args, cwd=self.dir)
            self.assertEqual(200, r.returncode, args)
            self.assertEqual(self.USAGE, r.stdout.decode("utf-8"), args)

    def write_rules(self, data):
        with open(os.path.join(self.dir, "GENERAL.RUL"), "wb") as f:
            f.write(data)

    def test_damaged_rule_files_end_with_their_codes(self):
        good = rule_file_bytes()
        record = good[:74]
        cases = [
            (b"", 31, "\aSääntötiedosto on viallinen! (virhe nro 31)\n"),
            (b"x" * 73, 31, "\aSääntötiedosto on viallinen! (virhe nro 31)\n"),
            (record * 31 + b"\0", 32, "\aSääntötiedosto on viallinen! (virhe nro 32)\n"),
        ]
        for data, code, message in cases:
            self.write_rules(data)
            r = self.run_console([], cwd=self.dir)
            self.assertEqual(code, r.returncode, len(data))
            self.assertIn(message, r.stdout.decode("utf-8"))

    def test_rule_file_that_cannot_be_created_ends_with_1(self):
        # /proc takes no new files, not even from root.
        r = self.run_console(["/proc"], cwd=self.dir)
        self.assertEqual(1, r.returncode)
        self.assertIn("Sääntötiedoston luonti ei onnistu!\n", r.stdout.decode("utf-8"))

    def test_small_memory_gives_the_fatal_errors(self):
        cases = [
            (10239, 18, "\aFATAL ERROR 018: Not enough memory! ***\n"),
            (10240 + 12999, 17, "\aFATAL ERROR 017: Not enough memory! ***\n"),
            (10240 + 13000 + 45184 + 3699, 20, "\aFATAL ERROR 020: Not enough memory! ***\n"),
        ]
        for memory, code, message in cases:
            r = self.run_console([], env={"KARVELO_MEMORY": str(memory)}, cwd=self.dir)
            self.assertEqual(code, r.returncode, memory)
            self.assertEqual(message, r.stdout.decode("utf-8"), memory)

    def test_memory_sets_the_capacity_on_the_title_screen(self):
        s = self.session()
        s.start(env={"KARVELO_MEMORY": memory_for(200)})
        s.wait_for("Muistia 200:lle QSO:lle")
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())


if __name__ == "__main__":
    unittest.main()
