// SPDX-License-Identifier: GPL-3.0-or-later
// The transmitter keyed through rigctld ("T 1" / "T 0"): switched and
// confirmed, a refused switch said and returned as a failure, nothing asked
// without a connection, the --vfo form, and a transmitter never left keyed
// when the program stops or the connection goes.
#include "radio/rigctld_test_fixture.h"

#include <memory>
#include <string>

#include "radio/rigctld.h"

namespace {

bool outcomeBecomes(RigPttOutcome wanted) {
    for (int i = 0; i < 500; ++i) {
        radioEventPending();
        if (rigctldPttOutcome() == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(RigctldTest, PttKeysAndUnkeysTheRig) {
    FakeRigctld rig;
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    EXPECT_EQ(RIG_PTT_IDLE, rigctldPttOutcome());
    EXPECT_TRUE(rigctldSetPtt(true));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_DONE));
    EXPECT_TRUE(rig.keyed());
    EXPECT_TRUE(rig.saw("T 1"));
    EXPECT_TRUE(rigctldSetPtt(false));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_DONE));
    EXPECT_FALSE(rig.keyed());
    EXPECT_EQ("", messageRow());
}

TEST_F(RigctldTest, PttWithoutRigctldAsksNothing) {
    EXPECT_FALSE(rigctldSetPtt(true));  // radio control is off
    EXPECT_FALSE(rigctldSetPtt(false));
    EXPECT_EQ(RIG_PTT_IDLE, rigctldPttOutcome());
    int port = closedLocalPort();
    useRigctld(port);
    startRadioControl();
    EXPECT_FALSE(rigctldSetPtt(true));  // not connected
}

TEST_F(RigctldTest, ARefusedPttIsAFailureSaidOnTheMessageRow) {
    FakeRigOptions refusing;
    refusing.pttCode = -1;
    FakeRigctld rig(refusing);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(rigctldSetPtt(true));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_FAILED));
    ASSERT_TRUE(turnsUntil([] { return messageRow() == "Radion PTT ei onnistunut (RPRT -1)"; }));
}

TEST_F(RigctldTest, PttWithVfoNamesTheCurrentVfo) {
    FakeRigOptions vfo;
    vfo.vfoMode = true;
    FakeRigctld rig(vfo);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(rigctldSetPtt(true));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_DONE));
    EXPECT_TRUE(rig.saw("T currVFO 1"));
    EXPECT_TRUE(rig.keyed());
}

TEST_F(RigctldTest, StoppingRadioControlUnkeysTheRig) {
    FakeRigctld rig;
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(rigctldSetPtt(true));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_DONE));
    stopRadioControl();
    EXPECT_TRUE(rig.waitRequest("T 0"));
    for (int i = 0; i < 200 && rig.keyed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(rig.keyed());
}

// A connection lost while keyed: the first request on the next one unkeys.
TEST_F(RigctldTest, AConnectionLostWhileKeyedUnkeysFirstOnTheNext) {
    auto rig = std::make_unique<FakeRigctld>();
    int port = rig->port();
    useRigctld(port);
    startRadioControl();
    ASSERT_TRUE(rigctldSetPtt(true));
    ASSERT_TRUE(outcomeBecomes(RIG_PTT_DONE));
    rig.reset();
    ASSERT_TRUE(turnsUntil([] { return !radioLineOpen(); }));
    rig = std::make_unique<FakeRigctld>(FakeRigOptions{}, port);
    ASSERT_TRUE(rig->waitRequest("T 0", 15));
    std::vector<std::string> requests = rig->requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ("\\chk_vfo", requests[0]);
    EXPECT_EQ("T 0", requests[1]);
}

}  // namespace
