// SPDX-License-Identifier: GPL-3.0-or-later
// The own-group dialog "Ryhmät": the operator's own message group (per period,
// once, or the one given first) and own number for the selected contest.
// It cannot be cancelled: Esc asks the same question again.
#include <cstdio>
#include <cstring>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "platform/cp437.h"
#include "ui/colour_slots.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace {

constexpr int GROUP_PER_PERIOD = 1;
constexpr int GROUP_SAME_ALL_TIME = 2;
constexpr int NUMBER_MUNICIPALITY = 0;
constexpr int NUMBER_SERIAL = 1;
constexpr int NUMBER_FIRST_OF_TWO_DIGITS = 2;
constexpr int GROUP_ENTRIES = 8;
constexpr int GROUP_CHARS = 5;  // an entry holds 5 characters and the terminator

// Prints the prompt at (1, row) and reads until a line is entered.
const char* askUntilEntered(int row, const char* prompt, int cells) {
    for (;;) {
        printIn(1, row, "%s", prompt);
        const char* line = readLine(nullptr, cells);
        if (line) return line;
    }
}

void askGroup(int row, const char* prompt, int groupLength, char (&group)[GROUP_CHARS + 1]) {
    const char* line = askUntilEntered(row, prompt, groupLength);
    std::memset(group, 0, sizeof group);
    std::strncpy(group, line, GROUP_CHARS);
    for (int i = 0; i < groupLength; ++i) group[i] = static_cast<char>(upcase(static_cast<uint8_t>(group[i])));
}

int leadingNumber(const char* text) {
    int value = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) value = value * 10 + (*p - '0');
    return value;
}

}  // namespace

void askOwnGroups() {
    const ContestRules& rules = currentRules();
    bool hasGroup = (rules.messageContent & MESSAGE_GROUP) != 0;
    bool hasNumber = (rules.messageContent & MESSAGE_NUMBER) != 0;
    if (!hasGroup && rules.numberType == NUMBER_SERIAL) return;

    // Values that came from a rule file are kept inside the entries and the window.
    int groupLength = rules.groupLength < 1 ? 1 : rules.groupLength > GROUP_CHARS ? GROUP_CHARS : rules.groupLength;
    int periods = rules.periodCount < 1 ? 1 : rules.periodCount > GROUP_ENTRIES ? GROUP_ENTRIES : rules.periodCount;

    pushAttrs();
    setWindowColours(colour(slot::GROUPS_TEXT), colour(slot::GROUPS_FRAME), colour(slot::GROUPS_TITLE));
    openWindow(5, 3, 56, 8, "Ryhmät"_cp, WINDOW_STYLE_NEW);
    setTextAttr(colour(slot::GROUPS_TEXT));

    bool groupsAsked = hasGroup && rules.extraOption != 1 && rules.extraOption != 2;
    if (groupsAsked) {
        if (rules.groupType == GROUP_PER_PERIOD) {
            for (int k = 1; k <= periods; ++k) {
                char prompt[40];
                std::snprintf(prompt, sizeof prompt, "Ryhmä jaksolle #%d: "_cp, k);
                askGroup(k, prompt, groupLength, gLog.ownGroups[k - 1]);
            }
        } else if (rules.groupType == GROUP_SAME_ALL_TIME) {
            askGroup(1, "Oma ryhmäsi: "_cp, groupLength, gLog.ownGroups[0]);
        } else {
            askGroup(1, "Oma ryhmäsi, jonka annat ensimmäisenä: "_cp, groupLength, gLog.ownGroups[0]);
        }
    }

    if (hasNumber && (rules.numberType == NUMBER_MUNICIPALITY || rules.numberType == NUMBER_FIRST_OF_TWO_DIGITS)) {
        int row;
        if (rules.groupType == GROUP_PER_PERIOD) row = groupsAsked ? periods + 2 : 1;
        else row = 3;
        const char* line = rules.numberType == NUMBER_MUNICIPALITY
                               ? askUntilEntered(row, "Kuntanumerosi: ", 3)
                               : askUntilEntered(row, "Ensimmäinen numerosi: "_cp, 2);
        gLog.ownNumber = static_cast<int16_t>(leadingNumber(line));
    }

    closeWindow();
    popAttrs();
}
