// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_test_support.h"

namespace {

// Checks what the key reading calls return from a scripted queue and what they run while it is
// empty. The hooks are plain functions without arguments, so their counts live in file-scope
// variables, which the fixture zeroes for each test. It installs the hooks after the base set-up
// and removes them before the base tear-down.
int clockTicks = 0;
int cwServices = 0;
int radioChecks = 0;
bool radioChanged = false;
void countClock() { ++clockTicks; }
void countCw() { ++cwServices; }
bool radioEvent() {
    ++radioChecks;
    return radioChanged;
}

class ScreenKeys : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        clockTicks = cwServices = radioChecks = 0;
        radioChanged = false;
        setClockIdleHook(countClock);
        setCwIdleHook(countCw);
        setRadioEventCheck(radioEvent);
    }
    void TearDown() override {
        setClockIdleHook(nullptr);
        setCwIdleHook(nullptr);
        setRadioEventCheck(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(ScreenKeys, ReadKeyGivesExtendedCodes) {
    queueTestKeys({KEY_UP, 'a', KEY_F10});
    EXPECT_EQ(readKey(), 328);
    EXPECT_EQ(readKey(), 'a');
    EXPECT_EQ(readKey(), 324);
    EXPECT_EQ(clockTicks, 0);  // readKey does no idle work
}

TEST_F(ScreenKeys, WaitKeyReturnsAKeyThatIsWaiting) {
    queueTestKeys({'x'});
    EXPECT_EQ(waitKey(), 'x');
}

TEST_F(ScreenKeys, WaitKeyRunsIdleWorkWhileNothingCame) {
    // The dry test queue answers at once: waitKey turns idle until it gives up
    // to the blocking read, which answers Esc.
    EXPECT_EQ(waitKey(), KEY_ESC);
    EXPECT_GT(clockTicks, 0);
    // One idle turn calls both hooks, so the counts agree however many turns the wait took.
    EXPECT_EQ(clockTicks, cwServices);
}

TEST_F(ScreenKeys, WaitKeyOrEventGivesTheRadioEventFirst) {
    radioChanged = true;
    queueTestKeys({'x'});
    // The event comes back while 'x' is still queued and does not use it up: the next call returns
    // it.
    EXPECT_EQ(waitKeyOrEvent(), KEY_RADIO_EVENT);
    radioChanged = false;
    EXPECT_EQ(waitKeyOrEvent(), 'x');
    EXPECT_EQ(waitKey(), KEY_ESC);  // waitKey never asks the radio
}

TEST_F(ScreenKeys, IdleHooksKeepTheOtherOwnersHook) {
    // Null arguments here must leave the hooks from SetUp in force.
    setIdleHooks(nullptr, nullptr);
    queueTestKeys({});
    EXPECT_EQ(waitKey(), KEY_ESC);
    EXPECT_GT(clockTicks, 0);
    EXPECT_GT(cwServices, 0);
}

}  // namespace
