// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>

#include "ui/ui_test_support.h"

namespace {

// Feeds key sequences to the list picker and checks the chosen index, or 255 when cancelled, and
// the rows and bar captured at each key read. Capture n shows the picker before key n acts, so the
// effect of that key is seen in capture n + 1. Eight rows are visible at a time, and the choice is
// the top entry plus the row of the bar. Entries lie end to end in fixed-width slots, and the
// picker is told that width. The last test covers a separate helper that adds a file extension.
constexpr int STRIDE = 16;

class PickFromList : public UiTest {
protected:
    char entries[40][STRIDE] = {};
    void makeEntries(int n) {
        for (int i = 0; i < n; ++i) std::snprintf(entries[i], STRIDE, "E%02d", i);
    }
    // keys must end with the one that closes the picker, and no earlier key may close it, because
    // a key left in the queue fails the check.
    int pick(int n, std::vector<int> keys, bool wide = false) {
        for (int k : keys) queueTestKeys({k});
        int answer = pickFromList(&entries[0][0], n, STRIDE, "Valitse", wide);
        EXPECT_EQ(testKeysLeft(), 0);
        return answer;
    }
    // Interior row r of the narrow picker (screen row 5 + r, text from column 42).
    static std::string rowText(size_t read, int r) { return seenText(read, 42, 5 + r, 3); }
    // The row that carries the bar at key read n (-1: none).
    static int barRow(size_t read, int left, uint8_t barAttr) {
        // Two cells 20 columns apart must both carry the attribute, so a single coloured cell does
        // not pass for the bar. If several rows match, the last one wins.
        int found = -1;
        for (int r = 0; r < 8; ++r)
            if (seen(read, left, 5 + r).attr == barAttr && seen(read, left + 20, 5 + r).attr == barAttr) found = r;
        return found;
    }
};

TEST_F(PickFromList, ThreeEntries) {
    makeEntries(3);
    // Three entries fit in the eight rows, so nothing scrolls: the page keys go straight to an
    // end, and Up and Down stop there instead of wrapping round. Keys without a meaning are passed
    // over.
    struct Case {
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {{KEY_ENTER}, 0},
        {{KEY_END, KEY_ENTER}, 2},
        {{KEY_CTRL_PGDN, KEY_ENTER}, 2},
        {{KEY_PGDN, KEY_ENTER}, 2},
        {{KEY_UP, KEY_ENTER}, 0},
        {{KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}, 2},
        {{KEY_END, KEY_PGUP, KEY_ENTER}, 0},
        {{KEY_END, KEY_HOME, KEY_ENTER}, 0},
        {{KEY_DOWN, KEY_CTRL_PGUP, KEY_ENTER}, 0},
        {{'x', KEY_F1, KEY_DOWN, KEY_ENTER}, 1},
        {{KEY_DOWN, KEY_ESC}, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(pick(3, c.keys), c.answer) << c.keys.size();
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
}

TEST_F(PickFromList, NarrowLayoutAndBar) {
    selectScheme(1);
    makeEntries(3);
    pick(3, {KEY_DOWN, KEY_ENTER});
    EXPECT_EQ(seen(0, 40, 4).ch, 201);
    EXPECT_EQ(seen(0, 75, 4).ch, 187);  // interior 34 wide
    EXPECT_EQ(seen(0, 40, 13).ch, 200);  // 8 rows
    EXPECT_EQ(seen(0, 40, 4).attr, 0x0b);
    EXPECT_EQ(rowText(0, 0), "E00");
    EXPECT_EQ(rowText(0, 2), "E02");
    EXPECT_EQ(seen(0, 41, 5).ch, ' ');  // entries stand at column 1
    // Capture 0 still has the bar on entry 0, which is screen row 5; column 74 is the last one
    // inside the frame.
    EXPECT_EQ(seen(0, 74, 5).attr, 0x0b);  // the bar spans the interior
    EXPECT_EQ(seen(0, 41, 6).attr, 0x03);
    EXPECT_EQ(barRow(1, 41, 0x0b), 1);
}

TEST_F(PickFromList, TwentyEntriesPageDown) {
    makeEntries(20);
    // The top can be at most 20 - 8 = 12. The first PgDn moves it from 0 to 8; the second can move
    // it only 4, so the bar goes down the other 4; the third leaves the top alone and holds the
    // bar at row 7. The choice runs 0, 8, 16, 19.
    EXPECT_EQ(pick(20, {KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_ENTER}), 19);
    // Scheme 0: bar 0x70 on items 0x07.
    EXPECT_EQ(barRow(0, 41, 0x70), 0);
    EXPECT_EQ(rowText(1, 0), "E08");  // entries 8-15, bar on the same row
    EXPECT_EQ(rowText(1, 7), "E15");
    EXPECT_EQ(barRow(1, 41, 0x70), 0);
    EXPECT_EQ(rowText(2, 0), "E12");  // entries 12-19, bar down by 4 rows
    EXPECT_EQ(rowText(2, 7), "E19");
    EXPECT_EQ(barRow(2, 41, 0x70), 4);
    EXPECT_EQ(rowText(3, 0), "E12");  // entries 12-19, bar on row 7
    EXPECT_EQ(barRow(3, 41, 0x70), 7);
}

TEST_F(PickFromList, TwentyEntriesOtherMoves) {
    makeEntries(20);
    // PgUp mirrors PgDn: what the top cannot move, the bar does. In the Down, PgDn, PgDn case the
    // bar starts on row 1, the top goes to 8 and then 12, and the bar takes the other 4 rows: 12 +
    // 5 = 17.
    struct Case {
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {{KEY_END, KEY_ENTER}, 19},
        {{KEY_END, KEY_PGUP, KEY_ENTER}, 11},           // top 12 -> 4, row 7
        {{KEY_END, KEY_PGUP, KEY_PGUP, KEY_ENTER}, 3},  // top 4 < 8: row 7 - 4, top 0
        {{KEY_PGDN, KEY_DOWN, KEY_PGUP, KEY_ENTER}, 1},
        {{KEY_DOWN, KEY_DOWN, KEY_PGUP, KEY_ENTER}, 0},  // row 2 - 8 stays at 0
        {{KEY_DOWN, KEY_PGDN, KEY_PGDN, KEY_ENTER}, 17},
        {{KEY_END, KEY_DOWN, KEY_ENTER}, 19},
    };
    for (const Case& c : cases) EXPECT_EQ(pick(20, c.keys), c.answer) << c.answer;
}

TEST_F(PickFromList, ScrollingByLines) {
    makeEntries(20);
    std::vector<int> keys(8, KEY_DOWN);  // the eighth Down scrolls
    keys.push_back(KEY_UP);
    for (int i = 0; i < 7; ++i) keys.push_back(KEY_UP);  // the last one scrolls back
    keys.push_back(KEY_ENTER);
    // Seven Downs bring the bar to row 7 and the eighth moves the top to 1, seen in capture 8.
    // Seven Ups then only move the bar, and the eighth brings the top back to 0, seen in capture
    // 16.
    EXPECT_EQ(pick(20, keys), 0);
    EXPECT_EQ(rowText(8, 0), "E01");
    EXPECT_EQ(rowText(8, 7), "E08");
    EXPECT_EQ(barRow(8, 41, 0x70), 7);
    EXPECT_EQ(rowText(16, 0), "E00");
    EXPECT_EQ(rowText(16, 7), "E07");
    EXPECT_EQ(barRow(16, 41, 0x70), 0);
}

TEST_F(PickFromList, WideLayoutAndLongEntries) {
    char rows[2][128] = {};
    // Name and path run together as 68 characters. Text starts in column 12 and the interior ends
    // at 74, so 63 of them fit and the last one seen is still an N.
    std::memset(rows[0], 'N', 64);  // a name of 64 bytes, no terminator inside
    std::strcpy(rows[0] + 64, "PATH");
    std::strcpy(rows[1], "Lyhyt");
    queueTestKeys({KEY_ENTER});
    EXPECT_EQ(pickFromList(&rows[0][0], 2, 128, "Valitse tiedosto", true), 0);
    EXPECT_EQ(seen(0, 10, 4).ch, 201);
    EXPECT_EQ(seen(0, 75, 4).ch, 187);  // interior 64 wide
    EXPECT_EQ(seen(0, 75, 5).ch, 186);  // the long entry stops inside the frame
    EXPECT_EQ(seen(0, 74, 5).ch, 'N');
    EXPECT_EQ(seenText(1 - 1, 12, 6, 6), "Lyhyt ");
}

TEST_F(PickFromList, EntriesWithoutTerminatorStopAtTheStride) {
    // No NUL anywhere in the array: reading an entry as a plain C string would show "ABCDEFGH" and
    // run on past the end. The blank after each text proves the stop.
    char packed[2][4];
    std::memcpy(packed[0], "ABCD", 4);
    std::memcpy(packed[1], "EFGH", 4);
    queueTestKeys({KEY_ESC});
    EXPECT_EQ(pickFromList(&packed[0][0], 2, 4, nullptr, false), 255);
    EXPECT_EQ(seenText(0, 42, 5, 5), "ABCD ");
    EXPECT_EQ(seenText(0, 42, 6, 5), "EFGH ");
}

TEST_F(PickFromList, EmptyListIsCancelled) {
    // Gives the same answer as Esc, without waiting for a key; none is queued here.
    EXPECT_EQ(pickFromList(&entries[0][0], 0, STRIDE, "x", false), 255);
    EXPECT_TRUE(screensAtKeyReads().empty());
}

TEST(DefaultExtension, AddedOnlyWithoutADot) {
    EXPECT_STREQ(withDefaultExtension("KISA", ".TXT"), "KISA.TXT");
    const char* dotted = "KISA.";
    // Compares pointers, not text: a name that has a dot, even as its last character, comes back
    // as the very same pointer.
    EXPECT_EQ(withDefaultExtension(dotted, ".TXT"), dotted);
    const char* named = "A.B";
    EXPECT_EQ(withDefaultExtension(named, ".KVL"), named);
    EXPECT_EQ(withDefaultExtension(nullptr, ".KVL"), nullptr);
    std::string longName(200, 'x');
    // 204 characters would be needed; the result is cut to 127. Only the length is checked.
    EXPECT_EQ(std::strlen(withDefaultExtension(longName.c_str(), ".KVL")), 127u);
}

}  // namespace
