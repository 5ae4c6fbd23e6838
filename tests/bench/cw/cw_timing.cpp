// SPDX-License-Identifier: GPL-3.0-or-later
// CW timing at the outputs: "PARIS PARIS" sent at 5, 120, 300 and 495
// characters a minute through the speaker path into ALSA's file plugin (raw
// samples, behind the null device) and through the DTR line of a COM port
// that is a pseudo-terminal (the times of the TIOCMBIS and TIOCMBIC calls).
// Each element and space is measured, from the samples or the call times,
// and compared with its length in keyer units; the error is reported in
// per cent of a unit.
//
//     cw_timing_bench [speaker|dtr]...   (default both)
#include <fcntl.h>
#include <pty.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "model/cw_state.h"
#include "cw/keyer.h"
#include "cw/morse_table.h"
#include "platform/keyboard.h"
#include "platform/keyer_thread.h"
#include "platform/program_clock.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"
#include "model/settings.h"

namespace {
constexpr const char* TEXT = "PARIS PARIS";
constexpr int SPEEDS[] = {5, 120, 300, 495};
constexpr double GOAL_PER_CENT = 1.0;
constexpr int RATE = 44100;

// --- DTR edges: every TIOCMBIS / TIOCMBIC on DTR, with its time -----------
struct DtrEdge {
    bool down;
    int64_t atNs;
    int64_t dueNs;  // when the keyer's tick was due
};
std::mutex dtrMutex;
std::vector<DtrEdge> dtrEdges;
}  // namespace

// The program's ioctl calls come here first (this executable's definition
// wins over the C library's); every call goes on to the kernel unchanged.
extern "C" int ioctl(int fd, unsigned long request, ...) __THROW {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if ((request == TIOCMBIS || request == TIOCMBIC) && arg &&
        (*static_cast<const int*>(arg) & TIOCM_DTR)) {
        int64_t now = monotonicNs();
        std::lock_guard<std::mutex> lock(dtrMutex);
        dtrEdges.push_back({request == TIOCMBIS, now, keyEdgeTimeNs()});
    }
    return static_cast<int>(syscall(SYS_ioctl, fd, request, arg));
}

namespace {
// --- what the text should be, in units ---------------------------------
struct Segment {
    bool on;
    int units;
};

std::vector<Segment> expectedSegments(const char* text, int wordSpace) {
    std::vector<Segment> out;
    auto add = [&](bool on, int units) {
        if (!out.empty() && out.back().on == on) out.back().units += units;
        else out.push_back({on, units});
    };
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') {
            add(false, wordSpace + 1);
            continue;
        }
        // The pattern's bits: 1 a dot, 1 1 a dash (three units), 0 a gap.
        const MorseCode* code = morseCodeOf(static_cast<uint8_t>(*p));
        for (int bit = 0; bit < code->count; ++bit) {
            bool on = (code->pattern >> bit) & 1;
            bool dashEnd = on && bit > 0 && ((code->pattern >> (bit - 1)) & 1);
            add(on, dashEnd ? 2 : 1);
        }
        add(false, 3);
    }
    if (!out.empty() && !out.back().on) out.pop_back();  // the end: no space after it
    return out;
}

// --- measuring the samples ------------------------------------------------
// The tone's level: the samples mixed down with the tone's own frequency
// (in phase and in quadrature) and averaged under a Hann window of about
// 7 ms, which leaves nothing of the twice-the-tone product. The edges are
// where the level crosses half the full level; a raised-cosine edge and the
// symmetric window keep that point at the edge's middle, the same for a
// rise and a fall, so a length between two crossings is the keyed length.
std::vector<double> halfLevelCrossings(const std::vector<int16_t>& s, int hz) {
    const int window = 301;  // odd: centred on a sample
    const int half = window / 2;
    std::vector<double> weight(window);
    double total = 0;
    for (int j = 0; j < window; ++j) {
        weight[j] = 0.5 - 0.5 * std::cos(2.0 * M_PI * (j + 1) / (window + 1));
        total += weight[j];
    }
    std::vector<double> i(s.size()), q(s.size());
    for (size_t n = 0; n < s.size(); ++n) {
        double w = 2.0 * M_PI * hz * static_cast<double>(n) / RATE;
        i[n] = s[n] * std::cos(w);
        q[n] = s[n] * std::sin(w);
    }
    std::vector<double> level(s.size(), 0.0);
    for (size_t n = half; n + half < s.size(); ++n) {
        double si = 0, sq = 0;
        for (int j = 0; j < window; ++j) {
            si += weight[j] * i[n - half + j];
            sq += weight[j] * q[n - half + j];
        }
        level[n] = 2.0 * std::sqrt(si * si + sq * sq) / total;
    }
    double full = *std::max_element(level.begin(), level.end());
    double halfLevel = full / 2;
    std::vector<double> crossings;
    for (size_t n = 1; n < level.size(); ++n) {
        bool before = level[n - 1] >= halfLevel, after = level[n] >= halfLevel;
        if (before == after) continue;
        double t = (halfLevel - level[n - 1]) / (level[n] - level[n - 1]);
        crossings.push_back(static_cast<double>(n - 1) + t);
    }
    return crossings;
}

struct Result {
    double unitMs;
    int measured, expected;
    double p50, p99, worst, first;  // per cent of a unit
};

Result compare(const std::vector<double>& edgesMs, const std::vector<Segment>& expected, double unitMs) {
    Result r{unitMs, static_cast<int>(edgesMs.size()) - 1, static_cast<int>(expected.size()), 0, 0, 0, 0};
    if (r.measured != r.expected) return r;
    std::vector<double> errors;
    for (size_t k = 0; k + 1 < edgesMs.size(); ++k) {
        double length = edgesMs[k + 1] - edgesMs[k];
        double error = 100.0 * std::fabs(length - expected[k].units * unitMs) / unitMs;
        if (std::getenv("CW_BENCH_DETAIL"))
            std::printf("  %s %2d units: %9.3f ms (%+.3f ms)\n", expected[k].on ? "on " : "off", expected[k].units,
                        length, length - expected[k].units * unitMs);
        errors.push_back(error);
    }
    r.first = errors.front();
    std::sort(errors.begin(), errors.end());
    auto pct = [&](double p) {
        size_t at = static_cast<size_t>(std::ceil(p * static_cast<double>(errors.size()))) - 1;
        return errors[std::min(at, errors.size() - 1)];
    };
    r.p50 = pct(0.50);
    r.p99 = pct(0.99);
    r.worst = errors.back();
    return r;
}

bool report(const char* path, int speed, const Result& r) {
    if (r.measured != r.expected) {
        std::printf("cw %-7s %3d/min: %d elements and spaces measured, %d expected  FAILED\n", path, speed,
                    r.measured, r.expected);
        return false;
    }
    bool ok = r.p99 <= GOAL_PER_CENT && r.first <= GOAL_PER_CENT;
    std::printf("cw %-7s %3d/min: unit %6.2f ms, %2d lengths, error p50 %.3f%% p99 %.3f%% max %.3f%% "
                "first element %.3f%% of a unit  %s\n",
                path, speed, r.unitMs, r.measured, r.p50, r.p99, r.worst, r.first, ok ? "ok" : "OVER GOAL");
    return ok;
}

// CW_BENCH_SPEED=n: that speed only (a quick look).
bool wanted(int speed) {
    const char* only = std::getenv("CW_BENCH_SPEED");
    return !only || std::atoi(only) == speed;
}

// --- sending --------------------------------------------------------------
double unitMsNow() {
    KeyerState k = keyerSnapshot();
    return k.unitDivisor * 2048.0 / 1193182.0 * 1000.0 * (1 << k.unitShift);
}

// Sends the text at speed and waits until its last character is sent.
void send(int speed) {
    gCw.speed = speed;
    setCwSpeed(false);
    forgetSentChars();
    for (const char* p = TEXT; *p; ++p) sendCwChar(static_cast<uint8_t>(*p));
    size_t sent = 0;
    while (sent < std::strlen(TEXT)) {
        while (hasSentChar()) {
            nextSentChar();
            ++sent;
        }
        sleepMs(20);
    }
}

void prepareProgramState(int output) {
    resetSettings();
    resetVideo();
    resetScreen();
    useTestKeys(true);
    gSettings.cwOutput = static_cast<int16_t>(output);
    openCwOutput();
}

off_t fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

std::vector<int16_t> readSamples(const std::string& path, off_t from) {
    std::vector<int16_t> out;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return out;
    off_t size = fileSize(path);
    out.resize(static_cast<size_t>((size - from) / 2));
    ssize_t n = pread(fd, out.data(), out.size() * 2, from);
    close(fd);
    out.resize(n > 0 ? static_cast<size_t>(n) / 2 : 0);
    return out;
}

bool speakerBench(const std::string& dir) {
    std::string raw = dir + "/speaker.raw";
    std::string conf = dir + "/alsa.conf";
    FILE* f = std::fopen(conf.c_str(), "w");
    std::fprintf(f,
                 "pcm.default {\n  type file\n  slave.pcm { type null }\n  file \"%s\"\n  format \"raw\"\n}\n",
                 raw.c_str());
    std::fclose(f);
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    unsetenv("KARVELO_SOUND_LOG");
    openSound();
    prepareProgramState(CW_OUTPUT_SPEAKER);
    if (gCw.activeDevice != CW_DEVICE_KEYER) {
        std::printf("cw speaker: the keyer did not open  FAILED\n");
        return false;
    }
    bool ok = true;
    for (int speed : SPEEDS) {
        if (!wanted(speed)) continue;
        off_t from = fileSize(raw);
        send(speed);
        double unitMs = unitMsNow();
        // The stream stops a few seconds after the last sound; the file
        // plugin has then written out everything.
        sleepMs(4000);
        std::vector<int16_t> samples = readSamples(raw, from);
        std::vector<double> edges = halfLevelCrossings(samples, SPEAKER_HZ);
        for (double& e : edges) e = e * 1000.0 / RATE;
        ok &= report("speaker", speed, compare(edges, expectedSegments(TEXT, gSettings.wordSpace), unitMs));
    }
    closeCwOutput();
    return ok;
}

bool dtrBench() {
    int master = -1, slave = -1;
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::printf("cw dtr: no pseudo-terminal  FAILED\n");
        return false;
    }
    setenv("KARVELO_COM1", name, 1);
    prepareProgramState(1);
    if (gCw.activeDevice != CW_DEVICE_KEYER) {
        std::printf("cw dtr: the keyer did not open  FAILED\n");
        return false;
    }
    bool ok = true;
    for (int speed : SPEEDS) {
        if (!wanted(speed)) continue;
        {
            std::lock_guard<std::mutex> lock(dtrMutex);
            dtrEdges.clear();
        }
        send(speed);
        double unitMs = unitMsNow();
        std::vector<double> edges;
        {
            std::lock_guard<std::mutex> lock(dtrMutex);
            // The line goes up once when the keyer is installed and at each
            // flush; only changes count.
            bool down = false;
            int64_t latest = 0;
            for (const DtrEdge& e : dtrEdges) {
                if (e.down == down) continue;
                down = e.down;
                edges.push_back(static_cast<double>(e.atNs) / 1e6);
                latest = std::max(latest, e.atNs - e.dueNs);
            }
            if (std::getenv("CW_BENCH_DETAIL")) std::printf("  latest DTR edge after its tick: %.3f ms\n", latest / 1e6);
        }
        ok &= report("dtr", speed, compare(edges, expectedSegments(TEXT, gSettings.wordSpace), unitMs));
    }
    closeCwOutput();
    close(slave);
    close(master);
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    bool speaker = argc < 2, dtr = argc < 2;
    for (int i = 1; i < argc; ++i) {
        speaker |= std::strcmp(argv[i], "speaker") == 0;
        dtr |= std::strcmp(argv[i], "dtr") == 0;
    }
    char dir[] = "/tmp/karvelo-cw-XXXXXX";
    if (!mkdtemp(dir)) return 2;
    bool ok = true;
    if (speaker) ok &= speakerBench(dir);
    if (dtr) ok &= dtrBench();
    std::printf("cw goals: element and space error p99 <= %.0f%% of a unit, first element within %.0f%%\n",
                GOAL_PER_CENT, GOAL_PER_CENT);
    std::string cleanup = std::string("rm -rf ") + dir;
    if (std::system(cleanup.c_str()) != 0) std::printf("(left %s)\n", dir);
    return ok ? 0 : 1;
}
