/*
 * Converts readings of the platform clock into the log's time and date records, and the time into
 * minutes since midnight.
 */
#include "ui/log_clock.h"

#include "platform/program_clock.h"

// Plain clock without the offset until the status-line code lands.
int getTime(LogTime& time) {
    ClockReading r = readDosClock();
    // The initialiser goes by position: minutes come before hours, and hundredths before seconds.
    time = LogTime{static_cast<uint8_t>(r.minute), static_cast<uint8_t>(r.hour),
                   static_cast<uint8_t>(r.hundredths), static_cast<uint8_t>(r.second)};
    return 0;
}

void getDate(LogDate& date) {
    ClockReading r = readDosClock();
    date = LogDate{static_cast<int16_t>(r.year), static_cast<uint8_t>(r.day), static_cast<uint8_t>(r.month)};
}

int logMinutesNow() {
    LogTime t;
    getTime(t);
    // 13:05 gives 785; the range is 0 to 1439.
    return t.hours * 60 + t.minutes;
}
