# SPDX-License-Identifier: GPL-3.0-or-later
"""Steps of the voice keyer's tests: message WAV files, an ALSA
configuration whose voice device is a file plugin (raw samples, behind the
null device) and whose capture devices are the null device or a file
plugin reading a raw file, KARVELO.VOI, a COM port that is a
pseudo-terminal with the modem-line stand-in, and an SSB log."""
import os
import pty
import struct
import time
import wave

from entry_steps import leave_user_form, new_log_to_user_form

MODEM_SHIM = os.environ.get("KARVELO_MODEM_SHIM", "")
RATE = 8000


def message_samples(seconds, rate=RATE):
    """16-bit samples that are never 0, so the lead's silence is told apart."""
    return [((i * 37) % 20000) + 100 for i in range(int(seconds * rate))]


def write_wav(s, slot, samples, rate=RATE, channels=1, width=2):
    os.makedirs(s.path("VIESTIT"), exist_ok=True)
    with wave.open(s.path("VIESTIT/VIESTI%02d.WAV" % slot), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        if width == 2:
            w.writeframes(struct.pack("<%dh" % len(samples), *samples))
        else:
            w.writeframes(bytes(samples))


def alsa_config(s, capture_raw=None):
    """pcm.voice writes s.path('voice.raw'); pcm.nullcap is the null device;
    pcm.capfile reads capture_raw. Returns the environment for the program."""
    lines = ['pcm.voice {\n  type file\n  slave.pcm { type null }\n  file "%s"\n  format "raw"\n}\n'
             % s.path("voice.raw"),
             "pcm.nullcap { type null }\n",
             # ALSA's plug layer in front: any rate and layout becomes 8 kHz mono.
             'pcm.voiceplug {\n  type plug\n  slave { pcm "voice"; rate %d; channels 1; format S16_LE }\n}\n'
             % RATE]
    if capture_raw:
        lines.append('pcm.capfile {\n  type file\n  slave.pcm { type null }\n  file "/dev/null"\n'
                     '  infile "%s"\n  format "raw"\n}\n' % capture_raw)
    with open(s.path("asound.conf"), "w") as f:
        f.writelines(lines)
    return {"ALSA_CONFIG_PATH": s.path("asound.conf")}


def voice_file(s, device="voice", ptt="NONE", lead=150, capture="nullcap"):
    with open(s.path("KARVELO.VOI"), "w") as f:
        f.write("; voice keyer of the test\n%s\n\n%s\n%d\n%s\n" % (device, ptt, lead, capture))


def pty_com1(test, s):
    """COM1 is a pseudo-terminal whose modem lines the stand-in keeps;
    returns the environment and the path of the lines' log."""
    master, slave = pty.openpty()
    test.addCleanup(os.close, master)
    test.addCleanup(os.close, slave)
    log = s.path("modem.log")
    return {"KARVELO_COM1": os.ttyname(slave), "LD_PRELOAD": MODEM_SHIM, "KARVELO_MODEM_LOG": log}, log


def modem_edges(log):
    """[(seconds on CLOCK_MONOTONIC, dtr, rts)] in order."""
    try:
        with open(log) as f:
            return [(int(t) / 1e9, int(d), int(r)) for t, d, r in (l.split() for l in f if l.strip())]
    except FileNotFoundError:
        return []


def open_ssb_log(s, env):
    """A new log whose mode is SSB (Tab to the mode field, Space turns it)."""
    s.start([], env)
    new_log_to_user_form(s)
    s.keys("Tab", "Tab", "Tab", "Space")
    s.wait_for("Mode: SSB")
    leave_user_form(s, "Viitosten Syysottelu")


def played(s):
    """The 16-bit samples the voice device got."""
    try:
        data = s.file("voice.raw")
    except FileNotFoundError:
        return []
    return list(struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2]))


def leading_zeros(samples):
    n = 0
    while n < len(samples) and samples[n] == 0:
        n += 1
    return n


def wait_rts(s, log, on, after=0.0, timeout=10.0):
    """Waits for an RTS edge to on later than after; returns its time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for t, _, rts in modem_edges(log):
            if t > after and rts == on:
                return t
        time.sleep(0.005)
    raise AssertionError("RTS never went %d; edges %r\n%s" % (on, modem_edges(log), s.screen_text()))
