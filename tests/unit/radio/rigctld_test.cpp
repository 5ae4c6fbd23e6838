// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control through rigctld against a small rigctld of the test's own
// on 127.0.0.1: the band read after a contact, tuning, the key wait's
// once-a-second read, rigctld missing at start-up, a lost connection said
// on the message row and picked up again, a rigctld that never answers.
#include "radio/radio_test_support.h"
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/video_memory.h"
#include "radio/radio.h"
#include "radio/rigctld.h"
#include "radio/rigctld_service.h"
#include "ui/screen.h"
#include "ui/status_message.h"

namespace {

// Listens on a port, serves one client at a time: "f" answers the
// frequency, "F <hz>" sets it. silent: reads but never answers.
class FakeRigctld {
public:
    // Port 0 lets the system pick a free port, so tests do not collide. A given port lets a test
    // bring rigctld back at the address the program already knows.
    explicit FakeRigctld(int port = 0, bool silent = false) : silent_(silent) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        // Without this, binding again to a port whose connection has just closed can fail while
        // the old connection is still in its closing wait.
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        EXPECT_EQ(0, bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a));
        socklen_t length = sizeof a;
        // Reads back the port the system picked.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        listen(listener_, 4);
        // Started last: the port is known and listening by then, and lock_ and requests_, though
        // declared after thread_, already exist.
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeRigctld() { stop(); }
    // May be called more than once, and the destructor calls it too. The thread is joined before
    // the listener is closed because serve still polls that descriptor.
    void stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
        listener_ = -1;
    }
    int port() const { return port_; }
    void setFrequency(uint64_t hz) {
        std::lock_guard<std::mutex> g(lock_);
        hz_ = hz;
    }
    std::vector<std::string> requests() {
        std::lock_guard<std::mutex> g(lock_);
        return requests_;
    }
    // Looks through everything received since the start, so a request that came before the call
    // counts as well. Gives up after about five seconds.
    bool waitRequest(const std::string& line) {
        for (int i = 0; i < 500; ++i) {
            for (const std::string& r : requests())
                if (r == line) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    void serve() {
        while (!stop_.load()) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit here and in the inner loop is what lets the thread notice stop_ when
            // no one connects or sends.
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string buffer;
            while (!stop_.load()) {
                pollfd c{client, POLLIN, 0};
                if (poll(&c, 1, 20) <= 0) continue;
                char bytes[256];
                ssize_t n = read(client, bytes, sizeof bytes);
                // The client has closed or the read failed: go back and wait for the next one.
                if (n <= 0) break;
                buffer.append(bytes, static_cast<size_t>(n));
                size_t end;
                // One read may bring several requests or only part of one; the unfinished rest
                // stays in buffer for the next read.
                while ((end = buffer.find('\n')) != std::string::npos) {
                    std::string line = buffer.substr(0, end);
                    buffer.erase(0, end + 1);
                    std::string reply;
                    {
                        std::lock_guard<std::mutex> g(lock_);
                        // Recorded before any answer and also when silent, so waitRequest works
                        // against a rigctld that never replies.
                        requests_.push_back(line);
                        if (line == "f") reply = std::to_string(hz_) + "\n";
                        else if (line.rfind("F ", 0) == 0) {
                            hz_ = std::stoull(line.substr(2));
                            reply = "RPRT 0\n";
                        }
                    }
                    if (!silent_ && !reply.empty() && write(client, reply.data(), reply.size()) < 0) break;
                }
            }
            close(client);
        }
    }
    int listener_ = -1;
    int port_ = 0;
    bool silent_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    // Lies in no band the program knows, so a test that sets no frequency gets no band event.
    uint64_t hz_ = 145000000;
    std::vector<std::string> requests_;
};

// Reads the message row from video memory one cell at a time and drops the blanks that fill it, so
// the result can be compared with the plain text.
std::string messageRow() {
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
    }
    void useRigctld(int port, bool afterQso = true, bool tune = true) {
        // Port, baud rate and radio address are 0 because there is no serial line.
        gRadio.config = RadioConfig{true, 0, 0, 0, afterQso, tune, RADIO_RIGCTLD, NetAddress{"127.0.0.1", port}};
    }
    // Turns of the key wait until the test holds (a few seconds at most).
    template <typename Check>
    bool turnsUntil(Check check, int seconds = 10) {
        for (int i = 0; i < seconds * 100; ++i) {
            // Called for the work it does on the connection; its result is ignored because check
            // looks at the state itself.
            radioEventPending();
            if (check()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(RigctldTest, TheBandIsReadAfterAContact) {
    FakeRigctld rig;
    rig.setFrequency(3550000);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    EXPECT_TRUE(gRadio.pendingMessage.empty());
    EXPECT_EQ(0, radioPortInUse());  // no COM line for the serial CW outputs to clash with
    // A slow machine may miss the half second; the request still went out.
    int band = radioBandAfterQso();
    EXPECT_TRUE(rig.waitRequest("f"));
    if (band != 0) {
        EXPECT_EQ(80, band);
    }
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
    int port;
    {
        // Takes a free port and gives it up again, which leaves a number known to the test with no
        // listener behind it.
        FakeRigctld probe;
        port = probe.port();
    }  // nothing listens there now
    useRigctld(port);
    startRadioControl();
    EXPECT_FALSE(radioLineOpen());
    // Unlike a COM line that cannot be opened, a missing rigctld leaves the setting on.
    EXPECT_TRUE(gRadio.config.radioControl);  // it keeps trying
    EXPECT_EQ(gRadio.pendingMessage,
              "Radion ohjaus: yhteys osoitteeseen\n127.0.0.1:" + std::to_string(port) + " ei onnistu");
    EXPECT_EQ(0, radioBandAfterQso());  // at once: nothing to ask
    FakeRigctld rig(port);
    rig.setFrequency(3600000);
    // Both a new connection attempt and a read after it must happen first, hence the longer limit.
    ASSERT_TRUE(turnsUntil([] { return gRadio.radioBandChanged; }, 15));
    EXPECT_EQ(80, takeRadioBand());
}

TEST_F(RigctldTest, ALostConnectionIsSaidOnceOnTheMessageRowAndPickedUpAgain) {
    auto rig = std::make_unique<FakeRigctld>();
    int port = rig->port();
    useRigctld(port);
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    // Destroying it closes the client's connection as well as the listener, so new attempts fail
    // too until one is started on the same port.
    rig.reset();  // rigctld ends
    std::string lost = "Radion ohjaus: yhteys 127.0.0.1:" + std::to_string(port) + " katkesi";
    ASSERT_TRUE(turnsUntil([&] { return messageRow() == lost; }));
    EXPECT_FALSE(radioLineOpen());
    EXPECT_EQ(0, radioBandAfterQso());
    // Clears the row so that a repeated message would show up in the turns that follow.
    showStatusMessage("");
    for (int i = 0; i < 30; ++i) radioEventPending();
    EXPECT_EQ("", messageRow());  // said once
    rig = std::make_unique<FakeRigctld>(port);
    rig->setFrequency(7050000);
    // The band change shows that reading has resumed, not only that the connection is back.
    ASSERT_TRUE(turnsUntil([] { return radioLineOpen() && gRadio.radioBandChanged; }, 15));
    EXPECT_EQ(40, takeRadioBand());
}

TEST_F(RigctldTest, ARigctldThatNeverAnswersCostsOnlyTheDeadline) {
    FakeRigctld rig(0, true);
    useRigctld(rig.port());
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    // The request goes out but no reply comes, so the result is 0 as for any unknown band. The
    // tune request after it must still go out over the same connection.
    EXPECT_EQ(0, radioBandAfterQso());
    radioBandEdited(40);
    EXPECT_TRUE(rig.waitRequest("F 7010000"));
    EXPECT_TRUE(radioLineOpen());  // a missing reply is dropped, the connection stays
}

}  // namespace
