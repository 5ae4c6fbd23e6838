// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/log_view.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "rules/scoring.h"
#include "ui/dialog_probe.h"

namespace {

// The screen and the window depth at every key read.
struct SeenScreen {
    // A full copy of the screen, since the live one changes as soon as the key is handled.
    VideoState video;
    int windowDepth;
};
// The observer is a plain function without arguments, so the list it fills has to be reachable
// from outside the fixture.
std::vector<SeenScreen>& seenScreens() {
    static std::vector<SeenScreen> screens;
    return screens;
}
// One observer serves both the dialog probe and the list here, which also notes the window depth
// and can be cleared in the middle of a test.
void keepScreen() {
    dialogProbeKeepScreen();
    seenScreens().push_back({gVideo, gScreen.windowDepth});
}

class LogViewTest : public ::testing::Test {
protected:
    // The observer is set after dialogProbeStart so that keepScreen is the one in force. Room for
    // 400 contacts lets a test go past the limit of 360 lines, and the same 400 enters the memory
    // sum further down.
    void SetUp() override {
        resetRules();
        gRules.selectedContest = 2;  // serial numbers, number and group, 80/40
        resetSettings();
        resetScoring();
        resetLog(400);
        dialogProbeStart();
        seenScreens().clear();
        setKeyReadObserver(keepScreen);
        unsetenv("KARVELO_MEMORY");
    }
    void TearDown() override {
        // The variable belongs to the whole process, so a limit left behind by a failed test would
        // reach the tests after it.
        unsetenv("KARVELO_MEMORY");
        dialogProbeStop();
    }

    // Fields without a parameter get fixed values, so a test names only what it sorts or prints
    // by. The band and the flags can be changed on the returned copy.
    static QsoRecord contact(int time, const char* call, int numberRcvd = 1, const char* groupRcvd = "") {
        QsoRecord r{};
        r.time = static_cast<uint16_t>(time);
        std::strcpy(r.call, call);
        r.rstSent = 599;
        r.numberSent = 7;
        std::strcpy(r.groupSent, "ABC");
        r.rstRcvd = 579;
        r.numberRcvd = static_cast<int16_t>(numberRcvd);
        std::strcpy(r.groupRcvd, groupRcvd);
        r.mark = ' ';
        r.band = 80;
        r.flags = 2;
        return r;
    }
    // Appends without a bounds check; the caller must stay within the 400 records reserved in
    // SetUp.
    static void add(const QsoRecord& r) { gLog.records[gLog.count++] = r; }
    // Contacts 0..n-1 at times 00:00, 00:01, ... (log order is time order).
    static void addNumbered(int n) {
        // Time and number rise together, contact i having time i and number i + 1, so a line's
        // time also tells its position in the log.
        for (int i = 0; i < n; ++i) add(contact(i, "OH1AA", i + 1));
    }
    static std::vector<ViewLine> lines(int mode) {
        // buildViewLines writes into lines that already exist and returns how many it used. The
        // vector is therefore made at full size first and cut down afterwards.
        std::vector<ViewLine> out(VIEW_MAX_LINES);
        out.resize(static_cast<size_t>(buildViewLines(mode, out)));
        return out;
    }
    // Columns count from 0, and column 0 is the left separator, so the time starts at 1 and the
    // call at 6.
    static std::string field(const ViewLine& line, int column, int length) {
        return std::string(line.data() + column, static_cast<size_t>(length));
    }
    static std::string row(const VideoState& v, int y, int x, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) s += static_cast<char>(v.cells[y][x + i].ch);
        return s;
    }
    // Minutes of the line shown on window row r (screen row r + 1) of a seen screen.
    static int shownMinute(const SeenScreen& s, int r) {
        // The text starts one cell inside the frame and the time one cell inside the text, hence
        // column 2. The digits are read as hours and minutes: 0559 gives 5 * 60 + 59 = 359.
        std::string hhmm = row(s.video, r + 1, 2, 4);
        return std::atoi(hhmm.substr(0, 2).c_str()) * 60 + std::atoi(hhmm.substr(2).c_str());
    }
};

TEST_F(LogViewTest, LineFollowsThePrintedLayout) {
    gSettings.leadingZeros = 1;
    QsoRecord r = contact(12 * 60 + 5, "OH2ABC", 123, "XY");
    r.mark = 'h';
    r.flags = 3;
    ViewLine line;
    formatViewLine(r, line);
    // The short values show the padding: number 7 becomes 007 with leading zeros on, the groups
    // are filled to five cells, band 80 is set to the right and the mark h is shown as H. The six
    // blank cells are the multiplier column of a contact that has none.
    EXPECT_EQ(std::string(line.data()), std::string("│1205│OH2ABC    ││599│007│ABC  ││579│123│XY   │H││ 80││      │ 3│"_cp));
}

// The line is used as a C string. A NUL in the mark column would end it at 47 characters instead
// of 65 and lose the band and everything after it.
TEST_F(LogViewTest, NulMarkIsShownAsBlankAndDoesNotCutTheLine) {
    QsoRecord r = contact(0, "OH2ABC");
    r.mark = '\0';
    ViewLine line;
    formatViewLine(r, line);
    EXPECT_EQ(line[47], ' ');
    EXPECT_EQ(std::strlen(line.data()), 65u);
}

TEST_F(LogViewTest, KeyColumnsAndTitles) {
    // A column of -1 means that the order has no key. The other columns are where the sort key
    // begins in the printed line.
    struct Case {
        int mode;
        int column;
        const char* title;
    };
    const Case cases[] = {
        {VIEW_LOG_ORDER, -1, "Loki normaalissa järjestyksessä"_cp},
        {VIEW_BY_CALL, 8, "Loki järjestettynä kutsun mukaan"_cp},
        {VIEW_BY_NUMBER, 37, "Loki järjestettynä vastaanotetun numeron mukaan"_cp},
        {VIEW_BY_GROUP, 41, "Loki järjestettynä vastaanotetun ryhmän mukaan"_cp},
        {VIEW_BY_TIME, 1, "Loki järjestettynä ajan mukaan"_cp},
        {VIEW_BY_MULTIPLIER, 55, "Loki järjestettynä kertoimen mukaan"_cp},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewKeyColumn(c.mode), c.column) << c.mode;
        EXPECT_STREQ(viewTitle(c.mode), c.title) << c.mode;
    }
    std::strcpy(gSettings.defaultPrefix, "OH2");
    // The call begins at column 6 and the key skips the default prefix: 6 + 2 = 8 for OH and 6 + 3
    // = 9 for OH2.
    EXPECT_EQ(viewKeyColumn(VIEW_BY_CALL), 9);
}

// Skipping two characters leaves the keys 3BB, blank, 1ZZ, 1AA and blank. They sort as 1AA, 1ZZ,
// 3BB, so OG1ZZ lands between two OH calls. Blank keys would come first in character order but are
// placed last, and the two of them keep time order.
TEST_F(LogViewTest, ByCallSortsOnThePartAfterThePrefixAndABarePrefixLast) {
    add(contact(10, "OH3BB"));
    add(contact(11, "OH"));
    add(contact(12, "OG1ZZ"));  // another prefix: still sorted from column 8
    add(contact(13, "OH1AA"));
    add(contact(14, "OH"));
    std::vector<ViewLine> v = lines(VIEW_BY_CALL);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(field(v[0], 6, 10), "OH1AA     ");
    EXPECT_EQ(field(v[1], 6, 10), "OG1ZZ     ");
    EXPECT_EQ(field(v[2], 6, 10), "OH3BB     ");
    EXPECT_EQ(field(v[3], 1, 14), "0011│OH       "_cp);
    EXPECT_EQ(field(v[4], 1, 14), "0014│OH       "_cp);
}

// The contacts are added in falling time order, so keeping the log order for equal numbers would
// fail. The result is 3 at 09:00 and 11:00, 5 at 10:00 and 12:00, then 12, which follows 5 because
// the numbers compare by value.
TEST_F(LogViewTest, EqualNumbersStayInTimeOrder) {
    add(contact(12 * 60, "OH1A", 5));
    add(contact(11 * 60, "OH1B", 3));
    add(contact(10 * 60, "OH1C", 5));
    add(contact(9 * 60, "OH1D", 3));
    add(contact(8 * 60, "OH1E", 12));
    std::vector<ViewLine> v = lines(VIEW_BY_NUMBER);
    ASSERT_EQ(v.size(), 5u);
    const char* expected[] = {"0900", "1100", "1000", "1200", "0800"};
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(field(v[i], 1, 4), expected[i]) << i;
}

// The contacts are out of order by both group and time, so each of the three views has to give a
// different sequence from the same log.
TEST_F(LogViewTest, ByGroupByTimeAndLogOrder) {
    add(contact(30, "OH1A", 1, "KOTKA"));
    add(contact(10, "OH1B", 1, "ESPOO"));
    add(contact(20, "OH1C", 1, "HELSI"));
    std::vector<ViewLine> g = lines(VIEW_BY_GROUP);
    EXPECT_EQ(field(g[0], 41, 5), "ESPOO");
    EXPECT_EQ(field(g[1], 41, 5), "HELSI");
    EXPECT_EQ(field(g[2], 41, 5), "KOTKA");
    std::vector<ViewLine> t = lines(VIEW_BY_TIME);
    EXPECT_EQ(field(t[0], 1, 4), "0010");
    EXPECT_EQ(field(t[1], 1, 4), "0020");
    EXPECT_EQ(field(t[2], 1, 4), "0030");
    std::vector<ViewLine> n = lines(VIEW_LOG_ORDER);
    EXPECT_EQ(field(n[0], 1, 4), "0030");
    EXPECT_EQ(field(n[1], 1, 4), "0010");
    EXPECT_EQ(field(n[2], 1, 4), "0020");
}

TEST_F(LogViewTest, ByMultiplierPutsContactsWithoutOneLast) {
    gRules.selectedContest = 0;  // municipality numbers are the multipliers
    QsoRecord a = contact(10, "OH1A", 500), b = contact(11, "OH1B", 120), none1 = contact(5, "OH1C", 1),
              none2 = contact(3, "OH1D", 1);
    // Only these two carry the multiplier flag. The others have a received number too, but their
    // multiplier column stays blank.
    a.flags = b.flags = FLAG_MULT | 2;
    add(none1);
    add(a);
    add(none2);
    add(b);
    std::vector<ViewLine> v = lines(VIEW_BY_MULTIPLIER);
    ASSERT_EQ(v.size(), 4u);
    // The multiplier is set to the right in six cells, which puts 120 before 500 when the text is
    // compared.
    EXPECT_EQ(field(v[0], 55, 6), "   120");
    EXPECT_EQ(field(v[1], 55, 6), "   500");
    EXPECT_EQ(field(v[2], 1, 4), "0003");  // the blank keys in time order
    EXPECT_EQ(field(v[3], 1, 4), "0005");
}

TEST_F(LogViewTest, TheWaitingRowIsNotShown) {
    addNumbered(3);
    gLog.lastRowWaiting = true;
    // Three records with the last one waiting leave two lines, as the waiting row is not a contact
    // yet.
    EXPECT_EQ(lines(VIEW_LOG_ORDER).size(), 2u);
}

TEST_F(LogViewTest, WindowColoursTitleAndLines) {
    add(contact(12 * 60 + 5, "OH2ABC", 123, "XY"));
    queueTestKeys({KEY_ESC});
    showLogView(VIEW_BY_CALL);
    // The only key is Esc, so exactly one screen was seen. The test stops here if there is none,
    // since the next line takes the first.
    ASSERT_EQ(seenScreens().size(), 1u);
    const SeenScreen& s = seenScreens()[0];
    EXPECT_EQ(s.windowDepth, 1);
    EXPECT_EQ(s.video.cells[0][0].attr, colour(86));
    // Cell 24, 79 is the bottom right corner of the screen, so the window covers all 25 rows and
    // 80 columns.
    EXPECT_EQ(s.video.cells[24][79].attr, colour(86));
    std::string title = "Loki järjestettynä kutsun mukaan"_cp;
    std::string top = row(s.video, 0, 0, 80);
    // Every cell gives one byte of the row, so the position found in the string is also the screen
    // column.
    size_t at = top.find(title);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(s.video.cells[0][at].attr, colour(87));
    ViewLine line;
    formatViewLine(recordAt(0), line);
    EXPECT_EQ(row(s.video, 1, 1, 65), std::string(line.data()));
    EXPECT_EQ(s.video.cells[1][1].attr, colour(88));
    // The line is 65 characters long and ends before column 70. The text colour must fill the row
    // beyond it too.
    EXPECT_EQ(s.video.cells[1][70].attr, colour(88));
    EXPECT_EQ(s.video.cells[2][1].ch, 0);  // nothing below the last line
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(LogViewTest, ScrollingKeys) {
    addNumbered(50);  // lines 0..49, last top line 27
    queueTestKeys({KEY_DOWN, KEY_DOWN, KEY_UP, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_DOWN, KEY_PGUP, KEY_HOME, KEY_UP,
                   KEY_CTRL_PGDN, KEY_CTRL_PGUP, KEY_END, KEY_ENTER});
    showLogView(VIEW_LOG_ORDER);
    // The top line before each key; the last row always shows top + 22.
    const int expectedTop[] = {0, 1, 2, 1, 24, 27, 27, 27, 4, 0, 0, 27, 0, 27};
    // A screen is kept before each key is handled, so there is one for every key, and entry i
    // shows the effect of the keys before it.
    ASSERT_EQ(seenScreens().size(), std::size(expectedTop));
    for (size_t i = 0; i < std::size(expectedTop); ++i) {
        EXPECT_EQ(shownMinute(seenScreens()[i], 0), expectedTop[i]) << i;
        EXPECT_EQ(shownMinute(seenScreens()[i], 22), expectedTop[i] + 22) << i;
        EXPECT_EQ(seenScreens()[i].windowDepth, 1) << i;
    }
    EXPECT_EQ(gScreen.windowDepth, 0);  // Enter left the view
}

// Scrolling by one line moves what is on the screen and draws just the line that comes in. Down
// followed by Up must therefore restore every character and colour exactly.
TEST_F(LogViewTest, MovedLinesKeepEveryCell) {
    addNumbered(30);
    queueTestKeys({KEY_DOWN, KEY_UP, KEY_ESC});
    showLogView(VIEW_LOG_ORDER);
    ASSERT_EQ(seenScreens().size(), 3u);
    const VideoState& first = seenScreens()[0].video;
    const VideoState& down = seenScreens()[1].video;
    const VideoState& back = seenScreens()[2].video;
    for (int y = 1; y <= 23; ++y)
        for (int x = 0; x < 80; ++x) {
            EXPECT_EQ(back.cells[y][x].ch, first.cells[y][x].ch) << x << "," << y;
            EXPECT_EQ(back.cells[y][x].attr, first.cells[y][x].attr) << x << "," << y;
            // Row 23 is left out because its line came in new and was not on the first screen.
            // Columns 0 and 79 are the frame, which does not move.
            if (y < 23 && x >= 1 && x <= 78) {
                EXPECT_EQ(down.cells[y][x].ch, first.cells[y + 1][x].ch);
            }
        }
    EXPECT_EQ(down.cells[1][0].ch, first.cells[1][0].ch);  // the frame stays
}

// Ten lines fit in the window, so the last possible top line is 0 and the scrolling keys keep the
// view open without moving it. The final x is what closes it.
TEST_F(LogViewTest, FewerThan23LinesDoNotScroll) {
    addNumbered(10);
    queueTestKeys({KEY_DOWN, KEY_PGDN, KEY_END, KEY_CTRL_PGDN, 'x'});
    showLogView(VIEW_LOG_ORDER);
    ASSERT_EQ(seenScreens().size(), 5u);
    for (const SeenScreen& s : seenScreens()) {
        EXPECT_EQ(shownMinute(s, 0), 0);
        EXPECT_EQ(shownMinute(s, 9), 9);
        // The ten lines fill screen rows 1 to 10, so row 11 has to stay untouched.
        EXPECT_EQ(s.video.cells[11][2].ch, 0);
    }
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(LogViewTest, OtherKeysLeaveTheView) {
    const int keys[] = {KEY_ESC, KEY_ENTER, 'a', KEY_F1, KEY_LEFT};
    for (int key : keys) {
        resetVideo();
        // Marks a cell that the first line of the view will cover. Finding the Q again afterwards
        // shows that closing the window restored the screen.
        putCell(1, 1, 'Q', 7);
        seenScreens().clear();
        addNumbered(30);
        queueTestKeys({key});
        showLogView(VIEW_BY_TIME);
        EXPECT_EQ(seenScreens().size(), 1u) << key;
        EXPECT_EQ(gScreen.windowDepth, 0) << key;
        EXPECT_EQ(gVideo.cells[1][1].ch, 'Q') << key;  // the screen under it is back
        // addNumbered appends, so the log is emptied to give each key the same 30 contacts.
        gLog.count = 0;
    }
}

TEST_F(LogViewTest, ThreeHundredSixtyContactsAreViewedAndOneMoreIsRefused) {
    addNumbered(360);
    queueTestKeys({KEY_END, KEY_ESC});
    showLogView(VIEW_BY_NUMBER);
    ASSERT_EQ(seenScreens().size(), 2u);
    // With numbers 1 to 360 in time order the last line is minute 359, so nothing was cut off at
    // the limit.
    EXPECT_EQ(shownMinute(seenScreens()[1], 22), 359);
    EXPECT_FALSE(dialogProbeSawError());

    add(contact(400, "OH1ZZ"));
    seenScreens().clear();
    // This Enter answers the error box. The view itself never opens, so no further key is needed.
    queueTestKeys({KEY_ENTER});
    showLogView(VIEW_BY_NUMBER);
    EXPECT_TRUE(dialogProbeSawError("QSOja on yli 360!"));
    for (const SeenScreen& s : seenScreens()) EXPECT_EQ(s.windowDepth, 1);  // only the error box
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(LogViewTest, BufferBeyondTheWindowReserveIsRefused) {
    addNumbered(5);
    // Multiplier list, database, the log of 400 and the windows' reserve, then the buffer.
    const long long needed = MULTIPLIER_LIST_BYTES + DATABASE_BYTES + 400LL * QSO_RECORD_SIZE +
                             VIEWS_DISABLED_RESERVE_BYTES + VIEW_BUFFER_BYTES;
    // One byte too little has to be refused, and exactly the needed amount accepted below, which
    // fixes the comparison at its boundary. With the variable unset there is no limit at all.
    setenv("KARVELO_MEMORY", std::to_string(needed - 1).c_str(), 1);
    EXPECT_FALSE(viewBufferFits());
    queueTestKeys({KEY_ENTER});
    showLogView(VIEW_LOG_ORDER);
    EXPECT_TRUE(dialogProbeSawError("Muistia ei ole tarpeeksi!"));
    for (const SeenScreen& s : seenScreens()) EXPECT_EQ(s.windowDepth, 1);

    setenv("KARVELO_MEMORY", std::to_string(needed).c_str(), 1);
    EXPECT_TRUE(viewBufferFits());
    unsetenv("KARVELO_MEMORY");
    EXPECT_TRUE(viewBufferFits());
}

// The two contacts are in the wrong order by call, so sorting the records themselves instead of
// the printed lines would swap them and fail the comparison.
TEST_F(LogViewTest, TheLogIsNotChanged) {
    add(contact(30, "OH3A", 9));
    add(contact(10, "OH1B", 2));
    std::vector<QsoRecord> before(gLog.records.begin(), gLog.records.begin() + gLog.count);
    queueTestKeys({KEY_ESC});
    showLogView(VIEW_BY_CALL);
    for (int i = 0; i < gLog.count; ++i) EXPECT_TRUE(sameRecord(before[i], recordAt(i))) << i;
}

}  // namespace
