// SPDX-License-Identifier: GPL-3.0-or-later
// Voice keyer timing: a message played through ALSA's file plugin (raw
// samples, behind the null device) with PTT on the RTS line of a COM port
// that is a pseudo-terminal. The times of the RTS edges (the ioctl calls)
// and of the stream's start (snd_pcm_start) are taken here; the file gives
// the frames that were played. Reported, over a few runs:
//   PTT to sound     RTS on until the message's first sample is heard
//                    (the lead time of KARVELO.VOI plus what it costs)
//   drain to PTT off the message's last sample heard until RTS off
//   stop to PTT off  stopVoiceMessage (what Esc calls) until RTS off
//   stop to silence  stopVoiceMessage until the last frame the device got
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pty.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_clock.h"
#include "voice/voice_keyer.h"
#include "voice/voice_ptt.h"
#include "voice/wav_file.h"

namespace {
constexpr int RATE = 8000;
constexpr int LEAD_MS = 150;
constexpr int RUNS = 8;
constexpr double GOAL_LEAD_ERROR_MS = 10, GOAL_DRAIN_MS = 30, GOAL_STOP_MS = 20;

std::atomic<int64_t> rtsOnNs{0}, rtsOffNs{0}, startNs{0};
}  // namespace

// The program's ioctl calls come here first: the RTS edges are timed, the
// pseudo-terminal (which has no modem lines) is not asked.
extern "C" int ioctl(int fd, unsigned long request, ...) __THROW {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if ((request == TIOCMBIS || request == TIOCMBIC) && arg) {
        if (*static_cast<const int*>(arg) & TIOCM_RTS) (request == TIOCMBIS ? rtsOnNs : rtsOffNs).store(monotonicNs());
        return 0;
    }
    return static_cast<int>(syscall(SYS_ioctl, fd, request, arg));
}

// The stream's start, timed, then ALSA's own.
extern "C" int snd_pcm_start(snd_pcm_t* pcm) {
    using Start = int (*)(snd_pcm_t*);
    static Start real = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "snd_pcm_start"));
    startNs.store(monotonicNs());
    return real(pcm);
}

namespace {
off_t fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

std::vector<int16_t> samplesOf(const std::string& path) {
    std::vector<int16_t> out(static_cast<size_t>(fileSize(path) / 2));
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return {};
    ssize_t n = read(fd, out.data(), out.size() * 2);
    close(fd);
    out.resize(n > 0 ? static_cast<size_t>(n) / 2 : 0);
    return out;
}

size_t leadingZeros(const std::vector<int16_t>& s) {
    size_t n = 0;
    while (n < s.size() && s[n] == 0) ++n;
    return n;
}

void writeMessage(double seconds) {
    std::vector<uint8_t> frames(static_cast<size_t>(seconds * RATE) * 2);
    for (size_t i = 0; i < frames.size() / 2; ++i) {
        int16_t v = static_cast<int16_t>((i * 37) % 20000 + 100);
        frames[2 * i] = static_cast<uint8_t>(v);
        frames[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    std::vector<uint8_t> file = encodeWav(PcmFormat{RATE, 1, 16}, frames.data(), frames.size());
    mkdir("VIESTIT", 0755);
    FILE* f = std::fopen("VIESTIT/VIESTI00.WAV", "wb");
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

void resetTimes() {
    rtsOnNs.store(0);
    rtsOffNs.store(0);
    startNs.store(0);
}

bool waitFor(std::atomic<int64_t>& t, int ms) {
    for (int i = 0; i < ms && t.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return t.load() != 0;
}

struct Figures {
    std::vector<double> pttToSound, drainToOff, stopToOff, stopToSilence;
};

double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool line(const char* name, const std::vector<double>& v, double goal, double offset = 0) {
    bool ok = !v.empty() && worst(v) - offset <= goal;
    std::printf("voice %-16s median %7.2f ms, worst %7.2f ms (goal %s%.0f ms)  %s\n", name, median(v), worst(v),
                offset ? "lead + " : "<= ", goal, ok ? "ok" : "OVER GOAL");
    return ok;
}
}  // namespace

int main() {
    char dir[] = "/tmp/karvelo-voice-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
    std::string raw = std::string(dir) + "/voice.raw";
    FILE* conf = std::fopen("alsa.conf", "w");
    std::fprintf(conf, "pcm.voice {\n  type file\n  slave.pcm { type null }\n  file \"%s\"\n  format \"raw\"\n}\n",
                 raw.c_str());
    std::fclose(conf);
    setenv("ALSA_CONFIG_PATH", (std::string(dir) + "/alsa.conf").c_str(), 1);
    int master = -1, slave = -1;
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::printf("voice: no pseudo-terminal  FAILED\n");
        return 1;
    }
    setenv("KARVELO_COM1", name, 1);
    VoiceConfig config = defaultVoiceConfig();
    config.playbackDevice = "voice";
    config.pttType = PTT_RTS;
    config.pttPort = 1;
    config.leadMs = LEAD_MS;
    resetVoiceKeyer(config);

    Figures f;
    // Whole messages: the lead, and PTT off after the last sample.
    writeMessage(0.4);
    for (int run = 0; run < RUNS; ++run) {
        resetTimes();
        playVoiceMessage(0);
        if (!waitFor(rtsOffNs, 5000) || !waitFor(startNs, 10)) continue;
        std::vector<int16_t> s = samplesOf(raw);
        double start = startNs.load() / 1e6, on = rtsOnNs.load() / 1e6, off = rtsOffNs.load() / 1e6;
        f.pttToSound.push_back(start - on + leadingZeros(s) * 1000.0 / RATE);
        f.drainToOff.push_back(off - (start + s.size() * 1000.0 / RATE));
    }
    // Stopped in the middle.
    writeMessage(3.0);
    for (int run = 0; run < RUNS; ++run) {
        resetTimes();
        playVoiceMessage(0);
        if (!waitFor(startNs, 2000)) continue;
        std::this_thread::sleep_for(std::chrono::milliseconds(400 + 37 * run));
        double stop = monotonicNs() / 1e6;
        stopVoiceMessage();
        if (!waitFor(rtsOffNs, 2000)) continue;
        waitVoiceIdle(1000);
        std::vector<int16_t> s = samplesOf(raw);
        double start = startNs.load() / 1e6, off = rtsOffNs.load() / 1e6;
        f.stopToOff.push_back(off - stop);
        f.stopToSilence.push_back(start + s.size() * 1000.0 / RATE - stop);
    }
    stopVoiceKeyer();
    close(slave);
    close(master);
    bool ok = line("PTT to sound:", f.pttToSound, GOAL_LEAD_ERROR_MS, LEAD_MS);
    ok &= line("drain to PTT off:", f.drainToOff, GOAL_DRAIN_MS);
    ok &= line("stop to PTT off:", f.stopToOff, GOAL_STOP_MS);
    ok &= line("stop to silence:", f.stopToSilence, GOAL_STOP_MS);
    std::string cleanup = std::string("rm -rf ") + dir;
    if (std::system(cleanup.c_str()) != 0) ok = false;
    return ok ? 0 : 1;
}
