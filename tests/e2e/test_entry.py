"""Contact entry as an operator meets it: the main screen after a new log,
typing and storing contacts, dupes, the record commands, the period change
of the sent group, help, quitting and a full log."""
import time
import unittest

from harness import KarveloTestCase
from entry_steps import (CONTEST_LIST, counts, cursor, log_row, memory_for, open_new_log, score,
                         wait_row)

CLOCK = "2024-10-05 14:10:30"
EMPTY_ROW = "│    │          ││   │   │     ││   │   │     │ ││   │ "


def field(line, first, last):
    """Columns first..last of a log row."""
    return line[first:last + 1]


class EntryTestCase(KarveloTestCase):
    def new_log(self, contest="Viitosten Syysottelu", groups=("KALLE",), number=None,
                clock=CLOCK, frozen=False, memory=None):
        s = self.session()
        env = {"KARVELO_CLOCK": clock}
        if frozen:
            env["KARVELO_CLOCK_FROZEN"] = "1"
        if memory is not None:
            env["KARVELO_MEMORY"] = str(memory)
        open_new_log(s, contest, groups, number, env=env)
        wait_row(s, 0, "│OH        │")
        return s

    def enter(self, s, call_rest, number, row):
        """One contact with a complete call and a three-digit number; waits for
        the next row to show up at window row `row`."""
        s.type(call_rest + number)
        s.keys("Enter")
        return wait_row(s, row, "│OH        │")

    def wait_summary(self, s, label, expected, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if counts(s, label) == expected:
                return
            time.sleep(0.05)
        self.assertEqual(expected, counts(s, label), s.screen_text())


class MainScreen(EntryTestCase):
    def test_layout_after_a_new_log(self):
        s = self.new_log()
        lines = s.screen()
        # Side window (district map) and the three boxes on the right.
        self.assertTrue(lines[0].startswith("╔"), lines[0])
        self.assertIn(" Piirikartta ", lines[0][:54])
        self.assertEqual("╔", lines[0][56])
        self.assertIn("QSO-vauhti/10min", lines[0][56:])
        self.assertEqual("╚", lines[8][56])
        self.assertEqual("╔", lines[9][56])
        self.assertIn(" Status ", lines[9][56:])
        self.assertEqual("╚", lines[13][56])
        self.assertEqual("╔", lines[14][56])
        self.assertIn(" Yhteenveto ", lines[14][56:])
        self.assertEqual("╚", lines[24][56])
        # Rate chart labels, each with an empty chart row after it.
        for row, label in zip(range(1, 8), ["3½", " 3", "2½", " 2", "1½", " 1", " ½"]):
            self.assertEqual(label + " " * 20, lines[row][57:79], row)
        # Status box contents.
        self.assertEqual("   Insert: OFF", lines[10][58:72])
        self.assertEqual("    Moodi: IC", lines[11][58:71])
        # Summary labels and zero counts.
        self.assertEqual(" QSO Dupe Mult", lines[16][64:78])
        for row, label in zip(range(17, 21), ["1/80: ", "1/40: ", "2/40: ", "2/80: "]):
            self.assertEqual(label + "   0    0    0", lines[row][58:78], row)
        self.assertEqual(" YHT:    0    0    0", lines[21][58:78])
        self.assertEqual("   Pisteet: 0      ", lines[23][58:77])
        # Key hints, date, header.
        self.assertEqual("F10=Päävalikko", lines[10][40:54])
        self.assertEqual("    Alt-H=Apua", lines[11][40:54])
        self.assertEqual("05.10.2024", lines[10][6:16])
        self.assertEqual("┌────┬──────────┐┌── Annettu ──┐┌─── Saatu ───┬─┐┌───┐", lines[12][:54])
        self.assertEqual("│Aika│Kutsu     ││RST│Num│Ryhmä││RST│Num│Ryhmä│I││Bnd│", lines[13][:54])
        self.assertEqual("├────┼──────────┤├───┼───┼─────┤├───┼───┼─────┼─┤├───┤", lines[14][:54])
        # The new row: time, prefix, reports, first serial, own group, band.
        self.assertEqual("│1410│OH        ││599│001│KALLE││599│   │     │ ││ 80│ ", lines[15][:55])
        for row in range(16, 21):
            self.assertEqual(EMPTY_ROW, lines[row][:55], row)
        self.assertEqual((8, 15), cursor(s))  # after the prefix "OH"
        # Bottom lines.
        self.assertEqual("Tiedosto: <UUSI TIEDOSTO>", lines[22][:25])
        self.assertEqual("Viitosten Syysottelu".ljust(32) + "   05.10.24", lines[23][:43])
        self.assertTrue(lines[24].startswith("Käyttäjä: "), lines[24])

    def test_clock_runs_from_column_19_of_row_10(self):
        s = self.new_log()
        first = s.screen()[10][19:27]
        self.assertRegex(first, r"^14:10:3\d$")
        deadline = time.time() + 5
        while s.screen()[10][19:27] == first and time.time() < deadline:
            time.sleep(0.1)
        later = s.screen()[10][19:27]
        self.assertRegex(later, r"^14:1\d:\d\d$")
        self.assertGreater(later, first)


class TypingAndStoring(EntryTestCase):
    def test_digits_after_a_complete_call_land_in_the_received_number(self):
        s = self.new_log()
        s.type("2ABC12")
        row = wait_row(s, 0, "│12 │")
        self.assertEqual("OH2ABC    ", field(row, 6, 15))
        self.assertEqual("12 ", field(row, 37, 39))

    def test_enter_stores_scores_and_opens_the_next_serial(self):
        s = self.new_log(frozen=True)
        s.type("2ABC12")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        first = log_row(s, 0)
        self.assertEqual("│1410│OH2ABC    ││599│001│KALLE││599│012│     │ ││ 80│*", first)
        second = log_row(s, 1)
        self.assertEqual("002", field(second, 22, 24))
        self.assertEqual((8, 16), cursor(s))
        self.assertEqual((1, 0, 1), counts(s, "1/80:"))
        self.assertEqual((1, 0, 1), counts(s, " YHT:"))
        self.assertEqual(55, score(s))  # 5 points + 1 multiplier x 50
        # One contact in a 10-minute bin is too slow to show; a second one
        # in the same bin draws "_" a quarter below the "½" row.
        self.assertEqual(" " * 20, s.screen()[7][59:79])
        self.enter(s, "3DEF", "034", 2)
        self.assertEqual((2, 0, 2), counts(s, " YHT:"))
        self.assertEqual(110, score(s))
        self.assertEqual("_", s.screen()[7][59])
        self.assertEqual("003", field(log_row(s, 2), 22, 24))

    def test_enter_on_an_untouched_row_only_beeps(self):
        s = self.new_log()
        s.keys("Enter")
        deadline = time.time() + 3
        while (600, 150) not in s.tones() and time.time() < deadline:
            time.sleep(0.05)
        self.assertIn((600, 150), s.tones())
        self.assertEqual(EMPTY_ROW, log_row(s, 1))
        self.assertEqual((0, 0, 0), counts(s, " YHT:"))


class Dupes(EntryTestCase):
    def test_same_call_same_period_and_band_is_a_dupe(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2ABC", "012", 1)
        s.type("2ABC")
        s.keys("Tab")  # leaving the call field runs the dupe test
        s.wait_for("*** D U P E ***")
        self.assertEqual("*** D U P E ***", s.screen()[11][18:33])
        s.type("013")
        s.keys("Enter")
        wait_row(s, 2, "│OH        │")
        self.assertEqual("D", log_row(s, 1)[54])
        self.assertEqual("*", log_row(s, 0)[54])
        self.wait_summary(s, " YHT:", (1, 1, 1))
        self.assertEqual(55, score(s))
        self.assertIn((1000, 150), s.tones())
        self.assertIn((900, 150), s.tones())

    def test_same_call_on_the_other_band_is_no_dupe(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2ABC", "012", 1)
        s.keys("M-b")
        wait_row(s, 1, "││ 40│")
        s.type("2ABC")
        s.keys("Tab")
        s.type("013")
        s.keys("Enter")
        wait_row(s, 2, "│OH        │")
        self.assertNotIn("D U P E", s.screen_text())
        self.assertEqual("*", log_row(s, 1)[54])  # district 2 is new on 40 m
        self.wait_summary(s, " YHT:", (2, 0, 2))
        self.assertEqual((1, 0, 1), counts(s, "1/40:"))


class RecordCommands(EntryTestCase):
    CALLS = ["2AA", "3BB", "4CC", "5DD", "6EE", "7FF", "8GG", "9HH"]

    def eight_contacts(self, s):
        for i, call in enumerate(self.CALLS):
            self.enter(s, call, "%03d" % (i + 1), min(i + 1, 5))

    def calls_shown(self, s):
        return [log_row(s, r)[6:16].strip() for r in range(6)]

    def wait_calls(self, s, expected, timeout=5.0):
        deadline = time.time() + timeout
        while time.time() < deadline and self.calls_shown(s) != expected:
            time.sleep(0.05)
        self.assertEqual(expected, self.calls_shown(s), s.screen_text())

    def test_up_on_an_untouched_new_row_removes_it(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2AA", "001", 1)
        s.keys("Up")
        wait_row(s, 1, EMPTY_ROW)
        self.assertEqual((8, 15), cursor(s))
        self.assertEqual((1, 0, 1), counts(s, " YHT:"))

    def test_paging_moves_as_the_window_allows(self):
        s = self.new_log(frozen=True)
        self.eight_contacts(s)
        self.wait_calls(s, ["OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH", "OH"])
        s.keys("Up")  # the untouched row goes; 8 records remain
        self.wait_calls(s, ["OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH", ""])
        self.assertEqual((8, 19), cursor(s))
        # PgUp from record 7: record 1, the window starts at record 0.
        s.keys("PPage")
        self.wait_calls(s, ["OH2AA", "OH3BB", "OH4CC", "OH5DD", "OH6EE", "OH7FF"])
        self.assertEqual((8, 16), cursor(s))
        s.keys("C-PPage")
        time.sleep(0.3)
        self.assertEqual((8, 15), cursor(s))
        # PgDn from record 0: record 6, the window ends with the last record.
        s.keys("NPage")
        self.wait_calls(s, ["OH4CC", "OH5DD", "OH6EE", "OH7FF", "OH8GG", "OH9HH"])
        self.assertEqual((8, 19), cursor(s))
        s.keys("C-NPage")
        time.sleep(0.3)
        self.assertEqual((8, 20), cursor(s))
        s.keys("C-PPage")
        self.wait_calls(s, ["OH2AA", "OH3BB", "OH4CC", "OH5DD", "OH6EE", "OH7FF"])
        self.assertEqual((8, 15), cursor(s))

    def test_ctrl_n_inserts_above_and_ctrl_y_deletes_with_rescoring(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:3]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        self.assertEqual((3, 0, 3), counts(s, " YHT:"))
        s.keys("Up", "Up")  # drop the new row, then up to OH3BB
        time.sleep(0.3)
        self.assertEqual(16, cursor(s)[1])
        s.keys("C-n")
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "OH4CC", "", ""])
        self.assertEqual((8, 16), cursor(s))
        s.type("2XY")
        s.keys("Enter")
        self.wait_summary(s, " YHT:", (4, 0, 3))  # OH2 already counted as a mult
        self.assertEqual("OH2XY", log_row(s, 1)[6:16].strip())
        self.assertEqual(4 * 5 + 3 * 50, score(s))
        # Ctrl-Y on OH3BB (now record 2, where ENTER moved the cursor).
        self.assertEqual((8, 17), cursor(s))
        s.keys("C-y")
        self.wait_calls(s, ["OH2AA", "OH2XY", "OH4CC", "", "", ""])
        self.wait_summary(s, " YHT:", (3, 0, 2))
        self.assertEqual(3 * 5 + 2 * 50, score(s))
        self.assertEqual((3, 0, 2), counts(s, "1/80:"))

    def test_up_on_an_inserted_row_keeps_it_as_a_contact(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:2]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        s.keys("Up")  # drop the new row; the cursor is on OH3BB
        wait_row(s, 2, EMPTY_ROW)
        s.keys("C-n")
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "", "", ""])
        s.keys("Up")
        time.sleep(0.3)
        self.assertEqual((8, 15), cursor(s))
        self.wait_calls(s, ["OH2AA", "OH", "OH3BB", "", "", ""])
        self.wait_summary(s, " YHT:", (3, 0, 2))

    def test_deleting_the_only_contact_leaves_a_new_first_row(self):
        s = self.new_log(frozen=True)
        self.enter(s, "2AA", "001", 1)
        s.keys("Up")
        wait_row(s, 1, EMPTY_ROW)
        s.keys("C-y")
        wait_row(s, 0, "│OH        │")
        self.assertEqual("│1410│OH        ││599│001│KALLE││599│   │     │ ││ 80│ ", log_row(s, 0))
        self.assertEqual(EMPTY_ROW, log_row(s, 1))
        self.wait_summary(s, " YHT:", (0, 0, 0))
        self.assertEqual(0, score(s))

    def test_ctrl_f_copies_the_band_down(self):
        s = self.new_log(frozen=True)
        for i, call in enumerate(self.CALLS[:3]):
            self.enter(s, call, "%03d" % (i + 1), i + 1)
        s.keys("C-PPage")
        time.sleep(0.3)
        s.keys("Tab", "Tab", "Tab", "Tab")  # number, group, mark, band
        time.sleep(0.2)
        self.assertEqual((50, 15), cursor(s))
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.keys("C-f")
        s.wait_for("Kuinka monta kenttää alaspäin haluat")
        s.wait_for("(ENTER=loppuun asti, ESC lopettaa)")
        s.keys("Enter")
        wait_row(s, 2, "││ 40│")
        self.assertEqual(" 40", field(log_row(s, 1), 50, 52))
        # The copies are scored at the next full recount.
        s.keys("C-r")
        self.wait_summary(s, "1/40:", (3, 0, 3))
        self.assertEqual((0, 0, 0), counts(s, "1/80:"))

    def test_ctrl_f_in_the_call_field_is_refused(self):
        s = self.new_log(frozen=True)
        s.keys("C-f")
        s.wait_for("Valittuun kenttään ei voi kopioida arvoja!")

    def test_alt_o_and_alt_p_move_the_time_and_alt_b_toggles_the_band(self):
        s = self.new_log(frozen=True)
        s.keys("M-o")
        wait_row(s, 0, "│1409│")
        s.keys("M-p", "M-p")
        wait_row(s, 0, "│1411│")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        s.keys("M-b")
        wait_row(s, 0, "││ 40│")
        s.type("2ABC012")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        self.assertEqual("│1411│OH2ABC    ││599│001│KALLE││599│012│     │ ││ 40│*",
                         log_row(s, 0))
        self.wait_summary(s, "1/40:", (1, 0, 1))
        self.assertEqual(6, s.tones().count((1500, 150)))


class PeriodChange(EntryTestCase):
    def test_sent_group_follows_the_clock_into_the_next_period(self):
        s = self.new_log("Peruskilpailu (yleisl. CW)", ("AAAAA", "bbbbb", "CCCCC", "DDDDD"),
                         number=123, clock="2024-10-05 14:14:52")
        self.assertEqual("│1414│OH        ││599│123│AAAAA││599│   │     │ ││ 80│ ",
                         log_row(s, 0))
        self.assertNotIn((2000, 150), s.tones())
        row = wait_row(s, 0, "│BBBBB│", timeout=15)
        self.assertEqual("1415", field(row, 1, 4))
        self.assertIn((2000, 150), s.tones())
        self.assertEqual("   2: ", s.screen()[18][58:64])

    def test_own_group_dialog_asks_one_group_per_period(self):
        s = self.session()
        s.start(env={"KARVELO_CLOCK": CLOCK})
        s.wait_for("Tiedoston nimi")
        s.keys("Enter")
        s.wait_for("<UUSI>")
        s.keys("Enter")
        s.wait_for("Valitse säännöt")
        for _ in range(CONTEST_LIST.index("Peruskilpailu (yleisl. CW)")):
            s.keys("Down")
        s.keys("Enter")
        for k in range(1, 5):
            s.wait_for("Ryhmä jaksolle #%d: " % k)
            s.type("G%d" % k)
            s.keys("Enter")
        s.wait_for("Kuntanumerosi: ")


class HelpAndQuit(EntryTestCase):
    def test_alt_h_shows_the_commands(self):
        s = self.new_log()
        s.keys("M-h")
        s.wait_for("Karvelon tuntemat komennot")
        text = s.screen_text()
        self.assertIn("F10 = Päävalikko", text)
        self.assertIn("Ctrl-Y = Poistaa senhetkisen rivin", text)
        self.assertIn("Alt-I = CW:n annon alustus", text)
        s.keys("Enter")
        s.wait_gone("Karvelon tuntemat komennot")
        s.wait_for("F10=Päävalikko")
        self.assertEqual("│OH        │", log_row(s, 0)[5:17])

    def test_alt_x_k_then_no_save_ends_with_0(self):
        s = self.new_log()
        self.enter(s, "2ABC", "012", 1)
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("k")
        s.wait_for("Varmistus")
        s.wait_gone("Oletko varma")
        s.keys("e")
        self.assertEqual(0, s.exit_code())

    def test_esc_at_the_quit_question_goes_on_to_the_save_question(self):
        s = self.new_log()
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("Escape")
        s.wait_gone("Oletko varma")
        s.wait_for("Varmistus")
        s.keys("e")
        self.assertEqual(0, s.exit_code())

    def test_any_other_key_at_the_quit_question_stays(self):
        s = self.new_log()
        s.keys("M-x")
        s.wait_for("Oletko varma, että haluat lopettaa?")
        s.keys("x")
        s.wait_gone("Oletko varma")
        s.type("2ABC")
        wait_row(s, 0, "│OH2ABC    │")


class FullLog(EntryTestCase):
    # The smallest log the program accepts holds 100 records: 99 contacts.
    CAPACITY = 100

    @staticmethod
    def call(i):
        letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        return "2" + letters[i // 26 % 26] + letters[i % 26] + "Q"

    def burst(self, s, first, last):
        """Contacts first..last-1 typed in one go (no key here is one that a
        message box would take)."""
        s.type("".join(self.call(i) + "\r" for i in range(first, last)))

    def test_warning_at_50_left_and_refusal_when_full(self):
        C = self.CAPACITY
        s = self.new_log(frozen=True, memory=memory_for(C))
        warn = "Varoitus: Muistiä jäljellä enää 50 QSOon!"
        full = "Muistia ei ole enää jäljellä!"
        # Contact 49 makes the new row the 50th record (C - 50).
        self.burst(s, 0, 48)
        wait_row(s, 4, "│OH%-8s│" % self.call(47))
        self.assertNotIn(warn, s.screen_text())
        self.burst(s, 48, 49)
        s.wait_for(warn)
        s.keys("Enter")
        s.wait_gone(warn)
        self.burst(s, 49, C - 2)
        wait_row(s, 4, "│OH%-8s│" % self.call(C - 3))
        self.assertNotIn(full, s.screen_text())
        self.assertNotIn(warn, s.screen_text())
        self.wait_summary(s, " YHT:", (C - 2, 0, 1))
        self.burst(s, C - 2, C - 1)  # contact 99 fills the log
        s.wait_for(full)
        self.assertNotIn(warn, s.screen_text())
        s.keys("Enter")
        s.wait_gone(full)
        # The cursor stays on the last contact; no new row was made.
        row = log_row(s, 5)
        self.assertEqual("OH" + self.call(C - 2), row[6:16].strip())
        self.assertEqual(20, cursor(s)[1])
        self.wait_summary(s, " YHT:", (C - 1, 0, 1))
        # Ctrl-N in the full log is refused the same way.
        s.keys("C-n")
        s.wait_for(full)
        s.keys("Enter")
        s.wait_gone(full)
        self.assertEqual(row, log_row(s, 5))

    def test_refused_row_leaves_each_contact_shown_once(self):
        # After the refusal the cursor stays on the last contact, on the
        # bottom row; the row above it must show the contact before it, not
        # a second copy of the last one.
        C = self.CAPACITY
        s = self.new_log(frozen=True, memory=memory_for(C))
        self.burst(s, 0, 49)
        s.wait_for("Varoitus: Muistiä jäljellä enää 50 QSOon!")
        s.keys("Enter")
        self.burst(s, 49, C - 1)
        s.wait_for("Muistia ei ole enää jäljellä!")
        s.keys("Enter")
        s.wait_gone("Muistia ei ole enää jäljellä!")
        shown = [log_row(s, r)[6:16].strip() for r in range(6)]
        self.assertEqual(["OH" + self.call(i) for i in range(C - 7, C - 1)], shown)
        self.assertEqual(20, cursor(s)[1])


if __name__ == "__main__":
    unittest.main()
