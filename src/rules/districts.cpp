// SPDX-License-Identifier: GPL-3.0-or-later
// Call districts: the digit after the prefix, or the one after a '/', or for
// a portable call under municipality numbers the hundreds of the number.
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// District of a call of at most size - 1 characters. numberRcvd is used for a
// '/' followed by a non-digit when useNumber is set.
int districtOfCall(const char* call, int size, bool useNumber, int numberRcvd, const char* errorText) {
    if (call[0] == 0 || call[1] == 0 || !isDigit(call[2])) return -1;
    int district = call[2] - '0';
    for (int k = 0; k + 1 < size && call[k]; ++k) {
        if (call[k] != '/') continue;
        if (isDigit(call[k + 1])) {
            district = call[k + 1] - '0';
            break;
        }
        if (useNumber) district = numberRcvd / 100;  // truncates toward zero
    }
    if (district < 0 || district > 9) {
        errorBox("%s", errorText);
        district = 0;
    }
    return district;
}
}  // namespace

int districtOf(const QsoRecord& qso) {
    return districtOfCall(qso.call, static_cast<int>(sizeof qso.call), currentRules().numberType == 0,
                          qso.numberRcvd, "Internal error #003");
}

int ownDistrict() {
    return districtOfCall(gUserInfo.ownCall, static_cast<int>(sizeof gUserInfo.ownCall), false, 0,
                          "Internal error #103");
}
