#include "model/log_clock.h"
#include "model/log_store.h"

void setContestDateToday() {
    LogDate today;
    getDate(today);
    gLog.contestDay = today.day;
    gLog.contestMonth = today.month;
    gLog.contestYear = static_cast<int16_t>(today.year - 1900);
}
