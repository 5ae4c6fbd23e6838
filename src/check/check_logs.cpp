// SPDX-License-Identifier: GPL-3.0-or-later
// The check itself: contacts outside the contest, the dupes of the engine,
// the cross-check, then the claimed and the checked score of each log.
#include <algorithm>
#include <cstdio>

#include "check/check_run.h"
#include "check/verdicts.h"
#include "model/log_store.h"
#include "platform/console.h"
#include "platform/cp437.h"

namespace {
bool bandOfContest(int band, const ContestRules& rules) {
    if (rules.band1 == 0) return true;  // a contest without scoring has no bands to keep to
    return band == rules.band1 || (rules.band2 != 0 && band == rules.band2);
}

// Contacts on a band that is not the contest's; those outside its time are
// found by the cross-check, which knows the clock offsets.
void findOutsideBands(CheckRun& run) {
    const ContestRules& rules = run.rules;
    run.outside.assign(run.logs.size(), {});
    for (size_t l = 0; l < run.logs.size(); ++l) {
        std::vector<uint8_t>& o = run.outside[l];
        o.assign(run.logs[l].contacts.size(), INSIDE);
        for (size_t i = 0; i < o.size(); ++i) {
            const CheckedContact& c = run.logs[l].contacts[i];
            if (!bandOfContest(c.record.band, rules)) o[i] = OUTSIDE_BAND;
        }
    }
}

// The kept contacts of a log for one of its two scorings.
std::vector<uint8_t> keptFor(const CheckRun& run, size_t l, bool checked) {
    const std::vector<uint8_t>& o = run.outside[l];
    std::vector<uint8_t> keep(o.size(), 1);
    for (size_t i = 0; i < o.size(); ++i) {
        // The engine cannot tally a band outside the rules at all.
        if (o[i] == OUTSIDE_BAND) keep[i] = 0;
        if (!checked) continue;
        const ContactCheck& c = run.checks[l].contacts[i];
        if (verdictLosesCredit(c.verdict, run.options.uniquesLoseCredit)) keep[i] = 0;
        // A dupe comes back only when the other log holds it too, for
        // when the contact it repeated has lost its credit.
        if (c.verdict == VERDICT_DUPE && !c.dupeConfirmed) keep[i] = 0;
    }
    return keep;
}

void placeLogs(CheckRun& run) {
    run.order.resize(run.logs.size());
    for (size_t l = 0; l < run.order.size(); ++l) run.order[l] = l;
    std::stable_sort(run.order.begin(), run.order.end(), [&](size_t a, size_t b) {
        if (run.checked[a].score != run.checked[b].score) return run.checked[a].score > run.checked[b].score;
        return run.logs[a].station < run.logs[b].station;
    });
    run.places.assign(run.logs.size(), 0);
    for (size_t k = 0; k < run.order.size(); ++k) {
        size_t l = run.order[k];
        bool tie = k > 0 && run.checked[run.order[k - 1]].score == run.checked[l].score;
        run.places[l] = tie ? run.places[run.order[k - 1]] : static_cast<int>(k + 1);
    }
}

void nameReports(CheckRun& run) {
    run.reportNames.clear();
    std::vector<std::string> used;
    for (const CheckedLog& log : run.logs) {
        std::string base = callFileName(log.station);
        std::string name = base;
        for (int n = 2; std::find(used.begin(), used.end(), name) != used.end(); ++n)
            name = base + "_" + std::to_string(n);
        used.push_back(name);
        run.reportNames.push_back(name);
    }
}
}  // namespace

void checkLogs(CheckRun& run, int contestIndex) {
    // Messages of the scoring name the log being scored; whatever the caller
    // had is put back at the end.
    const char* before = consoleErrorContext();
    const bool hadContext = before != nullptr;
    const std::string savedContext = hadContext ? before : "";
    startCheckScoring(contestIndex);
    findOutsideBands(run);
    const size_t n = run.logs.size();
    run.claimed.assign(n, LogScore{});
    run.checked.assign(n, LogScore{});
    std::vector<std::vector<uint8_t>> decided(n);
    std::vector<uint8_t> flags;
    for (size_t l = 0; l < n; ++l) {
        setConsoleErrorContext(run.logs[l].path.c_str());
        run.claimed[l] = scoreCheckedLog(run.logs[l], keptFor(run, l, false), &flags);
        if (!run.claimed[l].complete)
            std::fprintf(stderr, "%s: vain %d ensimmäistä yhteyttä pisteytetään\n"_utf8, run.logs[l].path.c_str(),
                         LOG_CAPACITY_LIMIT);
        decided[l].assign(flags.size(), VERDICT_OK);
        for (size_t i = 0; i < flags.size(); ++i) {
            if (run.outside[l][i] != INSIDE) decided[l][i] = VERDICT_OUTSIDE;
            else if (flags[i] & FLAG_DUPE) decided[l][i] = VERDICT_DUPE;
        }
    }
    int64_t length = static_cast<int64_t>(run.rules.periodCount) * run.rules.periodMinutes;
    CrossCheckInput in{&run.logs, &decided, &run.rules, run.options.windowMinutes, run.options.startGiven,
                       run.options.startLocal, run.options.startLocal + length};
    crossCheck(in, run.checks);
    for (size_t l = 0; l < n; ++l) {
        for (size_t i = 0; i < run.logs[l].contacts.size(); ++i)
            if (run.checks[l].contacts[i].verdict == VERDICT_OUTSIDE && run.outside[l][i] == INSIDE)
                run.outside[l][i] = OUTSIDE_TIME;
        for (size_t i = 0; i < run.logs[l].contacts.size(); ++i)
            run.checks[l].contacts[i].incomplete = exchangeIncomplete(run.logs[l].contacts[i].record);
        setConsoleErrorContext(run.logs[l].path.c_str());
        run.checked[l] = scoreCheckedLog(run.logs[l], keptFor(run, l, true), nullptr);
    }
    setConsoleErrorContext(hadContext ? savedContext.c_str() : nullptr);
    placeLogs(run);
    nameReports(run);
}
