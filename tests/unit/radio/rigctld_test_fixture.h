// SPDX-License-Identifier: GPL-3.0-or-later
// The start of every rigctld test: fresh radio state, radio control through
// rigctld on the test's own port, turns of the key wait until a check
// holds, and the message row as text.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/video_memory.h"
#include "radio/fake_rigctld.h"
#include "radio/radio.h"
#include "radio/radio_test_support.h"
#include "radio/rigctld.h"
#include "radio/rigctld_service.h"
#include "ui/screen.h"
#include "ui/status_message.h"

inline std::string messageRow() {
    std::string text;
    for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) text += static_cast<char>(gVideo.cells[STATUS_MESSAGE_ROW][c].ch);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

class RigctldTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRadioTestState();
        resetRigctldService();
    }
    void TearDown() override {
        resetRadio();
        setRadioEventCheck(nullptr);
        // A thread let go in a connect ends by its deadline: none is left
        // for the tests after this one (a death test's fork would find its
        // memory in use by no thread).
        for (int i = 0; i < 500 && rigctldConnectionsAlive() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(0, rigctldConnectionsAlive());
    }
    void useRigctld(int port, bool afterQso = true, bool tune = true) {
        gRadio.config = RadioConfig{true, 0, 0, 0, afterQso, tune, RADIO_RIGCTLD, NetAddress{"127.0.0.1", port}};
    }
    // Radio control through rig, on 40 m: the first read's band taken.
    void startOn40m(FakeRigctld& rig) {
        rig.setFrequency(7030000);
        useRigctld(rig.port());
        startRadioControl();
        ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }, 15));
        EXPECT_EQ(40, takeRadioBand());
    }
    // Turns of the key wait until the test holds (a few seconds at most).
    template <typename Check>
    bool turnsUntil(Check check, int seconds = 10) {
        for (int i = 0; i < seconds * 100; ++i) {
            radioEventPending();
            if (check()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};
