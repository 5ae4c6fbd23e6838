# SPDX-License-Identifier: GPL-3.0-or-later
"""Radio control through Hamlib's rigctld, against the real Debian rigctld
with its dummy rig (model 1) on a free local port: a frequency set on the
rig becomes the band of the waiting row, Alt-B tunes the rig, rigctld
stopping in the middle of typing leaves the editor working and a new
rigctld on the same port is taken into use, and a rigctld that is not
there at start-up is named in the error box."""
import unittest

from harness import KarveloTestCase
from entry_steps import new_log_to_user_form, open_new_log, wait_row
from rig_steps import Rigctld, alt_b_tunes_80_and_40, free_port, write_radio_file

CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}
# The rig is asked once a second; the deadline leaves room for a busy machine.
BAND_DEADLINE = 5.0


class RigctldControl(KarveloTestCase):
    def rigctld(self, port):
        rig = Rigctld(port)
        self.addCleanup(rig.stop)
        return rig

    def session_with_radio(self, port, **radio):
        s = self.session()
        write_radio_file(s, port, **radio)
        return s

    def new_log_on_40m(self):
        """A new log whose band follows the rig from 80 m to 40 m; returns
        (port, rig, session)."""
        port = free_port()
        rig = self.rigctld(port)
        s = self.session_with_radio(port)
        open_new_log(s, env=CLOCK)
        # The dummy rig starts on 2 m, no band of this contest.
        wait_row(s, 0, "││ 80│")
        rig.set_frequency(7030000)
        wait_row(s, 0, "││ 40│", timeout=BAND_DEADLINE)
        return port, rig, s

    def test_the_rig_frequency_sets_the_band_and_alt_b_tunes_the_rig(self):
        _, rig, s = self.new_log_on_40m()
        alt_b_tunes_80_and_40(s, rig)

    def test_a_stopped_rigctld_leaves_the_editor_working_and_a_new_one_is_taken(self):
        port, rig, s = self.new_log_on_40m()
        s.type("1")  # after the default prefix OH
        wait_row(s, 0, "│OH1       │")
        rig.stop()
        s.wait_for("Radion ohjaus: yhteys localhost:%d katkesi" % port)
        self.assertNotIn("VIRHE!", s.screen_text())
        s.type("AB")
        wait_row(s, 0, "│OH1AB     │")
        s.keys("Enter")
        wait_row(s, 1, "│OH        │")
        rig = self.rigctld(port)
        s.wait_gone("katkesi", timeout=15)
        rig.set_frequency(3550000)
        wait_row(s, 1, "││ 80│", timeout=BAND_DEADLINE)
        self.assertIn("│OH1AB     │", s.screen()[15])

    def test_a_rigctld_not_running_at_start_up_is_named_and_found_later(self):
        port = free_port()
        s = self.session_with_radio(port)
        s.start(env=CLOCK)
        new_log_to_user_form(s)
        s.keys("Enter")
        s.wait_for("VIRHE!")
        s.wait_for("Radion ohjaus: yhteys osoitteeseen")
        s.wait_for("localhost:%d ei onnistu" % port)
        s.keys("Escape")
        s.wait_gone("VIRHE!")
        s.type("2XY")
        wait_row(s, 0, "│OH2XY     │")
        rig = self.rigctld(port)
        rig.set_frequency(7030000)
        wait_row(s, 0, "││ 40│", timeout=15)


if __name__ == "__main__":
    unittest.main()
