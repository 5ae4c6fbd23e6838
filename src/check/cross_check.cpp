// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/cross_check.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "check/log_reader.h"
#include "check/verdicts.h"
#include "model/cabrillo_fields.h"

namespace {
constexpr int32_t NONE = -1;

// Everything the passes need, by global contact id.
struct Work {
    const CrossCheckInput* in;
    std::vector<uint32_t> base;         // first id of each log
    std::vector<int32_t> logOf;         // log of each id
    std::vector<int32_t> callOf;        // call id of each contact
    std::vector<int64_t> utcOf;
    std::vector<uint8_t> eligible;      // 0 outside, 1 dupe, 2 checked normally
    std::vector<std::string> calls;     // call id -> text
    std::vector<int32_t> stationLog;    // call id -> log of that station, NONE
    std::vector<int32_t> stationCall;   // log -> call id of its station
    std::vector<uint8_t> workedBy;      // call id -> distinct logs that worked it (0, 1, 2 = more)
    std::vector<int32_t> lastWorker;    // call id -> last log seen working it
    // (log, band) -> range of ids in byTime, each range sorted by UTC.
    std::vector<uint32_t> byTime;
    std::unordered_map<uint64_t, std::pair<uint32_t, uint32_t>> ranges;
    std::vector<int> offset;
};

uint64_t rangeKey(int32_t log, int band) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(log)) << 16) | static_cast<uint16_t>(band);
}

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
    w.eligible.resize(total);
    w.stationCall.resize(logs.size());
    // Stations first: the first log of a call (by name order) is its log.
    for (size_t l = 0; l < logs.size(); ++l) {
        int32_t c = internCall(w, ids, logs[l].station);
        w.stationCall[l] = c;
        if (w.stationLog[static_cast<size_t>(c)] == NONE) w.stationLog[static_cast<size_t>(c)] = static_cast<int32_t>(l);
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
    for (uint32_t k = 0; k < total; ++k) w.byTime[k] = k;
    auto bandOf = [&](uint32_t k) {
        const CheckedLog& log = logs[static_cast<size_t>(w.logOf[k])];
        return log.contacts[k - w.base[static_cast<size_t>(w.logOf[k])]].record.band;
    };
    std::sort(w.byTime.begin(), w.byTime.end(), [&](uint32_t a, uint32_t b) {
        if (w.logOf[a] != w.logOf[b]) return w.logOf[a] < w.logOf[b];
        int16_t ba = bandOf(a), bb = bandOf(b);
        if (ba != bb) return ba < bb;
        if (w.utcOf[a] != w.utcOf[b]) return w.utcOf[a] < w.utcOf[b];
        return a < b;
    });
    w.ranges.reserve(logs.size() * 2 + 1);
    for (uint32_t k = 0; k < total;) {
        uint32_t first = k;
        int32_t log = w.logOf[w.byTime[k]];
        int16_t band = bandOf(w.byTime[k]);
        while (k < total && w.logOf[w.byTime[k]] == log && bandOf(w.byTime[k]) == band) ++k;
        w.ranges[rangeKey(log, band)] = {first, k};
    }
}

const QsoRecord& recordOf(const Work& w, uint32_t id) {
    size_t l = static_cast<size_t>(w.logOf[id]);
    return (*w.in->logs)[l].contacts[id - w.base[l]].record;
}

// Calls fn(f) for every contact f of log on band whose corrected time lies
// within window of the corrected time t.
template <typename Fn>
void forEachNear(const Work& w, int32_t log, int band, int64_t t, int window, Fn fn) {
    auto it = w.ranges.find(rangeKey(log, band));
    if (it == w.ranges.end()) return;
    int64_t shift = w.offset[static_cast<size_t>(log)];
    int64_t low = t + shift - window, high = t + shift + window;
    auto first = w.byTime.begin() + it->second.first, last = w.byTime.begin() + it->second.second;
    auto at = std::lower_bound(first, last, low, [&](uint32_t id, int64_t v) { return w.utcOf[id] < v; });
    for (; at != last && w.utcOf[*at] <= high; ++at) fn(*at);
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
    const int window = CLOCK_ERROR_LIMIT_MINUTES + w.in->windowMinutes;
    w.offset.assign(logs, 0);
    std::vector<int64_t> diffs;
    // Each log's estimate is used at once by the logs after it, so two logs
    // that only have each other settle on one of them being right.
    for (int round = 0; round < 3; ++round) {
        for (size_t l = 0; l < logs; ++l) {
            diffs.clear();
            uint32_t end = l + 1 < logs ? w.base[l + 1] : static_cast<uint32_t>(w.logOf.size());
            int32_t ownCall = w.stationCall[l];
            for (uint32_t e = w.base[l]; e < end; ++e) {
                if (w.eligible[e] != 2) continue;
                int32_t other = partnerLog(w, e);
                if (other == NONE) continue;
                int64_t te = corrected(w, e);
                int64_t best = -1, bestDiff = 0;
                forEachNear(w, other, recordOf(w, e).band, te, window, [&](uint32_t f) {
                    if (w.eligible[f] != 2 || w.callOf[f] != ownCall) return;
                    int64_t d = te - corrected(w, f);
                    if (best < 0 || (d < 0 ? -d : d) < best) {
                        best = d < 0 ? -d : d;
                        bestDiff = w.utcOf[e] - corrected(w, f);
                    }
                });
                if (best >= 0) diffs.push_back(bestDiff);
            }
            out[l].offsetSamples = static_cast<int>(diffs.size());
            if (static_cast<int>(diffs.size()) < OFFSET_MIN_SAMPLES) {
                w.offset[l] = 0;
                continue;
            }
            auto mid = diffs.begin() + static_cast<long>((diffs.size() - 1) / 2);
            std::nth_element(diffs.begin(), mid, diffs.end());
            int64_t median = *mid;
            if (median > CLOCK_ERROR_LIMIT_MINUTES) median = CLOCK_ERROR_LIMIT_MINUTES;
            if (median < -CLOCK_ERROR_LIMIT_MINUTES) median = -CLOCK_ERROR_LIMIT_MINUTES;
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
        int32_t ownCall = w.stationCall[static_cast<size_t>(w.logOf[e])];
        const std::string& ownText = w.calls[static_cast<size_t>(ownCall)];
        int64_t te = corrected(w, e);
        forEachNear(w, other, recordOf(w, e).band, te, window, [&](uint32_t f) {
            if (w.eligible[f] == 0) return;
            int64_t gap = te - corrected(w, f);
            if (gap < 0) gap = -gap;
            uint8_t dupe = (w.eligible[e] == 1 || w.eligible[f] == 1) ? 1 : 0;
            if (w.callOf[f] == ownCall) {
                if (e < f) out.push_back({dupe, static_cast<int32_t>(gap), e, f});
            } else if (isNearMiss(w.calls[static_cast<size_t>(w.callOf[f])], ownText)) {
                out.push_back({static_cast<uint8_t>(2 + dupe), static_cast<int32_t>(gap), e, f});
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

std::string groupKey(const char* g, int length) {
    std::string s;
    int n = length > 0 && length < 5 ? length : 5;
    for (int k = 0; k < n && g[k]; ++k) s += (g[k] >= 'a' && g[k] <= 'z') ? static_cast<char>(g[k] - 32) : g[k];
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
