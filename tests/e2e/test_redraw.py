# SPDX-License-Identifier: GPL-3.0-or-later
"""Ctrl-R as the operator's redraw key: something else writes onto the
terminal behind the program's back (a wall message that scrolls the screen,
a background job printing over the window), and Ctrl-R paints the whole
window again, not only the cells the program itself changed."""
import time
import unittest

from harness import KarveloTestCase
import log_steps as L

# Written straight to the pane's terminal: text over blank and drawn cells,
# then a message at the bottom that scrolls everything up two rows.
JUNK = ("\x1b[2;3HROSKAA-TAUSTATYO\x1b[17;8HXXXXXXXXXXXXXXXX\x1b[11;20HZZZZ"
        "\x1b[25;1H\r\nBroadcast message from root: system going down\r\n")


def pane_tty(s):
    return s._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").stdout.strip()


def write_to_terminal(s, text):
    with open(pane_tty(s), "w", encoding="utf-8") as tty:
        tty.write(text)


def wait_screen(s, expected, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        screen = s.screen()
        if screen == expected:
            return
        time.sleep(0.05)
    raise AssertionError("the screen is not the program's again:\n%s\n--- expected ---\n%s"
                         % (s.screen_text(), "\n".join(expected)))


class RedrawKey(KarveloTestCase):
    def test_ctrl_r_clears_text_written_onto_the_terminal(self):
        s = self.session()
        L.new_log(s, env=dict(L.CLOCK))
        L.wait_main_screen(s)
        L.add_contact(s, "2ABC", "045")
        L.add_contact(s, "3XYZ", "101")
        before = s.screen()

        write_to_terminal(s, JUNK)
        s.wait_for("Broadcast message from root")
        self.assertNotEqual(before, s.screen())

        s.keys("C-r")
        wait_screen(s, before)
        self.assertEqual(["OH2ABC", "OH3XYZ", "OH"], L.window_calls(s)[:3])
        self.assertEqual(0, L.quit_without_saving(s))


if __name__ == "__main__":
    unittest.main()
