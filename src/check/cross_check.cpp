// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cross_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "check/log_reader.h"
#include "check/verdicts.h"
#include "model/cabrillo_fields.h"
#include "platform/ascii_text.h"

namespace {
constexpr int32_t NONE = -1;

struct Entry {
    int64_t utc;
    int32_t call;
    uint32_t id;
    int16_t band;
    uint8_t eligible;
};

bool byBandAndTime(const Entry& a, const Entry& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.utc != b.utc) return a.utc < b.utc;
    return a.id < b.id;
}

bool byBandCallAndTime(const Entry& a, const Entry& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.call != b.call) return a.call < b.call;
    if (a.utc != b.utc) return a.utc < b.utc;
    return a.id < b.id;
}

// Everything the passes need, by global contact id.
struct Work {
    const CrossCheckInput* in;
    std::vector<uint32_t> base;         // first id of each log
    std::vector<int32_t> logOf;         // log of each id
    std::vector<int32_t> callOf;        // call id of each contact
    std::vector<int64_t> utcOf;
    std::vector<int16_t> bandOf;
    std::vector<uint8_t> eligible;      // 0 outside, 1 dupe, 2 checked normally
    std::vector<std::string> calls;     // call id -> text
    std::vector<int32_t> stationLog;    // call id -> log of that station, NONE
    std::vector<int32_t> stationCall;   // log -> call id of its station
    std::vector<uint8_t> workedBy;      // call id -> distinct logs that worked it (0, 1, 2 = more)
    std::vector<int32_t> lastWorker;    // call id -> last log seen working it
    // Two orders of each log's contacts, at the log's own ids [base, next
    // base): by band and time (for the window of a band), and by band, call
    // and time (for the contacts of one call). Entries carry what the
    // searches compare, so a search stays within a few cache lines.
    std::vector<Entry> byTime, byCall;
    std::vector<int> offset;
    // Per log: the call ids that are near misses of its station's call, and
    // a 256-bit mask of them (by nearBit) that rules out most calls at once.
    std::vector<std::vector<int32_t>> nearCalls;
    std::vector<std::array<uint64_t, 4>> nearMask;
};

// The bit of a call id in a near-miss mask.
inline uint32_t nearBit(int32_t call) { return (static_cast<uint32_t>(call) * 2654435761u) >> 24; }

int32_t internCall(Work& w, std::unordered_map<std::string, int32_t>& ids, const std::string& call) {
    auto [it, added] = ids.emplace(call, static_cast<int32_t>(w.calls.size()));
    if (added) {
        w.calls.push_back(call);
        w.stationLog.push_back(NONE);
        w.workedBy.push_back(0);
        w.lastWorker.push_back(NONE);
    }
    return it->second;
}

// The near misses of every station's call among all the calls met. Two calls
// are a near miss only if one of them with a character deleted equals the
// other, or both with one deleted are equal: calls are grouped by those
// shortened forms, so each station compares only with the few in its groups.
void findNearCalls(Work& w) {
    std::unordered_map<std::string, std::vector<int32_t>> byForm;
    byForm.reserve(w.calls.size() * 8);
    for (size_t c = 0; c < w.calls.size(); ++c) {
        const std::string& call = w.calls[c];
        byForm[call].push_back(static_cast<int32_t>(c));
        for (size_t k = 0; k < call.size(); ++k) {
            std::string shorter = call;
            shorter.erase(k, 1);
            byForm[shorter].push_back(static_cast<int32_t>(c));
        }
    }
    w.nearCalls.assign(w.stationCall.size(), {});
    for (size_t l = 0; l < w.stationCall.size(); ++l) {
        const std::string& own = w.calls[static_cast<size_t>(w.stationCall[l])];
        std::vector<int32_t>& near = w.nearCalls[l];
        auto take = [&](const std::string& form) {
            auto it = byForm.find(form);
            if (it == byForm.end()) return;
            for (int32_t c : it->second)
                if (isNearMiss(w.calls[static_cast<size_t>(c)], own)) near.push_back(c);
        };
        take(own);
        for (size_t k = 0; k < own.size(); ++k) {
            std::string shorter = own;
            shorter.erase(k, 1);
            take(shorter);
        }
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
    }
    w.nearMask.assign(w.stationCall.size(), {0, 0, 0, 0});
    for (size_t l = 0; l < w.nearCalls.size(); ++l)
        for (int32_t c : w.nearCalls[l]) w.nearMask[l][nearBit(c) >> 6] |= uint64_t{1} << (nearBit(c) & 63);
}

void buildIndex(Work& w) {
    const std::vector<CheckedLog>& logs = *w.in->logs;
    const auto& decided = *w.in->decided;
    std::unordered_map<std::string, int32_t> ids;
    size_t total = 0;
    for (const CheckedLog& log : logs) total += log.contacts.size();
    ids.reserve(4096);
    w.base.resize(logs.size());
    w.logOf.resize(total);
    w.callOf.resize(total);
    w.utcOf.resize(total);
    w.bandOf.resize(total);
    w.eligible.resize(total);
    w.stationCall.resize(logs.size());
    // Stations first: the first log of a call (by name order) is its log.
    for (size_t l = 0; l < logs.size(); ++l) {
        int32_t c = internCall(w, ids, logs[l].station);
        w.stationCall[l] = c;
        int32_t& station = w.stationLog[static_cast<size_t>(c)];
        if (station == NONE) station = static_cast<int32_t>(l);
    }
    uint32_t id = 0;
    for (size_t l = 0; l < logs.size(); ++l) {
        w.base[l] = id;
        for (size_t i = 0; i < logs[l].contacts.size(); ++i, ++id) {
            const CheckedContact& c = logs[l].contacts[i];
            int32_t call = internCall(w, ids, normalisedCall(c.record.call));
            w.logOf[id] = static_cast<int32_t>(l);
            w.callOf[id] = call;
            w.utcOf[id] = c.utc;
            w.bandOf[id] = c.record.band;
            uint8_t d = decided[l][i];
            w.eligible[id] = d == VERDICT_OUTSIDE ? 0 : d == VERDICT_DUPE ? 1 : 2;
            size_t ci = static_cast<size_t>(call);
            if (w.lastWorker[ci] != static_cast<int32_t>(l)) {
                w.lastWorker[ci] = static_cast<int32_t>(l);
                if (w.workedBy[ci] < 2) ++w.workedBy[ci];
            }
        }
    }
    w.byTime.resize(total);
    for (uint32_t k = 0; k < total; ++k) w.byTime[k] = Entry{w.utcOf[k], w.callOf[k], k, w.bandOf[k], w.eligible[k]};
    w.byCall = w.byTime;
    for (size_t l = 0; l < logs.size(); ++l) {
        auto first = static_cast<long>(w.base[l]);
        auto last = static_cast<long>(l + 1 < logs.size() ? w.base[l + 1] : total);
        std::sort(w.byTime.begin() + first, w.byTime.begin() + last,
                  [](const Entry& a, const Entry& b) { return byBandAndTime(a, b); });
        std::sort(w.byCall.begin() + first, w.byCall.begin() + last,
                  [](const Entry& a, const Entry& b) { return byBandCallAndTime(a, b); });
    }
}

// The entries of one log in an order.
std::pair<const Entry*, const Entry*> entriesOf(const Work& w, const std::vector<Entry>& order, int32_t log) {
    size_t l = static_cast<size_t>(log);
    size_t last = l + 1 < w.base.size() ? w.base[l + 1] : order.size();
    return {order.data() + w.base[l], order.data() + last};
}

const QsoRecord& recordOf(const Work& w, uint32_t id) {
    size_t l = static_cast<size_t>(w.logOf[id]);
    return (*w.in->logs)[l].contacts[id - w.base[l]].record;
}

// Calls fn(entry, gap) for every contact of log on band whose corrected time
// lies within window of the corrected time t (call >= 0: only the contacts
// that name that call); gap = t less the contact's corrected time.
template <typename Fn>
void forEachNear(const Work& w, int32_t log, int band, int32_t call, int64_t t, int window, Fn fn) {
    const std::vector<Entry>& order = call >= 0 ? w.byCall : w.byTime;
    auto [first, last] = entriesOf(w, order, log);
    int64_t shift = w.offset[static_cast<size_t>(log)];
    Entry low{t + shift - window, call, 0, static_cast<int16_t>(band), 0};
    const Entry* at = call >= 0 ? std::lower_bound(first, last, low, [](const Entry& a, const Entry& b) {
        return byBandCallAndTime(a, b);
    }) : std::lower_bound(first, last, low, [](const Entry& a, const Entry& b) { return byBandAndTime(a, b); });
    int64_t high = t + shift + window;
    for (; at != last && at->band == band && (call < 0 || at->call == call) && at->utc <= high; ++at)
        fn(*at, t - (at->utc - shift));
}

int64_t corrected(const Work& w, uint32_t id) { return w.utcOf[id] - w.offset[static_cast<size_t>(w.logOf[id])]; }

// The partner log of a contact: the log of the station it names, unless that
// is its own log.
int32_t partnerLog(const Work& w, uint32_t id) {
    int32_t other = w.stationLog[static_cast<size_t>(w.callOf[id])];
    return other == w.logOf[id] ? NONE : other;
}

void estimateOffsets(Work& w, std::vector<LogCheck>& out) {
    const size_t logs = w.in->logs->size();
    const size_t total = w.logOf.size();
    const int window = CLOCK_ERROR_LIMIT_MINUTES + w.in->windowMinutes;
    w.offset.assign(logs, 0);
    // Each contact's possible partners are searched once: the other log's
    // contacts naming this station on the band, as far apart as two clocks
    // off in opposite directions allow (times in order, as the search gives
    // them). The rounds then only walk these lists.
    struct Partner {
        int64_t utc;
        int32_t log;
    };
    std::vector<uint32_t> first(total, 0);
    std::vector<Partner> partners;
    for (uint32_t e = 0; e < total; ++e) {
        first[e] = static_cast<uint32_t>(partners.size());
        if (w.eligible[e] != 2) continue;
        int32_t other = partnerLog(w, e);
        if (other == NONE) continue;
        int32_t ownCall = w.stationCall[static_cast<size_t>(w.logOf[e])];
        forEachNear(w, other, w.bandOf[e], ownCall, w.utcOf[e], window + 2 * CLOCK_ERROR_LIMIT_MINUTES,
                    [&](const Entry& f, int64_t) {
                        if (f.eligible == 2) partners.push_back({f.utc, other});
                    });
    }
    auto partnersEnd = [&](uint32_t e) {
        return e + 1 < total ? first[e + 1] : static_cast<uint32_t>(partners.size());
    };

    std::vector<int64_t> diffs;
    // Each log's estimate is used at once by the logs after it, so two logs
    // that only have each other settle on one of them being right; rounds go
    // on while an estimate changes (three at most).
    bool changed = true;
    for (int round = 0; round < 3 && changed; ++round) {
        changed = false;
        for (size_t l = 0; l < logs; ++l) {
            diffs.clear();
            uint32_t end = l + 1 < logs ? w.base[l + 1] : static_cast<uint32_t>(total);
            for (uint32_t e = w.base[l]; e < end; ++e) {
                int64_t te = w.utcOf[e] - w.offset[l];
                int64_t best = -1, bestDiff = 0;
                for (uint32_t k = first[e]; k < partnersEnd(e); ++k) {
                    const Partner& f = partners[k];
                    int64_t d = te - (f.utc - w.offset[static_cast<size_t>(f.log)]);
                    int64_t gap = d < 0 ? -d : d;
                    if (gap > window) continue;
                    if (best < 0 || gap < best) {
                        best = gap;
                        bestDiff = d + w.offset[l];
                    }
                }
                if (best >= 0) diffs.push_back(bestDiff);
            }
            out[l].offsetSamples = static_cast<int>(diffs.size());
            if (static_cast<int>(diffs.size()) < OFFSET_MIN_SAMPLES) {
                changed = changed || w.offset[l] != 0;
                w.offset[l] = 0;
                continue;
            }
            auto mid = diffs.begin() + static_cast<long>((diffs.size() - 1) / 2);
            std::nth_element(diffs.begin(), mid, diffs.end());
            int64_t median = *mid;
            if (median > CLOCK_ERROR_LIMIT_MINUTES) median = CLOCK_ERROR_LIMIT_MINUTES;
            if (median < -CLOCK_ERROR_LIMIT_MINUTES) median = -CLOCK_ERROR_LIMIT_MINUTES;
            changed = changed || w.offset[l] != static_cast<int>(median);
            w.offset[l] = static_cast<int>(median);
        }
    }
    for (size_t l = 0; l < logs; ++l) out[l].clockOffset = w.offset[l];
}

struct Candidate {
    uint8_t rank;  // 0 both right, 1 with a dupe, 2 one call a near miss, 3 both
    int32_t gap;   // minutes between the corrected times
    uint32_t exact, other;  // exact: the contact whose call is right
};

void findCandidates(const Work& w, std::vector<Candidate>& out) {
    const int window = w.in->windowMinutes;
    const uint32_t total = static_cast<uint32_t>(w.logOf.size());
    for (uint32_t e = 0; e < total; ++e) {
        if (w.eligible[e] == 0) continue;
        int32_t other = partnerLog(w, e);
        if (other == NONE) continue;
        size_t own = static_cast<size_t>(w.logOf[e]);
        int64_t te = corrected(w, e);
        auto add = [&](uint8_t rank, const Entry& f, int64_t gap) {
            if (f.eligible == 0) return;
            uint8_t dupe = (w.eligible[e] == 1 || f.eligible == 1) ? 1 : 0;
            out.push_back({static_cast<uint8_t>(rank + dupe), static_cast<int32_t>(gap < 0 ? -gap : gap), e, f.id});
        };
        const int32_t ownCall = w.stationCall[own];
        const std::vector<int32_t>& near = w.nearCalls[own];
        const std::array<uint64_t, 4> mask = w.nearMask[own];
        forEachNear(w, other, w.bandOf[e], -1, te, window, [&](const Entry& f, int64_t gap) {
            // Both calls right: each such pair is met from both of its contacts.
            uint32_t bit = nearBit(f.call);
            if (f.call == ownCall) {
                if (e < f.id) add(0, f, gap);
            } else if ((mask[bit >> 6] >> (bit & 63) & 1) &&
                       std::binary_search(near.begin(), near.end(), f.call)) {
                add(2, f, gap);  // the other log's call for this station a near miss
            }
        });
    }
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.gap != b.gap) return a.gap < b.gap;
        if (a.exact != b.exact) return a.exact < b.exact;
        return a.other < b.other;
    });
}

// A group as two logs are compared by: in capitals, and a letter with a mark
// as its base letter, since a Cabrillo export writes JÄRVI as JARVI.
std::string groupKey(const char* g, int length) {
    char kept[6] = {};
    int n = length > 0 && length < 5 ? length : 5;
    for (int k = 0; k < n && g[k]; ++k) kept[k] = g[k];
    std::string s = asciiText(kept);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Whether what r received is what s says it sent.
bool exchangeMatches(const QsoRecord& r, const QsoRecord& s, const ContestRules& rules) {
    int parts = messageParts(rules.messageContent);
    if ((parts & MESSAGE_NUMBER) && r.numberRcvd != s.numberSent) return false;
    if ((parts & MESSAGE_GROUP) && groupKey(r.groupRcvd, rules.groupLength) != groupKey(s.groupSent, rules.groupLength))
        return false;
    return true;
}

ContactCheck& checkOf(std::vector<LogCheck>& out, const Work& w, uint32_t id) {
    size_t l = static_cast<size_t>(w.logOf[id]);
    return out[l].contacts[id - w.base[l]];
}

void setMatched(std::vector<LogCheck>& out, const Work& w, uint32_t self, uint32_t other, bool busted) {
    ContactCheck& c = checkOf(out, w, self);
    c.otherLog = w.logOf[other];
    c.otherContact = static_cast<int32_t>(other - w.base[static_cast<size_t>(w.logOf[other])]);
    if (w.eligible[self] == 1) {
        c.verdict = VERDICT_DUPE;
        c.dupeConfirmed = true;
    } else if (busted) {
        c.verdict = VERDICT_BUSTED;
    } else {
        c.verdict = exchangeMatches(recordOf(w, self), recordOf(w, other), *w.in->rules) ? VERDICT_OK
                                                                                          : VERDICT_EXCHANGE;
    }
}
}  // namespace

bool isNearMiss(const std::string& a, const std::string& b) {
    if (a == b) return false;
    size_t la = a.size(), lb = b.size();
    if (la == lb) {
        int differ = 0;
        for (size_t k = 0; k < la; ++k) differ += a[k] != b[k];
        return differ == 1;
    }
    const std::string& longer = la > lb ? a : b;
    const std::string& shorter = la > lb ? b : a;
    if (longer.size() != shorter.size() + 1) return false;
    size_t k = 0;
    while (k < shorter.size() && shorter[k] == longer[k]) ++k;
    return longer.compare(k + 1, std::string::npos, shorter, k, std::string::npos) == 0;
}

void crossCheck(const CrossCheckInput& in, std::vector<LogCheck>& out) {
    Work w;
    w.in = &in;
    const std::vector<CheckedLog>& logs = *in.logs;
    out.assign(logs.size(), LogCheck{});
    for (size_t l = 0; l < logs.size(); ++l)
        out[l].contacts.assign(logs[l].contacts.size(), ContactCheck{VERDICT_OK, false, false, NONE, NONE});
    buildIndex(w);
    findNearCalls(w);
    estimateOffsets(w, out);
    if (in.timeLimited) {
        // Outside the contest by the corrected clock: a log whose clock ran
        // slow keeps its first contacts.
        for (uint32_t id = 0; id < w.logOf.size(); ++id) {
            size_t l = static_cast<size_t>(w.logOf[id]);
            int64_t local = logs[l].contacts[id - w.base[l]].local - w.offset[l];
            if (local < in.start || local >= in.end) w.eligible[id] = 0;
        }
    }

    std::vector<Candidate> candidates;
    candidates.reserve(w.logOf.size());
    findCandidates(w, candidates);
    std::vector<uint8_t> taken(w.logOf.size(), 0);
    for (const Candidate& c : candidates) {
        if (taken[c.exact] || taken[c.other]) continue;
        taken[c.exact] = taken[c.other] = 1;
        setMatched(out, w, c.exact, c.other, false);
        setMatched(out, w, c.other, c.exact, c.rank >= 2);
    }
    for (uint32_t id = 0; id < w.logOf.size(); ++id) {
        if (taken[id]) continue;
        ContactCheck& c = checkOf(out, w, id);
        if (w.eligible[id] == 0) c.verdict = VERDICT_OUTSIDE;
        else if (w.eligible[id] == 1) c.verdict = VERDICT_DUPE;
        else if (w.stationLog[static_cast<size_t>(w.callOf[id])] != NONE) c.verdict = VERDICT_NIL;
        else c.verdict = w.workedBy[static_cast<size_t>(w.callOf[id])] >= 2 ? VERDICT_NOLOG : VERDICT_UNIQUE;
    }
}
