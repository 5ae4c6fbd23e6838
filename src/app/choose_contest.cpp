// SPDX-License-Identifier: GPL-3.0-or-later
// The contest list: one 32-byte entry per contest (the name, then the row
// index in the last byte), sorted by name ignoring the case of a-z.
#include "app/choose_contest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "model/contest_rules.h"
#include "platform/cp437.h"
#include "rules/rule_file.h"
#include "ui/dialogs.h"

namespace {
using Entry = std::array<char, 32>;
static_assert(sizeof(Entry) == 32, "the list picker steps through entries 32 bytes apart");

unsigned char upperAz(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

bool nameBefore(const Entry& a, const Entry& b) {
    for (int i = 0; i < 31; ++i) {
        unsigned char x = upperAz(static_cast<unsigned char>(a[i]));
        unsigned char y = upperAz(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
        if (x == 0) return false;
    }
    return false;
}

Entry makeEntry(const char* name, int index) {
    Entry e{};
    // At most 30 characters, so the terminator stays before the index byte.
    for (int i = 0; i < 30 && name[i]; ++i) e[i] = name[i];
    e[31] = static_cast<char>(index);
    return e;
}
}  // namespace

int chooseContest(int forEditing, int withNull) {
    int count = std::clamp<int>(gRules.contestCount, 0, MAX_CONTESTS);
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back(makeEntry(gRules.rows[i].name, i));
    std::stable_sort(entries.begin(), entries.end(), nameBefore);
    if (withNull) entries.push_back(makeEntry("<NULL>", NULL_CONTEST_INDEX));
    if (entries.empty()) return PICK_CANCELLED;

    int picked = pickFromList(entries[0].data(), static_cast<int>(entries.size()), 32, "Valitse säännöt"_cp, false);
    if (picked < 0 || picked >= static_cast<int>(entries.size())) return PICK_CANCELLED;
    int index = static_cast<unsigned char>(entries[picked][31]);
    if (forEditing) return index;

    gRules.selectedContest = static_cast<int16_t>(index);
    // The dialog is skipped when the chosen index equals the contest count
    // ("<NULL>" with a full table of 31).
    if (index != gRules.contestCount) askOwnGroups();
    return 0;
}

void deleteContest() {
    int index = chooseContest(1, 0);
    if (index == PICK_CANCELLED || index < 0 || index >= gRules.contestCount) return;
    if (!askYesNo(0, "Varmistus", "Oletko varma, että haluat poistaa kilpailun\n\"%s\"? (K/[E])"_cp,
                  gRules.rows[index].name))
        return;
    if (index == gRules.selectedContest) {
        errorBox("%s", "Et voi poistaa tällä hetkellä valittuna\nolevia sääntöjä!"_cp);
        return;
    }
    // A rule file without a contest cannot be loaded at the next start.
    if (gRules.contestCount <= 1) {
        errorBox("%s", "Ainoita sääntöjä ei voi poistaa!"_cp);
        return;
    }
    if (index < gRules.selectedContest && gRules.selectedContest != NULL_CONTEST_INDEX) --gRules.selectedContest;
    for (int i = index; i + 1 < gRules.contestCount; ++i) gRules.rows[i] = gRules.rows[i + 1];
    --gRules.contestCount;
    saveRules();
}
