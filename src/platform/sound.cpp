#include "platform/sound.h"

#include <ctime>

namespace {
struct SoundState {
    bool recording = false;
    std::vector<ToneEvent> tones;
};
SoundState soundState;

void realSleep(int ms) {
    if (ms <= 0) return;
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}
}  // namespace

void useRecordingSound(bool on) {
    soundState.recording = on;
    soundState.tones.clear();
}

std::vector<ToneEvent>& recordedTones() { return soundState.tones; }

void tone(int hz, int ms) {
    if (soundState.recording) {
        soundState.tones.push_back({hz, ms});
        return;
    }
    realSleep(ms);
}

void sleepMs(int ms) {
    if (soundState.recording) {
        soundState.tones.push_back({0, ms});
        return;
    }
    realSleep(ms);
}
