// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check_scoring.h"

#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "rules/scoring.h"

// Scores one log at a time by copying its contacts into the global log store, running the recount
// and reading totals and flags back. startCheckScoring selects the contest and resets the store,
// so it has to run before scoreCheckedLog, which overwrites the own call, the records and the
// count on each call.
void startCheckScoring(int contestIndex) {
    resetLog(LOG_CAPACITY_LIMIT);
    resetScoring();
    gRules.selectedContest = static_cast<int16_t>(contestIndex);
}

LogScore scoreCheckedLog(const CheckedLog& log, const std::vector<uint8_t>& keep, std::vector<uint8_t>* flags) {
    LogScore result{0, 0, 0, 0, 0, true};
    // The engine reads the own call for the own district.
    std::memset(gUserInfo.ownCall, 0, sizeof gUserInfo.ownCall);
    // Copying one byte less than the field keeps the last zero of the memset as terminator.
    std::strncpy(gUserInfo.ownCall, log.ownCall.c_str(), sizeof gUserInfo.ownCall - 1);
    // With keep {1, 0, 1} this becomes {0, 2}, so the flags of store record 1 go back to contact
    // 2.
    std::vector<int> placed;  // store index -> contact
    placed.reserve(log.contacts.size());
    for (size_t i = 0; i < log.contacts.size(); ++i) {
        if (!keep.empty() && !keep[i]) continue;
        // Contacts past the capacity are left out, and the totals then cover only those placed.
        if (static_cast<int>(placed.size()) >= gLog.capacity) {
            result.complete = false;
            break;
        }
        recordAt(static_cast<int>(placed.size())) = log.contacts[i].record;
        placed.push_back(static_cast<int>(i));
    }
    gLog.count = static_cast<int>(placed.size());
    gLog.lastRowWaiting = false;
    gLog.editIndex = 0;
    int recount = recountLog();
    if (flags) flags->assign(log.contacts.size(), 0);
    if (recount == RECOUNT_NOT_RUN) return result;
    if (flags)
        for (size_t k = 0; k < placed.size(); ++k)
            (*flags)[static_cast<size_t>(placed[k])] = recordAt(static_cast<int>(k)).flags;
    // Flags are already handed out here, but the totals stay zero unless the recount finished.
    if (recount != RECOUNT_DONE) return result;
    result.qsos = gScoring.totals.qsos;
    result.dupes = gScoring.totals.dupes;
    result.mults = gScoring.totals.mults;
    result.points = gScoring.totals.points;
    result.score = gScoring.totals.score;
    return result;
}

bool exchangeIncomplete(const QsoRecord& record) { return isUncertain(record); }
