#include "platform/program_clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
struct ClockState {
    bool initialised = false;
    double offsetSeconds = 0;  // added to the system clock
    bool frozen = false;
    double frozenAt = 0;       // epoch seconds
};
ClockState clockState;

double systemSeconds() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void initialise() {
    if (clockState.initialised) return;
    clockState.initialised = true;
    clockState.offsetSeconds = 0;
    clockState.frozen = false;
    const char* fixed = std::getenv("KARVELO_CLOCK");
    if (fixed && *fixed) {
        std::tm tm{};
        if (std::sscanf(fixed, "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec) == 6) {
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            tm.tm_isdst = -1;
            double target = static_cast<double>(std::mktime(&tm));
            clockState.offsetSeconds = target - systemSeconds();
        }
    }
    const char* frozen = std::getenv("KARVELO_CLOCK_FROZEN");
    if (frozen && *frozen == '1') {
        clockState.frozen = true;
        clockState.frozenAt = systemSeconds() + clockState.offsetSeconds;
    }
}

double programSeconds() {
    initialise();
    return clockState.frozen ? clockState.frozenAt : systemSeconds() + clockState.offsetSeconds;
}
}  // namespace

ClockReading readDosClock() {
    double now = programSeconds();
    time_t whole = static_cast<time_t>(now);
    std::tm tm{};
    localtime_r(&whole, &tm);
    ClockReading r;
    r.year = tm.tm_year + 1900;
    r.month = tm.tm_mon + 1;
    r.day = tm.tm_mday;
    r.hour = tm.tm_hour;
    r.minute = tm.tm_min;
    r.second = tm.tm_sec;
    r.hundredths = static_cast<int>((now - static_cast<double>(whole)) * 100) % 100;
    return r;
}

ClockReading readRtcClock() { return readDosClock(); }

void setProgramTimeOfDay(int hour, int minute, int second, int hundredths) {
    ClockReading now = readDosClock();
    double shownSeconds = now.hour * 3600 + now.minute * 60 + now.second + now.hundredths / 100.0;
    double wantedSeconds = hour * 3600 + minute * 60 + second + hundredths / 100.0;
    double delta = wantedSeconds - shownSeconds;
    if (clockState.frozen) clockState.frozenAt += delta;
    else clockState.offsetSeconds += delta;
}

void resetProgramClock() {
    clockState.initialised = false;
    initialise();
}

uint64_t monotonicMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
