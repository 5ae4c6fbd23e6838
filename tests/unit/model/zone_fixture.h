// SPDX-License-Identifier: GPL-3.0-or-later
// Sets TZ for the time of a test and puts the old value back.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

// Finnish time with its summer time, written out so that no zone database is needed.
inline constexpr const char* FINNISH_ZONE = "EET-2EEST,M3.5.0/3,M10.5.0/4";

class ZoneFixture {
public:
    explicit ZoneFixture(const char* zone) {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        if (old) oldZone_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneFixture() {
        if (hadZone_) setenv("TZ", oldZone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ZoneFixture(const ZoneFixture&) = delete;
    ZoneFixture& operator=(const ZoneFixture&) = delete;

private:
    bool hadZone_ = false;
    std::string oldZone_;
};
