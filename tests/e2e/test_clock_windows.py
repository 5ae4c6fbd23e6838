# SPDX-License-Identifier: GPL-3.0-or-later
"""The running clock (no KARVELO_CLOCK_FROZEN) and the windows over it. The
clock stands on row 10, columns 19-26 of the main screen; it ticks while a
menu, a log view or an information window waits for a key, and must write
only where the main screen shows it: under the menus (at the right) it runs
on, while a view or the information window covers it, its text stays the
window's, also when the view scrolls."""
import time
import unittest

from harness import KarveloTestCase
import log_steps as L

START = "1992-03-12 10:00:00"
CLOCK_ROW, CLOCK_COLUMNS = 10, slice(19, 27)
OTHER_FORMAT_INFO = "Eivätkö valikossa luetellut tiedostomuodot riitä?"


def running_clock_log(test, count=40, start=START):
    """The main screen of a loaded log with the clock running from start."""
    s = test.session()
    records = [L.qso(600 + i, "OH1A%02d" % i, 100 + i) for i in range(count)]
    L.write_file(s.workdir, "KISA.KVL", L.kvl("Kisa 12.3.1992", records=records))
    s.start(env={"KARVELO_CLOCK": start})
    s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
    s.type("kisa")
    s.keys("Enter")
    L.wait_main_screen(s)
    return s


def shown_clock(s):
    return s.screen()[CLOCK_ROW][CLOCK_COLUMNS]


def seconds_of(clock):
    h, m, sec = (int(part) for part in clock.split(":"))
    return h * 3600 + m * 60 + sec


def wait_clock_past(s, seconds, timeout=10.0):
    """Waits until the main-screen clock shows a time later than seconds."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        clock = shown_clock(s)
        if clock.count(":") == 2 and seconds_of(clock) > seconds:
            return clock
        time.sleep(0.05)
    raise AssertionError("the clock never passed %d s; it shows %r:\n%s" % (seconds, shown_clock(s),
                                                                        s.screen_text()))


def clock_reading(s):
    """The main-screen clock as it ticks over to a new second, and when."""
    first = wait_clock_past(s, 0)
    return wait_clock_past(s, seconds_of(first)), time.time()


class ClockUnderWindows(KarveloTestCase):
    def assert_window_holds(self, s, expected, clock, seen_at):
        """The window's rows stay as they are until the main-screen clock
        would have moved on by two seconds (the clock showed clock at seen_at)."""
        until = seen_at + 2.2
        while time.time() < until:
            screen = s.screen()
            self.assertEqual(expected, screen, "the clock wrote into the window (it showed %s):\n%s"
                             % (clock, "\n".join(screen)))
            time.sleep(0.05)

    def test_log_view_keeps_its_cells_while_the_clock_runs_and_when_it_scrolls(self):
        s = running_clock_log(self)
        clock, seen_at = clock_reading(s)
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("v")
        s.wait_for("Katselu-valikko:")
        s.keys("o")
        s.wait_for("Loki normaalissa järjestyksessä")
        s.wait_for("│1022│OH1A22")
        view = s.screen()
        self.assertTrue(view[CLOCK_ROW].startswith("║│1009│OH1A09    ││"), view[CLOCK_ROW])
        self.assert_window_holds(s, view, clock, seen_at)

        s.keys("Down")                           # moves the window's cells up one row
        s.wait_for("│1023│OH1A23")
        scrolled = s.screen()
        self.assertEqual(view[2:24], scrolled[1:23], "\n".join(scrolled))
        self.assertEqual(view[0], scrolled[0])
        self.assertEqual(view[24], scrolled[24])

        s.keys("Escape")
        s.wait_gone("Loki normaalissa järjestyksessä")
        s.keys("Escape")
        s.wait_gone("Katselu-valikko:")
        # The clock ran on meanwhile and is back on the main screen.
        wait_clock_past(s, seconds_of(clock) + 2)
        self.assertEqual(0, L.quit_unchanged(s))

    def test_information_window_keeps_its_text_while_the_clock_runs(self):
        s = running_clock_log(self)
        clock, seen_at = clock_reading(s)
        L.other_format_menu(s)
        s.keys("j")
        s.wait_for(OTHER_FORMAT_INFO)
        info = s.screen()
        self.assertIn("Lisään käyttämäsi ohjelman tiedostomuodon Karvelon", info[CLOCK_ROW])
        self.assert_window_holds(s, info, clock, seen_at)
        s.keys("Enter")                          # any key closes it
        s.wait_gone(OTHER_FORMAT_INFO)
        s.wait_for("Muu muoto-valikko:")
        wait_clock_past(s, seconds_of(clock) + 2)
        s.keys("Escape")
        s.wait_gone("Muu muoto-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))

    def test_clock_runs_on_beside_the_menus(self):
        s = running_clock_log(self)
        clock, _ = clock_reading(s)
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        later = wait_clock_past(s, seconds_of(clock) + 1)
        self.assertIn("PÄÄVALIKKO:", s.screen_text())
        s.keys("v")
        s.wait_for("Katselu-valikko:")
        wait_clock_past(s, seconds_of(later))
        s.keys("Escape")
        s.wait_gone("Katselu-valikko:")
        self.assertEqual(0, L.quit_unchanged(s))


class ClockSeconds(KarveloTestCase):
    """The waiting program sleeps until the clock's next second: the clock
    must still show every second, in both entry modes, and the waiting row
    of the IC mode still follow the minute."""

    def assert_every_second_shown(self, s, count=3):
        previous = seconds_of(wait_clock_past(s, 0))
        for _ in range(count):
            clock = wait_clock_past(s, previous)
            self.assertEqual(previous + 1, seconds_of(clock), "the clock left a second out")
            previous = seconds_of(clock)

    def switch_entry_mode(self, s, to):
        s.keys("F10")
        s.wait_for("PÄÄVALIKKO:")
        s.keys("a")
        s.wait_for("Asetukset-valikko:")
        s.keys("m")
        s.wait_for(" Moodi: " + to)
        s.keys("Escape")
        s.wait_gone("Asetukset-valikko:")
        s.wait_for("    Moodi: " + to)

    def test_every_second_is_shown_in_both_entry_modes(self):
        s = running_clock_log(self)
        mode = "AC" if "Moodi: AC" in s.screen_text() else "IC"
        self.assert_every_second_shown(s)
        self.switch_entry_mode(s, "IC" if mode == "AC" else "AC")
        self.assert_every_second_shown(s)
        self.assertEqual(0, L.quit_unchanged(s))

    def test_waiting_row_follows_the_minute_in_ic_mode(self):
        s = self.session()
        L.new_log(s, env={"KARVELO_CLOCK": "1992-03-12 10:00:57", "KARVELO_CLOCK_FROZEN": ""})
        s.wait_for("    Moodi: IC")
        waiting = lambda: [row[1:5] for row in L.log_window(s) if row[6:16].strip() == "OH"]
        self.assertIn(waiting(), (["1000"], ["1001"]), s.screen_text())
        deadline = time.time() + 10
        while waiting() != ["1001"] and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(["1001"], waiting(), s.screen_text())
        self.assertEqual(0, L.quit_without_saving(s))



if __name__ == "__main__":
    unittest.main()
