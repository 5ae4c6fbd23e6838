// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-setting window: the shown log time stepped with the arrow keys,
// Enter moving the program clock back through the GMT offset.
#include "keys_and_sound.h"
#include <gtest/gtest.h>

#include "app/set_clock.h"
#include "model/log_clock.h"
#include "model/settings.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "ui/forms_test_util.h"
#include "ui/screen.h"

namespace {

// Runs the clock-setting window against a frozen clock and checks both the program clock and the
// log time derived from it. Each test freezes the time and queues its keys before setClock, which
// reads them until Enter or Esc. pc() gives the clock itself and logTime() the same moment with
// the GMT offset added, so a pair of checks covers both directions of the conversion.
class ClockSetClock : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        resetVideo();
        resetScreen();
        startTestKeysAndSound();
    }
    void TearDown() override {
        stopTestKeysAndSound();
        releaseClock();
    }
    static ClockReading pc() { return readDosClock(); }
    static LogTime logTime() {
        LogTime t;
        getTime(t);
        return t;
    }
};

TEST_F(ClockSetClock, EnterSetsThePcClockSoTheLogTimeIsAsShown) {
    freezeClockAt("2026-06-15 22:15:00");
    gSettings.gmtOffsetHours = 3;  // shows 01:15
    queueTestKeys({KEY_ENTER});
    setClock();
    EXPECT_EQ(pc().hour, 22);
    EXPECT_EQ(pc().minute, 15);
    EXPECT_EQ(logTime().hours, 1);
    EXPECT_EQ(logTime().minutes, 15);
}

TEST_F(ClockSetClock, ChangedHoursGoBackThroughTheOffset) {
    freezeClockAt("2026-06-15 22:15:00");
    gSettings.gmtOffsetHours = 3;  // 01:15 -> 02:15 shown, the PC clock 23:15
    // Left moves from the minutes to the hours and Up makes 1 into 2. Taking off the offset gives
    // 2 - 3 = -1, which wraps to 23.
    queueTestKeys({KEY_LEFT, KEY_UP, KEY_ENTER});
    setClock();
    EXPECT_EQ(pc().hour, 23);
    EXPECT_EQ(pc().day, 15);  // the date is not changed
    EXPECT_EQ(logTime().hours, 2);
}

TEST_F(ClockSetClock, UpOnHours23GivesZero) {
    freezeClockAt("2026-06-15 23:40:00");
    queueTestKeys({KEY_LEFT, KEY_UP, KEY_ENTER});
    setClock();
    EXPECT_EQ(pc().hour, 0);
    EXPECT_EQ(pc().minute, 40);
}

// Each field wraps by itself: 0 minutes becomes 59 without borrowing from the hours, which stay at
// 10.
TEST_F(ClockSetClock, DownOnMinutesZeroGives59) {
    freezeClockAt("2026-06-15 10:00:30");
    queueTestKeys({KEY_DOWN, KEY_ENTER});  // minutes are selected first
    setClock();
    EXPECT_EQ(pc().hour, 10);
    EXPECT_EQ(pc().minute, 59);
    EXPECT_EQ(pc().second, 30);
}

TEST_F(ClockSetClock, LeftStopsAtHoursAndRightAtSeconds) {
    freezeClockAt("2026-06-15 10:20:30");
    // The first Left reaches the hours and the other two stay there, so Up gives 11. Two Rights
    // reach the seconds, two more stay, and Down gives 29.
    queueTestKeys({KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN,
                   KEY_ENTER});
    setClock();
    EXPECT_EQ(pc().hour, 11);
    EXPECT_EQ(pc().minute, 20);
    EXPECT_EQ(pc().second, 29);
}

TEST_F(ClockSetClock, EscAndOtherKeysLeaveTheClockAlone) {
    freezeClockAt("2026-06-15 10:20:30");
    // Up changes only the shown minutes to 21; Esc drops that, so the clock keeps 20.
    queueTestKeys({'x', KEY_F1, KEY_UP, KEY_ESC});
    setClock();
    EXPECT_EQ(pc().minute, 20);
    EXPECT_EQ(gScreen.windowDepth, 0);
}

TEST_F(ClockSetClock, RefusedWhileTheRealTimeClockIsUsed) {
    freezeClockAt("2026-06-15 10:20:30");
    gSettings.clockFromRtc = 1;
    queueTestKeys({KEY_ENTER});  // closes the error box
    setClock();
    EXPECT_EQ(testKeysLeft(), 0);
    EXPECT_EQ(pc().minute, 20);
    EXPECT_FALSE(recordedTones().empty());  // the error box's double beep
    EXPECT_EQ(gScreen.windowDepth, 0);
}

}  // namespace
