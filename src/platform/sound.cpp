// Sound back ends, tried in this order:
//   recording    (tests)           the calls are kept in a list, no time passes
//   sound log    (KARVELO_SOUND_LOG=path) one "hz ms" line per call appended,
//                                  nothing played, the time still passes
//   ALSA         a sine tone on the default playback device, opened once on
//                the first tone (non-blocking open; a failure is final)
//   bell         the terminal bell once per tone, then the time passes
#include "platform/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/program_clock.h"

#include "platform/end_wait.h"
#include "platform/terminal.h"

#ifdef KARVELO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {
struct SoundState {
    bool recording = false;
    std::vector<ToneEvent> tones;
    bool logChecked = false;
    int logFd = -1;
    bool deviceTried = false;
    bool deviceOk = false;
#ifdef KARVELO_HAVE_ALSA
    snd_pcm_t* pcm = nullptr;
#endif
};
SoundState soundState;
std::mutex soundMutex;  // tone() may come from the keyer's thread too

constexpr int SAMPLE_RATE = 44100;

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

#ifdef KARVELO_HAVE_ALSA
// ALSA reports its troubles on stderr, which is the screen: keep it quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

bool openDevice() {
    if (soundState.deviceTried) return soundState.deviceOk;
    soundState.deviceTried = true;
    snd_lib_error_set_handler(quietAlsa);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, SAMPLE_RATE,
                           1, 50000) < 0 ||
        snd_pcm_nonblock(pcm, 0) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    soundState.pcm = pcm;
    soundState.deviceOk = true;
    return true;
}

// Plays the tone and returns when it has sounded; false when the device failed.
bool playOnDevice(int hz, int ms) {
    int frames = SAMPLE_RATE * ms / 1000;
    int ramp = SAMPLE_RATE / 500;  // 2 ms in and out: no clicks
    if (ramp * 2 > frames) ramp = frames / 2;
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        double gain = 1.0;
        if (i < ramp) gain = static_cast<double>(i) / ramp;
        else if (i >= frames - ramp) gain = static_cast<double>(frames - i) / ramp;
        double v = hz > 0 ? std::sin(2.0 * M_PI * hz * i / SAMPLE_RATE) : 0.0;
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(v * gain * 12000);
    }
    snd_pcm_prepare(soundState.pcm);
    int done = 0;
    while (done < frames) {
        snd_pcm_sframes_t n = snd_pcm_writei(soundState.pcm, samples.data() + done,
                                             static_cast<snd_pcm_uframes_t>(frames - done));
        if (n < 0) n = snd_pcm_recover(soundState.pcm, static_cast<int>(n), 1);
        if (n < 0) return false;
        done += static_cast<int>(n);
    }
    snd_pcm_drain(soundState.pcm);
    return true;
}

void dropDevice() {
    if (soundState.pcm) snd_pcm_close(soundState.pcm);
    soundState.pcm = nullptr;
    soundState.deviceOk = false;
}
#endif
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
    if (hz > 0 && ms > 0) {
#ifdef KARVELO_HAVE_ALSA
        if (openDevice()) {
            if (playOnDevice(hz, ms)) return;
            dropDevice();  // the device went away: the bell from now on
        }
#endif
        terminalBell();
    }
    lock.unlock();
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

namespace {
// The speaker's CW tone on the sound device: a thread of its own that keeps
// writing short blocks, tone while the key is down and silence while it is
// up (with short ramps, no clicks), and sleeps after a second of silence.
struct SpeakerGate {
    bool down = false;  // under soundMutex
    int hz = 0;
    uint64_t downAtMs = 0;
#ifdef KARVELO_HAVE_ALSA
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool keyed = false;  // under mutex
    int toneHz = 0;
    bool stopping = false;
    bool failed = false;
    ~SpeakerGate() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
#endif
};
SpeakerGate speakerGate;

#ifdef KARVELO_HAVE_ALSA
constexpr int GATE_BLOCK_FRAMES = SAMPLE_RATE / 200;  // 5 ms
constexpr int GATE_IDLE_BLOCKS = 200;                 // a second of silence

void runSpeakerGate() {
    SpeakerGate& g = speakerGate;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, SAMPLE_RATE, 1,
                           20000) < 0 ||
        snd_pcm_nonblock(pcm, 0) < 0) {
        if (pcm) snd_pcm_close(pcm);
        std::lock_guard<std::mutex> lock(g.mutex);
        g.failed = true;
        return;
    }
    std::vector<int16_t> block(GATE_BLOCK_FRAMES);
    double phase = 0.0, gain = 0.0;
    const double ramp = 1.0 / (SAMPLE_RATE / 500.0);  // 2 ms
    int silentBlocks = 0;
    for (;;) {
        bool keyed;
        int hz;
        {
            std::unique_lock<std::mutex> lock(g.mutex);
            if (!g.keyed && silentBlocks >= GATE_IDLE_BLOCKS) {
                snd_pcm_drain(pcm);
                g.wake.wait(lock, [&] { return g.keyed || g.stopping; });
                snd_pcm_prepare(pcm);
                silentBlocks = 0;
            }
            if (g.stopping) break;
            keyed = g.keyed;
            hz = g.toneHz;
        }
        for (int i = 0; i < GATE_BLOCK_FRAMES; ++i) {
            gain += keyed ? ramp : -ramp;
            if (gain > 1.0) gain = 1.0;
            if (gain < 0.0) gain = 0.0;
            phase += 2.0 * M_PI * hz / SAMPLE_RATE;
            if (phase > 2.0 * M_PI) phase -= 2.0 * M_PI;
            block[static_cast<size_t>(i)] = static_cast<int16_t>(std::sin(phase) * gain * 12000);
        }
        silentBlocks = keyed ? 0 : silentBlocks + 1;
        int done = 0;
        while (done < GATE_BLOCK_FRAMES) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, block.data() + done,
                                                 static_cast<snd_pcm_uframes_t>(GATE_BLOCK_FRAMES - done));
            if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
            if (n < 0) break;
            done += static_cast<int>(n);
        }
    }
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
}

void gateTone(bool keyed, int hz) {
    SpeakerGate& g = speakerGate;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        if (g.failed) return;
        g.keyed = keyed;
        if (keyed) g.toneHz = hz;
    }
    if (keyed && !g.thread.joinable()) {
        snd_lib_error_set_handler(quietAlsa);
        g.thread = std::thread(runSpeakerGate);
    }
    g.wake.notify_one();
}
#endif
}  // namespace

void speakerKeyDown(int hz) {
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (speakerGate.down) return;
        speakerGate.down = true;
        speakerGate.hz = hz;
        speakerGate.downAtMs = monotonicMs();
        if (soundState.recording || soundLogFd() >= 0) return;
    }
#ifdef KARVELO_HAVE_ALSA
    gateTone(true, hz);
#endif
}

void speakerKeyUp() {
    {
        std::lock_guard<std::mutex> lock(soundMutex);
        if (!speakerGate.down) return;
        speakerGate.down = false;
        int ms = static_cast<int>(monotonicMs() - speakerGate.downAtMs);
        if (soundState.recording) {
            soundState.tones.push_back({speakerGate.hz, ms});
            return;
        }
        if (int fd = soundLogFd(); fd >= 0) {
            logCall(fd, speakerGate.hz, ms);
            return;
        }
    }
#ifdef KARVELO_HAVE_ALSA
    gateTone(false, 0);
#endif
}
