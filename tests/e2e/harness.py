"""Drives the real karvelo program in a private tmux server at 80 x 25.

Each test gets a fresh working directory. The program runs under a real
shell inside the pane, so a test sees what an operator sees: the screen
while it runs, and the shell prompt after it ends.
"""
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


class Session:
    """One tmux server with one 80 x 25 pane running a shell."""

    def __init__(self, workdir=None, width=80, height=25):
        self.workdir = workdir or tempfile.mkdtemp(prefix="karvelo-e2e-")
        self.socket = "karvelo-%d-%d" % (os.getpid(), id(self))
        self.sound_log = os.path.join(self.workdir, ".sound.log")
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        self._tmux_env = env
        self._tmux("new-session", "-d", "-x", str(width), "-y", str(height), "-s", "main",
                   "env -i PATH=%s HOME=%s LANG=C.UTF-8 TERM=screen PS1='$ ' sh" % (
                       shlex.quote(os.environ.get("PATH", "/usr/bin:/bin")),
                       shlex.quote(self.workdir)))
        self._tmux("set-option", "-g", "status", "off")
        self._tmux("set-option", "-g", "escape-time", "10")
        self.send_line("cd %s && clear" % shlex.quote(self.workdir))
        self._wait_prompt()

    def _wait_prompt(self, timeout=10.0):
        """Waits until the shell has cleared the pane and shows its prompt alone."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            lines = self.screen()
            if lines[0].strip() == "$" and not any(l.strip() for l in lines[1:]):
                return
            time.sleep(0.02)
        raise AssertionError("the shell in the pane never became ready:\n%s" % self.screen_text())

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-u", "-f", "/dev/null", "-L", self.socket] + list(args),
                              env=self._tmux_env, check=check, capture_output=True, text=True)

    # --- driving ---------------------------------------------------------
    def start(self, args=(), env=None):
        """Starts karvelo in the shell; its exit code is printed after it ends."""
        variables = {"KARVELO_SOUND_LOG": self.sound_log}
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
        shell = self._tmux("list-panes", "-t", "main", "-F", "#{pane_pid}").stdout.split()[0]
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
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text in self.screen_text():
                return True
            time.sleep(0.05)
        raise AssertionError("screen never showed %r; it shows:\n%s" % (text, self.screen_text()))

    def wait_gone(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text not in self.screen_text():
                return True
            time.sleep(0.05)
        raise AssertionError("screen still shows %r:\n%s" % (text, self.screen_text()))

    def exit_code(self, timeout=10.0):
        """Waits for the program to end and returns its exit code."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            for line in self.screen():
                # The mark may follow a prompt when the shell echoed typed-ahead input.
                if EXIT_MARK in line:
                    digits = line.split(EXIT_MARK, 1)[1].strip()
                    if digits.isdigit():
                        return int(digits)
            time.sleep(0.05)
        raise AssertionError("program did not end; screen:\n%s" % self.screen_text())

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

    def close(self):
        self._tmux("kill-server", check=False)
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
