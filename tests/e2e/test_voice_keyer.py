# SPDX-License-Identifier: GPL-3.0-or-later
"""The voice keyer in an SSB log: a message key plays its WAV on the voice
device (an ALSA file plugin) with PTT around it, on the RTS line of a
pseudo-terminal or through the real rigctld's dummy rig; Esc stops it;
missing files, damaged WAVs and missing devices are handled; Alt-R records
a message; in CW the keys do what they did."""
import os
import shutil
import tempfile
import struct
import subprocess
import time
import unittest
import wave

from harness import KarveloTestCase, wait_until
from voice_steps import (RATE, alsa_config, leading_zeros, message_samples, modem_edges, open_ssb_log,
                         played, pty_com1, voice_file, wait_rts, write_wav)
from entry_steps import open_new_log
from rig_steps import RigProxy, Rigctld, free_port, write_radio_file

LEAD_MS = 150
STATUS_PLAYING = "Puheviesti F1"


class VoiceTestCase(KarveloTestCase):
    def scratch(self):
        """A directory of the test's own for files the program must not see."""
        path = tempfile.mkdtemp(prefix="karvelo-voice-")
        self.addCleanup(shutil.rmtree, path, True)
        return path

    def ssb_session(self, messages=(), capture_raw=None, **voi):
        """An SSB log with the messages ({slot: samples}) written, the voice
        device a file plugin and COM1 a pseudo-terminal; voi: KARVELO.VOI's
        lines (voice_file). Returns the session and the modem lines' log."""
        s = self.session()
        for slot, samples in dict(messages).items():
            write_wav(s, slot, samples)
        env = alsa_config(s, capture_raw)
        com, log = pty_com1(self, s)
        env.update(com)
        voice_file(s, **voi)
        open_ssb_log(s, env)
        return s, log

    def ssb_with_rts(self, seconds, lead=LEAD_MS):
        samples = message_samples(seconds)
        s, log = self.ssb_session({0: samples}, ptt="RTS 1", lead=lead)
        return s, samples, log


class VoicePlayback(VoiceTestCase):

    def test_message_plays_after_the_lead_and_ptt_drops_after_the_last_sample(self):
        s, samples, log = self.ssb_with_rts(0.6)
        s.keys("F1")
        on = wait_rts(s, log, 1)
        off = wait_rts(s, log, 0, after=on)
        got = played(s)
        lead = leading_zeros(got)
        # The samples heard are the file's, after the lead's silence.
        self.assertEqual(got[lead:], samples)
        self.assertAlmostEqual(lead / RATE, LEAD_MS / 1000, delta=0.010)
        # PTT stayed on for what was played, and went off within 30 ms of
        # the last sample's time.
        after_last = (off - on) - len(got) / RATE
        self.assertGreaterEqual(after_last, 0.0)
        self.assertLessEqual(after_last, 0.030)
        s.wait_gone(STATUS_PLAYING)

    def test_status_box_shows_the_message_and_typing_goes_on(self):
        s, samples, log = self.ssb_with_rts(3.0)
        s.keys("F1")
        s.wait_for(STATUS_PLAYING)
        s.type("OH2XX")
        s.wait_for("OH2XX")
        self.assertEqual([e[2] for e in modem_edges(log)], [1])  # still keyed while typing

    def test_status_box_follows_the_message_across_a_menu_and_a_redraw(self):
        # F2's message outlasts the menu and the redraw even on a slow machine.
        s, _ = self.ssb_session({0: message_samples(1.0), 1: message_samples(20.0)})
        # The message ends while the menu lies over the status box: the
        # menu keeps its items, and the box is right once it closes.
        s.keys("F1")
        s.wait_for(STATUS_PLAYING)
        s.keys("F10")
        s.wait_for("Lopetus Q")
        wait_until(lambda: len(played(s)) >= RATE, "the message never played through")
        time.sleep(0.3)  # the end's report to the screen, had it gone over the menu
        self.assertIn("Lopetus Q", s.screen_text())
        s.keys("Escape")
        s.wait_gone("Lopetus Q")
        s.wait_for("Moodi: IC")
        self.assertNotIn(STATUS_PLAYING, s.screen_text())
        # A message that plays on through a menu and Ctrl-R stays shown.
        s.keys("F2")
        s.wait_for("Puheviesti F2")
        s.keys("F10")
        s.wait_for("Lopetus Q")
        s.keys("Escape")
        s.wait_gone("Lopetus Q")
        s.keys("C-r")
        time.sleep(0.3)  # the redraw, had it taken the marker away
        self.assertIn("Puheviesti F2", s.screen_text())
        s.keys("Escape")
        s.wait_gone("Puheviesti F2")
        s.wait_for("Moodi: IC")

    def test_escape_stops_the_sound_and_releases_ptt(self):
        for key in ("Escape", "C-c", "M-i"):
            with self.subTest(key=key):
                s, samples, log = self.ssb_with_rts(5.0)
                s.keys("F1")
                on = wait_rts(s, log, 1)
                wait_until(lambda: len(played(s)) > RATE // 2, "no sound came")
                sent = time.monotonic()
                s._tmux("send-keys", "-t", "main", key)
                off = wait_rts(s, log, 0, after=on)
                # The key reaches the program through tmux (and a lone ESC
                # waits for its sequence); the program's own part is in
                # make bench.
                self.assertLess(off - sent, 0.25)
                # No more than 20 ms of sound was queued when PTT went off.
                end_of_sound = on + len(played(s)) / RATE
                self.assertLessEqual(end_of_sound - off, 0.020)
                self.assertLess(len(played(s)), len(samples))
                s.wait_gone(STATUS_PLAYING)
                s.close()

    def test_new_message_key_restarts(self):
        s, samples, log = self.ssb_with_rts(5.0)
        second = [-x for x in message_samples(0.3)]
        write_wav(s, 1, second)
        s.keys("F1")
        on = wait_rts(s, log, 1)
        wait_until(lambda: len(played(s)) > RATE // 2, "no sound came")
        s.keys("F2")
        s.wait_for("Puheviesti F2")
        off = wait_rts(s, log, 0, after=on)
        s.wait_gone("Puheviesti F2")
        got = played(s)
        # The device is opened anew for the second message: its file holds it.
        self.assertEqual([x for x in got if x != 0][-len(second):], second)
        self.assertEqual([e[2] for e in modem_edges(log)], [1, 0])  # PTT held across the change
        self.assertGreater(off, on)

    def test_u8_stereo_message_plays_its_bytes(self):
        s, _ = self.ssb_session(lead=0)
        frames = bytes(((i * 7) % 250) + 3 for i in range(RATE // 2 * 2))
        write_wav(s, 3, list(frames), channels=2, width=1)
        s.keys("F4")
        s.wait_file("voice.raw", lambda d: len(d) >= len(frames))
        s.wait_gone("Puheviesti F4")
        self.assertEqual(s.file("voice.raw"), frames)


    def test_other_rates_and_layouts_go_through_alsas_plug_layer(self):
        s, _ = self.ssb_session(device="voiceplug", lead=0)
        frames = [((i // 2) * 53) % 9000 + 500 for i in range(16000 * 2 // 2)]  # 0.5 s, 16 kHz stereo
        write_wav(s, 6, frames, rate=16000, channels=2)
        s.keys("F7")
        s.wait_for("Puheviesti F7")
        s.wait_gone("Puheviesti F7")
        got = played(s)
        # Half a second at 8 kHz, mono, of sound (never silent throughout).
        self.assertAlmostEqual(len(got), RATE // 2, delta=RATE // 50)
        self.assertGreater(min(got[50:-50]), 0)


class VoiceThroughRigctld(KarveloTestCase):
    def test_rigctl_reads_ptt_on_while_playing_and_off_after_it_and_after_escape(self):
        port = free_port()
        rig = Rigctld(port, options=("-P", "RIG"))
        self.addCleanup(rig.stop)
        s = self.session()
        write_wav(s, 0, message_samples(1.5))
        write_radio_file(s, port)
        env = alsa_config(s)
        voice_file(s, ptt="RIGCTLD")
        open_ssb_log(s, env)

        def ptt_reads(value):
            wait_until(lambda: rig.ask("t") == value, lambda: "rigctl t never read %s" % value, 10.0, 0.02)

        s.keys("F1")
        ptt_reads("1")
        s.wait_for(STATUS_PLAYING)
        ptt_reads("0")
        s.wait_gone(STATUS_PLAYING)
        self.assertGreaterEqual(len(played(s)), RATE * 1.5)
        s.keys("F1")
        ptt_reads("1")
        s.keys("Escape")
        ptt_reads("0")
        s.wait_gone(STATUS_PLAYING)
        self.assertLess(len(played(s)), RATE * 1.5)

    def test_behind_a_slow_link_the_lead_counts_from_rigctlds_reply(self):
        rig = Rigctld(free_port(), options=("-P", "RIG"))
        self.addCleanup(rig.stop)
        delay = 0.6
        proxy = RigProxy(rig.port, delay=delay)  # rigctld keys at once, its reply comes late
        self.addCleanup(proxy.stop)
        s = self.session()
        samples = message_samples(1.0)
        write_wav(s, 0, samples)
        write_radio_file(s, proxy.port)
        env = alsa_config(s)
        voice_file(s, ptt="RIGCTLD")
        open_ssb_log(s, env)
        s.keys("F1")
        keyed = sound = None
        deadline = time.monotonic() + 10
        while (sound is None or keyed is None) and time.monotonic() < deadline:
            if keyed is None and rig.ask("t") == "1":
                keyed = time.monotonic()
            if sound is None and any(played(s)):
                sound = time.monotonic()
            time.sleep(0.005)
        self.assertIsNotNone(keyed, "rigctld was never keyed")
        self.assertIsNotNone(sound, "no sound came")
        # Not before the reply reached the program, and the lead after it.
        self.assertGreaterEqual(sound - keyed, delay + LEAD_MS / 1000 - 0.05)
        s.wait_gone(STATUS_PLAYING, timeout=15)
        got = played(s)
        self.assertEqual(got[leading_zeros(got):], samples)
        wait_until(lambda: rig.ask("t") == "0", "rigctl t never read 0", 10.0, 0.02)

    def test_a_message_played_leaves_the_lost_radio_said(self):
        rig = Rigctld(free_port())
        self.addCleanup(rig.stop)
        s = self.session()
        write_wav(s, 0, message_samples(0.5))
        write_radio_file(s, rig.port)
        env = alsa_config(s)
        voice_file(s)  # PTT NONE: the radio is not the keyer's
        open_ssb_log(s, env)
        rig.stop()
        s.wait_for("katkesi", timeout=15)
        s.keys("F1")
        s.wait_for(STATUS_PLAYING)
        s.wait_gone(STATUS_PLAYING)
        self.assertIn("katkesi", s.screen()[21])
        # The keyer's own report goes with the next message.
        os.remove(s.path("VIESTIT/VIESTI00.WAV"))
        write_wav(s, 1, message_samples(0.2))
        with open(s.path("VIESTIT/VIESTI00.WAV"), "wb") as f:
            f.write(b"RIFF")
        s.keys("F1")
        s.wait_for("VIESTIT/VIESTI00.WAV: ei ole WAV-tiedosto")
        s.keys("F2")
        s.wait_for("Puheviesti F2")
        s.wait_gone("ei ole WAV-tiedosto")

    def test_rigctld_ptt_without_a_rigctld_radio_is_refused(self):
        s = self.session()
        env = alsa_config(s)
        voice_file(s, ptt="RIGCTLD")
        s.start([], env)
        s.wait_for("KARVELO.VOI: RIGCTLD-PTT tarvitsee             ║")
        s.wait_for("rigctld-radion (KARVELO.RAD)!")


class VoiceWaysOut(VoiceTestCase):
    def test_ptt_is_released_by_alt_x_sigterm_sighup_and_a_crash(self):
        # SEGV: the crash handler drops the line before the process dies.
        for way in ("Alt-X", "TERM", "HUP", "SEGV"):
            with self.subTest(way=way):
                s, log = self.ssb_session({0: message_samples(10.0)}, ptt="RTS 1")
                s.keys("F1")
                on = wait_rts(s, log, 1)
                if way == "Alt-X":
                    # The message plays on while the questions are asked.
                    s.keys("M-x")
                    s.wait_for("Oletko varma")
                    s.keys("k")
                    s.wait_for("Varmistus")
                    s.keys("e")
                else:
                    s.signal_program(way)
                wait_rts(s, log, 0, after=on)
                s.exit_code()
                s.close()


class VoiceProblems(VoiceTestCase):
    def test_slot_without_file_does_what_the_key_did(self):
        s, _ = self.ssb_session()
        s.keys("F1")
        time.sleep(0.5)  # nothing may come: give it the time it would take
        self.assertNotIn(STATUS_PLAYING, s.screen_text())
        self.assertFalse(os.path.exists(s.path("voice.raw")))

    def test_damaged_wav_is_named_on_the_message_row(self):
        fmt = b"fmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00"
        tags = b"LIST\x0c\x00\x00\x00INFOISFT\x00\x00\x00\x00"
        cases = [
            (b"RIFF\x10\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00", "WAV-tiedosto on katkennut"),
            # An empty data chunk with tags after it: the tags are no sound.
            (b"RIFF\x38\x00\x00\x00WAVE" + fmt + b"data\x00\x00\x00\x00" + tags,
             "WAV-tiedostossa ei ole ääntä"),
        ]
        for data, problem in cases:
            with self.subTest(problem=problem):
                s, log = self.ssb_session(ptt="RTS 1")
                os.makedirs(s.path("VIESTIT"))
                with open(s.path("VIESTIT/VIESTI00.WAV"), "wb") as f:
                    f.write(data)
                s.keys("F1")
                s.wait_for("VIESTIT/VIESTI00.WAV: " + problem)
                self.assertEqual(modem_edges(log), [])
                self.assertFalse(os.path.exists(s.path("voice.raw")))
                s.close()

    def test_missing_device_is_named_and_ptt_stays_off(self):
        s, log = self.ssb_session({0: message_samples(0.2)}, device="nosuchdevice", ptt="RTS 1",
                                  capture="nosuchcap")
        s.keys("F1")
        s.wait_for("Äänilaitetta ei voi avata nosuchdevice: laitetta ei ole")
        s.wait_gone(STATUS_PLAYING)
        self.assertEqual([e[2] for e in modem_edges(log) if e[2]], [])
        s.keys("M-r")
        s.wait_for("paina viestin näppäintä")
        s.keys("F1")
        s.wait_for("Äänityslaitetta ei voi avata nosuchcap: laitetta ei ole")
        self.assertEqual(len(s.file("VIESTIT/VIESTI00.WAV")), 44 + 2 * int(0.2 * RATE))  # the old message

    def test_bad_voi_line_is_reported_with_its_number(self):
        s = self.session()
        env = alsa_config(s)
        with open(s.path("KARVELO.VOI"), "w") as f:
            f.write("; comment\nvoice\nPUSH 3\n5000\na b\n")
        s.start([], env)
        # Two lines to a box, inside its frame.
        s.wait_for("KARVELO.VOI, rivi 3: väärä PTT: PUSH 3         ║")
        s.wait_for("KARVELO.VOI, rivi 4: väärä viive: 5000         ║")
        s.keys("Enter")
        s.wait_for("KARVELO.VOI, rivi 5: väärä äänityslaite: a b   ║")

    def test_ptt_port_that_does_not_open_is_named_inside_the_box(self):
        s = self.session()
        env = alsa_config(s)
        env["KARVELO_COM2"] = "missing/no-such-line"  # in the working directory
        voice_file(s, ptt="RTS 2")
        s.start([], env)
        s.wait_for("PTT:n sarjaporttia ei voi avata:")
        s.wait_for("/no-such-line")
        s.wait_for("PTT ei ole käytössä.")
        line = [l for l in s.screen() if "/no-such-line" in l][0]
        self.assertTrue(line.rstrip().endswith("║"), line)

    def test_help_screen_names_the_recording_key_and_the_settings_file(self):
        s, _ = self.ssb_session()
        s.keys("M-h")
        s.wait_for("Alt-R = SSB: puheviestin äänitys (Alt-R, viestin näppäin), KARVELO.VOI")
        s.keys("Escape")
        s.wait_gone("Karvelon tuntemat komennot")

    def test_cw_log_keeps_the_cw_keys(self):
        s = self.session()
        write_wav(s, 0, message_samples(0.2))
        env = alsa_config(s)
        voice_file(s)
        open_new_log(s, env=env)
        s.keys("F1")
        time.sleep(0.5)  # nothing may come: give it the time it would take
        self.assertNotIn(STATUS_PLAYING, s.screen_text())
        self.assertFalse(os.path.exists(s.path("voice.raw")))


def record(s, key, name, end_key, seconds=1):
    """Alt-R, the message key, then end_key once the row shows seconds."""
    s.keys("M-r")
    s.wait_for("paina viestin näppäintä")
    s.keys(key)
    s.wait_for("Äänitys %s: %d s" % (name, seconds))
    s.keys(end_key)


def recorded(s, slot):
    """The channels, sample width, rate and samples of a recorded message."""
    with wave.open(s.path("VIESTIT/VIESTI%02d.WAV" % slot)) as w:
        data = w.readframes(w.getnframes())
        layout = (w.getnchannels(), w.getsampwidth(), w.getframerate())
    return layout, list(struct.unpack("<%dh" % (len(data) // 2), data))


class VoiceRecording(VoiceTestCase):
    def test_recording_from_a_file_device_writes_its_samples(self):
        mic = [((i * 91) % 30000) - 15000 for i in range(16000 * 3)]
        source = os.path.join(self.scratch(), "mic.raw")
        with open(source, "wb") as f:
            f.write(struct.pack("<%dh" % len(mic), *mic))
        s, log = self.ssb_session(capture_raw=source, ptt="RTS 1", capture="capfile")
        record(s, "F3", "F3", "Enter")
        s.wait_for("Viesti F3 tallennettu")
        layout, got = recorded(s, 2)
        self.assertEqual(layout, (1, 2, 16000))
        self.assertGreater(len(got), 16000)
        self.assertEqual(got, mic[:len(got)])
        self.assertEqual(modem_edges(log), [])  # PTT stayed off

    def test_null_capture_writes_a_valid_wav_and_escape_keeps_the_old(self):
        s, _ = self.ssb_session({1: message_samples(0.2)})
        # A slot without a message has no old one to keep.
        record(s, "F3", "F3", "Escape")
        s.wait_for("Äänitys F3 peruttu")
        self.assertNotIn("vanha viesti", s.screen_text())
        self.assertFalse(os.path.exists(s.path("VIESTIT/VIESTI02.WAV")))
        before = s.file("VIESTIT/VIESTI01.WAV")
        record(s, "F2", "F2", "Escape")
        s.wait_for("Äänitys F2 peruttu")
        self.assertEqual(s.file("VIESTIT/VIESTI01.WAV"), before)
        record(s, "F2", "F2", "Enter")
        s.wait_for("Viesti F2 tallennettu")
        layout, got = recorded(s, 1)
        self.assertEqual(layout, (1, 2, 16000))
        self.assertGreaterEqual(len(got), 16000)
        self.assertEqual(set(got), {0})

    def test_a_message_that_cannot_be_saved_is_said_so_in_finnish(self):
        s, _ = self.ssb_session()
        with open(s.path("VIESTIT"), "w") as f:
            f.write("a file where the folder would be")
        record(s, "F1", "F1", "Enter")
        s.wait_for("VIESTIT-hakemistoa ei voi tehdä: F1 ei tallentunut")
        os.remove(s.path("VIESTIT"))
        os.makedirs(s.path("VIESTIT/VIESTI01.WAV"))  # the file's name is taken by a folder
        record(s, "F2", "F2", "Enter")
        s.wait_for("Viestin F2 tiedostoa ei voi kirjoittaa")
        self.assertTrue(os.path.isdir(s.path("VIESTIT/VIESTI01.WAV")))

    def test_recording_stops_by_itself_after_thirty_seconds(self):
        s, _ = self.ssb_session()
        s.keys("M-r")
        s.wait_for("paina viestin näppäintä")
        s.keys("IC")  # INS: slot 12
        s.wait_for("Äänitys INS: 1 s")
        s.wait_for("Viesti INS tallennettu (30.0 s)", timeout=45)
        layout, got = recorded(s, 12)
        self.assertEqual(len(got), 30 * 16000)


if __name__ == "__main__":
    unittest.main()
