// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control through rigctld against a small rigctld of the test's own
// on 127.0.0.1: the band read after a contact, tuning, the key wait's
// once-a-second read, rigctld missing at start-up, a lost connection said
// on the message row and picked up again, a rigctld that never answers,
// one that answers slowly or stops answering, replies paired with their
// requests, rigctld with --vfo, a failed tune.
#include "radio/rigctld_test_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/log_store.h"
#include "radio/radio.h"
#include "radio/rigctld.h"
#include "ui/status_message.h"

namespace {

// A connect from this machine to port that has not been answered yet
// (SYN_SENT in /proc/net/tcp).
bool connectInProgressTo(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    char remoteEnd[8];
    std::snprintf(remoteEnd, sizeof remoteEnd, ":%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "02" && remote.size() > 5 && remote.compare(remote.size() - 5, 5, remoteEnd) == 0) return true;
    }
    return false;
}

TEST_F(RigctldTest, TheBandIsReadAfterAContactWithoutWaiting) {
    FakeRigctld rig;
    rig.setFrequency(3550000);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    EXPECT_TRUE(gRadio.pendingMessage.empty());
    EXPECT_EQ(0, radioPortInUse());  // no COM line for the serial CW outputs to clash with
    // The band the reads have brought, if any: the fresh reply comes as the event.
    int band = radioBandAfterQso();
    EXPECT_TRUE(rig.waitRequest("f"));
    if (band == 0) {
        ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
        band = takeRadioBand();
    }
    EXPECT_EQ(80, band);
}

TEST_F(RigctldTest, TuningSendsTheFrequencyOfTheBandAndMode) {
    FakeRigctld rig;
    useRigctld(rig.port());
    startRadioControl();
    radioBandEdited(40);
    EXPECT_TRUE(rig.waitRequest("F 7010000"));
    gLog.contestMode = 1;
    radioBandEdited(80);
    EXPECT_TRUE(rig.waitRequest("F 3650000"));
    radioBandEdited(160);  // no frequency
    gRadio.config.tuneOnBandChange = false;
    radioBandEdited(20);
    // A request that must not come cannot be waited for, so this leaves it time to arrive before
    // the list is examined.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const std::string& r : rig.requests()) {
        EXPECT_NE(r, "F 14150000");
        // Catches a tune to zero, which is what 160 m would give if its missing frequency were
        // sent.
        EXPECT_EQ(r.find("F 0"), std::string::npos);
    }
}

TEST_F(RigctldTest, TheKeyWaitReadsTheRigAndABandOfTheContestBecomesTheEvent) {
    FakeRigctld rig;
    rig.setFrequency(14200000);  // not a band of this contest
    useRigctld(rig.port());
    startRadioControl();
    // The first read may come from start-up or only from turns of the key wait, so both are tried.
    ASSERT_TRUE(rig.waitRequest("f") || turnsUntil([&] { return !rig.requests().empty(); }));
    EXPECT_FALSE(gRadio.radioBandChanged);
    rig.setFrequency(7030000);
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    EXPECT_EQ(40, takeRadioBand());
}

TEST_F(RigctldTest, MissingAtStartUpIsNamedAndFoundLater) {
    int port = closedLocalPort();
    useRigctld(port);
    startRadioControl();
    EXPECT_FALSE(radioLineOpen());
    EXPECT_TRUE(gRadio.config.radioControl);  // it keeps trying
    EXPECT_EQ(gRadio.pendingMessage,
              "Radion ohjaus: yhteys osoitteeseen\n127.0.0.1:" + std::to_string(port) + " ei onnistu");
    EXPECT_EQ(0, radioBandAfterQso());  // at once: nothing to ask
    FakeRigctld rig(FakeRigOptions{}, port);
    rig.setFrequency(3600000);
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }, 15));
    EXPECT_EQ(80, takeRadioBand());
}

TEST_F(RigctldTest, ALostConnectionIsSaidOnceOnTheMessageRowAndPickedUpAgain) {
    auto rig = std::make_unique<FakeRigctld>();
    int port = rig->port();
    useRigctld(port);
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    rig.reset();  // rigctld ends
    std::string lost = "Radion ohjaus: yhteys 127.0.0.1:" + std::to_string(port) + " katkesi";
    ASSERT_TRUE(turnsUntil([&] { return messageRow() == lost; }));
    EXPECT_FALSE(radioLineOpen());
    EXPECT_EQ(0, radioBandAfterQso());
    showStatusMessage("");
    for (int i = 0; i < 30; ++i) radioEventPending();
    EXPECT_EQ("", messageRow());  // said once
    rig = std::make_unique<FakeRigctld>(FakeRigOptions{}, port);
    rig->setFrequency(7050000);
    ASSERT_TRUE(turnsUntil([] { return radioLineOpen() && gRadio.radioBandChanged; }, 15));
    EXPECT_EQ(40, takeRadioBand());
}

// It takes connections and never answers \chk_vfo: start-up goes on after
// its wait without a box, and the failure is said on the message row.
TEST_F(RigctldTest, ARigctldThatNeverAnswersIsNotConnectedAndSaidSo) {
    FakeRigOptions silent;
    silent.greets = false;
    FakeRigctld rig(silent);
    useRigctld(rig.port());
    startRadioControl();
    EXPECT_FALSE(radioLineOpen());
    EXPECT_TRUE(gRadio.pendingMessage.empty());
    std::string text = "Radion ohjaus: yhteys 127.0.0.1:" + std::to_string(rig.port()) + " ei onnistu";
    ASSERT_TRUE(turnsUntil([&] { return messageRow() == text; }));
    EXPECT_EQ(0, radioBandAfterQso());
}

// Replies after 1.5 s: the first connect outlasts start-up's wait, then the
// band follows the rig and tunes go through, with no request sent before
// the reply of the one before.
TEST_F(RigctldTest, ASlowRigctldIsFollowedAndTuned) {
    FakeRigOptions slow;
    slow.replyDelayMs = 1500;
    FakeRigctld rig(slow);
    startOn40m(rig);
    EXPECT_TRUE(gRadio.pendingMessage.empty());  // no box for a slow rig
    radioBandEdited(80);
    ASSERT_TRUE(turnsUntil([&] { return rig.frequency() == 3510000; }, 15));
    rig.setFrequency(7020000);  // turned back by hand
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }, 15));
    EXPECT_EQ(40, takeRadioBand());
    EXPECT_EQ("", messageRow());
    EXPECT_FALSE(rig.overlapped());
    EXPECT_TRUE(radioLineOpen());
}

// The tune's "RPRT 0" comes after 2.5 s: the tune is said to have failed at
// the 2 s deadline, the late line is read as the tune's, and the frequency
// read that follows gets its own reply.
TEST_F(RigctldTest, ALateReplyIsNeverTakenForALaterRequest) {
    FakeRigOptions lateTune;
    lateTune.tuneDelayMs = 2500;
    FakeRigctld rig(lateTune);
    startOn40m(rig);
    radioBandEdited(80);
    ASSERT_TRUE(turnsUntil([] { return messageRow() == "Radion viritys ei onnistunut: ei vastausta"; }));
    rig.setFrequency(7020000);
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    EXPECT_EQ(40, takeRadioBand());
    EXPECT_FALSE(rig.overlapped());
    EXPECT_TRUE(radioLineOpen());  // a late reply is no loss
}

// Alt-B to 80 m while a read of the 40 m frequency is on its way: that read
// is not taken, and the rig turned back to 40 m is news again.
TEST_F(RigctldTest, AfterATuneTheOldBandIsNotTakenAndTheBandBeforeIsNewsAgain) {
    FakeRigOptions slow;
    slow.replyDelayMs = 600;
    FakeRigctld rig(slow);
    startOn40m(rig);
    ASSERT_TRUE(turnsUntil([&] { return rig.requests().back() == "f"; }));  // a read is out
    radioBandEdited(80);
    auto readsAfterTune = [&] {
        std::vector<std::string> r = rig.requests();
        int reads = 0;
        bool tuned = false;
        for (const std::string& line : r) {
            if (line == "F 3510000") tuned = true;
            else if (tuned && line == "f") ++reads;
        }
        return reads;
    };
    // The second read after the tune went out only after the first was answered.
    ASSERT_TRUE(turnsUntil([&] { return readsAfterTune() >= 2; }));
    EXPECT_FALSE(gRadio.radioBandChanged);
    rig.setFrequency(7030000);
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    EXPECT_EQ(40, takeRadioBand());
}

TEST_F(RigctldTest, ARigctldThatStopsAnsweringIsLostAndBackWhenItAnswers) {
    FakeRigctld rig;
    rig.setFrequency(7030000);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    rig.freeze(true);
    std::string lost = "Radion ohjaus: yhteys 127.0.0.1:" + std::to_string(rig.port()) + " katkesi";
    ASSERT_TRUE(turnsUntil([&] { return messageRow() == lost; }));
    // Its port still takes connections; they count only when answered.
    for (int i = 0; i < 50; ++i) {
        radioEventPending();
        EXPECT_FALSE(radioLineOpen());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    rig.freeze(false);
    ASSERT_TRUE(turnsUntil([] { return radioLineOpen() && messageRow().empty(); }, 15));
}

TEST_F(RigctldTest, WithVfoEveryRequestNamesTheCurrentVfo) {
    FakeRigOptions vfo;
    vfo.vfoMode = true;
    FakeRigctld rig(vfo);
    rig.setFrequency(3600000);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    EXPECT_TRUE(rigctldVfoMode());
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    EXPECT_EQ(80, takeRadioBand());
    radioBandEdited(40);
    EXPECT_TRUE(rig.waitRequest("F currVFO 7010000"));
    rig.setFrequency(3700000);
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }));
    EXPECT_EQ(80, takeRadioBand());
    EXPECT_TRUE(rig.saw("\\chk_vfo"));
    EXPECT_FALSE(rig.saw("f"));
    EXPECT_EQ("", messageRow());
}

TEST_F(RigctldTest, AFailedTuneIsSaidOnTheMessageRowUntilATuneGoesThrough) {
    FakeRigOptions refusing;
    refusing.tuneCode = -11;
    FakeRigctld rig(refusing);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    radioBandEdited(80);
    ASSERT_TRUE(turnsUntil([] { return messageRow() == "Radion viritys ei onnistunut (RPRT -11)"; }));
    rig.setTuneCode(0);
    radioBandEdited(40);
    ASSERT_TRUE(turnsUntil([] { return messageRow().empty(); }));
    EXPECT_EQ(7010000u, rig.frequency());
}

// The end of the program never waits for a connect (or a name look-up) in
// progress: the thread is let go and ends by itself.
TEST_F(RigctldTest, StoppingNeverWaitsForAConnectInProgress) {
    // A listener whose one place in the queue is taken: a connect to it
    // goes unanswered until its own deadline.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a));
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    listen(listener, 0);
    int filler = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(0, connect(filler, reinterpret_cast<sockaddr*>(&a), sizeof a));
    int port = ntohs(a.sin_port);
    useRigctld(port);
    startRadioControl();  // start-up waits its second and goes on
    EXPECT_TRUE(gRadio.pendingMessage.empty());
    ASSERT_TRUE(connectInProgressTo(port));
    stopRadioControl();
    EXPECT_FALSE(rigctldRunning());
    EXPECT_TRUE(connectInProgressTo(port));  // stopped while the connect still waits
    close(filler);
    close(listener);
}

}  // namespace
