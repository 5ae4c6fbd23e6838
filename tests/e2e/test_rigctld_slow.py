# SPDX-License-Identifier: GPL-3.0-or-later
"""rigctld as stations run it: behind a link that answers after 1.5 s (a
proxy of the test's own in front of the real rigctld), stopped while the
program runs (SIGSTOP: its port still takes connections, nothing answers),
started with --vfo, and a rig that refuses a tune. The band follows and
Alt-B tunes where the rig answers; what fails is said on the message row
under the log window, and the editor never waits."""
import unittest

from harness import KarveloTestCase
from entry_steps import open_new_log, wait_row
from rig_steps import RigProxy, Rigctld, alt_b_tunes_80_and_40, free_port, write_radio_file

CLOCK = {"KARVELO_CLOCK": "2024-10-05 14:10:30"}
# A read once a second, each reply 1.5 s late, on a busy machine.
SLOW_BAND_DEADLINE = 10.0
MESSAGE_ROW = 21


class SlowAndStoppedRigctld(KarveloTestCase):
    def rigctld(self, vfo=False):
        rig = Rigctld(free_port(), vfo=vfo)
        self.addCleanup(rig.stop)
        return rig

    def proxy(self, rig, **kw):
        proxy = RigProxy(rig.port, **kw)
        self.addCleanup(proxy.stop)
        return proxy

    def new_log(self, port):
        s = self.session()
        write_radio_file(s, port)
        open_new_log(s, env=CLOCK)
        wait_row(s, 0, "││ 80│")
        return s

    def message_row(self, s):
        return s.screen()[MESSAGE_ROW]

    def test_a_rigctld_answering_after_1_5_s_is_followed_and_tuned(self):
        rig = self.rigctld()
        proxy = self.proxy(rig, delay=1.5)
        s = self.new_log(proxy.port)
        self.assertNotIn("VIRHE!", s.screen_text())  # a slow first connect is no failure
        rig.set_frequency(7030000)
        wait_row(s, 0, "││ 40│", timeout=SLOW_BAND_DEADLINE)
        s.type("2AB")  # the editor takes keys while replies are on their way
        wait_row(s, 0, "│OH2AB     │")
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        rig.wait_frequency(3510000, timeout=SLOW_BAND_DEADLINE)
        rig.set_frequency(7025000)
        wait_row(s, 0, "││ 40│", timeout=SLOW_BAND_DEADLINE)
        text = s.screen_text()
        for said in ("katkesi", "ei onnistu", "VIRHE!"):
            self.assertNotIn(said, text)

    def test_a_rigctld_that_stops_answering_is_said_lost_and_taken_back(self):
        rig = self.rigctld()
        s = self.new_log(rig.port)
        rig.set_frequency(7030000)
        wait_row(s, 0, "││ 40│", timeout=SLOW_BAND_DEADLINE)
        rig.pause()
        s.wait_for("Radion ohjaus: yhteys localhost:%d katkesi" % rig.port)
        s.type("3CD")
        wait_row(s, 0, "│OH3CD     │")
        rig.resume()
        s.wait_gone("katkesi", timeout=15)
        rig.set_frequency(3550000)
        wait_row(s, 0, "││ 80│", timeout=SLOW_BAND_DEADLINE)
        self.assertIn("│OH3CD     │", s.screen()[15])

    def test_rigctld_with_vfo_is_followed_and_tuned(self):
        rig = self.rigctld(vfo=True)
        s = self.new_log(rig.port)
        rig.set_frequency(7030000)
        wait_row(s, 0, "││ 40│", timeout=SLOW_BAND_DEADLINE)
        alt_b_tunes_80_and_40(s, rig)
        self.assertNotIn("ei onnistu", s.screen_text())

    def test_a_refused_tune_is_said_on_the_message_row(self):
        rig = self.rigctld()
        rig.set_frequency(7030000)
        proxy = self.proxy(rig, refuse_tunes=True)
        s = self.new_log(proxy.port)
        wait_row(s, 0, "││ 40│", timeout=SLOW_BAND_DEADLINE)
        s.keys("M-b")
        wait_row(s, 0, "││ 80│")
        s.wait_for("Radion viritys ei onnistunut (RPRT -11)")
        self.assertIn("Radion viritys ei onnistunut (RPRT -11)", self.message_row(s))
        rig.wait_frequency(7030000)  # the rig stayed where it was


if __name__ == "__main__":
    unittest.main()
