# SPDX-License-Identifier: GPL-3.0-or-later
"""The Cabrillo and ADIF exports as an operator meets them: a 70-contact log
of the evening of 14.5.1992 that runs past midnight, loaded from its file on
a machine in Finnish summer time (UTC+3); F10, the File menu, the
other-format menu, the file name, the UTC dialog with its prefilled hours and
contest name. The Cabrillo file is checked line by line against the log; the
ADIF file is read back by an independent reader (adif-parser-ts, under
adif/) and every field of every record compared with the log."""
import json
import os
import subprocess
import unittest

from harness import KarveloTestCase
import entry_steps as E
import log_steps as L

HERE = os.path.dirname(os.path.abspath(__file__))
ADIF_READER = os.path.join(HERE, "adif", "read_adif.js")

FINNISH_ZONE = "EET-2EEST,M3.5.0/3,M10.5.0/4"   # the zone's rules, no zone files needed
# The machine's clock while exporting: 16.5.1992 10:00 local, 07:00 UTC.
ENV = {"TZ": FINNISH_ZONE, "KARVELO_CLOCK": "1992-05-16 10:00:00", "KARVELO_CLOCK_FROZEN": "1"}
CONTEST = "Viitosten Syysottelu"                  # serial numbers and groups, 80 m and 40 m
GROUPS = ["KALLE", "PEKKA", "KÄÄPÄ", "JUSSI", "ÖLJY"]
ASCII = str.maketrans("ÄÖÅäöå", "AOAaoa")


def contacts():
    """70 contacts from 23:00 every 4 minutes, so the log passes midnight
    after 15 contacts and UTC midnight (local 03:00 at UTC+3) after 60; some calls
    come again (dupes), and the groups carry Finnish letters."""
    out = []
    previous_group = "ALKU"
    for i in range(70):
        call = "OH%d%s" % (i % 10, "ABCDEFG"[i % 7] * 2 + "XYZ"[i % 3])
        if i in (30, 31):
            call = out[29]["call"]
        group = GROUPS[i % 5]
        out.append({
            "time": (23 * 60 + 4 * i) % 1440, "call": call, "band": 40 if i % 3 == 0 else 80,
            "rstSent": 599, "numberSent": i + 1, "groupSent": previous_group,
            "rstRcvd": (599, 579, 559)[i % 3], "numberRcvd": (i * 7) % 300 + 1, "groupRcvd": group,
        })
        previous_group = group
    return out


def utc_of(qsos, hours):
    """(date, hhmm) in UTC of each contact: the log date moves on when a time
    is smaller than the previous one by more than twelve hours."""
    import datetime
    day = datetime.datetime(1992, 5, 14)
    previous = None
    out = []
    for q in qsos:
        if previous is not None and q["time"] < previous - 720:
            day += datetime.timedelta(days=1)
        previous = q["time"]
        moment = day + datetime.timedelta(minutes=q["time"]) - datetime.timedelta(hours=hours)
        out.append((moment.strftime("%Y-%m-%d"), moment.strftime("%H%M")))
    return out


class CabrilloAdifExports(KarveloTestCase):
    def setUp(self):
        self.qsos = contacts()
        records = [L.qso(q["time"], q["call"], q["numberRcvd"], rst_sent=q["rstSent"],
                         number_sent=q["numberSent"], group_sent=q["groupSent"], rst_rcvd=q["rstRcvd"],
                         group_rcvd=q["groupRcvd"], band=q["band"]) for q in self.qsos]
        user = L.user_info(ownCall="OH5XX", operatorName="Pekka Mäkelä", address1="Kätkäläntie 5",
                           address2="45100 KOUVOLA", powerWatts=100)
        self.log = L.kvl("Syysottelu 1992", contest=CONTEST, records=records, user=user, date=(14, 5, 92))

    def loaded(self):
        s = self.session()
        L.write_file(s.workdir, "SYYS.KVL", self.log)
        L.open_log(s, "Syysottelu 1992", ENV)
        return s

    def file_name(self, s, title, prompt, name):
        s.wait_for(title)
        s.wait_for(prompt)
        s.type(name)
        s.keys("Enter")
        s.wait_gone(prompt)

    def utc_dialog(self, s, hours, contest):
        """Waits for the UTC dialog and checks what it offers."""
        s.wait_for("Lokin ajoista vähennetään tunteja: %d " % hours)
        screen = s.screen_text()
        self.assertIn("Koneen aika = UTC +3 h, GMT-ero (Yleiset optiot) +0 h.", screen)
        self.assertIn("Kilpailun nimi: %s" % contest, screen)

    def finish(self, s):
        s.wait_for("Muu muoto-valikko:")       # the menu stays open after an export
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))  # the exports leave the log unchanged

    def test_menu_lists_cabrillo_and_adif_before_the_other_programs_row(self):
        s = self.loaded()
        L.other_format_menu(s)
        rows = [line[59:79].strip() for line in s.screen()[5:10]]
        self.assertEqual(["OH1AA", "LOGNORM", "Cabrillo", "ADIF", "<Joku muu>"], rows)
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))  # the exports leave the log unchanged

    def test_cabrillo_file_line_by_line(self):
        s = self.loaded()
        score = E.score(s)
        self.assertGreater(score, 0)
        L.other_format_menu(s)
        s.keys("c")
        self.file_name(s, "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", "SYYS")
        self.utc_dialog(s, 3, CONTEST)
        # The organiser's name for the contest replaces the offered one.
        s.keys("Tab", *(["DC"] * 31))
        s.type("OH5-SYYSOTTELU")
        s.keys("Enter")
        self.finish(s)

        data = s.file("SYYS.LOG")
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "every line ends in CR LF")
        self.assertTrue(all(b < 128 for b in data), "plain ASCII")
        lines = data.decode("ascii").split("\r\n")
        self.assertEqual("", lines.pop(), "the file ends with a line end")
        header = ["START-OF-LOG: 3.0", "CONTEST: OH5-SYYSOTTELU", "CALLSIGN: OH5XX",
                  "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-MODE: CW", "CATEGORY-POWER: LOW",
                  "CLAIMED-SCORE: %d" % score, "NAME: Pekka Makela", "ADDRESS: Katkalantie 5",
                  "ADDRESS: 45100 KOUVOLA", "CREATED-BY: KARVELO 3.1"]
        self.assertEqual(header, lines[:len(header)])
        self.assertEqual("END-OF-LOG:", lines[-1])
        qso_lines = lines[len(header):-1]
        self.assertEqual(70, len(qso_lines))
        utc = utc_of(self.qsos, 3)
        for i, (q, line, (date, hhmm)) in enumerate(zip(self.qsos, qso_lines, utc)):
            expected = "QSO: %5s CW %s %s %-13s %3d %03d %-5s %-13s %3d %03d %s" % (
                "7000" if q["band"] == 40 else "3500", date, hhmm, "OH5XX", q["rstSent"], q["numberSent"],
                q["groupSent"].translate(ASCII), q["call"], q["rstRcvd"], q["numberRcvd"],
                q["groupRcvd"].translate(ASCII))
            self.assertEqual(expected.rstrip(), line, "contact %d" % i)
            # The columns of the template: frequency 6-10, mode 12-13, date 15-24, time 26-29,
            # own call from 31, the station's call from 59.
            self.assertEqual(("QSO:", "CW", date, hhmm), (line[0:4], line[11:13], line[14:24], line[25:29]))
            self.assertEqual(q["call"], line[58:71].rstrip())
        # 23:00 local is 20:00 UTC; past the log's midnight still 14.5. in UTC; local
        # 03:00 on 15.5. is UTC midnight.
        self.assertEqual(("1992-05-14", "2000"), utc[0])
        self.assertEqual(("1992-05-14", "2100"), utc[15])
        self.assertEqual(("1992-05-15", "0000"), utc[60])
        self.assertIn(" 1992-05-14 2356 ", qso_lines[59])
        self.assertIn(" 1992-05-15 0000 ", qso_lines[60])
        # The repeated call is listed every time, dupe or not.
        self.assertEqual(3, sum(1 for l in qso_lines if l[58:71].rstrip() == self.qsos[29]["call"]))

    def test_adif_file_read_back_by_an_independent_reader(self):
        s = self.loaded()
        L.other_format_menu(s)
        s.keys("d")
        self.file_name(s, "Talleta ADIF-muodossa", "ADIF-tiedoston nimi:", "SYYS")
        self.utc_dialog(s, 3, CONTEST)
        # The operator knows better: two hours, typed over the offered three.
        s.keys("DC", "DC", "DC")
        s.type("2")
        s.keys("Enter")
        self.finish(s)

        data = s.file("SYYS.ADI")
        self.assertTrue(all(b < 128 for b in data), "plain ASCII")
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "every line ends in CR LF")
        parsed = json.loads(subprocess.run(["node", ADIF_READER, s.path("SYYS.ADI")], check=True,
                                           capture_output=True, text=True, timeout=30).stdout)
        self.assertEqual({"text": "ADIF-vienti: KARVELO 3.1", "adif_ver": "3.1.4", "programid": "KARVELO",
                          "programversion": "3.1", "created_timestamp": "19920516 070000"},
                         parsed["header"])
        records = parsed["records"]
        self.assertEqual(70, len(records))
        for i, (q, record, (date, hhmm)) in enumerate(zip(self.qsos, records, utc_of(self.qsos, 2))):
            expected = {
                "call": q["call"], "qso_date": date.replace("-", ""), "time_on": hhmm,
                "band": "40m" if q["band"] == 40 else "80m", "mode": "CW",
                "rst_sent": str(q["rstSent"]), "rst_rcvd": str(q["rstRcvd"]),
                "stx": str(q["numberSent"]), "srx": str(q["numberRcvd"]),
                "stx_string": q["groupSent"].translate(ASCII), "srx_string": q["groupRcvd"].translate(ASCII),
                "station_callsign": "OH5XX", "contest_id": CONTEST,
            }
            self.assertEqual(expected, record, "contact %d" % i)
        self.assertEqual(("19920514", "2100"), (records[0]["qso_date"], records[0]["time_on"]))
        # With two hours, local 02:00 on 15.5. is UTC midnight.
        self.assertEqual(("19920514", "2356"), (records[44]["qso_date"], records[44]["time_on"]))
        self.assertEqual(("19920515", "0000"), (records[45]["qso_date"], records[45]["time_on"]))

    def test_esc_in_the_utc_dialog_writes_nothing(self):
        s = self.loaded()
        L.other_format_menu(s)
        s.keys("c")
        self.file_name(s, "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", "SYYS")
        self.utc_dialog(s, 3, CONTEST)
        s.keys("Escape")
        self.finish(s)
        self.assertFalse(os.path.exists(s.path("SYYS.LOG")))


if __name__ == "__main__":
    unittest.main()
