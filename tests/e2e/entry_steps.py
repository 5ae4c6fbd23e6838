"""Steps an operator takes from the first prompt to the main screen, and
small readers of the main screen's log window and summary box."""
import time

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


def open_new_log(s, contest="Viitosten Syysottelu", groups=("KALLE",), number=None,
                 env=None, args=()):
    """First prompt -> ENTER -> <UUSI> -> contest -> own groups -> user form
    -> main screen. groups: one text per question the own-group dialog asks."""
    s.start(args, env)
    s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")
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
    s.keys("Enter")
    s.wait_for(MAIN_SCREEN_MARK)
    s.wait_for(contest)


def log_row(s, r):
    """The 55 columns of window row r (0..5)."""
    return s.screen()[FIRST_LOG_ROW + r][:55]


def wait_row(s, r, text, timeout=10.0):
    """Waits until window row r contains text."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        if text in log_row(s, r):
            return log_row(s, r)
        time.sleep(0.05)
    raise AssertionError("row %d never showed %r; screen:\n%s" % (r, text, s.screen_text()))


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
    out = s._tmux("display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}").stdout
    x, y = out.split()
    return int(x), int(y)
