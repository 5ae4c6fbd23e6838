# SPDX-License-Identifier: GPL-3.0-or-later
"""Shared steps for the log-file and recovery tests: .KVL files written and
read by the documented layout, and the operator's walk from the first
prompt to the main screen, through contacts and out by the quit path."""
import glob
import os
import shutil
import struct
import tempfile
import time

from harness import EXIT_MARK, KARVELO, Session

CLOCK = {"KARVELO_CLOCK": "1992-03-12 10:00:00", "KARVELO_CLOCK_FROZEN": "1"}
HEADER = b"Karvelo lokitiedosto:\x0a\x0d"
HEAD_SIZE = 648
RECORD_SIZE = 37
KUNTA = "Kuntakilpailu"     # the fifth contest of the name-ordered list
KUNTA_DOWNS = 4
PRINTER_TYPE_OFFSET = 470 + 21     # block 2 of KARVELO.CFG, after UserInfo
POSTSCRIPT = 1

# UserInfo fields as (offset inside UserInfo, width).
USER_FIELDS = {
    "ownCall": (0, 12), "contestClass": (12, 32), "operatorName": (44, 32),
    "address1": (76, 32), "address2": (108, 32), "address3": (140, 32),
    "transmitter": (172, 64), "antennas": (238, 58), "remarks1": (296, 58),
    "remarks2": (354, 58), "remarks3": (412, 58),
}


def cp437(text):
    return text.encode("cp437")


def text_field(text, width):
    data = cp437(text)
    assert len(data) < width
    return data.ljust(width, b"\0")


def qso(time_min, call, number_rcvd, rst_sent=599, number_sent=-1, group_sent="",
        rst_rcvd=599, group_rcvd="", mark=" ", band=80, flags=0):
    """One 37-byte contact record."""
    out = struct.pack("<H", time_min) + text_field(call, 11)
    out += struct.pack("<hh", rst_sent, number_sent) + text_field(group_sent, 6)
    out += struct.pack("<hh", rst_rcvd, number_rcvd) + text_field(group_rcvd, 6)
    out += cp437(mark) + struct.pack("<h", band) + bytes([flags])
    assert len(out) == RECORD_SIZE
    return out


def parse_qso(data):
    t, = struct.unpack_from("<H", data, 0)
    rs, ns = struct.unpack_from("<hh", data, 13)
    rr, nr = struct.unpack_from("<hh", data, 23)
    band, = struct.unpack_from("<h", data, 34)
    return {"time": t, "call": data[2:13].split(b"\0")[0].decode("cp437"),
            "rstSent": rs, "numberSent": ns, "groupSent": data[17:23],
            "rstRcvd": rr, "numberRcvd": nr, "groupRcvd": data[27:33],
            "mark": chr(data[33]), "band": band, "flags": data[36], "raw": data}


def user_info(**fields):
    out = bytearray(470)
    for name, text in fields.items():
        if name == "powerWatts":
            struct.pack_into("<h", out, 236, text)
            continue
        off, width = USER_FIELDS[name]
        out[off:off + width] = text_field(text, width)
    return bytes(out)


def kvl(log_name, contest=KUNTA, records=(), own_groups=("",) * 8, user=None,
        date=(12, 3, 92), mode=0, own_number=123):
    """A whole log file as the layout gives it."""
    out = HEADER + text_field(log_name, 64) + b"\x1a" + text_field(contest, 32)
    out += b"".join(text_field(g, 6) for g in own_groups)
    out += user if user is not None else user_info(ownCall="OH2XX")
    out += struct.pack("<5h", date[0], date[1], date[2], mode, own_number)
    assert len(out) == HEAD_SIZE
    return out + b"".join(records)


def sample_records():
    """Three contacts, one of them a dupe, with zero flags (never scored)."""
    return [qso(600, "OH2ABC", 91, number_sent=123), qso(601, "OH3XYZ", 45, number_sent=123),
            qso(602, "OH2ABC", 91, number_sent=123)]


def write_file(directory, name, data):
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


def make_workdir(test):
    """A working directory that outlives one session (several runs in it)."""
    d = tempfile.mkdtemp(prefix="karvelo-e2e-")
    test.addCleanup(shutil.rmtree, d, True)
    return d


def session_in(test, workdir):
    """A session on a given directory; only its tmux server is closed after."""
    s = Session(workdir=workdir)
    test.addCleanup(close_session, s)
    return s


def close_session(s):
    """Ends the tmux server and waits until its program has gone (a program
    ended by SIGHUP still writes its FastSave file into the directory)."""
    s.kill_server()
    wait_program_gone(s.workdir)


def program_pids(workdir):
    """Pids of karvelo processes of this build running in the directory."""
    exe = os.path.realpath(KARVELO)
    cwd = os.path.realpath(workdir)
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if (os.path.realpath("/proc/%s/exe" % entry) == exe
                    and os.path.realpath("/proc/%s/cwd" % entry) == cwd):
                pids.append(int(entry))
        except OSError:
            pass
    return pids


def signal_program(s, signum):
    """Signals this session's program by its pid, waits until it is gone."""
    pids = program_pids(s.workdir)
    assert len(pids) == 1, pids
    os.kill(pids[0], signum)
    wait_program_gone(s.workdir)


def wait_program_gone(workdir, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if not program_pids(workdir):
            return
        time.sleep(0.05)
    raise AssertionError("karvelo still runs in %s" % workdir)


def wait_file_size(path, size, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if os.path.exists(path) and os.path.getsize(path) == size:
            return
        time.sleep(0.05)
    actual = os.path.getsize(path) if os.path.exists(path) else None
    raise AssertionError("%s is %r bytes, not %d" % (path, actual, size))


def start_to_prompt(s, env=None):
    e = dict(CLOCK)
    e.update(env or {})
    s.start(env=e)
    s.wait_for("Tiedoston nimi (ENTER=lista/uusi): ")


def write_config(test, workdir, user=None, auto_save=None, printer_type=None):
    """Lets the program write its default KARVELO.CFG, then patches it:
    UserInfo is the first 470 bytes, autoSave the word at 470 + 38, the
    printer type the word at 470 + 21."""
    s = session_in(test, workdir)
    s.start()
    s.wait_for("Tiedoston nimi")
    s.keys("Escape")
    test.assertEqual(0, s.exit_code())
    s.kill_server()
    path = os.path.join(workdir, "KARVELO.CFG")
    with open(path, "rb") as f:
        cfg = bytearray(f.read())
    test.assertEqual(1040, len(cfg))
    if user is not None:
        cfg[0:470] = user
    if auto_save is not None:
        struct.pack_into("<h", cfg, 470 + 38, auto_save)
    if printer_type is not None:
        struct.pack_into("<h", cfg, PRINTER_TYPE_OFFSET, printer_type)
    with open(path, "wb") as f:
        f.write(cfg)
    os.remove(os.path.join(workdir, ".sound.log")) if os.path.exists(
        os.path.join(workdir, ".sound.log")) else None
    return bytes(cfg)


def new_log(s, own_number="123", env=None, ssb=False):
    """From a fresh start to the main screen of a new Kuntakilpailu log; with
    ssb, the user form's mode field (three Tabs from the day) is set to SSB."""
    start_to_prompt(s, env)
    s.keys("Enter")
    s.wait_for("<UUSI>")
    s.keys("Enter")                       # <UUSI> is the first row
    s.wait_for("Valitse säännöt")
    s.keys(*(["Down"] * KUNTA_DOWNS))
    s.keys("Enter")
    s.wait_for("Kuntanumerosi:")
    s.type(own_number)
    s.keys("Enter")
    s.wait_for("Käyttäjän tiedot")
    if ssb:
        s.keys("Tab", "Tab", "Tab", "Space")
        s.wait_for("Mode: SSB")
    s.keys("Enter")
    wait_main_screen(s)


def open_log(s, typed_name, env=None):
    """From a fresh start, the name typed at the first prompt, to the main
    screen of that log."""
    start_to_prompt(s, env)
    s.type(typed_name)
    s.keys("Enter")
    wait_main_screen(s)


def wait_main_screen(s):
    s.wait_for("Yhteenveto")
    s.wait_for("F10=Päävalikko")


def window_calls(s):
    return [row[6:16].strip() for row in log_window(s)]


def add_contact(s, call_rest, number="", ac=False):
    """Types one contact after the offered "OH" (in AC mode after a Tab from
    the time field) and stores it with ENTER; returns when the stored row
    shows the call and the next waiting row stands under it."""
    calls = window_calls(s)
    assert "OH" in calls, s.screen_text()
    row = len(calls) - 1 - calls[::-1].index("OH")
    if ac:
        s.keys("Tab")
    s.type(call_rest)
    if number:
        s.type(number)
    s.keys("Enter")
    stored = "OH" + call_rest
    deadline = time.time() + 10
    while time.time() < deadline:
        calls = window_calls(s)
        if row < 5 and calls[row] == stored and calls[row + 1] == "OH":
            return
        if row == 5 and calls[4] == stored and calls[5] == "OH":
            return
        time.sleep(0.05)
    raise AssertionError("contact %s not stored:\n%s" % (stored, s.screen_text()))


def quit_saving_new(s, log_name):
    """Alt-X, yes, yes to saving, the name typed: the program ends with 0."""
    save_new_on_quit(s, log_name)
    return s.exit_code()


def save_new_on_quit(s, log_name):
    """Alt-X, yes, yes to saving, the name typed; returns without waiting
    for the end (a question may still follow the save)."""
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    s.type("K")
    s.wait_for("Talletatko uuden tiedoston?")
    s.type("K")
    s.wait_for("Tiedoston nimi:")
    s.type(log_name)
    s.keys("Enter")


def save_current_on_quit(s):
    """Alt-X, yes, yes to saving the log under its own name; returns without
    waiting for the end."""
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    s.type("K")
    s.wait_for("Talletatko nykyisen tiedoston?")
    s.type("K")


def saved_records(test, s):
    """The records of the one log file in the working directory."""
    names = glob.glob(os.path.join(s.workdir, "*.KVL"))
    test.assertEqual(1, len(names), names)
    with open(names[0], "rb") as f:
        data = f.read()
    test.assertEqual(0, (len(data) - HEAD_SIZE) % RECORD_SIZE)
    return [data[i:i + RECORD_SIZE] for i in range(HEAD_SIZE, len(data), RECORD_SIZE)]


def quit_without_saving(s):
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    s.type("K")
    s.wait_for("Talletatko")
    s.type("E")
    return s.exit_code()


def quit_unchanged(s):
    """Alt-X on a loaded log left unchanged: no save question, the program ends."""
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    s.type("K")
    return s.exit_code()


def quit_saving_nothing(s):
    """Alt-X, yes; a save question, when the program asks one, answered no."""
    s.keys("M-x")
    s.wait_for("Oletko varma, että haluat lopettaa?")
    s.type("K")
    deadline = time.time() + 10
    while time.time() < deadline:        # an unchanged log ends without the save question
        text = s.screen_text()
        if "Talletatko" in text:
            s.type("E")
            break
        if EXIT_MARK in text:
            break
        time.sleep(0.05)
    return s.exit_code()


def other_format_menu(s):
    """F10, the File menu, its other-format menu."""
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("f")
    s.wait_for("Tiedosto-valikko:")
    s.keys("m")
    s.wait_for("Muu muoto-valikko:")


def print_to_file(s, key, name, close_menu=True):
    """F10, the print menu with a file as the target, the entry of key, the
    file's name; back on the main screen when the menu has closed (unless
    close_menu is false: the print menu then stays open)."""
    s.keys("F10")
    s.wait_for("PÄÄVALIKKO:")
    s.keys("p")
    s.wait_for("Tulostus-valikko:")
    if "Kohde: KIRJOITIN" in s.screen_text():   # the target stays as last chosen
        s.keys("d")
    s.wait_for("Kohde: TIEDOSTO")
    s.keys(key)
    s.wait_for("DOS-tiedoston nimi:")
    s.type(name)
    s.keys("Enter")
    s.wait_gone("DOS-tiedoston nimi:")
    s.wait_for("Tulostus-valikko:")
    if close_menu:
        s.keys("Escape")
        s.wait_gone("Tulostus-valikko:")


def log_window(s):
    """The six rows of the log window (screen rows 15-20, columns 0-55)."""
    return [line[:55] for line in s.screen()[15:21]]


def summary_box(s):
    """The summary box at the lower right (rows 14-24, columns 56-79)."""
    return [line[56:80] for line in s.screen()[14:25]]


def clear_screen(s):
    """Gives the shell a sane terminal and a clear screen after a run, even
    one that was killed without restoring anything (raw mode, alternate
    screen), so that a later exit mark is the new run's."""
    s.type("stty sane; printf '\\033[?1049l\\033[?25h'; clear")
    s.keys("C-j")
    s.wait_gone("KARVELO-EXIT=")
