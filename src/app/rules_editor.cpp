// SPDX-License-Identifier: GPL-3.0-or-later
// The rules editor: one row of the contest table as a form on the form
// engine, and the contests-menu commands "Muuta sääntöjä" and "Uudet säännöt".
#include "app/rules_editor.h"

#include "app/choose_contest.h"
#include "model/contest_rules.h"
#include "platform/cp437.h"
#include "rules/rule_file.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/settings_form_rows.h"

namespace {

// Edits one row of the contest table through a form that works on a copy. Both menu commands end
// in editContest: one passes a row picked from the list, the other the first free row. The table
// changes once the form is accepted with a name that is not blank; a new row then raises the
// count, and the rule file is saved last.
inline constexpr int NAME_CHARS = 30;
inline constexpr int LAST_SAVED_ROW = 30;  // row 31, "<NULL>", is never stored
inline constexpr int EXTRA_WDT_TRA_OTHER = 1;
inline constexpr int EXTRA_WDT_TRA_OWN = 2;
inline constexpr int WDT_TRA_GROUP_LENGTH = 3;
inline constexpr uint8_t SINGLE_LINE = 196;
inline constexpr int DIVIDER_ROW = 15;
inline constexpr int FORM_WIDTH = 78;

// A name of spaces alone counts as empty, and so does a zero-length one, for which the loop never
// runs.
bool nameIsEmpty(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p != ' ') return false;
    return true;
}

// The prompts and fields of the form; the divider line goes between the
// extra option and the multiplier questions.
void declareRulesForm(ContestRules& w) {
    // The rows hold pointers into w, so the answers land in the caller's copy and the table row
    // stays as it was until the caller stores it.
    const FormRow upper[] = {
        {2, 0, "Kilpailun nimi: ", 0, NAME_CHARS, FIELD_TEXT, w.name},
        {6, 1, "Alkutunti pari[l]linen vai pari[t]on? ", 'L', 'T', FIELD_YES_NO, &w.startHourOdd},
        {2, 2, "Jaksojen määrä: "_cp, 1, 8, FIELD_NUMBER, &w.periodCount},
        {24, 2, "Jakson pituus minuutteina: ", 10, 120, FIELD_NUMBER, &w.periodMinutes},
        {2, 3, "Kuuluuko sanomaan [1]) pelkkä numero [2]) pelkkä ryhmä [3]) molemmat? "_cp, 1, 3, FIELD_NUMBER,
         &w.messageContent},
        {2, 4, "Ryhmän tyyppi: "_cp, 0, 0, 'r', &w.groupType},
        {2, 5, "Montako merkkiä sanoman ryhmässä on? "_cp, 0, 5, FIELD_NUMBER, &w.groupLength},
        {2, 6, "Sanoman numeron tyyppi: ", 0, 0, 'j', &w.numberType},
        {2, 8, "Normaalista yhteydestä pisteitä: "_cp, 0, 15, FIELD_NUMBER, &w.normalPoints},
        {42, 8, "Erik. yhteydestä pisteitä: "_cp, 0, 15, FIELD_NUMBER, &w.specialPoints},
        {54, 9, "Erikois-piiri: ", 0, 9, FIELD_NUMBER_DASH, &w.specialDistrict},
        {2, 11, "Saako saman aseman työskennellä peräkkäin jakson vaihtuessa? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.sameStationAtPeriodChange},
        {2, 14, "Bandit: ", 10, 80, FIELD_NUMBER_NONE, &w.band1},
        {13, 14, "ja ", 10, 80, FIELD_NUMBER_NONE, &w.band2},
        {26, 14, "Extra-optio: ", 0, 0, 'e', &w.extraOption},
    };
    const FormRow lower[] = {
        {2, 16, "                                 Mitkä ovat kertoimia? "_cp, 0, 0, 'k', &w.multiplierKind},
        {2, 17, "                               Oma piiri myös kerroin? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.ownDistrictCounts},
        {2, 18, "               Saako kertoimia joka jaksolta erikseen? ", 'E', 'K', FIELD_YES_NO, &w.multPerPeriod},
        {2, 19, "               Saako kertoimia joka bandilta erikseen? ", 'E', 'K', FIELD_YES_NO, &w.multPerBand},
        {2, 20, "Lasketaanko kerroin myös yhteydestä, joka on epävarma? "_cp, 'E', 'K', FIELD_YES_NO,
         &w.uncertainCountsAsMult},
        {2, 21, "                     Montako pistettä kertoimesta saa? "_cp, 0, 999, FIELD_NUMBER,
         &w.pointsPerMult},
        {2, 22, "         Kerroinpisteistä ja QSO-pisteistä lopputulos: "_cp, 0, 0, 'o', &w.scoreFormula},
    };
    declareFormRows(upper);
    // One place more than the form's 78 columns, for the terminator that "%s" needs.
    char line[FORM_WIDTH + 1];
    for (int i = 0; i < FORM_WIDTH; ++i) line[i] = static_cast<char>(SINGLE_LINE);
    line[FORM_WIDTH] = 0;
    printMarked(0, DIVIDER_ROW, "%s", line);
    declareFormRows(lower);
}

}  // namespace

void editContest(int index, int isNew) {
    // The "<NULL>" row passes this test and can be edited, though not added as new.
    if (index < 0 || index > NULL_CONTEST_INDEX) return;
    // A new row is always the next free one, so the table stays contiguous.
    if (isNew && (index != gRules.contestCount || index > LAST_SAVED_ROW)) return;
    ContestRules w = isNew ? newContestRules() : gRules.rows[index];

    pushAttrs();
    beginForm(isNew ? "Uudet säännöt"_cp : "Muuta sääntöjä"_cp);
    declareRulesForm(w);
    // The form stays open between the rounds, and w keeps what was typed, so after the message the
    // operator goes on from the same answers. Cancelling a later round ends the loop with accepted
    // false and drops the copy.
    bool accepted = runForm(0) != 0;
    // A contest without a name cannot be told apart in the list.
    while (accepted && nameIsEmpty(w.name)) {
        errorBox("%s", "Kilpailulla täytyy olla nimi!"_cp);
        accepted = runForm(0) != 0;
    }
    if (accepted) {
        // With either of these extra options the group length is 3 whatever was typed: an entered
        // 5 is stored as 3.
        if (w.extraOption == EXTRA_WDT_TRA_OTHER || w.extraOption == EXTRA_WDT_TRA_OWN)
            w.groupLength = WDT_TRA_GROUP_LENGTH;
        gRules.rows[index] = w;
        // A new row sits at index == contestCount, so with 12 contests it fills row 12 and the
        // count becomes 13. This precedes the save so that the saved table includes it.
        if (isNew) ++gRules.contestCount;
        // A change to the "<NULL>" row therefore stays in memory.
        if (index <= LAST_SAVED_ROW) saveRules();
    }
    endForm();
    popAttrs();
}

void changeContest() {
    int index = chooseContest(1, 1);
    if (index == PICK_CANCELLED) return;
    // Unused rows past the count are refused; the "<NULL>" row is exempt because it lies outside
    // the counted ones.
    if (index != NULL_CONTEST_INDEX && (index < 0 || index >= gRules.contestCount)) return;
    editContest(index, 0);
}

void newContest() {
    // Rows 0 to 30 are all taken when the count is 31. Tested here to give a message, since
    // editContest would just return.
    if (gRules.contestCount > LAST_SAVED_ROW) {
        errorBox("%s", "Liian paljon kilpailuja!");
        return;
    }
    editContest(gRules.contestCount, 1);
}
