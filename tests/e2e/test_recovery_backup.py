# SPDX-License-Identifier: GPL-3.0-or-later
"""The crashed run's $KARVELO.TMP is kept as $KARVELO.BAK until its contacts
are safe: a mistaken E at the recovery question, or a log too small for the
file, loses nothing, and the next start offers the kept contacts again."""
import os
import unittest

from harness import KarveloTestCase
import log_steps as L
from entry_steps import memory_for

TMP = "$KARVELO.TMP"
BAK = "$KARVELO.BAK"


def records(n):
    return [L.qso(600 + i, "OH%dA%s" % (i % 10, chr(65 + i % 26)), i + 1) for i in range(n)]


def calls_of(data):
    return [L.parse_qso(data[i:i + 37])["call"] for i in range(0, len(data) - 36, 37)]


class RecoveryBackup(KarveloTestCase):
    def answer_recovery(self, s, name, count, answer, env=None):
        """A start that meets the recovery question for the named file."""
        e = dict(L.CLOCK)
        e.update(env or {})
        s.start(env=e)
        s.wait_for("Hakemistosta löytyi %s tiedosto!" % name)
        s.wait_for("Tiedosto %s sisältää %d QSOa." % (name, count))
        s.wait_for("Haluatko ladata nämä QSOt muistiin?")
        s.type(answer)

    def test_answer_e_keeps_the_contacts_for_the_next_start(self):
        s = self.session()
        crashed = b"".join(records(3))
        L.write_file(s.workdir, TMP, crashed)
        self.answer_recovery(s, TMP, 3, "E")
        s.wait_for("QSOja ei ladattu. Ne ovat tallessa")
        s.wait_for("tiedostossa $KARVELO.BAK ja tarjotaan")
        self.assertEqual(crashed, s.file(BAK))
        s.keys("Enter")
        s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
        self.assertEqual(b"", s.file(TMP))            # this run's own, fresh file
        s.keys("Escape")
        self.assertEqual(0, s.exit_code())
        self.assertFalse(os.path.exists(s.path(TMP)))
        self.assertEqual(crashed, s.file(BAK))

        # The next start offers the kept file; K brings every contact back.
        L.clear_screen(s)
        self.answer_recovery(s, BAK, 3, "K")
        L.wait_main_screen(s)
        self.assertEqual("<NULL>", s.screen()[23][:30].strip())
        self.assertEqual(calls_of(crashed), L.window_calls(s)[:3])
        # In this run's file now, so the copy is gone.
        self.assertEqual(crashed, s.file(TMP))
        self.assertFalse(os.path.exists(s.path(BAK)))
        self.assertEqual(0, L.quit_without_saving(s))

    def test_a_log_smaller_than_the_file_keeps_the_whole_file(self):
        s = self.session()
        crashed = b"".join(records(130))
        L.write_file(s.workdir, TMP, crashed)
        small = {"KARVELO_MEMORY": memory_for(100)}     # the smallest log: 99 contacts
        self.answer_recovery(s, TMP, 130, "K", env=small)
        s.wait_for("VAROITUS: Koko tiedosto ei mahtunut muistiin!")
        s.wait_for("Kaikki QSOt ovat tallessa tiedostossa")
        s.keys("Enter")
        L.wait_main_screen(s)
        self.assertEqual(crashed, s.file(BAK))
        self.assertEqual(crashed[:99 * 37], s.file(TMP))   # what the log holds
        self.assertEqual(0, L.quit_without_saving(s))
        self.assertEqual(crashed, s.file(BAK))

        # With room enough the next start brings all 130 back.
        L.clear_screen(s)
        self.answer_recovery(s, BAK, 130, "K")
        L.wait_main_screen(s)
        self.assertEqual(crashed, s.file(TMP))
        self.assertFalse(os.path.exists(s.path(BAK)))
        self.assertEqual(0, L.quit_without_saving(s))

    def test_taking_the_contacts_leaves_no_copy(self):
        s = self.session()
        L.write_file(s.workdir, BAK, b"\x41" * 37 * 4)    # an older copy
        crashed = b"".join(records(2))
        L.write_file(s.workdir, TMP, crashed)
        self.answer_recovery(s, TMP, 2, "K")
        L.wait_main_screen(s)
        self.assertEqual(crashed, s.file(TMP))
        self.assertFalse(os.path.exists(s.path(BAK)))
        self.assertEqual(0, L.quit_without_saving(s))


if __name__ == "__main__":
    unittest.main()
