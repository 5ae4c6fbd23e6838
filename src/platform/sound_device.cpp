// SPDX-License-Identifier: GPL-3.0-or-later
// The sound device's thread. While the stream runs it wakes every couple of
// milliseconds and writes the frames up to a small lead over what is heard:
// the CW tone switched at the frame that the frame clock gives for each key
// edge, the beep mixed in. After a few seconds without sound it stops the
// stream and sleeps until the next edge or beep. All buffers are allocated
// here once; playing adds no memory.
#include "platform/sound_device.h"

#ifdef KARVELO_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/alsa_pcm.h"
#include "platform/end_wait.h"
#include "platform/frame_clock.h"
#include "platform/program_clock.h"
#include "platform/tone_shape.h"

namespace {
constexpr int WANTED_RATE = 44100;
constexpr int64_t MS = 1000000;
constexpr int64_t LEAD_NS = 10 * MS;         // written ahead of what is heard
constexpr int64_t EDGE_MARGIN_NS = 12 * MS;  // an edge may reach the thread this late
constexpr int64_t TURN_NS = 2 * MS;          // the thread's beat while the stream runs
// The stream stays up this long after the last sound, so that every space of
// a message (the widest word space at the slowest speed is 2.9 s) keeps the
// stream's time and the next element needs no start.
constexpr int64_t LINGER_NS = 3000 * MS;
constexpr int RAMP_MS = 4;
constexpr int AMPLITUDE = 12000;
constexpr unsigned BUFFER_US = 40000;        // the device's buffer: small, we keep it only LEAD full
constexpr unsigned PERIOD_US = 5000;
constexpr int BLOCK_FRAMES = 2048;
constexpr int EDGE_QUEUE = 64;
constexpr int END_LOOK_MS = 50;              // a beep's wait looks at the end signals this often

struct Edge {
    bool down;
    int hz;
    int64_t atNs;
};

struct EdgeRing {
    Edge edges[EDGE_QUEUE];
    int first = 0;
    int count = 0;
    bool push(const Edge& e) {
        if (count == EDGE_QUEUE) return false;
        edges[(first + count++) % EDGE_QUEUE] = e;
        return true;
    }
    const Edge& front() const { return edges[first]; }
    void pop() {
        first = (first + 1) % EDGE_QUEUE;
        --count;
    }
};

struct Device {
    std::mutex openMutex;
    bool tried = false;
    snd_pcm_t* pcm = nullptr;
    int rate = WANTED_RATE;
    std::thread thread;

    // Shared with the callers, under mutex.
    std::mutex mutex;
    std::condition_variable wake;   // work for the thread
    std::condition_variable heard;  // a beep has been heard (or the device failed)
    EdgeRing incoming;
    bool beepAsked = false;
    int beepHz = 0, beepFrames = 0;
    uint64_t beepsAsked = 0, beepsHeard = 0;
    bool stopping = false;
    bool failed = false;

    // The thread's own.
    bool running = false;
    FrameClock clock{};
    int64_t written = 0;       // frames written since the stream started
    int64_t fill = 0;          // frames kept written beyond what is heard
    int64_t edgeLatencyNs = 0; // an edge sounds this long after it was made
    bool paced = false;        // the device keeps time (reports a delay)
    double drift = 0;
    EdgeRing due;              // taken edges not yet written
    ToneShaper cw{}, beep{};
    bool cwDown = false;
    bool beepActive = false;
    uint64_t beepNumber = 0;
    int64_t beepEnd = 0;
    int64_t lastSoundNs = 0;
    int16_t block[BLOCK_FRAMES];

    ~Device();
};
Device device;

int64_t framesOf(int64_t ns, int rate) { return ns * rate / 1000000000; }

bool setUpDevice(snd_pcm_t* pcm, int& rate) {
    unsigned r = WANTED_RATE;
    if (!setPcmHardware(pcm, SND_PCM_FORMAT_S16, 1, r, false, BUFFER_US, PERIOD_US)) return false;
    rate = static_cast<int>(r);
    // The thread starts the stream itself, once the lead is written.
    return startPcmByHand(pcm);
}

// Writes all n frames of the block; false when the device failed.
bool writeBlock(Device& d, int n) {
    int done = 0;
    int stalls = 0;
    while (done < n) {
        snd_pcm_sframes_t w = snd_pcm_writei(d.pcm, d.block + done, static_cast<snd_pcm_uframes_t>(n - done));
        if (w == -EAGAIN) {
            if (++stalls > 100) return false;
            snd_pcm_wait(d.pcm, 10);
            continue;
        }
        if (w < 0) return false;
        done += static_cast<int>(w);
    }
    return true;
}

// Prepares and starts the stream with a lead of silence, and anchors the
// frame clock on the device's delay read right after the start.
bool startStream(Device& d) {
    if (snd_pcm_prepare(d.pcm) < 0) return false;
    int lead = static_cast<int>(framesOf(LEAD_NS, d.rate));
    std::memset(d.block, 0, sizeof d.block);
    if (!writeBlock(d, lead)) return false;
    d.written = lead;
    if (snd_pcm_start(d.pcm) < 0) return false;
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(d.pcm, &delay) < 0) delay = 0;
    int64_t now = monotonicNs();
    // A device that takes frames at once (the null device behind a file)
    // reports no delay and keeps no time: the monotonic clock alone paces it.
    d.paced = delay > 0;
    d.clock = anchorFrameClock(d.written, d.paced ? delay : lead, now, d.rate);
    d.fill = std::max<int64_t>(delay, lead);
    d.edgeLatencyNs = d.fill * 1000000000 / d.rate + EDGE_MARGIN_NS;
    d.drift = 0;
    d.running = true;
    d.lastSoundNs = now;
    return true;
}

void takeRequests(Device& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    while (d.incoming.count > 0) {
        d.due.push(d.incoming.front());
        d.incoming.pop();
    }
    if (d.beepAsked) {
        d.beepAsked = false;
        setShaperHz(d.beep, d.beepHz, d.rate);
        d.beepActive = true;
        d.beepNumber = d.beepsAsked;
        d.beepEnd = d.written + d.beepFrames;  // from the next frame written
    }
}

bool quiet(const Device& d) {
    return !d.cwDown && shaperSilent(d.cw) && !d.beepActive && d.due.count == 0;
}

// Follows the device's crystal: a slow drift moves the clock while nothing
// sounds, so a tone never changes length.
void followDrift(Device& d, int64_t now) {
    if (!d.paced) return;
    snd_pcm_sframes_t delay = 0;
    if (snd_pcm_delay(d.pcm, &delay) < 0) return;
    double error = static_cast<double>(frameClockDrift(d.clock, d.written, delay, now));
    d.drift += (error - d.drift) / 32.0;
    double size = d.drift < 0 ? -d.drift : d.drift;
    if (quiet(d) && size > d.rate / 1000.0) {
        shiftFrameClock(d.clock, static_cast<int64_t>(d.drift < 0 ? d.drift - 0.5 : d.drift + 0.5));
        d.drift = 0;
    }
}

// The frame of the next due edge. An edge that comes too late for its frame
// takes the next one; a key-down after silence moves the clock instead, so
// the element it starts keeps its full length.
int64_t nextEdgeFrame(Device& d, int64_t nextFrame) {
    const Edge& e = d.due.front();
    int64_t frame = frameHeardAt(d.clock, e.atNs + d.edgeLatencyNs);
    if (frame >= nextFrame) return frame;
    if (e.down && !d.cwDown && shaperSilent(d.cw)) shiftFrameClock(d.clock, nextFrame - frame);
    return nextFrame;
}

// Renders n frames from d.written into the block: the CW tone switched at
// its edges, then the beep mixed in.
void renderBlock(Device& d, int n, int64_t now) {
    std::memset(d.block, 0, static_cast<size_t>(n) * sizeof(int16_t));
    int done = 0;
    while (done < n) {
        int until = n;
        if (d.due.count > 0) until = static_cast<int>(std::min<int64_t>(n, nextEdgeFrame(d, d.written + done) - d.written));
        if (until > done) {
            addTone(d.cw, d.cwDown, d.block + done, until - done);
            done = until;
        }
        if (d.due.count > 0 && nextEdgeFrame(d, d.written + done) == d.written + done) {
            const Edge& e = d.due.front();
            d.cwDown = e.down;
            if (e.down) setShaperHz(d.cw, e.hz, d.rate);
            d.due.pop();
            d.lastSoundNs = now;
        }
    }
    if (d.beepActive) {
        int split = static_cast<int>(std::clamp<int64_t>(d.beepEnd - d.written, 0, n));
        addTone(d.beep, true, d.block, split);
        addTone(d.beep, false, d.block + split, n - split);
    }
}

// One beat: the new requests, the drift, the frames up to the lead, and the
// end of a beep that has been heard. False when the device failed.
bool turn(Device& d) {
    int64_t now = monotonicNs();
    takeRequests(d);
    followDrift(d, now);
    int64_t target = frameHeardAt(d.clock, now) + d.fill;
    snd_pcm_sframes_t room = snd_pcm_avail_update(d.pcm);
    if (room < 0) {
        // An underrun (the machine stalled): start again, the due edges keep
        // their times.
        if (snd_pcm_recover(d.pcm, static_cast<int>(room), 1) < 0) return false;
        return startStream(d);
    }
    target = std::min<int64_t>(target, d.written + room);
    while (d.written < target) {
        int n = static_cast<int>(std::min<int64_t>(target - d.written, BLOCK_FRAMES));
        renderBlock(d, n, now);
        if (!writeBlock(d, n)) {
            if (snd_pcm_recover(d.pcm, -EPIPE, 1) < 0) return false;
            return startStream(d);
        }
        d.written += n;
    }
    if (d.beepActive && shaperSilent(d.beep) && frameHeardAt(d.clock, now) >= d.beepEnd + d.beep.rampFrames) {
        d.beepActive = false;
        d.lastSoundNs = now;
        {
            std::lock_guard<std::mutex> lock(d.mutex);
            d.beepsHeard = d.beepNumber;
        }
        d.heard.notify_all();
    }
    return true;
}

void addNs(timespec& t, int64_t ns) {
    int64_t total = t.tv_nsec + ns;
    t.tv_sec += static_cast<time_t>(total / 1000000000);
    t.tv_nsec = static_cast<long>(total % 1000000000);
}

void markFailed(Device& d) {
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.failed = true;
    }
    d.heard.notify_all();
}

void run() {
    Device& d = device;
    timespec next{};
    // One silent start and stop at once: the code that plays is then in
    // memory before the first tone, which adds none.
    if (startStream(d)) {
        snd_pcm_drop(d.pcm);
        d.running = false;
    }
    for (;;) {
        if (!d.running) {
            std::unique_lock<std::mutex> lock(d.mutex);
            d.wake.wait(lock, [&] { return d.stopping || d.incoming.count > 0 || d.beepAsked; });
            if (d.stopping) break;
            lock.unlock();
            if (!startStream(d)) break;
            clock_gettime(CLOCK_MONOTONIC, &next);
        } else {
            std::lock_guard<std::mutex> lock(d.mutex);
            if (d.stopping) break;
        }
        if (!turn(d)) break;
        if (quiet(d) && monotonicNs() - d.lastSoundNs > LINGER_NS) {
            snd_pcm_drop(d.pcm);
            d.running = false;
            continue;
        }
        addNs(next, TURN_NS);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > next.tv_sec + 1) next = now;  // after a stall, the beat from now
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
        }
    }
    snd_pcm_drop(d.pcm);
    bool stopping;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        stopping = d.stopping;
    }
    if (!stopping) markFailed(d);
}

void stopThread(Device& d) {
    if (!d.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.stopping = true;
    }
    d.wake.notify_one();
    d.thread.join();
}

Device::~Device() {
    stopThread(*this);
    if (pcm) snd_pcm_close(pcm);
}

bool usable(Device& d) {
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.pcm && !d.failed && !d.stopping;
}
}  // namespace

bool openSoundDevice() {
    Device& d = device;
    std::lock_guard<std::mutex> lock(d.openMutex);
    if (d.tried) return d.pcm != nullptr;
    d.tried = true;
    quietAlsaErrors();
    snd_pcm_t* pcm = nullptr;
    bool ok = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0 &&
              setUpDevice(pcm, d.rate);
    // The parsed configuration is not needed again: its memory goes back now.
    snd_config_update_free_global();
    if (!ok) {
        if (pcm) snd_pcm_close(pcm);
        return false;
    }
    int ramp = d.rate * RAMP_MS / 1000;
    d.cw = makeToneShaper(0, d.rate, ramp, AMPLITUDE);
    d.beep = makeToneShaper(0, d.rate, ramp, AMPLITUDE);
    {
        std::lock_guard<std::mutex> shared(d.mutex);
        d.pcm = pcm;
    }
    try {
        d.thread = std::thread(run);
    } catch (...) {
        std::lock_guard<std::mutex> shared(d.mutex);
        snd_pcm_close(pcm);
        d.pcm = nullptr;
        return false;
    }
    return true;
}

bool soundDeviceOpen() { return usable(device); }

bool playDeviceTone(int hz, int ms) {
    Device& d = device;
    std::unique_lock<std::mutex> lock(d.mutex);
    if (!d.pcm || d.failed || d.stopping) return false;
    uint64_t number = ++d.beepsAsked;
    d.beepAsked = true;
    d.beepHz = hz;
    d.beepFrames = static_cast<int>(static_cast<int64_t>(ms) * d.rate / 1000);
    d.wake.notify_one();
    // A device that stops taking frames must not hold the program: after a
    // generous deadline the caller rings the bell instead. The wait looks at
    // the end signals between short turns (the way out does not wait for a
    // beep); the lock is let go first, as the end may beep itself.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms + 2000);
    for (;;) {
        if (d.heard.wait_for(lock, std::chrono::milliseconds(END_LOOK_MS),
                             [&] { return d.beepsHeard >= number || d.failed; }))
            return !d.failed;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        lock.unlock();
        if (endIfSignalled()) return true;
        lock.lock();
    }
}

void keyDeviceTone(bool down, int hz, int64_t atNs) {
    Device& d = device;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (!d.pcm || d.failed || d.stopping) return;
        d.incoming.push(Edge{down, hz, atNs});
    }
    d.wake.notify_one();
}

void closeSoundDevice() {
    Device& d = device;
    std::lock_guard<std::mutex> lock(d.openMutex);
    stopThread(d);
    std::lock_guard<std::mutex> shared(d.mutex);
    if (d.pcm) snd_pcm_close(d.pcm);
    d.pcm = nullptr;
}

#else  // no ALSA: no device, the bell serves

bool openSoundDevice() { return false; }
bool soundDeviceOpen() { return false; }
bool playDeviceTone(int, int) { return false; }
void keyDeviceTone(bool, int, int64_t) {}
void closeSoundDevice() {}

#endif
