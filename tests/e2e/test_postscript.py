# SPDX-License-Identifier: GPL-3.0-or-later
"""PostScript printing as an operator meets it: KARVELO.CFG sets the
printer type to PostScript, a log with Finnish letters and parentheses in
its calls, names and remarks is loaded, and the print menu writes the log
and the summary into a file. Ghostscript must render that file without an
error; a missing gs fails the test rather than skipping it."""
import os
import shutil
import subprocess
import unittest

from harness import KarveloTestCase
import log_steps as L



def records():
    calls = ["OH2(ÄÖ)", "OH3\\A", "OH6)", "OH7(", "OH1ÅÄÖ"]
    return [L.qso(600 + i, calls[i % len(calls)], 10 + i, number_sent=123, group_rcvd="Å(ä)",
                  band=80)
            for i in range(60)]


def user():
    return L.user_info(ownCall="OH2XX", operatorName="Väinö Ääliö (OH2XX)",
                       address1="Hämeentie 3 (B)", transmitter="Ö\\ö ) showpage (",
                       antennas="Dipoli (80)", remarks1="Sää: huono :) \\ (sade", powerWatts=100)


class PostScriptToFile(KarveloTestCase):
    def setUp(self):
        super().setUp()
        self.gs = shutil.which("gs")
        self.assertIsNotNone(self.gs, "Ghostscript (gs) is not installed: run scripts/install-deps "
                                      "(package ghostscript); PostScript output cannot be checked")

    def prepared_dir(self):
        d = L.make_workdir(self)
        L.write_config(self, d, user=user(), printer_type=L.POSTSCRIPT)
        L.write_file(d, "KISA.KVL", L.kvl("Kevät (koe)", records=records(), user=user()))
        return d

    def render(self, path):
        done = subprocess.run([self.gs, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", path],
                              capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual(0, done.returncode, done.stdout + done.stderr)
        self.assertEqual("", done.stderr)
        self.assertNotIn("Error", done.stdout)

    def test_log_and_summary_render_in_ghostscript(self):
        d = self.prepared_dir()
        s = L.session_in(self, d)
        L.open_log(s, "kisa")
        L.print_to_file(s, "o", "KAIKKI")
        L.print_to_file(s, "l", "LOKI.PS")
        self.assertEqual(0, L.quit_saving_nothing(s))

        both = s.file("KAIKKI.TXT")
        self.assertTrue(both.startswith(b"%!PS"), both[:40])
        self.assertIn(b" OH2\\(\\216\\231\\)    599 ", both)     # escaped, letters as codes
        self.assertIn(b"(V\\204in\\224 \\216\\204li\\224 \\(OH2XX\\)) PrintNimi", both)
        self.assertIn(b"(\\231\\\\\\224 \\) showpage \\() PrintRadio", both)
        self.assertIn(b"FinishPage\n", both)
        self.assertNotIn(b"\r", both)
        self.render(os.path.join(d, "KAIKKI.TXT"))
        log = s.file("LOKI.PS")
        self.assertIn(b"LastPage\n", log)
        self.assertNotIn(b"FinishPage", log)
        self.render(os.path.join(d, "LOKI.PS"))


if __name__ == "__main__":
    unittest.main()
