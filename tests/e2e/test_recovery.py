# SPDX-License-Identifier: GPL-3.0-or-later
"""FastSave and crash recovery as an operator meets them: Alt-S before a
crash, AutoSave "AINA", the terminal window closed in mid-contest, SIGTERM,
and the recovery question at the next start."""
import os
import signal
import unittest

from harness import KarveloTestCase
import log_steps as L

TMP = "$KARVELO.TMP"
CALLS = ["OH2ABC", "OH3XYZ", "OH4QQ"]


def enter_three(s):
    L.add_contact(s, "2ABC", "91")
    L.add_contact(s, "3XYZ", "45")
    L.add_contact(s, "4QQ", "7")


class RecoveryTest(KarveloTestCase):
    def assert_tmp_holds(self, s, calls):
        data = s.file(TMP)
        self.assertEqual(37 * len(calls), len(data))
        self.assertEqual(calls, [L.parse_qso(data[37 * i:37 * i + 37])["call"]
                                 for i in range(len(calls))])

    def restart_and_recover(self, s, count, calls):
        """Next start: the question with the count; K takes the contacts."""
        L.clear_screen(s)
        s.start(env=L.CLOCK)
        s.wait_for("Hakemistosta löytyi $KARVELO.TMP tiedosto!")
        s.wait_for("Tiedosto $KARVELO.TMP sisältää %d QSOa." % count)
        s.wait_for("Haluatko ladata nämä QSOt muistiin?")
        s.type("K")
        L.wait_main_screen(s)
        s.wait_for("Moodi: AC")
        self.assertEqual("<NULL>", s.screen()[23][:30].strip())
        self.assertEqual(calls, L.window_calls(s)[:len(calls)])
        self.assert_tmp_holds(s, calls)   # written back at once: a second crash keeps them

    def quit_and_check_tmp_removed(self, s):
        self.assertEqual(0, L.quit_without_saving(s))   # recovered contacts are unsaved
        self.assertFalse(os.path.exists(s.path(TMP)))


class AfterACrash(RecoveryTest):
    def test_alt_s_then_sigkill_brings_back_the_fastsaved_contacts(self):
        # An existing KARVELO.CFG with AutoSave OFF keeps it: only Alt-S saves.
        d = L.make_workdir(self)
        L.write_config(self, d, auto_save=0)
        s = L.session_in(self, d)
        L.new_log(s)
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        s.keys("M-s")
        L.wait_file_size(s.path(TMP), 2 * 37)
        L.add_contact(s, "4QQ", "7")                     # after the FastSave: lost
        self.assertIn((800, 150), s.tones())
        L.signal_program(s, signal.SIGKILL)
        self.assert_tmp_holds(s, CALLS[:2])
        self.restart_and_recover(s, 2, CALLS[:2])
        self.quit_and_check_tmp_removed(s)

    def test_autosave_always_keeps_every_stored_contact(self):
        d = L.make_workdir(self)
        L.write_config(self, d, auto_save=1)
        s = L.session_in(self, d)
        L.new_log(s)
        enter_three(s)
        L.wait_file_size(s.path(TMP), 3 * 37)
        L.signal_program(s, signal.SIGKILL)
        self.assert_tmp_holds(s, CALLS)
        self.restart_and_recover(s, 3, CALLS)
        self.quit_and_check_tmp_removed(s)

    def test_default_settings_lose_nothing_to_sigkill_straight_after_a_contact(self):
        # No KARVELO.CFG: the defaults, AutoSave "AINA". The kill comes as soon
        # as each contact shows stored, without waiting for the file.
        s = self.session()
        L.new_log(s)
        self.assertEqual(1, int.from_bytes(s.file("KARVELO.CFG")[470 + 38:470 + 40], "little"))
        enter_three(s)
        L.signal_program(s, signal.SIGKILL)
        self.assert_tmp_holds(s, CALLS)
        self.restart_and_recover(s, 3, CALLS)
        self.quit_and_check_tmp_removed(s)
        # The first contact of a log alone, killed as soon as it shows.
        s = self.session()
        L.new_log(s)
        L.add_contact(s, "2ABC", "91")
        L.signal_program(s, signal.SIGKILL)
        self.assert_tmp_holds(s, CALLS[:1])

    def test_closing_the_terminal_window_offers_every_contact(self):
        d = L.make_workdir(self)
        s = L.session_in(self, d)
        L.new_log(s)
        enter_three(s)
        s.type("5ZZ")                                     # a row still being typed
        s.wait_for("OH5ZZ")
        s._tmux("kill-window", "-t", "main", check=False)   # SIGHUP to the program
        L.wait_program_gone(d)
        self.assertTrue(os.path.exists(os.path.join(d, TMP)))
        s = L.session_in(self, d)
        # The half-typed row is either left out or kept as typed, never
        # written as the untouched record (a contact with the call "OH").
        data = s.file(TMP)
        calls = [L.parse_qso(data[i:i + 37])["call"] for i in range(0, len(data), 37)]
        self.assertIn(calls, [CALLS, CALLS + ["OH5ZZ"]])
        self.assert_tmp_holds(s, calls)
        self.restart_and_recover(s, len(calls), calls)
        self.quit_and_check_tmp_removed(s)

    def test_sigterm_saves_the_contacts_and_ends_with_1(self):
        s = self.session()
        L.new_log(s)
        L.add_contact(s, "2ABC", "91")
        L.add_contact(s, "3XYZ", "45")
        pids = L.program_pids(s.workdir)
        self.assertEqual(1, len(pids))
        os.kill(pids[0], signal.SIGTERM)
        self.assertEqual(1, s.exit_code())
        self.assert_tmp_holds(s, CALLS[:2])
        self.restart_and_recover(s, 2, CALLS[:2])
        self.quit_and_check_tmp_removed(s)


    def test_a_second_crash_right_after_recovery_keeps_the_contacts(self):
        s = self.session()
        L.write_file(s.workdir, TMP, b"".join(L.sample_records()))
        calls = ["OH2ABC", "OH3XYZ", "OH2ABC"]
        self.restart_and_recover(s, 3, calls)
        L.signal_program(s, signal.SIGKILL)        # no FastSave since the recovery
        self.assert_tmp_holds(s, calls)
        self.restart_and_recover(s, 3, calls)
        self.quit_and_check_tmp_removed(s)


class LeftOverFiles(RecoveryTest):
    def test_file_sizes_give_the_count_and_partial_records_are_ignored(self):
        records = [L.qso(600 + i, "OH%dAA" % i, i + 1) for i in range(5)]
        cases = [(b"\x07" * 20, 0, []),
                 (b"".join(records) + b"\x07" * 10, 5, ["OH%dAA" % i for i in range(5)])]
        for data, count, calls in cases:
            with self.subTest(size=len(data)):
                s = self.session()
                L.write_file(s.workdir, TMP, data)
                self.restart_and_recover(s, count, calls)
                self.quit_and_check_tmp_removed(s)

    def test_answer_e_leaves_them_and_the_file_is_emptied(self):
        s = self.session()
        L.write_file(s.workdir, TMP, b"".join(L.sample_records()))
        s.start(env=L.CLOCK)
        s.wait_for("Tiedosto $KARVELO.TMP sisältää 3 QSOa.")
        s.type("E")
        s.wait_for("QSOja ei ladattu.")          # kept as $KARVELO.BAK
        s.keys("Enter")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        self.assertEqual(b"", s.file(TMP))
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertFalse(os.path.exists(s.path(TMP)))

    def test_empty_file_asks_nothing(self):
        s = self.session()
        L.write_file(s.workdir, TMP, b"")
        L.start_to_prompt(s)
        self.assertNotIn("Hakemistosta", s.screen_text())
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertFalse(os.path.exists(s.path(TMP)))


if __name__ == "__main__":
    unittest.main()
