# SPDX-License-Identifier: GPL-3.0-or-later
"""Steps an operator takes from the first prompt to the main screen, small
readers of the main screen's log window and summary box, and the test case
the contact-entry modules share."""

from harness import KarveloTestCase, wait_until

# Contest names of a fresh GENERAL.RUL; the contest list shows them sorted,
# with "<NULL>" last.
CONTESTS = [
    "Kuntakilpailu", "Vekkaron Muistokilpailu", "Viitosten Syysottelu",
    "Kuutosten Kuudennen Päivän CUP", "Kakkosten Joulukilpailu", "Kalakukkokilpailu",
    "OH-Kevätkilpailu", "Nelosten Kesärysäys", "Kusoralli", "Peruskilpailu (yleisl. CW)",
    "Peruskilpailu (yleisl. SSB)", "Peruskilpailu (perusl. CW)", "Peruskilpailu (perusl. SSB)",
    "International (sarjanumero)", "International (zone)", "WPA-kilpailu",
]
CONTEST_LIST = sorted(CONTESTS, key=lambda n: n.encode("cp437")) + ["<NULL>"]

FIRST_LOG_ROW = 15
MAIN_SCREEN_MARK = "F10=Päävalikko"


def memory_for(capacity):
    """KARVELO_MEMORY that gives a log of the given capacity."""
    return 10240 + 13000 + 45184 + 37 * capacity


FIRST_PROMPT = "Tiedoston nimi (ENTER=lista/uusi): "


def open_new_log(s, contest="Viitosten Syysottelu", groups=("KALLE",), number=None,
                 env=None, args=()):
    """First prompt -> ENTER -> <UUSI> -> contest -> own groups -> user form
    -> main screen. groups: one text per question the own-group dialog asks."""
    s.start(args, env)
    new_log_to_user_form(s, contest, groups, number)
    leave_user_form(s, contest)


def new_log_to_user_form(s, contest="Viitosten Syysottelu", groups=("KALLE",), number=None):
    """From the first prompt through <UUSI>, the contest list and the
    own-group dialog; returns when the user form shows."""
    s.wait_for(FIRST_PROMPT)
    s.keys("Enter")
    s.wait_for("<UUSI>")
    s.keys("Enter")
    s.wait_for("Valitse säännöt")
    s.keys("Home")
    for _ in range(CONTEST_LIST.index(contest)):
        s.keys("Down")
    s.keys("Enter")
    if groups or number is not None:
        s.wait_for("Ryhmät")
        for group in groups:
            s.type(group)
            s.keys("Enter")
        if number is not None:
            s.wait_for("Kuntanumerosi: ")
            s.type(str(number))
            s.keys("Enter")
    s.wait_for("Käyttäjän tiedot")


def leave_user_form(s, contest):
    """ENTER on the user form; returns when the main screen names the contest."""
    s.keys("Enter")
    s.wait_for(MAIN_SCREEN_MARK)
    s.wait_for(contest)


def log_row(s, r):
    """The 55 columns of window row r (0..5)."""
    return s.screen()[FIRST_LOG_ROW + r][:55]


def wait_row(s, r, text, timeout=10.0):
    """Waits until window row r contains text; returns the row."""
    def shown():
        line = log_row(s, r)
        return text in line and line
    return wait_until(shown, lambda: "row %d never showed %r; screen:\n%s" % (r, text, s.screen_text()), timeout)


def wait_field(s, r, start, end, text, timeout=10.0):
    """Waits until columns start..end-1 of window row r are exactly text."""
    wait_until(lambda: log_row(s, r)[start:end] == text,
               lambda: "row %d never showed %r at %d; screen:\n%s" % (r, text, start, s.screen_text()),
               timeout)


def summary_line(s, label):
    """The part of the summary box after a row label ("1/80:", "YHT:", ...)."""
    key = label.strip()
    for line in s.screen()[14:24]:
        inner = line[57:79].lstrip()
        if inner.startswith(key):
            return inner[len(key):]
    raise AssertionError("summary has no %r:\n%s" % (label, s.screen_text()))


def score(s):
    return int(summary_line(s, "   Pisteet:").split()[0])


def counts(s, label):
    """(qsos, dupes, mults) of a summary row."""
    return tuple(int(x) for x in summary_line(s, label).split())


def cursor(s):
    """(column, row) of the terminal cursor."""
    return s.cursor()


CLOCK = "2024-10-05 14:10:30"
EMPTY_ROW = "│    │          ││   │   │     ││   │   │     │ ││   │ "


def field(line, first, last):
    """Columns first..last of a log row."""
    return line[first:last + 1]


def wait_tone(s, tone, timeout=10.0):
    """Waits until the sound log holds the (hz, ms) tone."""
    wait_until(lambda: tone in s.tones(), lambda: "no tone %r; tones %r" % (tone, s.tones()), timeout)


class EntryTestCase(KarveloTestCase):
    """A new log on the main screen, contacts typed into it, waits for the
    summary box."""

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

    def wait_summary(self, s, label, expected, timeout=10.0):
        s.wait_value(lambda: counts(s, label), expected, timeout)

    def wait_score(self, s, expected, timeout=10.0):
        s.wait_value(lambda: score(s), expected, timeout)

    def wait_log_row(self, s, r, expected, timeout=10.0):
        """Waits until window row r is exactly expected (55 columns)."""
        s.wait_value(lambda: log_row(s, r), expected, timeout)
