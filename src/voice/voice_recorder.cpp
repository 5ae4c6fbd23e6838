// SPDX-License-Identifier: GPL-3.0-or-later
// The capture thread reads into memory (at most the longest message, all
// allocated at the start); the program thread waits for Enter or Esc and
// writes the file.
#include "voice/voice_recorder.h"

#include <atomic>
#include <cstdio>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/pcm_stream.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/status_message.h"
#include "voice/voice_keyer.h"
#include "voice/voice_ptt.h"
#include "voice/wav_file.h"

namespace {
constexpr PcmFormat RECORD_FORMAT{VOICE_RECORD_RATE, 1, 16};
constexpr int READ_TURN_MS = 10;
constexpr int KEY_TURN_MS = 100;

struct Capture {
    PcmStream* stream = nullptr;
    std::vector<uint8_t> frames;     // sized for the longest message
    std::atomic<size_t> bytes{0};    // filled so far
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> failed{false};
};

void captureLoop(Capture* c) {
    const int frameBytes = pcmFrameBytes(RECORD_FORMAT);
    while (!c->stop.load()) {
        size_t at = c->bytes.load();
        size_t room = (c->frames.size() - at) / frameBytes;
        if (room == 0) break;
        int n = readPcmFrames(c->stream, c->frames.data() + at, static_cast<int>(std::min<size_t>(room, 4096)));
        if (n < 0) {
            c->failed.store(true);
            break;
        }
        c->bytes.store(at + static_cast<size_t>(n) * frameBytes);
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(READ_TURN_MS));
    }
    c->finished.store(true);
    wakeKeyWait();
}

void say(const char* format, const char* key, double seconds = 0) {
    char text[STATUS_MESSAGE_CELLS + 8];
    std::snprintf(text, sizeof text, format, key, seconds);
    showVoiceText(text);
}

// The slot's key, asked for on the message row; VOICE_NO_SLOT when the
// operator cancelled.
int askSlot() {
    showVoiceText("Äänitys: paina viestin näppäintä, Esc = peru"_cp);
    for (;;) {
        int key = waitKey();
        if (key == KEY_ESC || key == KEY_CTRL_C) return VOICE_NO_SLOT;
        int slot = voiceSlotOfKey(key);
        if (slot != VOICE_NO_SLOT) return slot;
    }
}

// Waits for Enter (true), Esc (false) or the end of the capture (true).
bool waitForEnd(Capture& c, const char* key) {
    int shownSecond = -1;
    for (;;) {
        double seconds = static_cast<double>(c.bytes.load()) / (2.0 * VOICE_RECORD_RATE);
        if (static_cast<int>(seconds) != shownSecond) {
            shownSecond = static_cast<int>(seconds);
            say("Äänitys %s: %.0f s, Enter = valmis, Esc = peru"_cp, key, seconds);
        }
        if (c.finished.load()) return !c.failed.load();
        int k = pollKey(KEY_TURN_MS);
        tickClock();
        if (k == KEY_ENTER) return true;
        if (k == KEY_ESC || k == KEY_CTRL_C) return false;
    }
}

// Whether the slot keeps a message when this recording is not saved.
bool hasMessage(int slot) { return dosFileExists(voiceMessageFile(slot)); }

void save(int slot, const Capture& c) {
    const char* key = voiceSlotKeyName(slot);
    size_t bytes = c.bytes.load();
    if (bytes == 0) {
        say(hasMessage(slot) ? "Äänitys %s jäi tyhjäksi: vanha viesti jää"_cp : "Äänitys %s jäi tyhjäksi"_cp, key);
        return;
    }
    std::vector<uint8_t> file = encodeWav(RECORD_FORMAT, c.frames.data(), bytes);
    if (makeDosDirectory("VIESTIT") != 0) {
        say("VIESTIT-hakemistoa ei voi tehdä: %s ei tallentunut"_cp, key);
        return;
    }
    int err = writeFileAtomic(voiceMessageFile(slot), file.data(), file.size());
    if (err != 0) {
        // A write cut short (a full disk) or a file that could not be made;
        // either way the old message is still there.
        bool cut = err == ENOSPC || err == EIO || err == EFBIG || err == EDQUOT;
        say(cut ? "Viestin %s tallennus keskeytyi (levy täynnä?)"_cp : "Viestin %s tiedostoa ei voi kirjoittaa"_cp, key);
        return;
    }
    say("Viesti %s tallennettu (%.1f s)", key, static_cast<double>(bytes) / (2.0 * VOICE_RECORD_RATE));
}
}  // namespace

void recordVoiceMessage() {
    stopVoiceMessage();
    gVoice.recording = true;
    waitVoiceIdle(200);
    setPtt(false);
    int slot = askSlot();
    if (slot == VOICE_NO_SLOT) {
        clearVoiceText();
        gVoice.recording = false;
        return;
    }
    const char* key = voiceSlotKeyName(slot);
    Capture c;
    std::string error;
    c.stream = openPcmStream(gVoice.config.captureDevice.c_str(), true, RECORD_FORMAT, error);
    if (!c.stream || !startPcmCapture(c.stream)) {
        char text[STATUS_MESSAGE_CELLS + 8];
        std::snprintf(text, sizeof text, "Äänityslaitetta ei voi avata %.20s: %.30s"_cp,
                      gVoice.config.captureDevice.c_str(), c.stream ? "" : error.c_str());
        showVoiceText(text);
        closePcmStream(c.stream);
        gVoice.recording = false;
        return;
    }
    c.frames.resize(static_cast<size_t>(VOICE_RECORD_MAX_S) * VOICE_RECORD_RATE * pcmFrameBytes(RECORD_FORMAT));
    std::thread reader(captureLoop, &c);
    bool keep = waitForEnd(c, key);
    c.stop.store(true);
    reader.join();
    bool failed = c.failed.load();
    closePcmStream(c.stream);
    if (failed)
        say("Äänitys %s keskeytyi: laite lakkasi toimimasta"_cp, key);
    else if (keep)
        save(slot, c);
    else
        say(hasMessage(slot) ? "Äänitys %s peruttu: vanha viesti jää"_cp : "Äänitys %s peruttu"_cp, key);
    gVoice.recording = false;
}
