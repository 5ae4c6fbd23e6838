// SPDX-License-Identifier: GPL-3.0-or-later
// What the operator sees while a form or the clock window waits for a key:
// the error box texts of a failed store, the clock-setting window, and the
// user-information form's first field. The key-read observer looks at the
// screen before each key is read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/set_clock.h"
#include "app/user_info_form.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/form.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// One look at the screen per key read.
struct Look {
    int windowDepth;
    int cursorX, cursorY;
    std::string errorLine;  // first message row of an error box
    std::string clock;      // the clock cells of row 10
    std::vector<uint8_t> clockAttrs;
};
std::vector<Look> looks;

void lookAtScreen() {
    Look l{gScreen.windowDepth, gVideo.cursorX, gVideo.cursorY, screenText(24, 11, 40), screenText(19, 10, 8), {}};
    for (int i = 0; i < 8; ++i) l.clockAttrs.push_back(gVideo.cells[10][19 + i].attr);
    looks.push_back(l);
}

class FormMessages : public ::testing::Test {
protected:
    void SetUp() override {
        resetVideo();
        resetScreen();
        selectScheme(1);
        resetSettings();
        resetForm();
        resetLog(16);
        useTestKeys(true);
        useRecordingSound(true);
        gScreen.insertMode = 0;
        looks.clear();
        setKeyReadObserver(lookAtScreen);
    }
    void TearDown() override {
        setKeyReadObserver(nullptr);
        while (gScreen.windowDepth > 0) closeWindow();
        useTestKeys(false);
        useRecordingSound(false);
        releaseClock();
    }
    // The error line seen while the error box was open over the form.
    static std::string errorText() {
        for (const Look& l : looks)
            if (l.windowDepth == 2) return l.errorLine.substr(0, l.errorLine.find_last_not_of(std::string(" \0", 2)) + 1);
        return "";
    }
};

TEST_F(FormMessages, WrongLetterNamesBothLetters) {
    int16_t v = 0;
    beginForm("Testi");
    printMarked(2, 1, "Kysymys? ");
    addField('E', 'K', FIELD_YES_NO, &v);
    queueTestKeys({'x', KEY_ENTER, KEY_ENTER, KEY_ESC});
    runForm(0);
    EXPECT_EQ(errorText(), std::string("Tähän voit vastata vain E tai K!"_cp));
}

TEST_F(FormMessages, RangeMessageNamesTheLimits) {
    int16_t v = 0;
    beginForm("Testi");
    printMarked(2, 1, "Ero: ");
    addField(-12, 12, FIELD_NUMBER, &v);
    queueTestKeys({'1', '3', KEY_ENTER, KEY_ENTER, KEY_ESC});
    runForm(0);
    EXPECT_EQ(errorText(), std::string("Sallitut luvut tähän kohtaan -12-12!"_cp));
}

TEST_F(FormMessages, NoneFieldRangeMessage) {
    int16_t v = 0;
    beginForm("Testi");
    printMarked(2, 1, "Luku: ");
    addField(10, 80, FIELD_NUMBER_NONE, &v);
    queueTestKeys({'5', KEY_ENTER, KEY_ENTER, KEY_ESC});
    runForm(0);
    EXPECT_EQ(errorText(), std::string("Sallitut luvut tähän kohtaan 10-80!"_cp));
}

TEST_F(FormMessages, ClockWindowShowsTheLogTimeWithMinutesSelected) {
    freezeClockAt("2026-06-15 22:15:42");
    gSettings.gmtOffsetHours = 3;
    queueTestKeys({KEY_LEFT, KEY_ESC});
    setClock();
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].clock, "01:15:42");
    const uint8_t plain = colour(25), selected = colour(26);
    const std::vector<uint8_t> minutes = {plain, plain, plain, selected, selected, plain, plain, plain};
    const std::vector<uint8_t> hours = {selected, selected, plain, plain, plain, plain, plain, plain};
    EXPECT_EQ(looks[0].clockAttrs, minutes);
    EXPECT_EQ(looks[0].cursorX, 22);  // first digit of the minutes
    EXPECT_EQ(looks[1].clockAttrs, hours);
    EXPECT_EQ(looks[1].cursorX, 19);
    EXPECT_EQ(looks[0].cursorY, 10);
}

TEST_F(FormMessages, ClockSettingRefusedWithTheRealTimeClock) {
    gSettings.clockFromRtc = 1;
    queueTestKeys({KEY_ENTER});
    setClock();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].errorLine.substr(0, 19), "Ajan asetus ei mahd");
}

TEST_F(FormMessages, UserInfoFormStartsInTheDayWithTheTwoDigitYear) {
    gLog.contestDay = 7;
    gLog.contestMonth = 3;
    gLog.contestYear = 126;
    queueTestKeys({KEY_ESC});
    userInfoForm();
    ASSERT_EQ(looks.size(), 1u);
    EXPECT_EQ(looks[0].cursorX, 25);  // field at (24, 8) of the window
    EXPECT_EQ(looks[0].cursorY, 9);
}

}  // namespace
