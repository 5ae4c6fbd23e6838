# SPDX-License-Identifier: GPL-3.0-or-later
"""The row waiting for the next contact: Alt-O, Alt-P, Alt-B and the band the
radio reports set up the next contact without making the row a contact (no
recount, FastSave or save ever holds it), keys typed and erased again leave
it waiting through ENTER, Alt-S, Ctrl-R, an export and a save (while a
contact typed on it is written by Alt-S and the save on quit as typed, before
ENTER), and the radio's band never rewrites a contact already in the log. The radio is an
ICOM peer on a pseudo-terminal as COM1."""
import os
import select
import threading
import unittest

from harness import KarveloTestCase, wait_until
import log_steps as L
from entry_steps import log_row, open_new_log, wait_field, wait_tone

CLOCK = {"KARVELO_CLOCK": "1992-03-12 10:00:00", "KARVELO_CLOCK_FROZEN": "1"}
CONTEST = "Viitosten Syysottelu"      # 80 and 40 m, serial numbers and groups
TMP = "$KARVELO.TMP"
RECORD = L.RECORD_SIZE

# ICOM on COM1 at 9600 bit/s, address 4 (four frequency bytes).
RADIO_TUNES = b"ICOM\n1,9600\n4\n0\n1\n"        # tunes on band changes, no reading
RADIO_READS = b"ICOM\n1,9600\n4\n1\n0\n"        # reads the band after each contact
READ_FREQUENCY = bytes([0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD])
# The radio's own report of 7.030 MHz, and its replies of 3.525 and 7.025 MHz.
REPORT_40M = bytes([0xFE, 0xFE, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x07, 0xFD])
REPLY_80M = bytes([0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x50, 0x52, 0x03, 0xFD])
REPLY_40M = bytes([0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x50, 0x02, 0x07, 0xFD])


class Radio:
    """The radio's end of the line: answers every read-frequency frame with
    the frequency it is tuned to, and counts the questions."""

    def __init__(self, test):
        self.master, slave = os.openpty()
        test.addCleanup(os.close, self.master)
        test.addCleanup(os.close, slave)
        self.path = os.ttyname(slave)
        self.reply = REPLY_80M
        self.questions = 0
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()
        test.addCleanup(self._end)

    def tune(self, reply):
        with self._lock:
            self.reply = reply

    def report(self, frame):
        os.write(self.master, frame)

    def asked(self):
        with self._lock:
            return self.questions

    def _serve(self):
        pending = b""
        while not self._stop:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if not ready:
                continue
            try:
                pending += os.read(self.master, 64)
            except OSError:
                return
            while READ_FREQUENCY in pending:
                pending = pending.split(READ_FREQUENCY, 1)[1]
                with self._lock:
                    self.questions += 1
                    reply = self.reply
                os.write(self.master, reply)
            pending = pending[-len(READ_FREQUENCY):]

    def _end(self):
        self._stop = True
        self._thread.join(2)


def call_of(s, r):
    return log_row(s, r)[6:16].strip()


def wait_call(s, r, call):
    wait_until(lambda: call_of(s, r) == call,
               lambda: "row %d with the call %r never came; screen:\n%s" % (r, call, s.screen_text()))


def contacts_counted(s):
    for line in L.summary_box(s):
        if "YHT:" in line:
            return int(line.split("YHT:")[1].split()[0])
    raise AssertionError("no total row:\n%s" % s.screen_text())


def quit_and_save(s, log_name="Kisa 12.3.1992"):
    """Alt-X, yes; returns the FastSave file's bytes as they were while the
    quit question showed (every key before it handled), then saves."""
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    fast_saved = s.file(TMP) if os.path.exists(s.path(TMP)) else None
    s.type("K")
    s.wait_for("Talletatko")
    s.type("K")
    if "uuden" in s.screen_text():
        s.wait_for("Tiedoston nimi:")
        s.type(log_name)
        s.keys("Enter")
    return fast_saved


class SetUpKeysOnTheWaitingRow(KarveloTestCase):
    def new_log_with_one_contact(self, env=None):
        s = self.session()
        e = dict(CLOCK)
        e.update(env or {})
        open_new_log(s, CONTEST, env=e)
        L.add_contact(s, "1AB")
        return s

    def test_alt_o_alt_p_and_alt_b_make_no_contact_through_up_ctrl_r_alt_s_and_a_save(self):
        # key, the cells it changes on the row, what they show afterwards
        # (Del after the prefix removes nothing, so it is no edit either.)
        for key, start, end, shown in (("M-o", 1, 5, "0959"), ("M-p", 1, 5, "1001"),
                                       ("M-b", 50, 53, " 40"), ("DC", 6, 8, "OH")):
            with self.subTest(key=key):
                s = self.new_log_with_one_contact()
                s.keys("M-s")
                L.wait_file_size(s.path(TMP), RECORD)
                one = s.file(TMP)
                s.keys(key)
                wait_field(s, 1, start, end, shown)
                self.assertEqual("OH", call_of(s, 1))
                # ENTER is refused on the waiting row; Ctrl-R recounts, Alt-S
                # writes the FastSave file, and Up then drops the row.
                s.keys("Enter", "C-r", "M-s")
                wait_until(lambda: contacts_counted(s) == 1,
                           lambda: "the recount never came; screen:\n%s" % s.screen_text())
                s.keys("Up")
                wait_call(s, 1, "")
                self.assertEqual(1, contacts_counted(s))
                self.assertEqual(one, s.file(TMP))
                s.keys("C-r", "M-s", "Down")
                wait_call(s, 1, "OH")
                fast_saved = quit_and_save(s)
                self.assertEqual(0, s.exit_code())
                self.assertEqual(one, fast_saved)
                self.assertEqual([one], L.saved_records(self, s))
                self.assertEqual("OH1AB", L.parse_qso(one)["call"])

    def test_the_contact_typed_after_alt_p_keeps_the_changed_time(self):
        s = self.new_log_with_one_contact()
        s.keys("M-p")
        wait_field(s, 1, 1, 5, "1001")
        s.keys("C-r")                       # the editor comes back to the row
        s.keys("M-p")
        wait_field(s, 1, 1, 5, "1002")
        s.type("2CD")
        s.keys("Enter")
        wait_call(s, 1, "OH2CD")
        wait_call(s, 2, "OH")
        self.assertEqual("1002", log_row(s, 1)[1:5])
        self.assertEqual("1000", log_row(s, 2)[1:5])   # the next row follows the clock again
        quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        records = [L.parse_qso(r) for r in L.saved_records(self, s)]
        self.assertEqual([("OH1AB", 600), ("OH2CD", 602)], [(r["call"], r["time"]) for r in records])


def export_ascii(s, name):
    """F10, the File menu, "Talleta ASCIIna" to name.TXT; returns its lines
    once the menu is back (every key before it handled)."""
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("f")
    s.wait_for("Tiedosto-valikko:")
    s.keys("a")
    s.wait_for("DOS-tiedoston nimi:")
    s.type(name)
    s.keys("Enter")
    s.wait_gone("DOS-tiedoston nimi:")
    s.wait_for("Tiedosto-valikko:")
    s.keys("Escape")
    s.wait_gone("Tiedosto-valikko:")
    return s.file(name + ".TXT").split(b"\r\n")[:-1]


class KeysTypedAndErasedOnTheWaitingRow(KarveloTestCase):
    # Keys that leave the row showing what it showed untouched. (Insert sends
    # the INS message by default, and takes the call into the record first.)
    ERASED = (("Q", "BSpace"), ("Q", "Left", "DC"), ("Q", "W", "BSpace", "BSpace"),
              ("Tab", "1", "2", "BSpace", "BSpace"), ("IC", "Q", "BSpace", "IC"))

    def test_erased_keys_make_no_contact_through_enter_alt_s_ctrl_r_an_export_and_a_save(self):
        for keys in self.ERASED:
            with self.subTest(keys=keys):
                s = self.session()
                open_new_log(s, CONTEST, env=dict(CLOCK))
                L.add_contact(s, "1AB")
                s.keys("M-s")
                L.wait_file_size(s.path(TMP), RECORD)
                one = s.file(TMP)
                s.keys(*keys)
                s.keys("Enter")                 # refused on the waiting row
                wait_tone(s, (600, 150))
                s.keys("M-s", "C-r")
                self.assertEqual(1, len(export_ascii(s, "KISA")))
                self.assertEqual(1, contacts_counted(s))
                self.assertEqual("OH", call_of(s, 1))
                fast_saved = quit_and_save(s)
                self.assertEqual(0, s.exit_code())
                self.assertEqual(one, fast_saved)
                self.assertEqual([one], L.saved_records(self, s))

    def test_a_row_that_really_differs_is_a_contact(self):
        s = self.session()
        open_new_log(s, CONTEST, env=dict(CLOCK))
        L.add_contact(s, "1AB")
        s.keys("Q", "BSpace", "W", "Enter")
        wait_call(s, 1, "OHW")
        wait_call(s, 2, "OH")
        self.assertEqual(2, len(export_ascii(s, "KISA")))
        quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        self.assertEqual(["OH1AB", "OHW"], [L.parse_qso(r)["call"] for r in L.saved_records(self, s)])

    def test_alt_s_and_the_save_on_quit_hold_the_contact_as_typed_before_enter(self):
        s = self.session()
        open_new_log(s, CONTEST, env=dict(CLOCK))
        L.add_contact(s, "1AB")
        s.type("2CD")
        s.keys("Tab")
        s.type("7")
        wait_field(s, 1, 37, 40, "7  ")
        s.keys("M-s")
        L.wait_file_size(s.path(TMP), 2 * RECORD)
        typed = L.parse_qso(s.file(TMP)[RECORD:])
        self.assertEqual(("OH2CD", 7), (typed["call"], typed["numberRcvd"]))
        s.type("5")                         # after Alt-S: only the save on quit has it
        wait_field(s, 1, 37, 40, "75 ")
        quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        saved = [L.parse_qso(r) for r in L.saved_records(self, s)]
        self.assertEqual([("OH1AB", -1), ("OH2CD", 75)], [(r["call"], r["numberRcvd"]) for r in saved])


class RadioBandAndTheLog(KarveloTestCase):
    def radio_session(self, radio_file, radio):
        s = self.session()
        L.write_file(s.workdir, "KARVELO.RAD", radio_file)
        e = dict(CLOCK)
        e["KARVELO_COM1"] = radio.path
        return s, e

    def test_a_reported_band_sets_up_the_waiting_row_and_is_never_saved(self):
        radio = Radio(self)
        s, env = self.radio_session(RADIO_TUNES, radio)
        open_new_log(s, CONTEST, env=env)
        L.add_contact(s, "1AB")
        s.keys("M-s")
        L.wait_file_size(s.path(TMP), RECORD)
        one = s.file(TMP)
        radio.report(REPORT_40M)
        wait_field(s, 1, 50, 53, " 40")
        s.keys("C-r", "M-s", "Up")
        wait_call(s, 1, "")
        self.assertEqual(1, contacts_counted(s))
        self.assertEqual(one, s.file(TMP))
        # Back on the new row the band the radio reported still waits there,
        # and the contact typed on it is stored on that band.
        s.keys("Down")
        wait_call(s, 1, "OH")
        self.assertEqual(" 40", log_row(s, 1)[50:53])
        s.type("2CD")
        s.keys("Enter")
        wait_call(s, 2, "OH")
        fast_saved = quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        records = L.saved_records(self, s)
        self.assertEqual(2, len(records))
        self.assertEqual(one, records[0])
        self.assertEqual(fast_saved[:RECORD], records[0])
        self.assertEqual(("OH2CD", 40), (L.parse_qso(records[1])["call"], L.parse_qso(records[1])["band"]))

    def test_logged_contacts_keep_their_band_through_up_down_and_the_radios_reports(self):
        radio = Radio(self)
        s, env = self.radio_session(RADIO_READS, radio)
        open_new_log(s, CONTEST, env=env)
        L.add_contact(s, "1AB")                 # asked after the contact: 80 m
        self.assertEqual(1, radio.asked())
        self.assertEqual(" 80", log_row(s, 0)[50:53])
        radio.tune(REPLY_40M)                   # turned to 40 m without a report
        s.keys("Up")
        wait_call(s, 1, "")
        s.keys("Down")
        wait_call(s, 1, "OH")
        self.assertEqual(1, radio.asked())      # moving down asks nothing
        self.assertEqual(" 80", log_row(s, 0)[50:53])
        # The radio reports 40 m while the cursor rests on the logged contact:
        # that contact keeps 80, the next new row gets 40.
        s.keys("Up")
        wait_call(s, 1, "")
        radio.report(REPORT_40M)
        s.keys("Down")
        wait_call(s, 1, "OH")
        wait_field(s, 1, 50, 53, " 40")
        self.assertEqual(" 80", log_row(s, 0)[50:53])
        L.add_contact(s, "2CD")
        self.assertEqual(2, radio.asked())
        s.keys("M-s")
        fast_saved = quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        records = L.saved_records(self, s)
        self.assertEqual([("OH1AB", 80), ("OH2CD", 40)],
                         [(L.parse_qso(r)["call"], L.parse_qso(r)["band"]) for r in records])
        self.assertEqual(fast_saved, b"".join(records))

    def test_down_from_the_last_contact_of_a_loaded_log_leaves_every_band_as_loaded(self):
        radio = Radio(self)
        radio.tune(REPLY_40M)
        records = [L.qso(600 + i, call, 10 + i, number_sent=1 + i, group_sent="KALLE",
                         group_rcvd="PEKKA", band=80) for i, call in
                   enumerate(("OH1AB", "OH2CD", "OH3EF"))]
        own_groups = ("KALLE",) + ("",) * 7
        s, env = self.radio_session(RADIO_READS, radio)
        L.write_file(s.workdir, "Kisa_92.KVL",
                     L.kvl("Kisa 12.3.1992", contest=CONTEST, records=records, own_groups=own_groups))
        s.start(env=env)
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        s.type("Kisa 12.3.1992")
        s.keys("Enter")
        L.wait_main_screen(s)
        s.wait_for("Moodi: AC")
        s.keys("C-NPage")
        s.keys("Down")
        wait_call(s, 3, "OH")
        self.assertEqual(0, radio.asked())
        self.assertEqual([" 80"] * 3, [log_row(s, r)[50:53] for r in range(3)])
        L.add_contact(s, "4GH", ac=True)       # entered: takes the radio's 40 m
        self.assertEqual(1, radio.asked())
        quit_and_save(s)
        self.assertEqual(0, s.exit_code())
        saved = L.saved_records(self, s)
        self.assertEqual(4, len(saved))
        for before, after in zip(records, saved):
            self.assertEqual(before[:RECORD - 1], after[:RECORD - 1])   # all but the score flags
        self.assertEqual(("OH4GH", 40), (L.parse_qso(saved[3])["call"], L.parse_qso(saved[3])["band"]))


if __name__ == "__main__":
    unittest.main()
