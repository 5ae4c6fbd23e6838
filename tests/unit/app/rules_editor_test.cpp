// SPDX-License-Identifier: GPL-3.0-or-later
// The rules editor: the form's fields, the values a new contest starts from,
// what Enter writes to the table and to the rule file (groupLength 3 for the
// WDT/TRA options, one more contest for a new one, "<NULL>" in memory only),
// the limits of the fields and the full table.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/rules_editor.h"
#include "model/contest_rules.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "rules/rule_file.h"
#include "ui/dialog_probe.h"
#include "ui/form.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// Drives the contest rules editor through queued key presses and checks the form, the rules table
// in memory and the rule file on disk. A test queues its keys first and then calls newContest,
// changeContest or editContest, which reads them until Enter accepts or Esc cancels. The dialog
// probe keeps the screens and messages shown in between, so they can be examined after the form
// has closed. Field numbers equal the number of Tab presses from the first field, which is how the
// tests reach a field.
class RulesEditor : public ::testing::Test {
protected:
    // Constructed before SetUp runs. The tests that expect no rule file rely on starting in a
    // place that has none.
    ScratchDirectory dir;
    void SetUp() override {
        dialogProbeStart();
        resetRules();
        resetSettings();
        resetForm();
        // With insert mode off, typed characters replace what stands in the field. The tests that
        // type over defaults depend on this.
        gScreen.insertMode = 0;
    }
    void TearDown() override { dialogProbeStop(); }

    // Only queues the keys; nothing moves until a form reads them. The calls must therefore stand
    // in typing order, before the call that opens the form.
    static void tabs(int n) {
        for (int i = 0; i < n; ++i) queueTestKeys({KEY_TAB});
    }
    // A file that cannot be opened gives an empty vector, so the callers check the size before
    // they index into it.
    static std::vector<uint8_t> ruleFile() {
        std::ifstream in(gRules.fileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool ruleFileWritten() { return std::filesystem::exists(gRules.fileName); }
    // Screen cell (x, y) of the first screen the form showed, as a character.
    static char firstScreenAt(int x, int y) {
        // A captured screen is one string with a line end after each row, hence the stride of
        // SCREEN_COLUMNS + 1. at(0) throws if no screen was captured, so the test fails instead of
        // reading nothing.
        return dialogProbeScreens().at(0)[static_cast<size_t>(y) * (SCREEN_COLUMNS + 1) + x];
    }
    // Compares the encoded records, that is, what would go into the rule file, rather than the raw
    // memory of the two structures.
    static bool sameRules(const ContestRules& a, const ContestRules& b) {
        uint8_t x[CONTEST_RULES_SIZE], y[CONTEST_RULES_SIZE];
        encodeContestRules(a, x);
        encodeContestRules(b, y);
        return std::memcmp(x, y, sizeof x) == 0;
    }
};

// ---- Layout -----------------------------------------------------------------

TEST_F(RulesEditor, FieldsStandAfterTheirPrompts) {
    queueTestKeys({KEY_ESC});
    editContest(0, 0);
    // The field table is still readable after Esc has closed the form, so the layout can be
    // checked without stopping the form halfway.
    const FormTable& t = gForm.table;
    ASSERT_EQ(t.count, 22);
    // The meaning of low and high depends on the type: the two accepted letters for 'B', the
    // smallest and largest number for 'N', and the greatest length in high for 'S'.
    const struct {
        int index, x, y, cells;
        char type;
        int low, high;
    } expected[] = {
        {0, 18, 0, 30, 'S', 0, 30},      {1, 40, 1, 1, 'B', 'L', 'T'},    {2, 18, 2, 1, 'N', 1, 8},
        {3, 51, 2, 3, 'N', 10, 120},     {4, 66, 3, 1, 'N', 1, 3},        {5, 17, 4, 22, 'r', 0, 0},
        {6, 39, 5, 1, 'N', 0, 5},        {7, 26, 6, 16, 'j', 0, 0},       {8, 35, 8, 2, 'N', 0, 15},
        {9, 69, 8, 2, 'N', 0, 15},       {10, 69, 9, 1, 'd', 0, 9},       {11, 63, 11, 1, 'B', 'E', 'K'},
        {12, 10, 14, 2, 'n', 10, 80},    {13, 16, 14, 2, 'n', 10, 80},    {14, 39, 14, 13, 'e', 0, 0},
        {15, 57, 16, 21, 'k', 0, 0},     {16, 57, 17, 1, 'B', 'E', 'K'},  {17, 57, 18, 1, 'B', 'E', 'K'},
        {18, 57, 19, 1, 'B', 'E', 'K'},  {19, 57, 20, 1, 'B', 'E', 'K'},  {20, 57, 21, 3, 'N', 0, 999},
        {21, 57, 22, 16, 'o', 0, 0},
    };
    for (const auto& e : expected) {
        const FormField& f = t.fields[e.index];
        EXPECT_EQ(f.x, e.x) << e.index;
        EXPECT_EQ(f.y, e.y) << e.index;
        EXPECT_EQ(formFieldCells(f), e.cells) << e.index;
        EXPECT_EQ(f.type, e.type) << e.index;
        // A choice list has no limits to compare, and for a text field just the length in high
        // matters.
        if (!formChoiceList(e.type) && e.type != 'S') {
            EXPECT_EQ(f.low, e.low) << e.index;
        }
        if (!formChoiceList(e.type)) {
            EXPECT_EQ(f.high, e.high) << e.index;
        }
    }
}

TEST_F(RulesEditor, NewContestShowsItsDefaultsAndTheDivider) {
    queueTestKeys({KEY_ESC});
    newContest();
    EXPECT_NE(dialogProbeScreens().at(0).substr(0, SCREEN_COLUMNS).find("Uudet säännöt"_cp), std::string::npos);
    // band1 80, band2 "- ", special district "-" (screen cell = window cell + 1).
    EXPECT_EQ(firstScreenAt(11, 15), '8');
    EXPECT_EQ(firstScreenAt(12, 15), '0');
    EXPECT_EQ(firstScreenAt(17, 15), '-');
    EXPECT_EQ(firstScreenAt(18, 15), ' ');
    EXPECT_EQ(firstScreenAt(70, 10), '-');
    EXPECT_TRUE(dialogProbeSawText("Ei käytössä  "_cp));
    EXPECT_TRUE(dialogProbeSawText("QSOt + Kertoimet"));
    // Character 196 is the horizontal line of code page 437. It has to run across the whole inside
    // of the window, columns 1 to 78.
    for (int x = 1; x <= 78; ++x) EXPECT_EQ(static_cast<uint8_t>(firstScreenAt(x, 16)), 196) << x;
    EXPECT_EQ(gRules.contestCount, BUILTIN_CONTEST_COUNT);
    EXPECT_FALSE(ruleFileWritten());
    // A depth of zero shows that the editor closed the windows it opened.
    EXPECT_EQ(gScreen.windowDepth, 0);
}

// ---- New contest ------------------------------------------------------------

TEST_F(RulesEditor, NewContestStartsFromTheDefaultsAndIsSaved) {
    // Leftovers are placed in the row that the new contest will take. The name and band2 must come
    // from the defaults instead; band2 is expected to be 0, not 40.
    std::strcpy(gRules.rows[BUILTIN_CONTEST_COUNT].name, "vanha roska");
    gRules.rows[BUILTIN_CONTEST_COUNT].band2 = 40;
    queueTestText("Testikisa");
    queueTestKeys({KEY_ENTER});
    newContest();
    ASSERT_EQ(gRules.contestCount, BUILTIN_CONTEST_COUNT + 1);
    const ContestRules& r = gRules.rows[BUILTIN_CONTEST_COUNT];
    EXPECT_STREQ(r.name, "Testikisa");
    // Member pointers let one loop check all the fields and name the one that differs.
    const struct {
        const char* name;
        int16_t ContestRules::*field;
        int value;
    } defaults[] = {
        {"startHourOdd", &ContestRules::startHourOdd, 0},
        {"periodMinutes", &ContestRules::periodMinutes, 10},
        {"periodCount", &ContestRules::periodCount, 1},
        {"groupType", &ContestRules::groupType, 0},
        {"numberType", &ContestRules::numberType, 0},
        {"groupLength", &ContestRules::groupLength, 5},
        {"normalPoints", &ContestRules::normalPoints, 1},
        {"specialPoints", &ContestRules::specialPoints, 0},
        {"messageContent", &ContestRules::messageContent, 3},
        {"sameStationAtPeriodChange", &ContestRules::sameStationAtPeriodChange, 1},
        {"extraOption", &ContestRules::extraOption, 0},
        {"multiplierKind", &ContestRules::multiplierKind, 0},
        {"ownDistrictCounts", &ContestRules::ownDistrictCounts, 1},
        {"specialDistrict", &ContestRules::specialDistrict, 0},
        {"scoreFormula", &ContestRules::scoreFormula, 0},
        {"multPerBand", &ContestRules::multPerBand, 1},
        {"multPerPeriod", &ContestRules::multPerPeriod, 1},
        {"uncertainCountsAsMult", &ContestRules::uncertainCountsAsMult, 1},
        {"pointsPerMult", &ContestRules::pointsPerMult, 0},
        {"band1", &ContestRules::band1, 80},
        {"band2", &ContestRules::band2, 0},
    };
    for (const auto& d : defaults) EXPECT_EQ(r.*d.field, d.value) << d.name;

    std::vector<uint8_t> file = ruleFile();
    // The file holds the whole table, built-in contests included, and not just the added one.
    // Records have a fixed size, so contest n starts at n * CONTEST_RULES_SIZE.
    ASSERT_EQ(file.size(), static_cast<size_t>((BUILTIN_CONTEST_COUNT + 1) * CONTEST_RULES_SIZE));
    uint8_t record[CONTEST_RULES_SIZE];
    encodeContestRules(r, record);
    EXPECT_EQ(std::memcmp(file.data() + BUILTIN_CONTEST_COUNT * CONTEST_RULES_SIZE, record, sizeof record), 0);
    // The first record is checked as well, to show that adding a contest leaves the earlier ones
    // unchanged in the file.
    encodeContestRules(BUILTIN_CONTESTS[0], record);
    EXPECT_EQ(std::memcmp(file.data(), record, sizeof record), 0);
}

struct ExtraCase {
    int steps;  // Space presses in "Extra-optio:"
    int groupLength;
};

// Adds the parameter to the common fixture, so SetUp and the key helpers work as in the plain
// tests.
class RulesEditorExtra : public RulesEditor, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(RulesEditorExtra, WdtTraOptionsForceAGroupOfThree) {
    const ExtraCase& c = GetParam();
    queueTestText("Kisa");
    // Six tabs reach groupLength, field 6, and the eight below go on to the extra option, field
    // 14. Typing into the one-cell field does not move to the next field by itself.
    tabs(6);
    queueTestKeys({'4'});  // groupLength typed as 4
    tabs(8);
    for (int i = 0; i < c.steps; ++i) queueTestKeys({KEY_SPACE});
    queueTestKeys({KEY_ENTER});
    newContest();
    const ContestRules& r = gRules.rows[BUILTIN_CONTEST_COUNT];
    // A step of Space moves the list on by one, so the number of presses is also the stored value.
    EXPECT_EQ(r.extraOption, c.steps);
    EXPECT_EQ(r.groupLength, c.groupLength);
    std::vector<uint8_t> file = ruleFile();
    ASSERT_EQ(file.size(), static_cast<size_t>((BUILTIN_CONTEST_COUNT + 1) * CONTEST_RULES_SIZE));
    // groupLength is the sixth 16-bit field after the 32-byte name.
    EXPECT_EQ(file[BUILTIN_CONTEST_COUNT * CONTEST_RULES_SIZE + 32 + 2 * 5], c.groupLength);
}

// Options 1 and 2 replace the typed 4 with 3; the others keep it, which shows that the rule is
// tied to those two options.
INSTANTIATE_TEST_SUITE_P(Options, RulesEditorExtra,
                         ::testing::Values(ExtraCase{0, 4}, ExtraCase{1, 3}, ExtraCase{2, 3}, ExtraCase{3, 4},
                                           ExtraCase{4, 4}, ExtraCase{5, 4}));

TEST_F(RulesEditor, AFullTableTakesNoNewContest) {
    for (int i = BUILTIN_CONTEST_COUNT; i < MAX_CONTESTS; ++i) {
        gRules.rows[i] = newContestRules();
        std::snprintf(gRules.rows[i].name, sizeof gRules.rows[i].name, "Kisa %d", i);
    }
    gRules.contestCount = MAX_CONTESTS;
    // A copy, not a reference, because it has to keep the contents from before the call.
    const ContestRules nullRow = gRules.rows[NULL_CONTEST_INDEX];
    // The single Enter closes the error box. No form opens, so no further keys are needed.
    queueTestKeys({KEY_ENTER /* error box */});
    newContest();
    EXPECT_TRUE(dialogProbeSawError("Liian paljon kilpailuja!"));
    EXPECT_EQ(gRules.contestCount, MAX_CONTESTS);
    EXPECT_TRUE(sameRules(gRules.rows[NULL_CONTEST_INDEX], nullRow));
    EXPECT_FALSE(ruleFileWritten());
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(RulesEditor, TheThirtyFirstContestIsTheLastOne) {
    // Fills the table up to one free row, index 30, so that the new contest takes the last place
    // and the "<NULL>" row must stay as it was.
    for (int i = BUILTIN_CONTEST_COUNT; i < MAX_CONTESTS - 1; ++i) {
        gRules.rows[i] = newContestRules();
        std::snprintf(gRules.rows[i].name, sizeof gRules.rows[i].name, "Kisa %d", i);
    }
    gRules.contestCount = MAX_CONTESTS - 1;
    queueTestText("Viimeinen");
    queueTestKeys({KEY_ENTER});
    newContest();
    EXPECT_EQ(gRules.contestCount, MAX_CONTESTS);
    EXPECT_STREQ(gRules.rows[30].name, "Viimeinen");
    EXPECT_STREQ(gRules.rows[NULL_CONTEST_INDEX].name, "<NULL>");
    // The full file has MAX_CONTESTS records; the "<NULL>" row is not among them.
    EXPECT_EQ(ruleFile().size(), static_cast<size_t>(MAX_CONTESTS * CONTEST_RULES_SIZE));
}

TEST_F(RulesEditor, ANewContestNeedsAName) {
    // The first Enter is refused because the name is empty and the second closes the error box.
    // The form stays open, so the name typed next goes into the same field.
    queueTestKeys({KEY_ENTER, KEY_ENTER /* error box */});
    queueTestText("Nimetty");
    queueTestKeys({KEY_ENTER});
    newContest();
    EXPECT_TRUE(dialogProbeSawError("Kilpailulla täytyy olla nimi!"_cp));
    EXPECT_EQ(gRules.contestCount, BUILTIN_CONTEST_COUNT + 1);
    EXPECT_STREQ(gRules.rows[BUILTIN_CONTEST_COUNT].name, "Nimetty");
}

TEST_F(RulesEditor, EscLeavesTheTableAndTheFile) {
    // A copy of the whole table, so that rows other than the edited ones are compared too.
    const RulesTable before = gRules;
    queueTestText("Kisa");
    tabs(2);
    // The Tab after the 4 leaves the field, so the form has taken the value in before Esc. Without
    // it the test would cover only a half-typed field.
    queueTestKeys({'4', KEY_TAB, KEY_ESC});
    newContest();
    queueTestKeys({KEY_ENTER /* first contest of the list */});
    // Here the 4 goes into the name, the first field, of the contest chosen from the list.
    queueTestKeys({'4', KEY_TAB, KEY_ESC});
    changeContest();
    EXPECT_EQ(gRules.contestCount, before.contestCount);
    for (int i = 0; i <= NULL_CONTEST_INDEX; ++i) EXPECT_TRUE(sameRules(gRules.rows[i], before.rows[i])) << i;
    EXPECT_FALSE(ruleFileWritten());
}

// ---- Changing a contest -----------------------------------------------------

TEST_F(RulesEditor, ChangeEditsTheChosenRowAndSavesIt) {
    // The list is sorted by name: the first entry is the first name in order.
    int first = 0;
    // Finds the row that the sorted list shows first, ignoring case as the comparison does. The
    // list position and the table index are different numbers, and the checks below need the
    // index.
    for (int i = 1; i < gRules.contestCount; ++i)
        if (strcasecmp(gRules.rows[i].name, gRules.rows[first].name) < 0) first = i;
    const ContestRules before = gRules.rows[first];
    queueTestKeys({KEY_ENTER});  // the list
    tabs(20);
    queueTestText("250");  // pointsPerMult
    queueTestKeys({KEY_TAB, KEY_RIGHT, KEY_ENTER});  // scoreFormula steps on
    changeContest();
    EXPECT_TRUE(dialogProbeSawText("Muuta sääntöjä"_cp));
    const ContestRules& r = gRules.rows[first];
    EXPECT_EQ(r.pointsPerMult, 250);
    // The formula has two values, so one step turns 0 into 1 and, by wrapping round, 1 into 0.
    EXPECT_EQ(r.scoreFormula, 1 - before.scoreFormula);
    EXPECT_STREQ(r.name, before.name);
    EXPECT_EQ(gRules.contestCount, BUILTIN_CONTEST_COUNT);
    std::vector<uint8_t> file = ruleFile();
    ASSERT_EQ(file.size(), static_cast<size_t>(BUILTIN_CONTEST_COUNT * CONTEST_RULES_SIZE));
    uint8_t record[CONTEST_RULES_SIZE];
    encodeContestRules(r, record);
    // The record is looked up at the table index, which shows that the file keeps table order
    // although the list is sorted.
    EXPECT_EQ(std::memcmp(file.data() + first * CONTEST_RULES_SIZE, record, sizeof record), 0);
}

TEST_F(RulesEditor, EditingNullStaysInMemory) {
    queueTestKeys({KEY_END, KEY_ENTER});  // "<NULL>" is the last entry
    tabs(2);
    queueTestKeys({'4', KEY_ENTER});
    changeContest();
    EXPECT_EQ(gRules.rows[NULL_CONTEST_INDEX].periodCount, 4);
    EXPECT_EQ(gRules.contestCount, BUILTIN_CONTEST_COUNT);
    // The change above did reach memory, so the missing file means that saving was skipped for
    // this row and not that the edit was lost.
    EXPECT_FALSE(ruleFileWritten());
}

TEST_F(RulesEditor, AChangedWdtTraContestGetsAGroupOfThree) {
    int row = -1;
    // Looks for a contest whose group length is not already 3, since otherwise the final check
    // would pass without the editor doing anything. The last match is used.
    for (int i = 0; i < gRules.contestCount; ++i)
        if (gRules.rows[i].extraOption == 0 && gRules.rows[i].groupLength != 3) row = i;
    // Stops here if no row fits; going on would use -1 as an index.
    ASSERT_GE(row, 0);
    tabs(14);
    queueTestKeys({KEY_SPACE, KEY_SPACE, KEY_ENTER});  // "WDT/TRA itse"
    editContest(row, 0);
    EXPECT_EQ(gRules.rows[row].extraOption, 2);
    EXPECT_EQ(gRules.rows[row].groupLength, 3);
}

// ---- Limits -----------------------------------------------------------------

struct RulesLimitCase {
    const char* name;
    // Equals the field's index in the form, counted from the name field.
    int tabsToField;
    // Blanks pad the text over the old contents. "5" alone over the default "10" would read as 50,
    // which is within 10-120 and would be accepted.
    const char* bad;
    const char* message;
    // Typed without any tabs after the error box, so it also shows that the cursor went back to
    // the refused field.
    const char* good;
    // Selects the member to check in the saved row, so that one test body serves all the fields.
    int16_t ContestRules::*field;
    int expected;
};

class RulesEditorLimits : public RulesEditor, public ::testing::WithParamInterface<RulesLimitCase> {};

TEST_P(RulesEditorLimits, OutOfRangeIsRefused) {
    const RulesLimitCase& c = GetParam();
    queueTestText("Kisa");
    tabs(c.tabsToField);
    queueTestText(c.bad);
    // The first Enter tries to accept the form and brings up the error; the second closes the
    // error box. After that the good value overwrites the bad one and the last Enter saves.
    queueTestKeys({KEY_ENTER, KEY_ENTER /* error box */});
    queueTestText(c.good);
    queueTestKeys({KEY_ENTER});
    newContest();
    EXPECT_TRUE(dialogProbeSawError(c.message)) << c.message;
    EXPECT_EQ(gRules.rows[BUILTIN_CONTEST_COUNT].*c.field, c.expected);
}

// A band also accepts 0, outside the 10-80 that its message names, for no band. The letter field
// stores 0 for its first letter and 1 for its second, so "t" gives 1. The case names become part
// of the test names and must differ.
INSTANTIATE_TEST_SUITE_P(
    Fields, RulesEditorLimits,
    ::testing::Values(
        RulesLimitCase{"periodCount", 2, "9", "Sallitut luvut tähän kohtaan 1-8!"_cp, "8", &ContestRules::periodCount,
                       8},
        RulesLimitCase{"periodMinutes", 3, "5  ", "Sallitut luvut tähän kohtaan 10-120!"_cp, "120",
                       &ContestRules::periodMinutes, 120},
        RulesLimitCase{"messageContent", 4, "0", "Sallitut luvut tähän kohtaan 1-3!"_cp, "2",
                       &ContestRules::messageContent, 2},
        RulesLimitCase{"normalPoints", 8, "16", "Sallitut luvut tähän kohtaan 0-15!"_cp, "15",
                       &ContestRules::normalPoints, 15},
        RulesLimitCase{"band1", 12, "5 ", "Sallitut luvut tähän kohtaan 10-80!"_cp, "0 ", &ContestRules::band1, 0},
        RulesLimitCase{"band2", 13, "90", "Sallitut luvut tähän kohtaan 10-80!"_cp, "40", &ContestRules::band2, 40},
        RulesLimitCase{"pointsPerMult", 20, "-1 ", "Sallitut luvut tähän kohtaan 0-999!"_cp, "999",
                       &ContestRules::pointsPerMult, 999},
        RulesLimitCase{"startHourOdd", 1, "x", "Tähän voit vastata vain L tai T!"_cp, "t",
                       &ContestRules::startHourOdd, 1}),
    [](const ::testing::TestParamInfo<RulesLimitCase>& info) { return std::string(info.param.name); });

TEST_F(RulesEditor, SpecialDistrictTakesZeroToNine) {
    queueTestText("Kisa");
    tabs(10);
    // The field shows "-" while the value is 0, and a typed digit replaces it with that digit.
    queueTestKeys({'7', KEY_ENTER});
    newContest();
    EXPECT_EQ(gRules.rows[BUILTIN_CONTEST_COUNT].specialDistrict, 7);
    EXPECT_FALSE(dialogProbeSawError());
}

}  // namespace
