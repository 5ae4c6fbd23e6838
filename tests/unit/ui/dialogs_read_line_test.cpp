// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "ui/ui_test_support.h"

namespace {

// Feeds queued keys to readLine and askLine and checks the returned text, the cells on the screen,
// the cursor and the beeps. The ReadLine fixture opens a window and places the field, and run()
// queues the keys, calls readLine and hands back the line. Tests then look at the snapshots in
// screensAtKeyReads(), one for each key read, taken before the key took effect. Insert mode,
// position and settings are globals, so a test that depends on one sets it before its keys run.
class ReadLine : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        openWindow(9, 4, 40, 5, nullptr, WINDOW_STYLE_NEW);  // interior from (10, 5)
        setTextAttr(0x17);
        setMarkAttr(0x4c);
        // readLine starts where lastX and lastY point, counted from the window's interior: 10 + 4
        // = 14 and 5 + 1 = 6.
        gScreen.lastX = 4;
        gScreen.lastY = 1;  // the field starts at (14, 6)
    }
    // Runs readLine with keys and returns its text ("<none>" for Esc).
    std::string run(const char* initial, int width, std::vector<int> keys) {
        for (int k : keys) queueTestKeys({k});
        const char* line = readLine(initial, width);
        // A key left over means readLine ended early, and it would leak into the next run of the
        // same test.
        EXPECT_EQ(testKeysLeft(), 0);
        // Null becomes a word of its own, so Esc can be told from an empty line.
        return line ? line : "<none>";
    }
};

TEST_F(ReadLine, OfferedText) {
    struct Case {
        std::vector<int> keys;
        const char* text;
        // It is 1 just when Enter comes first: End and then Enter returns the same KISA, yet
        // counts as edited.
        int kept;
    } cases[] = {
        {{KEY_ENTER}, "KISA", 1},
        {{'X', KEY_ENTER}, "X", 0},
        {{KEY_END, KEY_ENTER}, "KISA", 0},
        {{KEY_END, '1', KEY_ENTER}, "KISA1", 0},  // after a non-character key it is ordinary text
        {{KEY_RIGHT, KEY_DEL, KEY_ENTER}, "KSA", 0},
        {{KEY_HOME, KEY_INS, 'M', KEY_ENTER}, "MISA", 0},
    };
    for (const Case& c : cases) {
        gScreen.insertMode = 1;
        EXPECT_EQ(run("KISA", 10, c.keys), c.text) << c.keys.size();
        EXPECT_EQ(gDialogs.lineKeptDefault, c.kept) << c.text;
    }
}

TEST_F(ReadLine, OfferedTextShowsInMarkAttrUntilTheFirstKey) {
    run("KISA", 10, {KEY_RIGHT, 'Y', KEY_ENTER});
    // Snapshot n shows the screen before key n, counted from 0, so number 2 is what Enter found.
    ASSERT_EQ(screensAtKeyReads().size(), 3u);
    EXPECT_EQ(seenText(0, 14, 6, 4), "KISA");
    EXPECT_EQ(seen(0, 14, 6).attr, 0x4c);
    EXPECT_EQ(seen(0, 18, 6).attr, 0x17);
    EXPECT_EQ(screensAtKeyReads()[0].cursorX, 14);
    EXPECT_EQ(screensAtKeyReads()[0].cursorY, 6);
    EXPECT_EQ(seen(1, 14, 6).attr, 0x17);  // taken as ordinary text
    EXPECT_EQ(screensAtKeyReads()[1].cursorX, 15);
    EXPECT_EQ(seenText(2, 14, 6, 5), "KYISA");  // insert mode is on
    EXPECT_EQ(std::string(gDialogs.lineBuffer), "KYISA");
}

TEST_F(ReadLine, FirstTypedCharacterReplacesTheOfferedText) {
    EXPECT_EQ(run("PITKA NIMI", 12, {'A', 'B', KEY_ENTER}), "AB");
    // All 12 cells are compared, because the tail of the ten offered characters must be wiped too.
    EXPECT_EQ(text(14, 6, 12), "AB          ");
}

TEST_F(ReadLine, EditingKeys) {
    struct Case {
        int insert;
        std::vector<int> keys;
        const char* text;
    } cases[] = {
        {1, {'A', 'B', 'C', KEY_LEFT, KEY_LEFT, KEY_BACKSPACE, KEY_ENTER}, "BC"},
        {1, {'A', 'B', 'C', KEY_HOME, KEY_DEL, KEY_ENTER}, "BC"},
        {1, {'A', 'C', KEY_LEFT, 'B', KEY_ENTER}, "ABC"},
        {0, {'A', 'C', KEY_LEFT, 'B', KEY_ENTER}, "AB"},
        {1, {'A', KEY_RIGHT, KEY_RIGHT, 'B', KEY_ENTER}, "A  B"},
        {1, {'A', ' ', ' ', KEY_ENTER}, "A"},  // trailing blanks go
        {1, {KEY_BACKSPACE, KEY_LEFT, KEY_DEL, KEY_ENTER}, ""},
        {1, {KEY_F1, KEY_PGDN, 'Q', KEY_ENTER}, "Q"},  // other extended keys are ignored
        {1, {'A', 'B', KEY_ESC}, "<none>"},
        {1, {'%', 's', '~', 'A', '%', 'n', KEY_ENTER}, "%s~A%n"},  // never a format string
    };
    for (const Case& c : cases) {
        gScreen.insertMode = static_cast<int16_t>(c.insert);
        EXPECT_EQ(run(nullptr, 10, c.keys), c.text) << c.text;
        EXPECT_EQ(gDialogs.lineKeptDefault, 0);
    }
    // Reads what the last case left on the screen, so a case added after it changes the text
    // expected here.
    EXPECT_EQ(text(14, 6, 6), "%s~A%n");
}

TEST_F(ReadLine, EndGoesPastTheLastNonBlank) {
    // The blank in cell 1 does not stop End: it lands on cell 3, just after the B.
    EXPECT_EQ(run(nullptr, 10, {'A', ' ', 'B', KEY_HOME, KEY_END, 'C', KEY_ENTER}), "A BC");
    EXPECT_EQ(run(nullptr, 10, {KEY_END, 'C', KEY_ENTER}), "C");
}

TEST_F(ReadLine, FullFieldRefusesWithBeepWhenBeepsOn) {
    gSettings.beeps = 1;
    // D is the fourth character for three cells, so it is refused and sounds one tone.
    EXPECT_EQ(run(nullptr, 3, {'A', 'B', 'C', 'D', KEY_ENTER}), "ABC");
    ASSERT_EQ(recordedTones().size(), 1u);
    EXPECT_EQ(recordedTones()[0].hz, 800);
    EXPECT_EQ(recordedTones()[0].ms, 150);

    recordedTones().clear();
    gSettings.beeps = 0;
    EXPECT_EQ(run(nullptr, 3, {'A', 'B', 'C', 'D', 'E', KEY_ENTER}), "ABC");
    EXPECT_TRUE(recordedTones().empty());
}

TEST_F(ReadLine, InsertInAFullFieldDropsTheLastCell) {
    gScreen.insertMode = 1;
    EXPECT_EQ(run(nullptr, 3, {'A', 'B', 'C', KEY_HOME, 'X', KEY_ENTER}), "XAB");
    EXPECT_EQ(ch(17, 6), ' ');  // the spare cell after the field stays blank
}

TEST_F(ReadLine, InsKeyTogglesAreUndoneAtTheEnd) {
    gScreen.insertMode = 1;
    EXPECT_EQ(run(nullptr, 10, {'A', 'C', KEY_LEFT, KEY_INS, 'B', KEY_ENTER}), "AB");
    EXPECT_EQ(gScreen.insertMode, 1);
    // Three presses leave insert mode off and two leave it on. Both runs must end at 1, so an
    // unconditional flip at the end would not do.
    run(nullptr, 10, {KEY_INS, KEY_INS, KEY_INS, KEY_ESC});
    EXPECT_EQ(gScreen.insertMode, 1);
    run(nullptr, 10, {KEY_INS, KEY_INS, KEY_ENTER});
    EXPECT_EQ(gScreen.insertMode, 1);
}

TEST_F(ReadLine, FieldStaysOnTheScreenRow) {
    // With no window the position counts from the screen's edge. Columns 75 to 79 give five cells,
    // so 6 and 7 are refused despite the width of 63.
    closeWindow();
    gScreen.lastX = 75;
    gScreen.lastY = 0;
    EXPECT_EQ(run(nullptr, 63, {'1', '2', '3', '4', '5', '6', '7', KEY_ENTER}), "12345");
}

class AskLine : public UiTest {};

TEST_F(AskLine, LongPromptAndWideFieldUseFourRowsAtColumnZero) {
    queueTestKeys({'K', KEY_ENTER});
    EXPECT_STREQ(askLine(nullptr, "Talleta", "Tiedoston nimi:", 63), "K");
    ASSERT_EQ(screensAtKeyReads().size(), 2u);
    EXPECT_EQ(seen(0, 0, 3).ch, 201);
    EXPECT_EQ(seen(0, 67, 3).ch, 187);   // interior width 66
    EXPECT_EQ(seen(0, 0, 8).ch, 200);    // interior height 4
    EXPECT_EQ(seen(0, 67, 8).ch, 188);
    EXPECT_EQ(seenText(0, 2, 5, 15), "Tiedoston nimi:");
    EXPECT_EQ(screensAtKeyReads()[0].cursorX, 2);  // input under the prompt
    EXPECT_EQ(screensAtKeyReads()[0].cursorY, 6);
    EXPECT_EQ(seen(1, 2, 6).ch, 'K');
    // askLine must take down its window and restore the attributes before it returns.
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
}

TEST_F(AskLine, ShortPromptAndFieldShareOneRow) {
    selectScheme(1);
    queueTestKeys({KEY_ENTER});
    EXPECT_STREQ(askLine("OLD", nullptr, "Nimi:", 10), "OLD");
    EXPECT_EQ(gDialogs.lineKeptDefault, 1);
    EXPECT_EQ(seen(0, 8, 3).ch, 201);
    EXPECT_EQ(seen(0, 8 + 19, 3).ch, 187);  // interior 5 + 10 + 3 = 18
    EXPECT_EQ(seen(0, 8, 7).ch, 200);       // 3 rows
    EXPECT_EQ(seen(0, 8, 3).attr, 0x1f);
    EXPECT_EQ(seenText(0, 10, 5, 5), "Nimi:");
    EXPECT_EQ(seen(0, 10, 5).attr, 0x17);
    EXPECT_EQ(seenText(0, 16, 5, 3), "OLD");  // after one blank
    EXPECT_EQ(seen(0, 16, 5).attr, 0x4c);
    EXPECT_EQ(seen(0, 19, 5).attr, 0x1c);
}

TEST_F(AskLine, WindowColumnAndHeightBounds) {
    struct Case {
        int promptLength, width;
        // Prompt plus width decides both: 65 keeps column 8 and 66 moves to column 0, while 75
        // still fits three rows and 76 needs four.
        int column, lastRow;
    } cases[] = {{35, 30, 8, 7}, {35, 31, 0, 7}, {40, 35, 0, 7}, {40, 36, 0, 8}};
    for (const Case& c : cases) {
        std::string prompt(c.promptLength, 'p');
        queueTestKeys({KEY_ESC});
        // Snapshots pile up over the loop, and index 0 below must belong to this case.
        screensAtKeyReads().clear();
        EXPECT_EQ(askLine(nullptr, nullptr, prompt.c_str(), c.width), nullptr);
        EXPECT_EQ(seen(0, c.column, 3).ch, 201) << c.promptLength + c.width;
        EXPECT_EQ(seen(0, c.column, c.lastRow).ch, 200) << c.promptLength + c.width;
    }
}

}  // namespace
