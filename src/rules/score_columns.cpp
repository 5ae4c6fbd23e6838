// SPDX-License-Identifier: GPL-3.0-or-later
// The multiplier and points columns of printed and exported log lines.
#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "rules/scoring.h"
#include "ui/dialogs.h"

namespace {
// Suffix of a station multiplier's call: from the fourth character up to a
// '/', at most three characters (a longer one is warned about and cut).
void stationSuffix(const char* call, char out[4]) {
    char suffix[11] = {};
    int length = 0;
    // Checking the first three characters in order keeps the loop from starting beyond the
    // terminator of a short call.
    bool longEnough = call[0] && call[1] && call[2];  // a shorter call has no suffix
    // OH2ABC/P gives ABC, and OH2 alone gives an empty suffix. Stopping at k = 10 collects at most
    // seven characters, which fits the zeroed array.
    for (int k = 3; longEnough && k < 10 && call[k] && call[k] != '/'; ++k) suffix[length++] = call[k];
    if (length > 3) {
        errorBox("%s", "VAROITUS: Odottamattoman pitkä kutsu!"_cp);
        length = 3;
    }
    std::memcpy(out, suffix, static_cast<size_t>(length));
    out[length] = 0;
}
}  // namespace

const char* multiplierText(const QsoRecord& qso) {
    char* out = gScoring.multiplierTextBuffer;
    const size_t size = sizeof gScoring.multiplierTextBuffer;
    const ContestRules& rules = currentRules();
    // Six blanks hold the column's width, so the fields after it stay aligned on lines without a
    // multiplier.
    if (!(qso.flags & FLAG_MULT)) {
        std::snprintf(out, size, "      ");
        return out;
    }
    bool twoBands = rules.band2 != 0;
    int number = qso.numberRcvd;
    int band = qso.band;
    const char* prefix = gSettings.defaultPrefix;
    if (rules.multiplierKind == MULT_NUMBERS) {
        // Number 7 on band 80 becomes 007/80, or three blanks and 007 when the contest has a
        // single band.
        if (twoBands) std::snprintf(out, size, "%03d/%02d", number, band);
        else std::snprintf(out, size, "   %03d", number);
    } else if (rules.multiplierKind == MULT_DISTRICTS_AND_99X && number >= 990) {
        // No zero padding is needed, as the number is at least 990. Smaller numbers of this kind
        // fall through to the district form below.
        if (twoBands) std::snprintf(out, size, "%3d/%02d", number, band);
        else std::snprintf(out, size, "   %3d", number);
    } else if (rules.multiplierKind == MULT_DISTRICTS_AND_STATIONS && districtOf(qso) == rules.specialDistrict) {
        char suffix[4];
        stationSuffix(qso.call, suffix);
        // The suffix is right-aligned before the slash here, but left-aligned after the district
        // digit in the one-band form, so AB in district 0 gives OH0AB and a blank.
        if (twoBands) std::snprintf(out, size, "%3s/%02d", suffix, band);
        else std::snprintf(out, size, "OH%d%-3s", rules.specialDistrict, suffix);
    } else if (rules.multiplierKind == MULT_GROUPS) {
        // The precision cuts the group at five characters and the width pads shorter ones on the
        // left.
        std::snprintf(out, size, " %5.5s", qso.groupRcvd);
    } else {
        int district = districtOf(qso);
        if (twoBands) {
            // A missing district prints as a bare dash, since formatting -1 would take two
            // characters and widen the column.
            if (district == -1) std::snprintf(out, size, "%2.2s-/%02d", prefix, band);
            else std::snprintf(out, size, "%2.2s%1d/%02d", prefix, district, band);
        } else {
            if (district == -1) std::snprintf(out, size, "   %2.2s-", prefix);
            else std::snprintf(out, size, "   %2.2s%1d", prefix, district);
        }
    }
    return out;
}

const char* pointsText(const QsoRecord& qso) {
    // The mask limits points to 0 to 15, so two places suffice. The buffer is separate from
    // multiplierText's, so one line can use both results.
    std::snprintf(gScoring.pointsTextBuffer, sizeof gScoring.pointsTextBuffer, "%2d", qso.flags & POINTS_MASK);
    return gScoring.pointsTextBuffer;
}
