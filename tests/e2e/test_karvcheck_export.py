# SPDX-License-Identifier: GPL-3.0-or-later
"""From the logger to the organiser: a station's log is exported to Cabrillo
with KARVELO's own menus (in tmux), and KARVCHECK checks that file beside the
log files of the stations it worked. The export's empty fields ("-") read
back as empty, every contact finds its other half, and the claimed score is
the one KARVELO shows on its screen."""
import csv
import os
import shutil
import subprocess
import unittest

from harness import KarveloTestCase
import entry_steps as E
import log_steps as L

HERE = os.path.dirname(os.path.abspath(__file__))
KARVCHECK = os.environ.get("KARVCHECK_BIN", os.path.join(HERE, "..", "..", "build", "karvcheck"))
FINNISH_ZONE = "EET-2EEST,M3.5.0/3,M10.5.0/4"
ENV = {"TZ": FINNISH_ZONE, "KARVELO_CLOCK": "2026-09-12 13:00:00", "KARVELO_CLOCK_FROZEN": "1"}
CONTEST = "Viitosten Syysottelu"
DATE = (12, 9, 126)

# (local minute, station, band, OH5XX's number, the station's number, OH5XX's
# received group, the station's group)
CONTACTS = [
    (10 * 60 + 1, "OH2AA", 80, 1, 1, "KALLE", "KALLE"),
    (10 * 60 + 4, "OH3BB", 80, 2, 7, "PEKKA", "PEKKA"),
    (10 * 60 + 9, "OH4CC", 40, 3, 2, "", "JUSSI"),      # OH5XX left the group empty
    (11 * 60 + 2, "OH2AA", 80, 4, 2, "KALLE", "KALLE"),  # the next period
    (11 * 60 + 15, "OH3BB", 40, 5, 9, "PEKKA", "PEKKA"),
]
OWN_GROUP = "SAKKE"


class ExportThenCheck(KarveloTestCase):
    def test_the_programs_own_cabrillo_is_checked_against_the_other_logs(self):
        records = [L.qso(t, call, their, number_sent=mine, group_sent=OWN_GROUP, group_rcvd=group, band=band)
                   for t, call, band, mine, their, group, _ in CONTACTS]
        user = L.user_info(ownCall="OH5XX", operatorName="Pekka")
        s = self.session()
        L.write_file(s.workdir, "OMA.KVL", L.kvl("Syysottelu OH5XX", contest=CONTEST, records=records,
                                                user=user, date=DATE))
        L.open_log(s, "Syysottelu OH5XX", ENV)
        shown_score = E.score(s)
        L.other_format_menu(s)
        s.keys("c")
        s.wait_for("Cabrillo-tiedoston nimi:")
        s.type("OH5XX")
        s.keys("Enter")
        s.wait_for("Lokin ajoista vähennetään tunteja: 3 ")
        s.keys("Enter")
        s.wait_for("Muu muoto-valikko:")
        s.wait_file("OH5XX.LOG")
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))
        self.assertIn(b" 599 002 -\r\n", s.file("OH5XX.LOG"), "the empty group is written as a field")

        # The other stations' own logs, as their KARVELO saved them.
        lokit = os.path.join(s.workdir, "lokit")
        os.mkdir(lokit)
        shutil.copy(s.path("OH5XX.LOG"), os.path.join(lokit, "OH5XX.LOG"))
        for station in ("OH2AA", "OH3BB", "OH4CC"):
            theirs = [L.qso(t, "OH5XX", mine, number_sent=their, group_sent=group, group_rcvd=OWN_GROUP, band=band)
                      for t, call, band, mine, their, _, group in CONTACTS if call == station]
            L.write_file(lokit, station + ".KVL", L.kvl("Syysottelu " + station, contest=CONTEST, records=theirs,
                                                       user=L.user_info(ownCall=station), date=DATE))
        p = subprocess.run([KARVCHECK, "-c", CONTEST, "-s", "2026-09-12T10:00", "lokit"], cwd=s.workdir,
                           env=dict(os.environ, TZ=FINNISH_ZONE), capture_output=True, text=True, timeout=60)
        self.assertEqual(0, p.returncode, p.stderr)
        self.assertEqual("", p.stderr)
        with open(os.path.join(s.workdir, "tarkistus", "tarkistus.csv"), encoding="utf-8", newline="") as f:
            rows = list(csv.DictReader(f, delimiter=";"))
        own = [r for r in rows if r["log"] == "OH5XX"]
        self.assertEqual(["OK", "OK", "EXCHANGE", "OK", "OK"], [r["status"] for r in own])
        self.assertEqual(["2026-09-12 07:01", "2026-09-12 07:04", "2026-09-12 07:09", "2026-09-12 08:02",
                          "2026-09-12 08:15"], [r["utc"] for r in own])
        self.assertIn("OH4CC lähetti lokinsa mukaan 599 002 JUSSI, kirjattu 599 002 -", own[2]["detail"])
        self.assertTrue(all(r["status"] == "OK" for r in rows if r["log"] != "OH5XX"))
        with open(os.path.join(s.workdir, "tarkistus", "tulokset.csv"), encoding="utf-8", newline="") as f:
            results = {r["call"]: r for r in csv.DictReader(f, delimiter=";")}
        self.assertEqual(shown_score, int(results["OH5XX"]["claimed_score"]))
        self.assertLess(int(results["OH5XX"]["score"]), shown_score)


if __name__ == "__main__":
    unittest.main()
