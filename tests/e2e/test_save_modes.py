# SPDX-License-Identifier: GPL-3.0-or-later
"""Files the program saves by replacing them keep their permissions: a
private (0600) log and config file stay private after a save."""
import os
import stat
import time
import unittest

from harness import KarveloTestCase
import log_steps as L


def mode_of(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def wait_replaced(path, inode, timeout=10.0):
    """Waits until a new file (a save renamed over the old one) has the name."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path) and os.stat(path).st_ino != inode:
            return
        time.sleep(0.05)
    raise AssertionError("%s was never replaced" % path)


class SaveModes(KarveloTestCase):
    def test_a_private_log_and_config_stay_private(self):
        d = L.make_workdir(self)
        L.write_file(d, "OMA.KVL", L.kvl("Oma kisa", records=L.sample_records()))
        L.write_config(self, d)
        for name in ("OMA.KVL", "KARVELO.CFG"):
            os.chmod(os.path.join(d, name), 0o600)
        s = L.session_in(self, d)
        L.open_log(s, "OMA")
        s.wait_for("Oma kisa")

        # The user information form saves the config file when accepted.
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("a")
        s.wait_for("Asetukset-valikko")
        s.keys("u")
        s.wait_for("Kilpailun päivämäärä:")
        before = os.stat(s.path("KARVELO.CFG")).st_ino
        s.keys("Enter")
        s.wait_gone("Kilpailun päivämäärä:")
        wait_replaced(s.path("KARVELO.CFG"), before)
        self.assertEqual(0o600, mode_of(s.path("KARVELO.CFG")))
        s.keys("Escape")
        s.wait_gone("PÄÄVALIKKO:")

        s.keys("C-NPage", "Down")
        L.add_contact(s, "9NEW", "12", ac=True)
        L.save_current_on_quit(s)
        self.assertEqual(0, s.exit_code())
        saved = s.file("OMA.KVL")
        self.assertEqual(L.HEAD_SIZE + 4 * L.RECORD_SIZE, len(saved))
        self.assertEqual(0o600, mode_of(s.path("OMA.KVL")))


if __name__ == "__main__":
    unittest.main()
