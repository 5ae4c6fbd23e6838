// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_clock.h"

#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/clock_tm.h"

namespace {
struct ClockState {
    bool initialised = false;
    double environmentOffset = 0;  // KARVELO_CLOCK minus the system clock at start
    double userOffset = 0;         // what setProgramTimeOfDay moved the clock by
    bool frozen = false;
    double frozenAt = 0;           // epoch seconds (KARVELO_CLOCK_FROZEN)
    bool fixedByEnvironment = false;
    bool rtcUnreadable = false;    // /dev/rtc0 failed once: not tried again
};
ClockState clockState;

double systemSeconds() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void initialise() {
    if (clockState.initialised) return;
    clockState = ClockState{};
    clockState.initialised = true;
    const char* fixed = std::getenv("KARVELO_CLOCK");
    if (fixed && *fixed) {
        std::tm tm{};
        if (std::sscanf(fixed, "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec) == 6) {
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            tm.tm_isdst = -1;
            time_t target = std::mktime(&tm);
            if (target != static_cast<time_t>(-1)) {
                clockState.environmentOffset = static_cast<double>(target) - systemSeconds();
                clockState.fixedByEnvironment = true;
            }
        }
    }
    const char* frozen = std::getenv("KARVELO_CLOCK_FROZEN");
    if (frozen && *frozen == '1') {
        clockState.frozen = true;
        clockState.frozenAt = systemSeconds() + clockState.environmentOffset;
    }
}

// The clock without the program's own offset: the system clock (or the clock
// a test fixed).
double baseSeconds() {
    initialise();
    return clockState.frozen ? clockState.frozenAt : systemSeconds() + clockState.environmentOffset;
}

double programSeconds() { return baseSeconds() + clockState.userOffset; }

ClockReading readingOf(double seconds, bool withHundredths) {
    time_t whole = static_cast<time_t>(seconds);
    std::tm tm{};
    localtime_r(&whole, &tm);
    ClockReading r;
    setDateAndTime(r, tm);
    r.hundredths = withHundredths ? static_cast<int>((seconds - static_cast<double>(whole)) * 100 + 1e-3) % 100 : 0;
    return r;
}
}  // namespace

ClockReading readDosClock() { return readingOf(programSeconds(), true); }

namespace {
// Whether the hardware clock keeps local time (the third line of /etc/adjtime
// says LOCAL); Linux keeps it in UTC otherwise.
bool rtcKeepsLocalTime() {
    FILE* f = std::fopen("/etc/adjtime", "r");
    if (!f) return false;
    char line[64];
    bool local = false;
    for (int i = 0; i < 3 && std::fgets(line, sizeof line, f); ++i)
        if (i == 2) local = std::strncmp(line, "LOCAL", 5) == 0;
    std::fclose(f);
    return local;
}

bool readRtcDevice(ClockReading& out) {
    if (clockState.rtcUnreadable) return false;
    int fd = open("/dev/rtc0", O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        clockState.rtcUnreadable = true;
        return false;
    }
    rtc_time rt{};
    int r = ioctl(fd, RTC_RD_TIME, &rt);
    close(fd);
    if (r != 0 || rt.tm_mon < 0 || rt.tm_mon > 11 || rt.tm_mday < 1 || rt.tm_mday > 31 ||
        rt.tm_hour < 0 || rt.tm_hour > 23 || rt.tm_min < 0 || rt.tm_min > 59 || rt.tm_sec < 0 ||
        rt.tm_sec > 60) {
        clockState.rtcUnreadable = true;
        return false;
    }
    std::tm tm{};
    tm.tm_year = rt.tm_year;
    tm.tm_mon = rt.tm_mon;
    tm.tm_mday = rt.tm_mday;
    tm.tm_hour = rt.tm_hour;
    tm.tm_min = rt.tm_min;
    tm.tm_sec = rt.tm_sec;
    if (!rtcKeepsLocalTime()) {
        time_t utc = timegm(&tm);
        localtime_r(&utc, &tm);
    }
    setDateAndTime(out, tm);
    out.hundredths = 0;  // the BIOS clock has none
    return true;
}
}  // namespace

ClockReading readRtcClock() {
    initialise();
    // The RTC is its own clock: the program's offset does not apply to it. A
    // clock fixed for a test stands in for it, so tests see one time.
    ClockReading r;
    if (!clockState.fixedByEnvironment && readRtcDevice(r)) return r;
    return readingOf(baseSeconds(), false);
}

void setProgramTimeOfDay(int hour, int minute, int second, int hundredths) {
    ClockReading now = readDosClock();
    double shownSeconds = now.hour * 3600 + now.minute * 60 + now.second + now.hundredths / 100.0;
    double wantedSeconds = hour * 3600 + minute * 60 + second + hundredths / 100.0;
    double delta = wantedSeconds - shownSeconds;
    clockState.userOffset += delta;
}

void resetProgramClock() {
    clockState.initialised = false;
    initialise();
}

int msToNextSecondAt(double seconds) {
    double fraction = seconds - std::floor(seconds);
    // Just past the boundary, so the second read after the wait is the new one.
    int ms = static_cast<int>(std::ceil((1.0 - fraction) * 1000.0));
    if (ms < 1) ms = 1;
    return ms > 1000 ? 1000 : ms;
}

int msToNextClockSecond() {
    initialise();
    if (clockState.frozen) return 1000;
    return msToNextSecondAt(programSeconds());
}

int64_t monotonicNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

uint64_t monotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
