# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real karvelo program in a private tmux server at 80 x 25.

Each test gets a fresh working directory. The program runs under a real
shell inside the pane, so a test sees what an operator sees: the screen
while it runs, and the shell prompt after it ends.
"""
import itertools
import os
import shlex
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
KARVELO = os.environ.get("KARVELO_BIN", os.path.join(HERE, "..", "..", "build", "karvelo"))
KARVCONV = os.environ.get("KARVCONV_BIN", os.path.join(HERE, "..", "..", "build", "karvconv"))
EXIT_MARK = "KARVELO-EXIT="

# Socket names are unique for the whole run: the pid keeps parallel test
# processes apart, the counter keeps apart the sessions of one process (an
# object's id() is handed again to a later object once the first is freed).
_session_numbers = itertools.count(1)


def wait_until(condition, describe, timeout=10.0, interval=0.05):
    """Polls condition() until it returns something true and returns that;
    past the deadline fails with describe() (a text, or a function giving one)."""
    deadline = time.time() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.time() >= deadline:
            raise AssertionError(describe() if callable(describe) else describe)
        time.sleep(interval)


def _alive(pid):
    """True while pid runs; a zombie (ended, not yet reaped) counts as gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state not in ("Z", "X")


def _descendants(pid):
    """Every process below pid (children, their children, ...)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                ppid = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


class Session:
    """One tmux server with one 80 x 25 pane running a shell."""

    def __init__(self, workdir=None, width=80, height=25):
        own_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="karvelo-e2e-")
        self.socket = "karvelo-e2e-%d-%d" % (os.getpid(), next(_session_numbers))
        self.sound_log = os.path.join(self.workdir, ".sound.log")
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        self._tmux_env = env
        self._server_pid = None
        self._pane_pid = None
        self._socket_path = None
        try:
            self._tmux("new-session", "-d", "-x", str(width), "-y", str(height), "-s", "main",
                       "env -i PATH=%s HOME=%s LANG=C.UTF-8 TERM=screen PS1='$ ' sh" % (
                           shlex.quote(os.environ.get("PATH", "/usr/bin:/bin")),
                           shlex.quote(self.workdir)))
            out = self._tmux("display-message", "-p", "-t", "main",
                             "#{pid} #{pane_pid} #{socket_path}").stdout.rstrip("\n")
            server, pane, self._socket_path = out.split(" ", 2)
            self._server_pid, self._pane_pid = int(server), int(pane)
            self._tmux("set-option", "-g", "status", "off")
            self._tmux("set-option", "-g", "escape-time", "10")
            self.send_line("cd %s && clear" % shlex.quote(self.workdir))
            self._wait_prompt()
        except BaseException:
            # Nothing of a session that never started stays behind, but a
            # directory the caller gave is the caller's.
            try:
                self.kill_server()
            finally:
                if own_workdir:
                    shutil.rmtree(self.workdir, ignore_errors=True)
            raise

    def _wait_prompt(self, timeout=20.0):
        """Waits until the shell has cleared the pane and shows its prompt alone."""
        def ready():
            lines = self.screen()
            return lines[0].strip() == "$" and not any(l.strip() for l in lines[1:])
        wait_until(ready, lambda: "the shell in the pane never became ready:\n%s" % self.screen_text(),
                   timeout, 0.02)

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-u", "-f", "/dev/null", "-L", self.socket] + list(args),
                              env=self._tmux_env, check=check, capture_output=True, text=True)

    # --- driving ---------------------------------------------------------
    def start(self, args=(), env=None):
        """Starts karvelo in the shell; its exit code is printed after it ends."""
        # KARVELO_CHECK_DRAWN: the program stops at a screen write that the
        # flush would not have compared (a writer without markDrawn).
        variables = {"KARVELO_SOUND_LOG": self.sound_log, "KARVELO_CHECK_DRAWN": "1"}
        variables.update(env or {})
        assignments = " ".join("%s=%s" % (k, shlex.quote(str(v))) for k, v in variables.items())
        command = "%s %s %s; echo %s$?" % (assignments, shlex.quote(os.path.abspath(KARVELO)),
                                            " ".join(shlex.quote(a) for a in args), EXIT_MARK)
        self.send_line(command)

    def send_line(self, text):
        self._tmux("send-keys", "-t", "main", "-l", text)
        self._tmux("send-keys", "-t", "main", "Enter")

    def keys(self, *names):
        """tmux key names: Enter, Escape, F1, M-x, C-n, PPage, BTab, ..."""
        for name in names:
            self._tmux("send-keys", "-t", "main", name)
            time.sleep(0.05)

    def type(self, text):
        self._tmux("send-keys", "-t", "main", "-l", text)
        time.sleep(0.05)

    def program_pid(self, timeout=5.0):
        """The pid of the program this pane's shell runs (never another test's)."""
        shell = str(self._pane_pid)
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True).stdout.split()
            if out:
                return int(out[0])
            time.sleep(0.05)
        raise AssertionError("no program runs in this session")

    def signal_program(self, signame):
        os.kill(self.program_pid(), getattr(signal, "SIG" + signame))

    # --- reading ---------------------------------------------------------
    def screen(self):
        out = self._tmux("capture-pane", "-p", "-t", "main").stdout
        lines = out.split("\n")[:25]
        return lines + [""] * (25 - len(lines))

    def screen_text(self):
        return "\n".join(self.screen())

    def colours(self):
        return self._tmux("capture-pane", "-p", "-e", "-t", "main").stdout

    def wait_for(self, text, timeout=10.0):
        return wait_until(lambda: text in self.screen_text(),
                          lambda: "screen never showed %r; it shows:\n%s" % (text, self.screen_text()),
                          timeout)

    def wait_gone(self, text, timeout=10.0):
        return wait_until(lambda: text not in self.screen_text(),
                          lambda: "screen still shows %r:\n%s" % (text, self.screen_text()), timeout)

    def cursor(self):
        """(column, row) of the terminal cursor."""
        out = self._tmux("display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}").stdout
        x, y = out.split()
        return int(x), int(y)

    def wait_cursor(self, column=None, row=None, timeout=10.0):
        """Waits until the cursor stands at column and row (None: any) and
        returns (column, row)."""
        def there():
            x, y = self.cursor()
            return (column is None or x == column) and (row is None or y == row) and (x, y)
        return wait_until(there, lambda: "cursor never came to (%s, %s); it is at %r:\n%s" % (
            column, row, self.cursor(), self.screen_text()), timeout)

    def wait_file(self, name, condition=None, timeout=10.0):
        """Waits until the file in the working directory exists and
        condition(its bytes) holds (any contents when None); returns the bytes."""
        def ready():
            try:
                data = self.file(name)
            except FileNotFoundError:
                return None
            return (condition is None or condition(data)) and [data]
        def describe():
            try:
                return "%s never became as expected; it holds %d bytes" % (name, len(self.file(name)))
            except FileNotFoundError:
                return "%s never appeared" % name
        return wait_until(ready, describe, timeout)[0]

    def wait_file_gone(self, name, timeout=10.0):
        return wait_until(lambda: not os.path.exists(self.path(name)),
                          "%s is still there" % name, timeout)

    def wait_value(self, read, expected, timeout=10.0):
        """Waits until read() returns expected (a screen field, a count, the
        cursor, ...) and returns it."""
        last = []
        def equal():
            last[:] = [read()]
            return last[0] == expected
        wait_until(equal, lambda: "expected %r, still %r; screen:\n%s" % (
            expected, last[0] if last else None, self.screen_text()), timeout)
        return expected

    def exit_code(self, timeout=10.0):
        """Waits for the program to end and returns its exit code."""
        def code():
            for line in self.screen():
                # The mark may follow a prompt when the shell echoed typed-ahead input.
                if EXIT_MARK in line:
                    digits = line.split(EXIT_MARK, 1)[1].strip()
                    if digits.isdigit():
                        return [int(digits)]
            return None
        return wait_until(code, lambda: "program did not end; screen:\n%s" % self.screen_text(),
                          timeout)[0]

    def file(self, name):
        with open(os.path.join(self.workdir, name), "rb") as f:
            return f.read()

    def path(self, name):
        return os.path.join(self.workdir, name)

    def tones(self):
        try:
            with open(self.sound_log) as f:
                return [tuple(int(x) for x in line.split()) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def kill_server(self, timeout=20.0):
        """Ends the tmux server and waits until the programs in its pane (a
        program ended by SIGHUP still writes its files) and the server have
        gone, so that nothing writes into the directory afterwards."""
        pids = []
        if self._pane_pid is not None:
            pids = [self._pane_pid] + _descendants(self._pane_pid)
        if self._server_pid is not None:
            pids.append(self._server_pid)
        self._tmux("kill-server", check=False)
        try:
            wait_until(lambda: not any(_alive(p) for p in pids),
                       lambda: "still running after the tmux server was killed: %r" % [
                           p for p in pids if _alive(p)], timeout)
        finally:
            self._pane_pid = self._server_pid = None
        # The server leaves its socket file behind; the name is never used again.
        if self._socket_path:
            try:
                os.unlink(self._socket_path)
            except FileNotFoundError:
                pass
            self._socket_path = None

    def close(self):
        """Ends the session, then removes its working directory."""
        try:
            self.kill_server()
        finally:
            shutil.rmtree(self.workdir, ignore_errors=True)


class KarveloTestCase(unittest.TestCase):
    """Gives every test a fresh session, closed afterwards."""

    def session(self, **kw):
        s = Session(**kw)
        self.addCleanup(s.close)
        return s

    def run_console(self, args=(), env=None, cwd=None, stdin=b""):
        """Runs karvelo without a terminal (for the console-only exits)."""
        e = dict(os.environ)
        e.update(env or {})
        return subprocess.run([os.path.abspath(KARVELO)] + list(args), cwd=cwd, env=e,
                              input=stdin, capture_output=True, timeout=20)
