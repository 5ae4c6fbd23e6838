// SPDX-License-Identifier: GPL-3.0-or-later
// Check Partial: the stations of the log (and, once it exists, the OHC
// database) that match the call fragment, number and group being typed,
// listed in three columns of eight in the side window.
//
// It runs on every typed character while Auto Check Partial is on, so the
// walk over the log does no allocation and no formatting for records that do
// not match.
#include "app/check_partial.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/display_format.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "ui/screen.h"

CheckPartialDatabaseSearch gCheckPartialDatabaseSearch = ohcPartialMatches;

namespace {
constexpr int COLOUR_LISTING = 7;
constexpr int CALL_COLUMN = 10;    // the call's part of an entry text
constexpr int COLUMN_STRIDE = 17;  // entry k at column 1 + 17 * (k / 8)
constexpr int ROWS = 8;

// Length of the default prefix, as far as it can lie inside a call.
int prefixLength() {
    int length = static_cast<int>(strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix));
    return std::min(length, CALL_COLUMN);
}

// True when text (at most limit characters, or up to its terminator) holds
// fragment as a substring; an empty fragment is in every text.
bool containsFragment(const char* text, size_t limit, const char* fragment, size_t fragmentLength) {
    if (fragmentLength == 0) return true;
    size_t length = strnlen(text, limit);
    if (fragmentLength > length) return false;
    for (size_t i = 0; i + fragmentLength <= length; ++i)
        if (text[i] == fragment[0] && std::memcmp(text + i + 1, fragment + 1, fragmentLength - 1) == 0) return true;
    return false;
}

bool sameText(const char* a, const char* b) { return std::strncmp(a, b, CHECK_PARTIAL_TEXT) == 0; }

char foldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The same station as the database counts it: the call columns agree after
// the default prefix, ASCII letters folded, so OH1AB and OG1AB are one.
bool sameStation(const CheckPartialEntry& a, const CheckPartialEntry& b, int from) {
    for (int i = from; i < CALL_COLUMN; ++i)
        if (foldAscii(a.text[i]) != foldAscii(b.text[i])) return false;
    return true;
}

// True when a database entry's station is already in the list: among the
// entries kept so far, or among the log's entries still to come (those
// differ from it only in letter case).
bool stationListed(const CheckPartialList& list, int kept, int k, int from) {
    const CheckPartialEntry& e = list.entries[k];
    for (int j = 0; j < kept; ++j)
        if (sameStation(list.entries[j], e, from)) return true;
    for (int j = k + 1; j < list.count; ++j)
        if (list.entries[j].tag != CHECK_TAG_DATABASE && sameStation(list.entries[j], e, from)) return true;
    return false;
}

// Tags in their sort order: untagged first, then the other periods and
// bands, then the database.
int tagRank(uint8_t tag) {
    switch (tag) {
        case CHECK_TAG_NONE: return 0;
        case CHECK_TAG_OTHER: return 1;
        default: return 2;
    }
}

uint8_t attributeOf(uint8_t tag) { return colour(tag == CHECK_TAG_NONE ? COLOUR_LISTING : tag); }
}  // namespace

CheckPartialCriteria checkPartialCriteria(const QsoRecord& record) {
    CheckPartialCriteria c{};
    const char* call = record.call;
    size_t callLength = strnlen(call, sizeof record.call);
    size_t prefix = strnlen(gSettings.defaultPrefix, sizeof gSettings.defaultPrefix);
    if (prefix > 0 && prefix <= callLength && std::memcmp(call, gSettings.defaultPrefix, prefix) == 0) {
        call += prefix;
        callLength -= prefix;
    }
    std::memcpy(c.call, call, std::min(callLength, sizeof c.call - 1));
    c.number = record.numberRcvd == NO_NUMBER ? 0 : record.numberRcvd;
    size_t groupLength = strnlen(record.groupRcvd, 5);
    while (groupLength > 0 && record.groupRcvd[groupLength - 1] == ' ') --groupLength;
    std::memcpy(c.group, record.groupRcvd, groupLength);
    return c;
}

bool criteriaEmpty(const CheckPartialCriteria& c) { return c.call[0] == 0 && c.number == 0 && c.group[0] == 0; }

bool matchesCriteria(const CheckPartialCriteria& c, const QsoRecord& record) {
    if (c.number != 0 && record.numberRcvd != c.number) return false;
    if (!containsFragment(record.call, sizeof record.call, c.call, strnlen(c.call, sizeof c.call))) return false;
    return containsFragment(record.groupRcvd, sizeof record.groupRcvd, c.group, strnlen(c.group, sizeof c.group));
}

void formatCheckPartialText(char* text, const char* call, int numberRcvd, const char* groupRcvd) {
    const ContestRules& rules = currentRules();
    const char* tail = "";
    char group[4] = {};
    if (rules.numberType == 0) {
        tail = formatNumber(numberRcvd);
    } else if (rules.extraOption == 4) {
        std::memcpy(group, groupRcvd, strnlen(groupRcvd, 3));
        tail = group;
    }
    char callText[11] = {};
    std::memcpy(callText, call, strnlen(call, 10));
    std::snprintf(text, CHECK_PARTIAL_TEXT + 1, "%-10s %-3.3s", callText, tail);
}

bool appendCheckPartialEntry(CheckPartialList& list, const char* text, uint8_t tag) {
    if (list.count >= CHECK_PARTIAL_MAX_ENTRIES) return false;
    CheckPartialEntry& e = list.entries[list.count++];
    std::memset(e.text, 0, sizeof e.text);
    std::memcpy(e.text, text, strnlen(text, CHECK_PARTIAL_TEXT));
    e.tag = tag;
    return true;
}

void collectLogMatches(const CheckPartialCriteria& criteria, const QsoRecord& record, int lastIndex,
                       CheckPartialList& list) {
    const ContestRules& rules = currentRules();
    int period = periodOfUnder(rules, record.time);
    int last = std::min(lastIndex, gLog.count - 1);
    for (int i = last; i >= 0; --i) {
        const QsoRecord& q = gLog.records[static_cast<size_t>(i)];
        if (!matchesCriteria(criteria, q)) continue;
        if (list.count >= CHECK_PARTIAL_MAX_ENTRIES) break;
        char text[CHECK_PARTIAL_TEXT + 1];
        formatCheckPartialText(text, q.call, q.numberRcvd, q.groupRcvd);
        // The most recent contact of each text decides its tag.
        bool seen = false;
        for (int k = 0; k < list.count && !seen; ++k) seen = sameText(list.entries[k].text, text);
        if (seen) continue;
        bool dupeHere = q.band == record.band && periodOfUnder(rules, q.time) == period;
        appendCheckPartialEntry(list, text, dupeHere ? CHECK_TAG_NONE : CHECK_TAG_OTHER);
    }
}

void sortAndMergeEntries(CheckPartialList& list) {
    // The call column is compared after the default prefix, so "OH" calls
    // sort by their districts and suffixes.
    int from = prefixLength();
    auto before = [from](const CheckPartialEntry& a, const CheckPartialEntry& b) {
        int order = std::memcmp(a.text + from, b.text + from, static_cast<size_t>(CALL_COLUMN - from));
        if (order != 0) return order < 0;
        return tagRank(a.tag) < tagRank(b.tag);
    };
    std::stable_sort(list.entries, list.entries + list.count, before);
    // Log contacts merge only with the same call: OH1AB and OG1AB worked in
    // this contest are two contacts and both stay. A database station that
    // the list already holds under another prefix is the same station and
    // is shown once, from the log (its tag tells whether it is a dupe here),
    // or from the database's first, best-confirmed entry.
    int kept = 0;
    for (int k = 0; k < list.count; ++k) {
        if (kept > 0 && std::memcmp(list.entries[kept - 1].text, list.entries[k].text, CALL_COLUMN) == 0) continue;
        if (list.entries[k].tag == CHECK_TAG_DATABASE && stationListed(list, kept, k, from)) continue;
        list.entries[kept++] = list.entries[k];
    }
    list.count = kept;
}

void showCheckPartialEntries(const CheckPartialList& list) {
    int shown = std::min(list.count, CHECK_PARTIAL_SHOWN);
    for (int k = 0; k < shown; ++k) {
        const CheckPartialEntry& e = list.entries[k];
        // Written cell by cell: a "~" typed into a call is shown, never taken
        // for a colour change.
        printPlainAt(DISTRICT_MAP_X + 1 + COLUMN_STRIDE * (k / ROWS), DISTRICT_MAP_Y + 1 + k % ROWS, e.text,
                     attributeOf(e.tag));
    }
}

void checkPartial(QsoRecord& record, int lastIndex, bool automatic) {
    CheckPartialCriteria criteria = checkPartialCriteria(record);
    if (criteriaEmpty(criteria)) return;
    setSideWindowMode(SIDE_WINDOW_CHECK_PARTIAL);
    CheckPartialList list;
    list.count = 0;
    collectLogMatches(criteria, record, lastIndex, list);
    bool useDatabase = automatic ? gSettings.ohcInAutoCheckPartial : gSettings.ohcInCheckPartial;
    if (useDatabase && gCheckPartialDatabaseSearch) gCheckPartialDatabaseSearch(criteria, list);
    if (list.count > CHECK_PARTIAL_MAX_ENTRIES) list.count = CHECK_PARTIAL_MAX_ENTRIES;
    sortAndMergeEntries(list);
    showCheckPartialEntries(list);
}
