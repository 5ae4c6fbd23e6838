// SPDX-License-Identifier: GPL-3.0-or-later
// Sound back ends, tried in this order:
//   recording    (tests)           the calls are kept in a list, no time passes
//   sound log    (KARVELO_SOUND_LOG=path) one "hz ms" line per call appended,
//                                  nothing played, the time still passes
//   ALSA         the sound device (sound_device.cpp), opened once at start-up
//                (or on the first tone); a failure is final
//   bell         the terminal bell once per tone, then the time passes
#include "platform/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/end_wait.h"
#include "platform/sound_device.h"
#include "platform/terminal.h"

namespace {
struct SoundState {
    bool recording = false;
    std::vector<ToneEvent> tones;
    bool logChecked = false;
    int logFd = -1;
};
SoundState soundState;

// The speaker's key as the keyer left it (under soundMutex).
struct SpeakerKey {
    bool down = false;
    int hz = 0;
    int64_t downAtNs = 0;
};
SpeakerKey speakerKey;
std::mutex soundMutex;  // tone() may come from the keyer's thread too

// A pause that an end signal cuts short (the way out does not wait for a beep).
void realSleep(int ms) { sleepOrEnd(ms); }

// The sound log, opened once when KARVELO_SOUND_LOG names one.
int soundLogFd() {
    if (!soundState.logChecked) {
        soundState.logChecked = true;
        const char* path = std::getenv("KARVELO_SOUND_LOG");
        if (path && *path)
            soundState.logFd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    return soundState.logFd;
}

void logCall(int fd, int hz, int ms) {
    char line[32];
    int n = std::snprintf(line, sizeof line, "%d %d\n", hz, ms);
    ssize_t ignored = write(fd, line, static_cast<size_t>(n));  // one write: lines never mix
    (void)ignored;
}

}  // namespace

void useRecordingSound(bool on) {
    std::lock_guard<std::mutex> lock(soundMutex);
    soundState.recording = on;
    soundState.tones.clear();
}

std::vector<ToneEvent>& recordedTones() { return soundState.tones; }

void tone(int hz, int ms) {
    std::unique_lock<std::mutex> lock(soundMutex);
    if (soundState.recording) {
        soundState.tones.push_back({hz, ms});
        return;
    }
    if (int fd = soundLogFd(); fd >= 0) {
        logCall(fd, hz, ms);
        lock.unlock();
        realSleep(ms);
        return;
    }
    lock.unlock();
    if (hz > 0 && ms > 0) {
        if (openSoundDevice() && playDeviceTone(hz, ms)) return;
        terminalBell();  // no device, or it failed: the bell, and the time passes
    }
    realSleep(ms);
}

void sleepMs(int ms) {
    std::unique_lock<std::mutex> lock(soundMutex);
    if (soundState.recording) {
        soundState.tones.push_back({0, ms});
        return;
    }
    if (int fd = soundLogFd(); fd >= 0) logCall(fd, 0, ms);
    lock.unlock();
    realSleep(ms);
}

void openSound() {
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (soundState.recording || soundLogFd() >= 0) return;
    }
    openSoundDevice();
}

void speakerKeyDown(int hz, int64_t atNs) {
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (speakerKey.down) return;
        speakerKey.down = true;
        speakerKey.hz = hz;
        speakerKey.downAtNs = atNs;
        if (soundState.recording || soundLogFd() >= 0) return;
    }
    if (openSoundDevice()) keyDeviceTone(true, hz, atNs);
}

void speakerKeyUp(int64_t atNs) {
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (!speakerKey.down) return;
        speakerKey.down = false;
        int ms = static_cast<int>((atNs - speakerKey.downAtNs + 500000) / 1000000);
        if (soundState.recording) {
            soundState.tones.push_back({speakerKey.hz, ms});
            return;
        }
        if (int fd = soundLogFd(); fd >= 0) {
            logCall(fd, speakerKey.hz, ms);
            return;
        }
    }
    if (openSoundDevice()) keyDeviceTone(false, 0, atNs);
}
