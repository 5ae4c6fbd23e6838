// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "files/log_file.h"
#include "model/log_store.h"
#include "ui/ui_test_support.h"

namespace {

// Drives the error box, the yes/no question and the save question with queued keys and checks the
// answer, the recorded tones and the screen captured at each key read. A dialog is gone from the
// screen when its call returns, so its layout can be checked only in those captures, and the keys
// have to be queued before the call. The first argument of seen and seenText is the number of the
// key read, counted from 0 within a test.
class DialogBoxes : public UiTest {};

TEST_F(DialogBoxes, ErrorBoxLayoutBeepAndKey) {
    fillPattern();
    // An attribute unlike the box's own, so the check at the end can tell that the box put it
    // back.
    setTextAttr(0x12);
    queueTestKeys({'q'});
    EXPECT_EQ(errorBox("Virhe nro %d\nrivi 2", 11), 'q');

    ASSERT_EQ(screensAtKeyReads().size(), 1u);
    // 201 and 188 are the double-line corners of code page 437. Columns 22 to 71 leave 48 inside
    // the frame, the 48 of the title sum below: 22 + 1 + 20 + 1 blank = 44.
    EXPECT_EQ(seen(0, 22, 10).ch, 201);
    EXPECT_EQ(seen(0, 71, 14).ch, 188);
    EXPECT_EQ(seenText(0, 44, 10, 6), "VIRHE!");  // n = (48 - 6 - 2) / 2 = 20
    EXPECT_EQ(seenText(0, 24, 11, 12), "Virhe nro 11");
    EXPECT_EQ(seenText(0, 24, 12, 6), "rivi 2");
    // Scheme 0: reverse video for frame, title and text.
    EXPECT_EQ(seen(0, 22, 10).attr, 0x70);
    EXPECT_EQ(seen(0, 44, 10).attr, 0x70);
    EXPECT_EQ(seen(0, 24, 11).attr, 0x70);

    // Two beeps with a silent gap, recorded as 0 Hz. One box therefore gives two 1000 Hz tones.
    std::vector<ToneEvent> expected = {{1000, 200}, {0, 25}, {1000, 225}};
    ASSERT_EQ(recordedTones().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recordedTones()[i].hz, expected[i].hz);
        EXPECT_EQ(recordedTones()[i].ms, expected[i].ms);
    }
    EXPECT_TRUE(patternIntact());
    EXPECT_EQ(gScreen.normalAttr, 0x12);
    EXPECT_EQ(gScreen.windowDepth, 0);
    EXPECT_EQ(gScreen.attrDepth, 0);
}

TEST_F(DialogBoxes, ErrorBoxBeepsEvenWithBeepsOff) {
    gSettings.beeps = 0;
    queueTestKeys({KEY_ENTER});
    errorBox("x");
    EXPECT_EQ(recordedTones().size(), 3u);
}

TEST_F(DialogBoxes, ErrorBoxColourScheme) {
    selectScheme(1);
    queueTestKeys({KEY_ESC});
    errorBox("x");
    EXPECT_EQ(seen(0, 22, 10).attr, 0x4c);
    EXPECT_EQ(seen(0, 44, 10).attr, 0x4e);
    EXPECT_EQ(seen(0, 24, 11).attr, 0x4f);
}

TEST_F(DialogBoxes, AskYesNoAnswers) {
    // With 0x01 set every plain key but 'e' means yes; without it every plain key but 'k' means
    // no. 0x80 makes Esc answer 255; without it Esc counts as any other key.
    struct Case {
        int flags;
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {0x81, {KEY_ESC}, 255}, {0x81, {'e'}, 0},     {0x81, {'E'}, 0},    {0x81, {'k'}, 1},
        {0x81, {'x'}, 1},       {0x81, {KEY_ENTER}, 1}, {0x80, {KEY_ESC}, 255}, {0x80, {'k'}, 1},
        {0x80, {'x'}, 0},       {0x01, {KEY_ESC}, 1},  {0x01, {'e'}, 0},    {0x01, {' '}, 1},
        {0x00, {'k'}, 1},       {0x00, {'K'}, 1},      {0x00, {KEY_ESC}, 0}, {0x00, {'j'}, 0},
        {0x00, {KEY_UP, KEY_F10, 'k'}, 1},  // extended keys are ignored
        {0x81, {KEY_DOWN, 'e'}, 0},
    };
    for (const Case& c : cases) {
        useTestKeys(true);
        for (int k : c.keys) queueTestKeys({k});
        recordedTones().clear();
        EXPECT_EQ(askYesNo(c.flags, "Varmistus", "Kysymys? (K/[E])"), c.answer) << c.flags << " " << c.keys.back();
        // An empty queue proves that the dialog read past the ignored keys to the one that
        // answered.
        EXPECT_EQ(testKeysLeft(), 0);
        EXPECT_EQ(gScreen.windowDepth, 0);
    }
}

TEST_F(DialogBoxes, AskYesNoLayoutMarksAndEcho) {
    selectScheme(1);
    queueTestKeys({'k'});
    askYesNo(0, "Varmistus", "Poistetaanko? (K/[E])");
    EXPECT_EQ(seen(0, 17, 10).ch, 201);
    EXPECT_EQ(seen(0, 17, 10).attr, 0x04);
    // The square brackets are not shown; they mark the letter between them. The question fills
    // columns 19 to 37, which puts E in column 36, K in column 34 and the second blank in column
    // 39.
    EXPECT_EQ(seenText(0, 19, 11, 20), "Poistetaanko? (K/E) ");
    EXPECT_EQ(seen(0, 36, 11).attr, 0x4c);  // E in the mark colour
    EXPECT_EQ(seen(0, 34, 11).attr, 0x0c);
    // The cursor stands on the second blank after the question; the key is echoed there.
    EXPECT_EQ(screensAtKeyReads()[0].cursorX, 39);
    EXPECT_EQ(screensAtKeyReads()[0].cursorY, 11);
    ASSERT_EQ(recordedTones().size(), 1u);  // the 200 ms pause after the echo
    EXPECT_EQ(recordedTones()[0].hz, 0);
    EXPECT_EQ(recordedTones()[0].ms, 200);
}

class SaveFirst : public UiTest {
protected:
    // Googletest calls only the most derived SetUp, so the base one has to be called here.
    void SetUp() override {
        UiTest::SetUp();
        resetLog(20);
        resetLogFileState();
    }
};

TEST_F(SaveFirst, UnmodifiedLogGoesOnWithoutAsking) {
    gLog.logModified = false;
    EXPECT_EQ(askSaveFirst(), 1);
    EXPECT_TRUE(screensAtKeyReads().empty());
}

TEST_F(SaveFirst, QuestionTextDependsOnTheName) {
    gLog.logModified = true;
    queueTestKeys({'e'});
    // The result is not the one askYesNo gives: 'e' is 0 there but 1 here, and Esc is 255 there
    // but 0 here.
    EXPECT_EQ(askSaveFirst(), 1);  // no: go on without saving
    EXPECT_EQ(seenText(0, 19, 11, 35), "Talletatko uuden tiedoston? (K/E)  ");

    std::strcpy(gLogFile.currentLogName, "Kisa");
    queueTestKeys({KEY_ESC});
    EXPECT_EQ(askSaveFirst(), 0);  // cancelled: stay
    // Captures add up within a test, so the second question is key read 1.
    EXPECT_EQ(seenText(1, 19, 11, 36), "Talletatko nykyisen tiedoston? (K/E)");
}

}  // namespace
