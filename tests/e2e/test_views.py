# SPDX-License-Identifier: GPL-3.0-or-later
"""The sorted log views as an operator meets them: F10, the view menu, an
order; the whole log in a full-screen window in that order, one printed-log
line per contact; Esc back to the view menu and on to the main screen."""
import time
import unittest

from harness import KarveloTestCase
import log_steps as L

# (call after "OH", received number) in log order.
CONTACTS = [("5EE", "120"), ("2BB", "300"), ("9CC", "045")]
CALL_TITLE = "Loki järjestettynä kutsun mukaan"
NUMBER_TITLE = "Loki järjestettynä vastaanotetun numeron mukaan"


def wait_view_row(s, r, text, timeout=5.0):
    """Waits until window row r of the view shows text (the lines follow the title)."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if text in s.screen()[1 + r]:
            return
        time.sleep(0.05)
    raise AssertionError("view row %d never showed %r:\n%s" % (r, text, s.screen_text()))


def view_lines(s, count):
    """The first count lines of the view: window rows 0.., screen columns 1-78."""
    return [line[1:79] for line in s.screen()[1:1 + count]]


class SortedViews(KarveloTestCase):
    def test_views_show_the_log_sorted_and_esc_returns_to_the_main_screen(self):
        s = self.session()
        L.new_log(s, env=dict(L.CLOCK))
        L.wait_main_screen(s)
        for call, number in CONTACTS:
            L.add_contact(s, call, number)

        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("v")
        s.wait_for("Katselu-valikko:")
        s.keys("c")
        s.wait_for(CALL_TITLE)
        wait_view_row(s, 2, "OH9CC")
        screen = s.screen()
        self.assertEqual("╔", screen[0][0], s.screen_text())
        self.assertEqual("╝", screen[24][79])
        lines = view_lines(s, 4)
        self.assertEqual(["OH2BB", "OH5EE", "OH9CC"], [line[6:16].strip() for line in lines[:3]],
                         s.screen_text())
        self.assertEqual("│1000│OH2BB     ││", lines[0][:18])
        self.assertEqual("│300│", lines[0][36:41])
        self.assertEqual("", lines[3].strip())  # the waiting row is no contact

        s.keys("Escape")                         # back to the view menu
        s.wait_gone(CALL_TITLE)
        s.wait_for("Katselu-valikko:")
        s.keys("n")
        s.wait_for(NUMBER_TITLE)
        wait_view_row(s, 2, "OH2BB")
        self.assertEqual(["045", "120", "300"], [line[37:40] for line in view_lines(s, 3)],
                         s.screen_text())
        self.assertEqual(["OH9CC", "OH5EE", "OH2BB"], [line[6:16].strip() for line in view_lines(s, 3)])

        s.keys("Escape")
        s.wait_gone(NUMBER_TITLE)
        s.wait_for("Katselu-valikko:")
        s.keys("Escape")                         # closes the menus
        s.wait_gone("Katselu-valikko:")
        s.wait_for("F10=Päävalikko")
        self.assertEqual(["OH5EE", "OH2BB", "OH9CC"], L.window_calls(s)[:3])  # the log is as it was
        self.assertEqual(0, L.quit_without_saving(s))


def loaded_log(test, count):
    """The main screen of a loaded log of count contacts at 10:00, 10:01, ..."""
    s = test.session()
    records = [L.qso(600 + i, "OH1A%02d" % (i % 100), 100 + i) for i in range(count)]
    L.write_file(s.workdir, "KISA.KVL", L.kvl("Kisa 12.3.1992", records=records))
    L.open_log(s, "kisa")
    return s


def open_view(s, key):
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("v")
    s.wait_for("Katselu-valikko:")
    s.keys(key)


class Browsing(KarveloTestCase):
    def wait_shown(self, s, top, bottom, timeout=5.0):
        """Waits until window rows 0 and 22 show the lines of these times (HHMM)."""
        expected = ("│" + top, "│" + bottom)
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = s.screen()
            if (screen[1][1:6], screen[23][1:6]) == expected:
                return
            time.sleep(0.05)
        self.fail("view does not show %s..%s:\n%s" % (top, bottom, s.screen_text()))

    def test_scrolling_keys_move_through_40_contacts(self):
        s = loaded_log(self, 40)
        open_view(s, "o")
        s.wait_for("Loki normaalissa järjestyksessä")
        self.wait_shown(s, "1000", "1022")
        s.keys("Down")
        self.wait_shown(s, "1001", "1023")
        s.keys("End")
        self.wait_shown(s, "1017", "1039")
        s.keys("Down")                           # already at the end
        s.keys("Up")
        self.wait_shown(s, "1016", "1038")
        s.keys("Home")
        self.wait_shown(s, "1000", "1022")
        s.keys("NPage")
        self.wait_shown(s, "1017", "1039")       # 23 on, but at most to the end
        s.keys("Enter")                          # leaves the view
        s.wait_gone("Loki normaalissa järjestyksessä")
        s.wait_for("Katselu-valikko:")
        s.keys("Escape")
        s.wait_gone("Katselu-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))

    def test_more_than_360_contacts_are_refused(self):
        s = loaded_log(self, 361)
        open_view(s, "t")
        s.wait_for("QSOja on yli 360!")
        self.assertNotIn("Loki järjestettynä ajan mukaan", s.screen_text())
        s.keys("Enter")
        s.wait_gone("QSOja on yli 360!")
        s.wait_for("Katselu-valikko:")
        self.assertNotIn("Loki järjestettynä ajan mukaan", s.screen_text())
        s.keys("Escape")
        s.wait_gone("Katselu-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))


if __name__ == "__main__":
    unittest.main()
