// SPDX-License-Identifier: GPL-3.0-or-later
// Check Partial, Check Call and the side-window modes, read back from video
// memory cell by cell.
#include "app/check_partial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/editor_test_support.h"
#include "app/entry_editor.h"
#include "app/summary_window.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/video_memory.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"
#include "ui/screen.h"

namespace {
// Runs Check Partial, Check Call and the side-window switch on small logs built in memory, and
// compares the characters and colours left in `gVideo` with the expected window. Most tests call
// the checks directly with a record being entered and a last log index; the ones at the end send
// keys through the entry editor instead. The criteria, matching, collecting and merging steps are
// also tested alone. The contest constants are indexes into the contest table, and the contest
// chosen decides the periods, the bands and what follows a call in the listing.
constexpr int VEKKARON = 1;    // municipality numbers, 80/40 m, two periods from odd hours
constexpr int KUSORALLI = 8;   // two-digit message (extraOption 4), 80 m, six periods
constexpr int PERUS_CW = 9;    // municipality numbers, 80 m, four periods of 15 minutes
constexpr int SYYSOTTELU = 2;  // serial numbers, 80/40 m, two periods

// Times of Vekkaron's two periods (from 13:00 and 14:00).
constexpr int PERIOD1 = 13 * 60 + 10;
// The two times are 790 and 850 minutes, exactly an hour apart, so contacts at them fall in
// different periods.
constexpr int PERIOD2 = 14 * 60 + 10;

// Zero bytes are kept in the string, so a blank cell holding '\0' differs from one holding a
// space. Expected blanks therefore have to be written as std::string(n, '\0').
std::string cells(int row, int column, int length) {
    std::string s;
    for (int c = column; c < column + length; ++c) s += static_cast<char>(gVideo.cells[row][c].ch);
    return s;
}
uint8_t attrAt(int row, int column) { return gVideo.cells[row][column].attr; }

// Holds the record being entered and fills the global log. A test adds contacts in the order
// worked, types a call, runs the check and reads the listing back by entry number. The reset in
// SetUp gives each test an empty log in Vekkaron's first period on 80 m.
class CheckPartialTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog(LOG_CAPACITY_LIMIT);
        resetRules();
        resetSettings();
        resetScreen();
        resetVideo();
        resetEditor();
        resetScoring();
        selectScheme(1);
        // Makes numbers take three digits in the listing: 7 is shown as 007.
        gSettings.leadingZeros = 1;
        gRules.selectedContest = VEKKARON;
        // Starts from the map, so a test can tell whether a check took the side window over.
        gSideWindow.mode = SIDE_WINDOW_DISTRICT_MAP;
        gCheckPartialDatabaseSearch = nullptr;
        entering = QsoRecord{};
        entering.time = PERIOD1;
        entering.band = 80;
        // No number and a blank group mean that only the call is searched for, unless a test sets
        // them.
        entering.numberRcvd = NO_NUMBER;
        std::strcpy(entering.groupRcvd, "     ");
    }
    // The hook is global and would otherwise stay set for tests outside this fixture.
    void TearDown() override { gCheckPartialDatabaseSearch = nullptr; }

    // Appends at the end of the log, so the last call made is the most recent contact, whatever
    // its time says. The strings are copied unchecked and must fit their fields; a group is given
    // padded to five characters.
    static void add(const char* call, int band, int time, int numberRcvd = NO_NUMBER, const char* group = "     ") {
        QsoRecord& r = recordAt(gLog.count++);
        r = QsoRecord{};
        std::strcpy(r.call, call);
        r.band = static_cast<int16_t>(band);
        r.time = static_cast<uint16_t>(time);
        r.numberRcvd = static_cast<int16_t>(numberRcvd);
        r.numberSent = NO_NUMBER;
        std::strcpy(r.groupRcvd, group);
        std::strcpy(r.groupSent, "     ");
        r.mark = ' ';
    }
    void type(const char* call) { std::strcpy(entering.call, call); }
    // The last index takes in the whole log; with an empty log it is -1.
    void runPartial(bool automatic = false) { checkPartial(entering, gLog.count - 1, automatic); }
    // Entry k of the listing as shown (14 cells).
    static std::string entry(int k) { return cells(1 + k % 8, 1 + 17 * (k / 8), CHECK_PARTIAL_TEXT); }
    // Entries run down eight rows and then on to the next column, 17 cells to the right: entry 9
    // is at row 1 + 1 = 2, column 1 + 17 = 18. This reads the entry's first cell only.
    static uint8_t entryAttr(int k) { return attrAt(1 + k % 8, 1 + 17 * (k / 8)); }

    QsoRecord entering;
};

// The prefix goes only when the call starts with all of it: "OH2ABC" leaves "2ABC", but "O" stays
// because it is just half of "OH". A call that is nothing but the prefix leaves an empty fragment,
// which counts as no criterion.
TEST_F(CheckPartialTest, CriteriaDropTheWholeDefaultPrefixOnly) {
    struct Case {
        const char* prefix;
        const char* call;
        const char* fragment;
    } cases[] = {
        {"OH", "OH2ABC", "2ABC"}, {"OH", "SM5ABC", "SM5ABC"}, {"OH", "OH", ""},
        {"OH", "O", "O"},         {"OH", "2AB", "2AB"},       {"", "OH2ABC", "OH2ABC"},
        {"OH0", "OH0X", "X"},
    };
    for (const Case& c : cases) {
        std::strcpy(gSettings.defaultPrefix, c.prefix);
        type(c.call);
        EXPECT_STREQ(c.fragment, checkPartialCriteria(entering).call) << c.prefix << " " << c.call;
    }
}

TEST_F(CheckPartialTest, CriteriaNumberAndGroup) {
    entering.numberRcvd = NO_NUMBER;
    std::strcpy(entering.groupRcvd, "AB C ");
    CheckPartialCriteria c = checkPartialCriteria(entering);
    // NO_NUMBER turns into 0, which stands for no number criterion.
    EXPECT_EQ(0, c.number);
    // Only the padding at the end goes; the space inside the group stays.
    EXPECT_STREQ("AB C", c.group);
    entering.numberRcvd = 123;
    std::strcpy(entering.groupRcvd, "     ");
    c = checkPartialCriteria(entering);
    EXPECT_EQ(123, c.number);
    EXPECT_STREQ("", c.group);
}

// The call and group match anywhere inside the logged field, as unbroken pieces: "2AB" is in
// OH2ABC, "2AC" is not. The number must be equal. Zero or an empty string leaves that criterion
// out, and the rest must all hold, so "2" with 123 and "X" fails on the group alone.
TEST_F(CheckPartialTest, EveryPresentCriterionMustHold) {
    QsoRecord r{};
    std::strcpy(r.call, "OH2ABC");
    r.numberRcvd = 123;
    std::strcpy(r.groupRcvd, "KALLE");
    struct Case {
        const char* call;
        int number;
        const char* group;
        bool match;
    } cases[] = {
        {"2AB", 0, "", true},  {"ABC", 0, "", true},    {"2AC", 0, "", false}, {"", 123, "", true},
        {"", 124, "", false},  {"", 0, "ALL", true},    {"", 0, "KALLEX", false},
        {"2", 123, "K", true}, {"2", 123, "X", false},  {"OH2ABCD", 0, "", false},
    };
    for (const Case& c : cases) {
        CheckPartialCriteria k{};
        std::strcpy(k.call, c.call);
        k.number = c.number;
        std::strcpy(k.group, c.group);
        EXPECT_EQ(c.match, matchesCriteria(k, r)) << c.call << " " << c.number << " " << c.group;
    }
}

TEST_F(CheckPartialTest, NothingTypedLeavesTheSideWindowAlone) {
    add("OH2ABC", 80, PERIOD1, 123);
    // Marks the first cell of the listing area, to show that nothing is drawn when "OH" leaves an
    // empty fragment.
    gVideo.cells[1][1] = VideoCell{'X', 0x07};
    type("OH");
    runPartial();
    EXPECT_EQ(SIDE_WINDOW_DISTRICT_MAP, gSideWindow.mode);
    EXPECT_EQ('X', gVideo.cells[1][1].ch);
}

TEST_F(CheckPartialTest, ListingShowsTitleEntriesAndTags) {
    add("OH2ABC", 80, PERIOD1, 123);  // same period and band: a dupe, untagged
    add("OH3ABD", 40, PERIOD1, 7);    // other band
    add("OH4ABE", 80, PERIOD2, 45);   // other period
    add("OH5XYZ", 80, PERIOD1, 9);    // no match
    type("OHAB");
    runPartial();
    EXPECT_EQ(SIDE_WINDOW_CHECK_PARTIAL, gSideWindow.mode);
    // The fragment is "AB": three matches, sorted by the call after the prefix.
    EXPECT_EQ("OH2ABC     123", entry(0));
    EXPECT_EQ("OH3ABD     007", entry(1));
    EXPECT_EQ("OH4ABE     045", entry(2));
    // OH5XYZ has no "AB", so the fourth place stays blank.
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(3));
    EXPECT_EQ(colour(7), entryAttr(0));
    EXPECT_EQ(colour(8), entryAttr(1));
    EXPECT_EQ(colour(8), entryAttr(2));
    // Column 14 is the last cell of a 14-cell entry that begins in column 1.
    EXPECT_EQ(colour(7), attrAt(1, 14));  // the whole entry in its colour
    EXPECT_EQ(colour(8), attrAt(2, 14));
    // Frame and title.
    EXPECT_EQ(" Check Partial ", cells(0, 19, 15));
    EXPECT_EQ(colour(35), attrAt(0, 20));
    EXPECT_EQ(colour(34), attrAt(0, 0));
    // 0xBB is the upper right corner of a double frame in code page 437, so the window ends at
    // column 53.
    EXPECT_EQ(0xBB, gVideo.cells[0][53].ch);
}

// The 14 cells are the call and a tail of three. With serial numbers the received number says
// nothing about the station's next one, so the tail is blank. For the two-digit message, "KALLE"
// gives "KAL" and the number 123 is left out.
TEST_F(CheckPartialTest, TailFollowsTheContest) {
    add("OH2ABC", 80, PERIOD1, 123, "KALLE");
    type("OH2ABC");
    gRules.selectedContest = SYYSOTTELU;  // serial numbers: no tail
    runPartial();
    EXPECT_EQ("OH2ABC        ", entry(0));
    gRules.selectedContest = KUSORALLI;  // two-digit message: the group's first three
    runPartial();
    EXPECT_EQ("OH2ABC     KAL", entry(0));
}

// Both contacts give the same text, so they make one entry, and its colour follows the latest.
// First that is the one on 80 m, the band being entered, so the entry is a dupe in colour 7; after
// another contact on 40 m it turns to colour 8, although the 80 m contact is still in the log.
TEST_F(CheckPartialTest, AStationOnBothBandsIsListedOnceTheMostRecentDecides) {
    add("OH2ABC", 40, PERIOD1, 123);
    add("OH2ABC", 80, PERIOD1, 123);
    type("OH2AB");
    runPartial();
    EXPECT_EQ("OH2ABC     123", entry(0));
    EXPECT_EQ(colour(7), entryAttr(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));

    add("OH2ABC", 40, PERIOD1, 123);
    runPartial();
    EXPECT_EQ("OH2ABC     123", entry(0));
    EXPECT_EQ(colour(8), entryAttr(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));
}

// Here the numbers differ, so the texts do too, and the most recent contact no longer decides: the
// entry that is a dupe on this period and band is kept. Losing it would hide that the station
// can't be worked again now.
TEST_F(CheckPartialTest, OneCallWithTwoNumbersKeepsTheDupeEntry) {
    add("OH2ABC", 80, PERIOD1, 123);  // this period and band
    add("OH2ABC", 40, PERIOD1, 124);  // the most recent, but on the other band
    type("OH2ABC");
    runPartial();
    EXPECT_EQ("OH2ABC     123", entry(0));
    EXPECT_EQ(colour(7), entryAttr(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));
}

// The sort passes over as many characters as the default prefix has, whatever they are, so SM1AA
// and OH1AA both compare as "1AA". The tag settles ties: untagged, other, database. That is why
// 004 comes before 003. The second list checks that the log's entry wins even when the database's
// was added first.
TEST_F(CheckPartialTest, SortSkipsThePrefixAndPutsUntaggedFirst) {
    CheckPartialList list{};
    appendCheckPartialEntry(list, "OH9AA      001", CHECK_TAG_NONE);
    appendCheckPartialEntry(list, "SM1AA      002", CHECK_TAG_DATABASE);
    appendCheckPartialEntry(list, "OH1AA      003", CHECK_TAG_OTHER);
    appendCheckPartialEntry(list, "SM1AA      004", CHECK_TAG_NONE);
    appendCheckPartialEntry(list, "OH1AA      005", CHECK_TAG_DATABASE);
    sortAndMergeEntries(list);
    // "1AA" ties: SM1AA (untagged), OH1AA (colour 8), then the database's
    // SM1AA and OH1AA, which the log already lists and so go.
    ASSERT_EQ(3, list.count);
    EXPECT_STREQ("SM1AA      004", list.entries[0].text);
    EXPECT_STREQ("OH1AA      003", list.entries[1].text);
    EXPECT_STREQ("OH9AA      001", list.entries[2].text);

    CheckPartialList same{};
    appendCheckPartialEntry(same, "OH1AA      005", CHECK_TAG_DATABASE);
    appendCheckPartialEntry(same, "OH1AA      003", CHECK_TAG_OTHER);
    sortAndMergeEntries(same);
    ASSERT_EQ(1, same.count);
    EXPECT_STREQ("OH1AA      003", same.entries[0].text);
    EXPECT_EQ(CHECK_TAG_OTHER, same.entries[0].tag);
}

// The merge counts calls as the database does, after the default prefix:
// a database station is listed once, from the log when the log has it;
// the log's own contacts stay apart unless their calls are the same.
TEST_F(CheckPartialTest, ADatabaseStationUnderAnotherPrefixIsListedOnce) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, uint8_t>> in;
        std::vector<std::pair<const char*, uint8_t>> out;
    };
    const uint8_t U = CHECK_TAG_NONE, O = CHECK_TAG_OTHER, D = CHECK_TAG_DATABASE;
    // In most cases the database entry is put in first, so a log entry that survives does so by
    // its tag and not by its place. With two database entries the first one added stays, so the
    // sort must keep the input order of equal entries: 091 remains and 044 goes.
    const Case cases[] = {
        {"log OH, database OG", {{"OG1AB      091", D}, {"OH1AB      091", U}}, {{"OH1AB      091", U}}},
        {"log OG, database OH", {{"OH1AB      091", D}, {"OG1AB      091", O}}, {{"OG1AB      091", O}}},
        {"another number", {{"OG1AB      092", D}, {"OH1AB      091", U}}, {{"OH1AB      091", U}}},
        {"letter case", {{"og1ab      091", D}, {"OH1AB      091", U}}, {{"OH1AB      091", U}}},
        {"database alone: the first entry (best confirmed)",
         {{"OH1AB      091", D}, {"OG1AB      044", D}},
         {{"OH1AB      091", D}}},
        {"two log contacts stay two",
         {{"OG1AB      091", O}, {"OH1AB      091", U}, {"OF1AB      091", D}},
         {{"OH1AB      091", U}, {"OG1AB      091", O}}},
        {"other stations stay",
         {{"OH1AC      045", D}, {"OH1AB      091", U}, {"OG1ABC     033", D}},
         {{"OH1AB      091", U}, {"OG1ABC     033", D}, {"OH1AC      045", D}}},
    };
    for (const Case& c : cases) {
        CheckPartialList list{};
        for (const auto& [text, tag] : c.in) appendCheckPartialEntry(list, text, tag);
        sortAndMergeEntries(list);
        std::vector<std::pair<std::string, uint8_t>> got;
        for (int k = 0; k < list.count; ++k) got.emplace_back(list.entries[k].text, list.entries[k].tag);
        // Converted to std::string so that the comparison is by content; pairs of const char*
        // would compare addresses.
        std::vector<std::pair<std::string, uint8_t>> want(c.out.begin(), c.out.end());
        EXPECT_EQ(want, got) << c.name;
    }
}

// Lists the database stations among calls that meet the criteria, each
// with the received number, as the real database search does.
void listDatabaseStations(const CheckPartialCriteria& criteria, CheckPartialList& list,
                          std::initializer_list<const char*> calls, int numberRcvd) {
    for (const char* call : calls) {
        QsoRecord r{};
        std::strcpy(r.call, call);
        r.numberRcvd = static_cast<int16_t>(numberRcvd);
        // Filters as the log search does, so a fake database can name stations that don't fit the
        // typed call without their being listed.
        if (!matchesCriteria(criteria, r)) continue;
        char text[CHECK_PARTIAL_TEXT + 1];
        formatCheckPartialText(text, r.call, r.numberRcvd, r.groupRcvd);
        appendCheckPartialEntry(list, text, CHECK_TAG_DATABASE);
    }
}

// A database holding the station under another prefix, and one more.
void prefixDatabase(const CheckPartialCriteria& criteria, CheckPartialList& list) {
    listDatabaseStations(criteria, list, {"OG1AB", "OH1AC"}, 91);
}

// The typed "OH1A" leaves "1A", which is also found in the database's OG1AB. After the prefix that
// is the logged OH1AB, so only the log's entry is shown, in colour 7. OH1AC is in the database
// alone and comes second in colour 9. Both settings are on, so the manual and the automatic run
// must agree.
TEST_F(CheckPartialTest, F8AndAutoCheckPartialListTheLogsContactOnly) {
    add("OH1AB", 80, PERIOD1, 91);
    gCheckPartialDatabaseSearch = prefixDatabase;
    gSettings.ohcInCheckPartial = 1;
    gSettings.ohcInAutoCheckPartial = 1;
    type("OH1A");
    for (bool automatic : {false, true}) {
        runPartial(automatic);
        EXPECT_EQ("OH1AB      091", entry(0)) << automatic;
        EXPECT_EQ(colour(7), entryAttr(0)) << automatic;
        EXPECT_EQ("OH1AC      091", entry(1)) << automatic;
        EXPECT_EQ(colour(9), entryAttr(1)) << automatic;
        EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(2)) << automatic;
    }
}

// Call i is OH, i / 10, Q and a letter for i % 10, with number i + 1, so entry k must show number
// k + 1. The last one shown is k = 23, OH2QD with 024; the six from OH2QE to OH2QJ are left out.
// Adding them backwards proves that the listing is sorted before it is cut.
TEST_F(CheckPartialTest, OnlyTheFirst24InSortOrderAreShownInThreeColumns) {
    // 30 calls, added in reverse order of their sort order.
    for (int i = 29; i >= 0; --i) {
        char call[11];
        std::snprintf(call, sizeof call, "OH%dQ%c", i / 10, 'A' + i % 10);
        add(call, 80, PERIOD1, i + 1);
    }
    type("OHQ");
    runPartial();
    for (int k = 0; k < 24; ++k) {
        char expect[40];
        std::snprintf(expect, sizeof expect, "OH%dQ%c      %03d", k / 10, 'A' + k % 10, k + 1);
        EXPECT_EQ(expect, entry(k)) << k;
    }
    EXPECT_EQ("OH0QI      009", cells(1, 18, 14));  // k = 8 opens the second column
    // Column 52 is 1 + 17 * 3, where a fourth column would begin.
    EXPECT_EQ('\0', gVideo.cells[1][52].ch);         // no fourth column
}

TEST_F(CheckPartialTest, At48MatchesTheWalkStopsWithTheMostRecent) {
    for (int i = 0; i < 60; ++i) {
        char call[11];
        std::snprintf(call, sizeof call, "OH%02dQ", i);
        add(call, 80, PERIOD1, 1);
    }
    // The lambda builds a separate record for the criteria, so `entering` keeps its own call and
    // only supplies the period and band for the tags.
    CheckPartialCriteria c = checkPartialCriteria([] {
        QsoRecord r{};
        std::strcpy(r.call, "OHQ");
        r.numberRcvd = NO_NUMBER;
        return r;
    }());
    CheckPartialList list{};
    // Collects without sorting, so the order is that of the walk, from the newest contact back.
    // With room for 48 it takes indexes 59 down to 59 - 47 = 12, and the twelve oldest are never
    // reached.
    collectLogMatches(c, entering, gLog.count - 1, list);
    ASSERT_EQ(CHECK_PARTIAL_MAX_ENTRIES, list.count);
    EXPECT_STREQ("OH59Q      001", list.entries[0].text);
    EXPECT_STREQ("OH12Q      001", list.entries[47].text);
}

TEST_F(CheckPartialTest, OnlyRecordsUpToLastIndexAreSearched) {
    add("OH2ABC", 80, PERIOD1, 1);
    add("OH2ABD", 80, PERIOD1, 2);
    type("OH2AB");
    checkPartial(entering, 0, false);
    EXPECT_EQ("OH2ABC     001", entry(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));
    // With -1 there is no contact to search, but there is a criterion, so the window is still
    // drawn, and the entry from the run before must be gone.
    checkPartial(entering, -1, false);
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(0));
    EXPECT_EQ(SIDE_WINDOW_CHECK_PARTIAL, gSideWindow.mode);
}

// The '~' must take one cell like any other character, or the number behind it would move.
TEST_F(CheckPartialTest, ACallWithATildeIsShownAsTyped) {
    add("OH2~BC", 80, PERIOD1, 1);
    type("OH2~");
    runPartial();
    EXPECT_EQ("OH2~BC     001", entry(0));
}

// A database of two stations: one also in the log, one only in the database.
void fakeDatabase(const CheckPartialCriteria& criteria, CheckPartialList& list) {
    listDatabaseStations(criteria, list, {"OH2ABC", "OH2ABX"}, 123);
}

// Each setting governs its own kind of run: `ohcInCheckPartial` the manual one and
// `ohcInAutoCheckPartial` the automatic one. They are tried one at a time, and OH2ABX, which is
// only in the database, shows whether the database was asked.
TEST_F(CheckPartialTest, DatabaseStationsAddedByTheSettingAndLogWins) {
    add("OH2ABC", 40, PERIOD1, 123);
    gCheckPartialDatabaseSearch = fakeDatabase;
    type("OH2AB");
    gSettings.ohcInCheckPartial = 1;
    gSettings.ohcInAutoCheckPartial = 0;
    runPartial(false);
    EXPECT_EQ("OH2ABC     123", entry(0));
    // The logged contact is on 40 m, so colour 8 tells it from the database's colour 9.
    EXPECT_EQ(colour(8), entryAttr(0));  // from the log, not the database
    EXPECT_EQ("OH2ABX     123", entry(1));
    EXPECT_EQ(colour(9), entryAttr(1));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(2));

    runPartial(true);  // the automatic run does not ask the database
    EXPECT_EQ("OH2ABC     123", entry(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));

    gSettings.ohcInCheckPartial = 0;
    gSettings.ohcInAutoCheckPartial = 1;
    runPartial(true);
    EXPECT_EQ("OH2ABX     123", entry(1));
    runPartial(false);
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));
}

// The note takes 20 cells of the bottom frame from column 16. The second run must put the frame
// back there, as 0xCD, the double horizontal line, or the note would stay after the automatic mode
// has ended.
TEST_F(CheckPartialTest, AutoCheckPartialNoteOnTheBottomFrame) {
    add("OH2ABC", 80, PERIOD1, 123);
    type("OH2");
    gEditor.autoCheckPartialActive = true;
    runPartial(true);
    EXPECT_EQ(" Auto Check Partial ", cells(9, 16, 20));
    EXPECT_EQ(colour(35), attrAt(9, 16));
    gEditor.autoCheckPartialActive = false;
    runPartial(false);
    EXPECT_EQ(std::string(20, static_cast<char>(0xCD)), cells(9, 16, 20));
}

class SideWindowTest : public CheckPartialTest {};

TEST_F(SideWindowTest, ModeOutsideTheThreeIsAnInternalError) {
    dialogProbeStart();
    selectScheme(1);
    gSideWindow.mode = SIDE_WINDOW_CHECK_CALL;
    // The key is queued before the call, so the error box finds it when it waits for an answer.
    queueTestKeys({' '});
    setSideWindowMode(3);
    EXPECT_TRUE(dialogProbeSawError("Internal error #010"));
    // A refused mode must leave the current one as it was, for values above the range and, below,
    // for negative ones.
    EXPECT_EQ(SIDE_WINDOW_CHECK_CALL, gSideWindow.mode);
    queueTestKeys({' '});
    setSideWindowMode(-1);
    EXPECT_EQ(SIDE_WINDOW_CHECK_CALL, gSideWindow.mode);
    dialogProbeStop();
}

TEST_F(SideWindowTest, ModeZeroBringsTheMapBack) {
    add("OH2ABC", 80, PERIOD1, 123);
    type("OH2");
    runPartial();
    setSideWindowMode(SIDE_WINDOW_DISTRICT_MAP);
    EXPECT_EQ(SIDE_WINDOW_DISTRICT_MAP, gSideWindow.mode);
    EXPECT_EQ(" Piirikartta ", cells(0, 20, 13));
    EXPECT_EQ("80m:", cells(1, 8, 4));  // the map's first block
    EXPECT_EQ(colour(3), attrAt(1, 8));
}

// Reads whole lines of the Check Call window, the 52 cells between the frame's sides. A line is a
// label of period and band followed by the contact, if there is one.
class CheckCallTest : public CheckPartialTest {
protected:
    static std::string line(int row) { return cells(row, 1, 52); }
    // Fills up to 52 with zero bytes, as the window's unused cells hold. The text must not be
    // longer than 52, because the subtraction is unsigned and would wrap.
    static std::string padded(const std::string& s) { return s + std::string(52 - s.size(), '\0'); }
    // Between a six-letter call and the received number when nothing was sent.
    const std::string GAP = std::string(16, ' ');
};

TEST_F(CheckCallTest, OneBandFourPeriodsShowsTheFirstContactOfEachPeriod) {
    gRules.selectedContest = PERUS_CW;  // periods from 00:00, 00:15, 00:30, 00:45
    // Minute 7 is 00:07, within the first period of 15 minutes, and so is minute 9. The first
    // contact keeps the line, and the one with 124 is not shown.
    add("OH2ABC", 80, 7, 123, "KALLE");
    add("OH2ABC", 80, 9, 124, "PEKKA");  // later in period 1: not shown
    add("OH2ABD", 80, 20, 5);            // another station
    recordAt(0).numberSent = 1;
    std::strcpy(recordAt(0).groupSent, "OMA  ");
    type("OH2ABC");
    checkCall(entering, gLog.count - 1);
    EXPECT_EQ(SIDE_WINDOW_CHECK_CALL, gSideWindow.mode);
    EXPECT_EQ(" Check Call ", cells(0, 21, 12));
    EXPECT_EQ(padded("jaks1/80m: 0007 OH2ABC     001 OMA    123 KALLE"), line(1));
    // A period with no contact still gets its label, so the operator sees that the call is free to
    // work there.
    EXPECT_EQ(padded("jaks2/80m: "), line(2));
    EXPECT_EQ(padded("jaks3/80m: "), line(3));
    EXPECT_EQ(padded("jaks4/80m: "), line(4));
    EXPECT_EQ(padded(""), line(5));
    EXPECT_EQ(colour(11), attrAt(1, 1));
    EXPECT_EQ(colour(11), attrAt(1, 7));
}

// Check Call answers whether this call may be worked again, so it matches the
// call exactly, as the dupe rule does: an earlier OG1AB is another contact.
// One line per period and band never shows a station twice.
TEST_F(CheckCallTest, AnotherPrefixIsNotThisCall) {
    gRules.selectedContest = PERUS_CW;
    add("OG1AB", 80, 7, 91);
    add("OH1AB", 80, 9, 91);
    type("OH1AB");
    checkCall(entering, gLog.count - 1);
    // The OG1AB contact at 0007 is earlier in the same period and would take the line if prefixes
    // were ignored as in Check Partial. The 22 characters are the 11 of the label, 5 of the time
    // and 6 of the call.
    EXPECT_EQ("jaks1/80m: 0009 OH1AB ", line(1).substr(0, 22));
    EXPECT_EQ(padded("jaks2/80m: "), line(2));
}

TEST_F(CheckCallTest, TwoBandsTwoPeriodsSecondPeriodListsTheSecondBandFirst) {
    gRules.selectedContest = VEKKARON;
    add("OH2ABC", 80, PERIOD1, 123);
    add("OH2ABC", 40, PERIOD2, 124);
    add("OH2ABCD", 40, PERIOD1, 1);  // not the same call
    type("OH2ABC");
    checkCall(entering, gLog.count - 1);
    // `GAP` is 16 cells: 5 up to the sent number, 3 for it, 1 between, 5 for the sent group and 2
    // before the received number.
    EXPECT_EQ(padded("jaks1/80m: 1310 OH2ABC" + GAP + "123      "), line(1));
    EXPECT_EQ(padded("jaks1/40m: "), line(2));
    // The bands run 80, 40, 40, 80 down the window: the second period starts with the band on
    // which the first one ended.
    EXPECT_EQ(padded("jaks2/40m: 1410 OH2ABC" + GAP + "124      "), line(3));
    EXPECT_EQ(padded("jaks2/80m: "), line(4));
    EXPECT_EQ(padded(""), line(5));
}

TEST_F(CheckCallTest, TwoBandsSixPeriodsShowsFourPeriodsOnly) {
    // Copies a built-in contest into row 0 and changes it there, so `selectedContest` must then be
    // 0 for the changed rules to be used.
    ContestRules& r = gRules.rows[0];
    r = BUILTIN_CONTESTS[VEKKARON];
    r.startHourOdd = 0;
    r.periodMinutes = 10;
    r.periodCount = 6;
    gRules.selectedContest = 0;
    add("OH2ABC", 40, 5, 1);   // period 1, 40 m
    // Periods are 10 minutes, so minute 45 is in period 45 / 10 + 1 = 5 and minute 55 in period 6.
    // Four periods on two bands already take rows 1 to 8, so neither has a line.
    add("OH2ABC", 80, 45, 5);  // period 5: no slot
    add("OH2ABC", 40, 55, 6);  // period 6: no slot
    type("OH2ABC");
    checkCall(entering, gLog.count - 1);
    EXPECT_EQ(padded("jaks1/80m: "), line(1));
    EXPECT_EQ(padded("jaks1/40m: 0005 OH2ABC" + GAP + "001      "), line(2));
    for (int p = 1; p < 4; ++p) {
        // With p counted from 0, the 80 m line is at row 1 + 2p and the 40 m line below it. The
        // bands keep this order in every period, unlike in the contest with two periods.
        EXPECT_EQ(padded("jaks" + std::to_string(p + 1) + "/80m: "), line(1 + 2 * p));
        EXPECT_EQ(padded("jaks" + std::to_string(p + 1) + "/40m: "), line(2 + 2 * p));
    }
}

TEST_F(CheckCallTest, OnePeriodHasNoPeriodLabel) {
    gRules.selectedContest = 0;  // Kuntakilpailu: 80 m, one period
    add("OH2ABC", 80, 600, 123);
    type("OH2ABC");
    checkCall(entering, gLog.count - 1);
    // The six cells where "jaks1/" would stand stay zero, so the band begins in the same column as
    // in the other contests. 600 minutes is shown as 1000.
    EXPECT_EQ(padded(std::string(6, '\0') + "80m: 1000 OH2ABC" + GAP + "123      "), line(1));
}

// Both cases must return before touching the window: without a call there is nothing to look for,
// and without a band there are no lines to make. The mode still being the map shows that neither
// run drew anything.
TEST_F(CheckCallTest, EmptyCallOrNoBandDoesNothing) {
    add("OH2ABC", 80, PERIOD1, 123);
    type("");
    checkCall(entering, gLog.count - 1);
    EXPECT_EQ(SIDE_WINDOW_DISTRICT_MAP, gSideWindow.mode);
    gRules.selectedContest = 13;  // International: no band
    type("OH2ABC");
    checkCall(entering, gLog.count - 1);
    EXPECT_EQ(SIDE_WINDOW_DISTRICT_MAP, gSideWindow.mode);
}

TEST_F(CheckCallTest, OnlyRecordsUpToLastIndexAreSearched) {
    gRules.selectedContest = PERUS_CW;
    add("OH2ABC", 80, 7, 123);
    type("OH2ABC");
    // No record is searched, but the call and band are valid, so the window opens with the labels
    // alone.
    checkCall(entering, -1);
    EXPECT_EQ(SIDE_WINDOW_CHECK_CALL, gSideWindow.mode);
    EXPECT_EQ(padded("jaks1/80m: "), line(1));
}

TEST_F(CheckCallTest, AWideBandNeverLeavesTheWindow) {
    ContestRules& r = gRules.rows[0];
    r = BUILTIN_CONTESTS[PERUS_CW];
    // 30000 still fits the record's 16-bit band and makes the label three characters longer than
    // 80 does. With a ten-letter call and both groups filled, this is a long line for the window.
    r.band1 = 30000;
    gRules.selectedContest = 0;
    add("OH2ABCDEFG", 30000, 7, 123, "KALLE");
    std::strcpy(recordAt(0).groupSent, "PEKKA");
    gVideo.cells[1][53] = VideoCell{'|', 0x07};
    // Column 56 is outside the window, so the mark must survive, while the one in column 53 is
    // replaced by the frame's side, 0xBA.
    gVideo.cells[1][56] = VideoCell{'|', 0x07};
    type("OH2ABCDEFG");
    checkCall(entering, 0);
    EXPECT_EQ(0xBA, gVideo.cells[1][53].ch);  // the frame, redrawn, not overwritten
    EXPECT_EQ('|', gVideo.cells[1][56].ch);
}
}  // namespace

// The checks as the entry editor runs them: Alt-F8, typing, F8, F9, Alt-M.
namespace {
// The function key codes follow one another, so F8 is seven after F1, and the same holds for the
// Alt keys.
constexpr int F8 = KEY_F1 + 7, F9 = KEY_F1 + 8, ALT_F8 = KEY_ALT_F1 + 7;

// Drives the same checks from the keyboard. The log holds two contacts, and the tests start on the
// empty record after them, index 2.
class CheckPartialEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Connects the real functions once the base class has set the editor up. F9 and Alt-M
        // reach them through these hooks.
        gEditorHooks.checkCall = checkCall;
        gEditorHooks.setSideWindowMode = setSideWindowMode;
        addContact("OH2ABC", 80, 12 * 60, 1);
        addContact("OH3ABD", 80, 12 * 60, 2);
        // To the new record after the last contact.
        queueTestKeys({KEY_CTRL_PGDN});
        runMainLoopSteps(1);
        run({KEY_DOWN});
        EXPECT_EQ(2, gMainLoop.current);
    }
    // Queues all the keys before the main loop runs, so a single step reads them in order; the
    // screen is looked at only afterwards.
    static void run(std::initializer_list<int> keys) {
        queueTestKeys(keys);
        runMainLoopSteps(1, false);
    }
    static std::string entry(int k) { return screenText(1 + k % 8, 1 + 17 * (k / 8), CHECK_PARTIAL_TEXT); }
};

TEST_F(CheckPartialEditorTest, AltF8ThenEveryTypedLetterRefreshesTheList) {
    gSettings.autoCheckPartialAlways = 0;
    // Alt-F8 comes before any letter, so the list has to follow the typing by itself. "AB" fits
    // both contacts and the final "ABD" only OH3ABD, so a single entry shows that the last letter
    // was taken into account.
    run({ALT_F8, 'A', 'B', 'D', KEY_CTRL_PGDN});
    EXPECT_EQ(SIDE_WINDOW_CHECK_PARTIAL, gSideWindow.mode);
    EXPECT_EQ("OH3ABD        ", entry(0));
    EXPECT_EQ(std::string(CHECK_PARTIAL_TEXT, '\0'), entry(1));
    EXPECT_EQ(" Auto Check Partial ", screenText(9, 16, 20));
}

TEST_F(CheckPartialEditorTest, F8WithoutAutoAlwaysListsOnceAndTypingLeavesIt) {
    gSettings.autoCheckPartialAlways = 0;
    // F8 is pressed at "AB", which lists both contacts. The 'D' typed after it would leave only
    // OH3ABD if the list were refreshed, so seeing both proves that it was not. The plain bottom
    // frame shows that the automatic mode is off.
    run({'A', 'B', F8, 'D', KEY_CTRL_PGDN});
    EXPECT_EQ(SIDE_WINDOW_CHECK_PARTIAL, gSideWindow.mode);
    EXPECT_EQ("OH2ABC        ", entry(0));
    EXPECT_EQ("OH3ABD        ", entry(1));
    EXPECT_EQ(std::string(20, static_cast<char>(0xCD)), screenText(9, 16, 20));
}

TEST_F(CheckPartialEditorTest, F9ListsTheCallAndAltMBringsTheMapBack) {
    // Only "2ABC" is typed, but the line found is for OH2ABC, so the editor has supplied the
    // prefix. The contact was logged at 12 * 60 minutes, shown as 1200.
    run({'2', 'A', 'B', 'C', F9, KEY_CTRL_PGDN});
    EXPECT_EQ(SIDE_WINDOW_CHECK_CALL, gSideWindow.mode);
    EXPECT_EQ("jaks1/80m: 1200 OH2ABC", screenText(1, 1, 22));
    run({KEY_ALT_M, KEY_CTRL_PGDN});
    EXPECT_EQ(SIDE_WINDOW_DISTRICT_MAP, gSideWindow.mode);
    EXPECT_EQ(" Piirikartta ", screenText(0, 20, 13));
}
}  // namespace
