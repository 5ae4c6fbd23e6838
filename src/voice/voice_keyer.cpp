// SPDX-License-Identifier: GPL-3.0-or-later
// The player thread and the program thread's side of it.
#include "voice/voice_keyer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/pcm_stream.h"
#include "platform/program_clock.h"
#include "platform/terminal.h"
#include "ui/dialogs.h"
#include "ui/status_line.h"
#include "ui/status_message.h"
#include "voice/voice_ptt.h"
#include "voice/wav_file.h"

VoiceState gVoice{defaultVoiceConfig(), VOICE_NO_SLOT, false};

namespace {
constexpr size_t MAX_WAV_BYTES = 64u << 20;
constexpr int64_t DRAIN_GRACE_MS = 2000;  // a device that stops playing must not hold PTT
constexpr int64_t PTT_REPLY_WAIT_MS = 3000;  // rigctld behind a slow link; then the message goes anyway

struct Request {
    int slot = VOICE_NO_SLOT;
    WavSound sound;
    std::string device;
    int leadMs = 0;
};

struct Player {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // Under mutex.
    bool stopping = false;   // the thread ends
    bool stopAsked = false;  // the message that plays ends
    bool haveRequest = false;
    Request request;
    std::string report;      // for the message row
    bool busy = false;       // a message is being played (PTT may be on)
    // Any thread.
    std::atomic<int> slot{VOICE_NO_SLOT};

    ~Player() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
        setPtt(false);
    }
};
Player player;

bool interrupted(Player& p) { return p.stopping || p.stopAsked || p.haveRequest; }

void reportFromThread(Player& p, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.report = text;
    }
    wakeKeyWait();  // the program thread shows it at once
}

// The frames from position on: the lead's silence, then the message.
struct Feed {
    const WavSound& sound;
    int64_t leadFrames;
    int64_t total;
    int frameBytes;
    std::vector<uint8_t> silence;
};

// Writes the feed's frames up to target; false when the device failed.
bool feedUpTo(PcmStream* stream, Feed& feed, int64_t target) {
    while (pcmFramesWritten(stream) < target) {
        int64_t at = pcmFramesWritten(stream);
        int64_t count;
        const uint8_t* from;
        if (at < feed.leadFrames) {
            count = std::min<int64_t>({target, feed.leadFrames, at + static_cast<int64_t>(feed.silence.size() / feed.frameBytes)}) - at;
            from = feed.silence.data();
        } else {
            count = target - at;
            from = feed.sound.frames.data() + static_cast<size_t>(at - feed.leadFrames) * feed.frameBytes;
        }
        int n = writePcmFrames(stream, from, static_cast<int>(count));
        if (n < 0) return false;
        if (n == 0) return true;  // the device is full: the next turn
    }
    return true;
}

std::string deviceText(const char* what, const std::string& device, const std::string& error) {
    char text[160];
    std::snprintf(text, sizeof text, "%s %.30s: %.60s", what, device.c_str(), error.c_str());
    return text;
}

// Whether another message is to follow at once (PTT stays on for it).
bool nextWaits(Player& p) {
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.haveRequest && !p.stopping && !p.stopAsked;
}

// The lead counts from the moment the transmitter is keyed: through
// rigctld that is its reply, which a slow link or radio delays. False when
// the message was stopped meanwhile.
bool waitForPttReply(Player& p) {
    int64_t until = static_cast<int64_t>(monotonicMs()) + PTT_REPLY_WAIT_MS;
    while (pttPending() && static_cast<int64_t>(monotonicMs()) < until) {
        std::unique_lock<std::mutex> lock(p.mutex);
        if (p.wake.wait_for(lock, std::chrono::milliseconds(VOICE_TURN_MS), [&] { return interrupted(p); }))
            return false;
    }
    return true;
}

// Plays one message; returns with PTT still on only when another message
// waits. Runs on the player thread, the mutex not held.
void play(Player& p, const Request& r) {
    std::string error;
    PcmStream* stream = openPcmStream(r.device.c_str(), false, r.sound.format, error);
    if (!stream) {
        reportFromThread(p, deviceText("Äänilaitetta ei voi avata"_cp, r.device, error));
        setPtt(false);
        return;
    }
    {
        // Stopped while the device opened: PTT never goes on.
        std::lock_guard<std::mutex> lock(p.mutex);
        if (interrupted(p)) {
            closePcmStream(stream);
            if (!p.haveRequest) setPtt(false);
            return;
        }
    }
    int rate = r.sound.format.rate;
    int frameBytes = pcmFrameBytes(r.sound.format);
    bool keyed = pttIsOn();
    Feed feed{r.sound, keyed ? 0 : static_cast<int64_t>(r.leadMs) * rate / 1000, 0, frameBytes, {}};
    feed.total = feed.leadFrames + static_cast<int64_t>(r.sound.frames.size() / frameBytes);
    int64_t queue = static_cast<int64_t>(VOICE_QUEUE_MS) * rate / 1000;
    feed.silence.assign(static_cast<size_t>(queue + 1) * frameBytes, r.sound.format.bits == 8 ? 0x80 : 0);
    if (!setPtt(true)) reportFromThread(p, "PTT ei kytkeytynyt: rigctld ei ole yhteydessä"_cp);
    if (!keyed && !waitForPttReply(p)) {
        closePcmStream(stream);
        if (!nextWaits(p)) setPtt(false);
        return;
    }

    // The first frames go in before the start, the rest follow what is heard.
    bool ok = preparePcmPlayback(stream) && feedUpTo(stream, feed, std::min(queue, feed.total)) &&
              startPcmPlayback(stream);
    int64_t deadline = monotonicMs() + feed.total * 1000 / rate + DRAIN_GRACE_MS;
    bool stopped = false;
    while (ok) {
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            p.wake.wait_for(lock, std::chrono::milliseconds(VOICE_TURN_MS), [&] { return interrupted(p); });
            if (interrupted(p)) {
                stopped = true;
                break;
            }
        }
        int64_t heard = pcmFramesHeard(stream);
        if (pcmFramesWritten(stream) >= feed.total && heard >= feed.total) break;
        if (static_cast<int64_t>(monotonicMs()) > deadline) {
            ok = false;
            break;
        }
        ok = feedUpTo(stream, feed, std::min(feed.total, heard + queue));
    }
    if (stopped || !ok) stopPcmNow(stream);
    closePcmStream(stream);
    if (!ok) reportFromThread(p, deviceText("Äänilaite lakkasi toimimasta"_cp, r.device, "viesti keskeytyi"));
    if (!nextWaits(p)) setPtt(false);
}

void run() {
    Player& p = player;
    for (;;) {
        Request r;
        {
            std::unique_lock<std::mutex> lock(p.mutex);
            if (!p.haveRequest && p.busy) {
                p.busy = false;
                p.slot.store(VOICE_NO_SLOT);
                wakeKeyWait();  // the status box follows at once
            }
            p.wake.wait(lock, [&] { return p.stopping || p.haveRequest; });
            if (p.stopping) break;
            r = std::move(p.request);
            p.haveRequest = false;
            p.stopAsked = false;
            p.busy = true;
            p.slot.store(r.slot);
        }
        play(p, r);
    }
    setPtt(false);
}

bool startThread(Player& p) {
    if (p.thread.joinable()) return true;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        p.stopping = false;
    }
    try {
        p.thread = std::thread(run);
    } catch (...) {
        return false;
    }
    return true;
}

void stopThread(Player& p) {
    if (p.thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(p.mutex);
            p.stopping = true;
        }
        p.wake.notify_one();
        p.thread.join();
    }
    std::lock_guard<std::mutex> lock(p.mutex);
    p.haveRequest = false;
    p.stopAsked = false;
    p.busy = false;
    p.report.clear();
    p.slot.store(VOICE_NO_SLOT);
}

std::string shownVoiceText;  // what showVoiceText last put on the message row

void showProblem(const std::string& text) { showVoiceText(text.c_str()); }

// KARVELO.VOI's complaints, one a line: two lines to an error box.
void showFileProblems(const std::string& message) {
    size_t from = 0;
    while (from < message.size()) {
        size_t end = message.find('\n', from);
        if (end != std::string::npos) end = message.find('\n', end + 1);
        if (end == std::string::npos) end = message.size();
        errorBox("%s", message.substr(from, end - from).c_str());
        from = end + 1;
    }
}
}  // namespace

void startVoiceKeyer() {
    stopVoiceKeyer();
    std::string message;
    if (!readVoiceFile(gVoice.config, message)) showFileProblems(message);
    if (!openPtt(gVoice.config, message)) {
        errorBox("%s", message.c_str());
        gVoice.config.pttType = PTT_NONE;
    }
    setCrashAction(releasePttAfterCrash);
}

void stopVoiceKeyer() {
    stopThread(player);
    closePtt();
    if (gVoice.shownSlot != VOICE_NO_SLOT) {
        gVoice.shownSlot = VOICE_NO_SLOT;
        showStatusMarker("");
    }
}

void resetVoiceKeyer(const VoiceConfig& config) {
    stopVoiceKeyer();
    gVoice = VoiceState{config, VOICE_NO_SLOT, false};
    std::string message;
    openPtt(config, message);
}

bool playVoiceMessage(int slot) {
    if (slot < 0 || slot >= VOICE_SLOT_COUNT) return false;
    std::string name = voiceMessageFile(slot);
    if (!dosFileExists(name)) return false;
    if (gVoice.recording) return true;
    std::vector<uint8_t> bytes;
    Request r;
    r.slot = slot;
    r.device = gVoice.config.playbackDevice;
    r.leadMs = gVoice.config.leadMs;
    if (!readWholeFile(name, bytes, MAX_WAV_BYTES)) {
        stopVoiceMessage();
        showProblem(name + ": tiedostoa ei voi lukea");
        return true;
    }
    WavProblem problem = decodeWav(bytes.data(), bytes.size(), r.sound);
    if (problem != WAV_OK) {
        stopVoiceMessage();
        showProblem(name + ": " + wavProblemText(problem));
        return true;
    }
    if (!startThread(player)) {
        showProblem("Puheviestin soitto ei onnistu");
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(player.mutex);
        player.request = std::move(r);
        player.haveRequest = true;
        player.slot.store(slot);
    }
    player.wake.notify_one();
    clearVoiceText();
    serviceVoice();
    return true;
}

void stopVoiceMessage() {
    {
        std::lock_guard<std::mutex> lock(player.mutex);
        player.haveRequest = false;
        if (!player.busy) {
            player.slot.store(VOICE_NO_SLOT);
            return;
        }
        player.stopAsked = true;
    }
    player.wake.notify_one();
}

int voicePlayingSlot() { return player.slot.load(); }

bool waitVoiceIdle(int ms) {
    int64_t until = static_cast<int64_t>(monotonicMs()) + ms;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(player.mutex);
            if (!player.busy && !player.haveRequest && !pttIsOn()) return true;
        }
        if (static_cast<int64_t>(monotonicMs()) >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void showVoiceText(const char* text) {
    shownVoiceText = text;
    showStatusMessage(text);
}

void clearVoiceText() {
    if (!shownVoiceText.empty() && gStatusMessage.message == shownVoiceText) showStatusMessage("");
    shownVoiceText.clear();
}

void serviceVoice() {
    std::string report;
    {
        std::lock_guard<std::mutex> lock(player.mutex);
        report.swap(player.report);
    }
    if (!report.empty()) showProblem(report);
    int slot = player.slot.load();
    if (slot == gVoice.shownSlot) return;
    gVoice.shownSlot = slot;
    char text[32] = "";
    if (slot != VOICE_NO_SLOT) std::snprintf(text, sizeof text, "Puheviesti %s", voiceSlotKeyName(slot));
    showStatusMarker(text);
}

bool voiceNeedsIdleTurns() {
    // The thread wakes the key wait when it has news; only news not yet
    // shown needs a turn.
    if (player.slot.load() != gVoice.shownSlot) return true;
    std::lock_guard<std::mutex> lock(player.mutex);
    return !player.report.empty();
}
