# SPDX-License-Identifier: GPL-3.0-or-later
"""KARVCHECK end to end: a simulated contest whose truth is known, written as
KARVELO log files and Cabrillo files beside damaged and foreign ones; the real
program checks the directory, and its verdicts, scores, pages and reports are
compared with the truth and with an independent scoring.

karvcheck is a console program: each test runs it in a fresh temporary
directory and reads its exit status, its messages and the files it leaves.
"""
import csv
import datetime
import io
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

import simulated_contest as S

HERE = os.path.dirname(os.path.abspath(__file__))
KARVCHECK = os.environ.get("KARVCHECK_BIN", os.path.join(HERE, "..", "..", "build", "karvcheck"))
HTML_VALIDATE = os.path.join(HERE, "html", "node_modules", ".bin", "html-validate")
ENV = dict(os.environ, TZ=S.FINNISH_ZONE)
START = "2026-09-12T10:00"


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


class KarvcheckTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="karvcheck-e2e-")
        self.logs = os.path.join(self.dir, "lokit")
        os.mkdir(self.logs)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run_check(self, *args, env=ENV):
        p = subprocess.run([KARVCHECK] + list(args), cwd=self.dir, env=env, capture_output=True, timeout=60)
        return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")

    def out(self, *parts):
        return os.path.join(self.dir, "tarkistus", *parts)

    def write(self, name, data):
        path = os.path.join(self.logs, name)
        with open(path, "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
        return path

    def write_contest(self, **cabrillo):
        """Every logging station's file: KARVELO ones as loki_NN.dat, Cabrillo
        ones as <call>.txt; returns the stations and the truth."""
        stations, truth = S.simulate()
        damaged = None
        for i, s in enumerate(sorted(stations.values(), key=lambda s: s.call)):
            if s.kind == "kvl":
                self.write("loki_%02d.dat" % i, S.kvl_bytes(s))
            elif s.kind == "cabrillo":
                with_damage = damaged is None and len(s.contacts) > 8
                if with_damage:
                    damaged = s.call
                # Every other Cabrillo log as another logger writes Cabrillo 2.0.
                older = i % 4 == 1
                self.write(s.call + ".txt", S.cabrillo_text(s, damaged_line=with_damage, older=older,
                                                            **cabrillo.get(s.call, {})))
        return stations, truth, damaged

    def write_foreign_files(self):
        self.write("muistio.txt", "Kilpailun jälkeen: muista lähettää loki.\n")
        self.write("kuva.bin", bytes(range(256)) * 5)
        self.write("tyhja.log", b"")
        # A log file cut short inside its user information.
        self.write("rikki.dat", b"Karvelo lokitiedosto:\n\r" + b"Rikki".ljust(64, b"\0") + b"\x1a" + bytes(200))

    # --- the simulated contest -------------------------------------------------

    def test_every_verdict_matches_the_truth_of_the_simulated_contest(self):
        stations, truth, damaged = self.write_contest()
        self.write_foreign_files()
        code, stdout, stderr = self.run_check("-c", S.CONTEST.lower(), "-s", START, "lokit")
        self.assertEqual(code, 0, stderr)
        self.assertIn("tarkistus", stdout)
        rows = read_csv(self.out("tarkistus.csv"))
        self.assertEqual(list(rows[0].keys())[:7], ["log", "n", "utc", "band", "call", "status", "detail"])
        got = {(r["log"], int(r["n"])): r["status"] for r in rows}
        self.assertEqual(got, truth)
        kinds = set(truth.values())
        self.assertEqual(kinds, {"OK", "DUPE", "EXCHANGE", "BUSTED", "NIL", "NOLOG", "UNIQUE", "OUTSIDE"})
        # The foreign and damaged files are named with their reasons, the
        # damaged QSO line by file and line; the rest is still checked.
        for name in ("muistio.txt", "kuva.bin", "tyhja.log", "rikki.dat"):
            self.assertRegex(stderr, os.path.join("lokit", name) + ": ohitetaan: .+")
        self.assertIn(os.path.join("lokit", damaged + ".txt") + ":10: QSO-rivi ohitetaan:", stderr)

    def test_details_name_the_right_call_the_sent_exchange_and_the_clock(self):
        stations, truth, _ = self.write_contest()
        code, _, stderr = self.run_check("-c", S.CONTEST, "-s", START, "lokit")
        self.assertEqual(code, 0, stderr)
        rows = read_csv(self.out("tarkistus.csv"))
        for r in rows:
            c = stations[r["log"]].contacts[int(r["n"]) - 1]
            if r["status"] == "BUSTED":
                right = c["call"][:-1]
                self.assertRegex(r["detail"], "oikea kutsu " + right)
            if r["status"] == "EXCHANGE":
                self.assertIn("lähetti lokinsa mukaan 599 %03d %s" % (c["number_rcvd"] - 100, c["group_rcvd"]),
                              r["detail"])
            utc = c["local"] - datetime.timedelta(hours=S.ZONE_HOURS)
            self.assertEqual(r["utc"], utc.strftime("%Y-%m-%d %H:%M"))
        fast = [s for s in stations.values() if s.clock == 5][0]
        slow = [s for s in stations.values() if s.clock == -7][0]
        results = {r["call"]: r for r in read_csv(self.out("tulokset.csv"))}
        self.assertEqual(results[fast.call]["clock_offset"], "5")
        self.assertEqual(results[slow.call]["clock_offset"], "-7")
        fast_rows = [r for r in rows if r["log"] == fast.call]
        self.assertTrue(all("kellon korjaus -5 min" in r["detail"] for r in fast_rows))
        report = read_text(self.out("raportit", fast.call + ".txt"))
        self.assertIn("Kellon poikkeama: +5 min", report)

    def test_scores_agree_with_an_independent_scoring_of_the_kept_contacts(self):
        stations, truth, _ = self.write_contest()
        code, _, stderr = self.run_check("-c", S.CONTEST, "-s", START, "lokit")
        self.assertEqual(code, 0, stderr)
        results = read_csv(self.out("tulokset.csv"))
        self.assertEqual(list(results[0].keys())[:6], ["place", "call", "claimed_score", "qsos", "mults", "score"])
        expected = {}
        for s in stations.values():
            if not s.kind:
                continue
            kept = [c for n, c in enumerate(s.contacts, 1)
                    if truth[(s.call, n)] in ("OK", "NOLOG", "UNIQUE", "DUPE")]
            claimed = S.independent_score(s.call, s.contacts)[2]
            expected[s.call] = (claimed,) + S.independent_score(s.call, kept)
        got = {r["call"]: (int(r["claimed_score"]), int(r["qsos"]), int(r["mults"]), int(r["score"]))
               for r in results}
        self.assertEqual(got, expected)
        # Ordered by checked score; equal scores share a place.
        scores = [int(r["score"]) for r in results]
        self.assertEqual(scores, sorted(scores, reverse=True))
        for k, r in enumerate(results):
            if k and scores[k] == scores[k - 1]:
                self.assertEqual(r["place"], results[k - 1]["place"])
            else:
                self.assertEqual(int(r["place"]), k + 1)

    def test_uniques_lose_credit_with_u(self):
        stations, truth, _ = self.write_contest()
        self.run_check("-c", S.CONTEST, "-s", START, "lokit")
        before = {r["call"]: int(r["score"]) for r in read_csv(self.out("tulokset.csv"))}
        code, _, stderr = self.run_check("-c", S.CONTEST, "-s", START, "-u", "lokit")
        self.assertEqual(code, 0, stderr)
        after = {r["call"]: int(r["score"]) for r in read_csv(self.out("tulokset.csv"))}
        for s in stations.values():
            if not s.kind:
                continue
            kept = [c for n, c in enumerate(s.contacts, 1) if truth[(s.call, n)] in ("OK", "NOLOG", "DUPE")]
            self.assertEqual(after[s.call], S.independent_score(s.call, kept)[2], s.call)
        self.assertLess(sum(after.values()), sum(before.values()))

    def test_without_a_start_nothing_is_outside(self):
        stations, truth, _ = self.write_contest()
        code, _, _ = self.run_check("-c", S.CONTEST, "lokit")
        self.assertEqual(code, 0)
        got = {(r["log"], int(r["n"])): r["status"] for r in read_csv(self.out("tarkistus.csv"))}
        for key, verdict in truth.items():
            if verdict == "OUTSIDE":
                self.assertNotEqual(got[key], "OUTSIDE")

    # --- pages and reports ----------------------------------------------------

    def test_results_page_validates_and_shows_log_texts_as_text(self):
        stations, _, _ = self.write_contest()
        cab = sorted(s.call for s in stations.values() if s.kind == "cabrillo")[0]
        path = os.path.join(self.logs, cab + ".txt")
        text = S.cabrillo_text(stations[cab], name="<script>alert('x')</script> & Co")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        # A portable station: its report name loses the '/'.
        portable = S.Station("OH3PQR/P", "cabrillo")
        portable.contacts = [dict(stations[cab].contacts[0], call=cab)]
        self.write("portable.log", S.cabrillo_text(portable))
        code, _, stderr = self.run_check("-c", S.CONTEST, "lokit")
        self.assertEqual(code, 0, stderr)
        page = read_text(self.out("tulokset.html"))
        self.assertNotIn("<script", page)
        self.assertIn("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; Co", page)
        self.assertIn('href="raportit/OH3PQR_P.txt"', page)
        self.assertTrue(os.path.exists(self.out("raportit", "OH3PQR_P.txt")))
        for s in stations.values():
            if s.kind:
                self.assertIn('href="raportit/%s.txt"' % s.call, page)
                self.assertTrue(os.path.exists(self.out("raportit", s.call + ".txt")))
        config = os.path.join(self.dir, "htmlvalidate.json")
        with open(config, "w") as f:
            f.write('{"extends": ["html-validate:recommended"]}')
        p = subprocess.run([HTML_VALIDATE, "--config", config, self.out("tulokset.html")],
                           capture_output=True, text=True, timeout=120)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        table = read_text(self.out("tulokset.txt"))
        self.assertIn("Sija", table)
        self.assertIn("Menetys", table)

    def test_station_report_lists_lost_contacts_with_the_other_line_and_who_miscopied(self):
        stations, truth, _ = self.write_contest()
        code, _, _ = self.run_check("-c", S.CONTEST, "-s", START, "lokit")
        self.assertEqual(code, 0)
        busted = [(call, n) for (call, n), v in truth.items() if v == "BUSTED"][0]
        victim = stations[busted[0]].contacts[busted[1] - 1]["call"][:-1]
        victim = [c for c in stations if c[:-1] == victim][0]
        report = read_text(self.out("raportit", busted[0] + ".txt"))
        self.assertIn("Yhteydet, jotka menettivät pisteensä", report)
        self.assertRegex(report, r"BUSTED\n +oikea kutsu %s" % victim)
        self.assertIn(victim + ":n rivi:", report)
        other = read_text(self.out("raportit", victim + ".txt"))
        self.assertIn("%s kirjasi %s" % (busted[0], victim[:-1] + "Z"), other)
        unique = [(call, n) for (call, n), v in truth.items() if v == "UNIQUE" and
                  stations[call].contacts[n - 1]["call"] == "OH9UNQ"][0]
        report = read_text(self.out("raportit", unique[0] + ".txt"))
        self.assertRegex(report, r"Yksittäiset yhteydet \(UNIQUE\) \(\d+\)\n.*OH9UNQ")

    # --- one log alone, times, the command line ------------------------------

    def test_one_log_alone_shows_its_dupes_outside_contacts_and_incomplete_exchanges(self):
        s = S.Station("OH2ABC", "kvl")
        t = S.START_LOCAL
        add = lambda call, minutes, group: s.contacts.append({
            "call": call, "band": 80, "local": t + datetime.timedelta(minutes=minutes),
            "number_sent": len(s.contacts) + 1, "group_sent": "OMAAA", "number_rcvd": 12, "group_rcvd": group})
        add("OH5XYZ", 5, "KALLE")
        add("OH5XYZ", 9, "KALLE")      # a repeat in the same period
        add("OH6ABC", 20, "KA?LE")     # an incomplete group
        add("OH7DEF", 130, "PEKKA")    # after the end
        self.write("oma.kvl", S.kvl_bytes(s))
        code, _, stderr = self.run_check("-c", S.CONTEST, "-s", START, os.path.join("lokit", "oma.kvl"))
        self.assertEqual(code, 0, stderr)
        rows = read_csv(self.out("tarkistus.csv"))
        self.assertEqual([r["status"] for r in rows], ["UNIQUE", "DUPE", "UNIQUE", "OUTSIDE"])
        self.assertIn("epätäydellinen", rows[2]["detail"])
        report = read_text(self.out("raportit", "OH2ABC.txt"))
        self.assertIn("Vain tämä loki tarkistettiin: yhteyksiä ei verrattu muiden lokeihin", report)
        self.assertNotIn("Kilpailuaikaa ei tarkistettu", report)
        # Without the start the report says what was not checked.
        code, _, stderr = self.run_check("-c", S.CONTEST, os.path.join("lokit", "oma.kvl"))
        self.assertEqual(code, 0, stderr)
        self.assertIn("Kilpailuaikaa ei tarkistettu: anna kilpailun alku, -s VVVV-KK-PPThh:mm.",
                      read_text(self.out("raportit", "OH2ABC.txt")))

    def test_karvelo_times_follow_midnight_and_the_clock_change(self):
        # 24.10.2026 local: Finnish summer time ends at 04:00 on 25.10.
        s = S.Station("OH2ABC", "kvl")
        day = datetime.datetime(2026, 10, 24)
        for minutes in (23 * 60 + 50, 24 * 60 + 10, 27 * 60 + 30, 28 * 60 + 30):
            s.contacts.append({"call": "OH5XYZ", "band": 80, "local": day + datetime.timedelta(minutes=minutes),
                               "number_sent": 1, "group_sent": "OMAAA", "number_rcvd": 1, "group_rcvd": "KALLE"})
        data = bytearray(S.kvl_bytes(s))
        struct.pack_into("<3h", data, 638, 24, 10, 126)
        self.write("yo.kvl", bytes(data))
        code, _, stderr = self.run_check("-c", "Kusoralli", "lokit")
        self.assertEqual(code, 0, stderr)
        utc = [r["utc"] for r in read_csv(self.out("tarkistus.csv"))]
        self.assertEqual(utc, ["2026-10-24 20:50", "2026-10-24 21:10", "2026-10-25 00:30", "2026-10-25 02:30"])
        code, _, _ = self.run_check("-c", "Kusoralli", "-z", "2", "lokit")
        utc = [r["utc"] for r in read_csv(self.out("tarkistus.csv"))]
        self.assertEqual(utc, ["2026-10-24 21:50", "2026-10-24 22:10", "2026-10-25 01:30", "2026-10-25 02:30"])

    def test_a_machine_on_utc_is_named_unless_z_is_given(self):
        self.write_contest()
        warning = "koneen aikavyöhyke (TZ) on UTC"
        for zone, args, warned in [("UTC0", [], True), ("UTC0", ["-z", "3"], False), (S.FINNISH_ZONE, [], False)]:
            code, _, stderr = self.run_check("-c", S.CONTEST, *args, "lokit", env=dict(os.environ, TZ=zone))
            self.assertEqual(code, 0, stderr)
            self.assertEqual(warned, warning in stderr, (zone, args, stderr))

    def test_the_first_file_of_a_station_is_used(self):
        stations, _, _ = self.write_contest()
        call = sorted(s.call for s in stations.values() if s.kind == "cabrillo")[0]
        self.write("zz_" + call + ".log", S.cabrillo_text(stations[call]))
        code, _, stderr = self.run_check("-c", S.CONTEST, "lokit")
        self.assertEqual(code, 0)
        self.assertIn("zz_%s.log: ohitetaan: aseman %s loki on jo luettu tiedostosta" % (call, call), stderr)

    def test_a_directory_named_twice_is_read_once(self):
        stations, truth, damaged = self.write_contest()
        code, _, stderr = self.run_check("-c", S.CONTEST, "-s", START, "lokit", "lokit/", "./lokit",
                                         os.path.join(self.dir, "lokit"))
        self.assertEqual(code, 0, stderr)
        self.assertNotIn("on jo luettu", stderr)
        # The damaged line is named once, not once for every path.
        self.assertEqual(1, stderr.count("QSO-rivi ohitetaan"), stderr)
        got = {(r["log"], int(r["n"])): r["status"] for r in read_csv(self.out("tarkistus.csv"))}
        self.assertEqual(got, truth)

    def test_a_rerun_removes_the_reports_of_stations_no_longer_checked(self):
        stations, _, _ = self.write_contest()
        code, _, stderr = self.run_check("-c", S.CONTEST, "lokit")
        self.assertEqual(code, 0, stderr)
        with open(self.out("raportit", "huomiot.md"), "w") as f:
            f.write("järjestäjän omat muistiinpanot\n")
        gone = sorted(s.call for s in stations.values() if s.kind == "cabrillo")[0]
        os.remove(os.path.join(self.logs, gone + ".txt"))
        code, _, stderr = self.run_check("-c", S.CONTEST, "lokit")
        self.assertEqual(code, 0, stderr)
        kept = {r["call"] for r in read_csv(self.out("tulokset.csv"))}
        self.assertNotIn(gone, kept)
        reports = set(os.listdir(self.out("raportit")))
        self.assertEqual(reports, {c.replace("/", "_") + ".txt" for c in kept} | {"huomiot.md"})

    def test_exit_codes_and_messages(self):
        self.write("a.log", S.cabrillo_text(S.Station("OH2ABC", "cabrillo")))
        self.write("muistio.txt", "ei loki\n")
        cases = [
            (["--version"], 0, "KARVCHECK "),
            (["--help"], 0, "Käyttö: karvcheck -c KILPAILU"),
            ([], 2, "kilpailu puuttuu"),
            (["-c", S.CONTEST], 2, "lokit puuttuvat"),
            (["-c", S.CONTEST, "-t", "x", "lokit"], 2, "-t:"),
            (["-c", "Ei tällaista", "lokit"], 1, "tuntematon kilpailu \"Ei tällaista\""),
            (["-c", "VIITOSTEN SYYSOTTELU", "lokit"], 0, "Tarkistettu 1 loki"),
            (["-c", "OH-KEVÄTKILPAILU", "lokit"], 0, "Tarkistettu 1 loki"),
            (["-c", "kuutosten kuudennen PÄIVÄN cup", "lokit"], 0, "Tarkistettu 1 loki"),
            (["-c", S.CONTEST, "puuttuu"], 1, "puuttuu: polkua ei ole"),
            (["-c", S.CONTEST, os.path.join("lokit", "muistio.txt")], 1, "yhtään luettavaa lokia ei löytynyt"),
            (["-c", S.CONTEST, "-S", "EIOLE", "lokit"], 1, "sääntötiedostoa EIOLE.RUL ei ole"),
            (["-c", S.CONTEST, "lokit"], 0, ""),
        ]
        for args, want, text in cases:
            code, stdout, stderr = self.run_check(*args)
            self.assertEqual(code, want, (args, stderr))
            self.assertIn(text, stdout + stderr, args)
        self.assertFalse(os.path.exists(os.path.join(self.dir, "EIOLE.RUL")))

    def test_contest_of_a_rule_file(self):
        # A rule file of one contest: the Syysottelu under another name.
        rules = bytearray(74)
        rules[0:len(b"Oma ottelu")] = b"Oma ottelu"
        struct.pack_into("<21h", rules, 32, 0, 60, 2, 0, 1, 5, 5, 0, 3, 1, 0, 1, 0, 0, 0, 1, 1, 1, 50, 80, 40)
        with open(os.path.join(self.dir, "OMAT.RUL"), "wb") as f:
            f.write(bytes(rules))
        stations, truth, _ = self.write_contest()
        code, _, stderr = self.run_check("-c", "oma ottelu", "-S", "OMAT", "-s", START, "lokit")
        self.assertEqual(code, 0, stderr)
        got = {(r["log"], int(r["n"])): r["status"] for r in read_csv(self.out("tarkistus.csv"))}
        self.assertEqual(got, truth)


if __name__ == "__main__":
    unittest.main()
