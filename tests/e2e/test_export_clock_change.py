# SPDX-License-Identifier: GPL-3.0-or-later
"""Cabrillo and ADIF exports over both clock changes of 2026 on a machine in
TZ Europe/Helsinki (the zone database): summer time ends at 04:00 on 25.10.
(03:00-03:59 comes twice) and begins at 03:00 on 29.3. (03:00-03:59 does not
exist). With the prefilled hours left as they are, every contact gets the
zone's offset at its own local time and UTC never runs backwards; a typed
number is subtracted from every contact. The Cabrillo file is checked line
by line, the ADIF file through the independent reader under adif/. One
contact has no received report, number or group: its Cabrillo line keeps
every field, written "-"."""
import json
import os
import subprocess
import unittest

from harness import KarveloTestCase
import log_steps as L

HERE = os.path.dirname(os.path.abspath(__file__))
ADIF_READER = os.path.join(HERE, "adif", "read_adif.js")

CONTEST = "Viitosten Syysottelu"    # serial numbers and groups
ENV = {"TZ": "Europe/Helsinki", "KARVELO_CLOCK": "2026-11-02 12:00:00", "KARVELO_CLOCK_FROZEN": "1"}


def hm(text):
    h, m = text.split(":")
    return int(h) * 60 + int(m)


# (local time, call, received report, number, group); the UTC times are the
# ones an operator expects across the change.
AUTUMN = {
    "date": (25, 10, 126), "offset": 3,
    "contacts": [("02:30", "OH1AA", 599, 11, "KALLE"), ("03:30", "OH2BB", 579, 12, "PEKKA"),
                 ("03:50", "OH3CC", 599, 13, "JUSSI"), ("03:10", "OH4DD", 0, -1, ""),
                 ("04:00", "OH5EE", 559, 15, "MATTI")],
    "utc": [("2026-10-24", "2330"), ("2026-10-25", "0030"), ("2026-10-25", "0050"),
            ("2026-10-25", "0110"), ("2026-10-25", "0200")],
}
SPRING = {
    "date": (29, 3, 126), "offset": 2,
    "contacts": [("02:30", "OH1AA", 599, 21, "KALLE"), ("02:55", "OH2BB", 599, 22, "PEKKA"),
                 ("04:05", "OH3CC", 599, 23, "JUSSI"), ("04:30", "OH4DD", 599, 24, "MATTI")],
    "utc": [("2026-03-29", "0030"), ("2026-03-29", "0055"), ("2026-03-29", "0105"),
            ("2026-03-29", "0130")],
}


def records(day):
    return [L.qso(hm(t), call, number, rst_sent=599, number_sent=i + 1, group_sent="OMA",
                  rst_rcvd=rst, group_rcvd=group, band=80)
            for i, (t, call, rst, number, group) in enumerate(day["contacts"])]


def expected_cabrillo(day, utc):
    out = []
    for i, ((t, call, rst, number, group), (date, hhmm)) in enumerate(zip(day["contacts"], utc)):
        line = "QSO:  3500 CW %s %s %-13s 599 %03d %-5s %-13s %3s %-3s %s" % (
            date, hhmm, "OH5XX", i + 1, "OMA", call, rst or "-", "%03d" % number if number >= 0 else "-",
            group or "-")
        out.append(line.rstrip())
    return out


class ExportsAcrossAClockChange(KarveloTestCase):
    def loaded(self, day):
        s = self.session()
        user = L.user_info(ownCall="OH5XX")
        log = L.kvl("Kellon siirto", contest=CONTEST, records=records(day), user=user, date=day["date"])
        L.write_file(s.workdir, "SIIRTO.KVL", log)
        L.open_log(s, "Kellon siirto", ENV)
        return s

    def export(self, s, key, title, prompt, offset, typed=None):
        L.other_format_menu(s)
        s.keys(key)
        s.wait_for(title)
        s.wait_for(prompt)
        s.type("SIIRTO")
        s.keys("Enter")
        s.wait_gone(prompt)
        s.wait_for("Lokin ajoista vähennetään tunteja: %d " % offset)
        self.assertIn("Koneen aika = UTC +%d h" % offset, s.screen_text())
        if typed is not None:
            s.keys("DC", "DC", "DC")
            s.type(typed)
        s.keys("Enter")
        s.wait_for("Muu muoto-valikko:")
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))

    def cabrillo_qso_lines(self, s):
        data = s.file("SIIRTO.LOG")
        lines = data.decode("ascii").split("\r\n")
        return [line for line in lines if line.startswith("QSO:")]

    def adif_records(self, s):
        out = subprocess.run(["node", ADIF_READER, s.path("SIIRTO.ADI")], check=True,
                             capture_output=True, text=True, timeout=30).stdout
        return json.loads(out)["records"]

    def test_cabrillo_autumn_repeated_hour_resolves_forward(self):
        s = self.loaded(AUTUMN)
        self.export(s, "c", "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", 3)
        lines = self.cabrillo_qso_lines(s)
        self.assertEqual(expected_cabrillo(AUTUMN, AUTUMN["utc"]), lines)
        # Every line has the same fields: the empty report, number and group are "-".
        self.assertEqual({13}, {len(line.split()) for line in lines})
        self.assertTrue(lines[3].endswith(" OH4DD           - -   -"), lines[3])

    def test_cabrillo_spring_skipped_hour(self):
        s = self.loaded(SPRING)
        self.export(s, "c", "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", 2)
        self.assertEqual(expected_cabrillo(SPRING, SPRING["utc"]), self.cabrillo_qso_lines(s))

    def test_cabrillo_typed_hours_hold_for_every_contact(self):
        s = self.loaded(AUTUMN)
        self.export(s, "c", "Talleta Cabrillo-muodossa", "Cabrillo-tiedoston nimi:", 3, typed="2")
        fixed = [("2026-10-25", "0030"), ("2026-10-25", "0130"), ("2026-10-25", "0150"),
                 ("2026-10-25", "0110"), ("2026-10-25", "0200")]
        self.assertEqual(expected_cabrillo(AUTUMN, fixed), self.cabrillo_qso_lines(s))

    def test_adif_over_both_changes_read_back(self):
        for day in (AUTUMN, SPRING):
            with self.subTest(date=day["date"]):
                s = self.loaded(day)
                self.export(s, "d", "Talleta ADIF-muodossa", "ADIF-tiedoston nimi:", day["offset"])
                got = self.adif_records(s)
                self.assertEqual(len(day["contacts"]), len(got))
                for (t, call, rst, number, group), (date, hhmm), record in zip(day["contacts"], day["utc"],
                                                                              got):
                    self.assertEqual((call, date.replace("-", ""), hhmm),
                                     (record["call"], record["qso_date"], record["time_on"]), t)
                    if number < 0:
                        self.assertNotIn("srx", record)
                        self.assertNotIn("rst_rcvd", record)
                    else:
                        self.assertEqual((str(number), group, str(rst)),
                                         (record["srx"], record["srx_string"], record["rst_rcvd"]))


if __name__ == "__main__":
    unittest.main()
