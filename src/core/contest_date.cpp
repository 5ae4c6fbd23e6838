/*
 * Stamps today's date into gLog, with the year counted from 1900: 2024 is stored as 124.
 */
#include "core/log_store.h"
#include "ui/log_clock.h"

void setContestDateToday() {
    LogDate today;
    getDate(today);
    gLog.contestDay = today.day;
    gLog.contestMonth = today.month;
    gLog.contestYear = static_cast<int16_t>(today.year - 1900);
}
