# SPDX-License-Identifier: GPL-3.0-or-later
"""The rigctld peers of the radio tests: the real Debian rigctld with its
dummy rig (model 1) on a free local port, asked and set over its own TCP
protocol, and a small proxy of the tests' own in front of it that passes
every reply on late, or refuses tunes as a rig that cannot take them
would."""
import os
import signal
import socket
import subprocess
import threading
import time

from entry_steps import wait_row


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def radio_file(port, after_qso=0, tune=1):
    return ("; rigctld on this machine\nRIGCTLD\nlocalhost:%d\n0\n%d\n%d\n" % (port, after_qso, tune)).encode()


def write_radio_file(session, port, **radio):
    with open(os.path.join(session.workdir, "KARVELO.RAD"), "wb") as f:
        f.write(radio_file(port, **radio))


def wait_listening(port, timeout=10.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.5).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


class Rigctld:
    """One rigctld -m 1 process (vfo: started with --vfo), stopped by the
    test that started it."""

    def __init__(self, port, vfo=False, options=()):
        """options: more of rigctld's (-P RIG lets the dummy rig key PTT)."""
        self.port = port
        self.vfo = vfo
        args = ["rigctld", "-m", "1", "-t", str(port)] + (["-o"] if vfo else []) + list(options)
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_listening(port):
            self.stop()
            raise AssertionError("rigctld did not start on port %d" % port)

    def ask(self, line, timeout=10.0):
        """Sends one request line (with --vfo the VFO is named for it) and
        returns rigctld's one-line reply."""
        if self.vfo and line[:1] in "fFtT" and (len(line) == 1 or line[1] == " "):
            line = line[0] + " currVFO" + line[1:]
        # A rigctld that is busy with its other clients may reset a new
        # connection; the request is asked again on a fresh one.
        deadline = time.time() + timeout
        while True:
            try:
                return self._ask_once(line, max(0.5, deadline - time.time()))
            except (ConnectionResetError, ConnectionRefusedError, BrokenPipeError):
                if time.time() >= deadline:
                    raise
                time.sleep(0.05)

    def _ask_once(self, line, timeout):
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as s:
            s.sendall(line.encode() + b"\n")
            got = b""
            while not got.endswith(b"\n"):
                chunk = s.recv(256)
                if not chunk:
                    break
                got += chunk
        return got.decode().strip()

    def set_frequency(self, hz):
        reply = self.ask("F %d" % hz)
        if reply != "RPRT 0":
            raise AssertionError("rigctld did not take %d Hz: %r" % (hz, reply))

    def wait_frequency(self, hz, timeout=10.0):
        deadline = time.time() + timeout
        got = ""
        while time.time() < deadline:
            got = self.ask("f")
            if got == str(hz):
                return
            time.sleep(0.1)
        raise AssertionError("the rig stayed at %r, not %d" % (got, hz))

    def pause(self):
        """Stops the process: its port still takes connections, nothing answers."""
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.send_signal(signal.SIGKILL)
        self.process.wait(timeout=10)


def alt_b_tunes_80_and_40(s, rig):
    """From 40 m on the waiting row: Alt-B tunes the rig to 80 m CW and back."""
    s.keys("M-b")
    wait_row(s, 0, "││ 80│")
    rig.wait_frequency(3510000)
    s.keys("M-b")
    wait_row(s, 0, "││ 40│")
    rig.wait_frequency(7010000)


class RigProxy:
    """Listens on a free port of 127.0.0.1 and passes each client on to the
    rigctld on target_port: requests at once, every reply delay seconds
    after it came. refuse_tunes: a tune ("F ...") is answered "RPRT -11"
    here and never reaches rigctld."""

    def __init__(self, target_port, delay=0.0, refuse_tunes=False):
        self.target_port = target_port
        self.delay = delay
        self.refuse_tunes = refuse_tunes
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.stopped = threading.Event()
        self.sockets = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.stopped.is_set():
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            try:
                rig = socket.create_connection(("127.0.0.1", self.target_port), timeout=5)
            except OSError:
                client.close()
                continue
            self.sockets += [client, rig]
            replies = []  # (time due, bytes), in order
            wake = threading.Condition()
            threading.Thread(target=self._requests, args=(client, rig, replies, wake), daemon=True).start()
            threading.Thread(target=self._from_rig, args=(rig, replies, wake), daemon=True).start()
            threading.Thread(target=self._replies, args=(client, replies, wake), daemon=True).start()

    def _queue(self, replies, wake, data):
        with wake:
            replies.append((time.time() + self.delay, data))
            wake.notify()

    def _requests(self, client, rig, replies, wake):
        buffer = b""
        try:
            while True:
                data = client.recv(256)
                if not data:
                    break
                buffer += data
                while b"\n" in buffer:
                    line, buffer = buffer.split(b"\n", 1)
                    if self.refuse_tunes and line.startswith(b"F "):
                        self._queue(replies, wake, b"RPRT -11\n")
                    else:
                        rig.sendall(line + b"\n")
        except OSError:
            pass
        self._close(client, rig)

    def _from_rig(self, rig, replies, wake):
        try:
            while True:
                data = rig.recv(256)
                if not data:
                    break
                self._queue(replies, wake, data)
        except OSError:
            pass

    def _replies(self, client, replies, wake):
        while not self.stopped.is_set():
            with wake:
                if not replies:
                    wake.wait(0.1)
                    continue
                due, data = replies[0]
                if due > time.time():
                    wake.wait(due - time.time())
                    continue
                replies.pop(0)
            try:
                client.sendall(data)
            except OSError:
                return

    @staticmethod
    def _close(*sockets):
        for s in sockets:
            try:
                s.close()
            except OSError:
                pass

    def stop(self):
        self.stopped.set()
        self._close(self.listener, *self.sockets)
