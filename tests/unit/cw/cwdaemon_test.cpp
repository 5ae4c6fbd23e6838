// SPDX-License-Identifier: GPL-3.0-or-later
// The cwdaemon output against a small UDP peer of the test's own: the
// reachability check, the texts of messages (no "$", no "_" in the group,
// the call as it stands), the speed in words per minute, abort, and an
// address that answers nothing.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/entry_editor.h"
#include "cw/cw_messages.h"
#include "cw/cwdaemon.h"
#include "cw/keyer.h"
#include "model/contest_rules.h"
#include "model/cw_state.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"
#include "ui/status_message.h"

namespace {
// The first tests check the request texts and the address without any network. The others run the
// output against FakeCwdaemon, a UDP socket on the loopback address whose port is passed in
// KARVELO_CWDAEMON. Opening waits for the peer's reply, so open() serves the peer from a second
// thread; after that a test presses keys or sets a speed and reads the resulting datagrams on its
// own thread. The call in the messages comes from the screen cells of ROW, the number and group
// from the record.
constexpr int ROW = 15;
// A separate string, because in a literal such as "\x1b228" the hex escape would take in the
// digits after it.
const std::string ESC(1, '\x1b');

TEST(CwdaemonTexts, WordsPerMinuteWithinWhatCwdaemonTakes) {
    // The speed is divided by five and rounded, and only then held to 4 to 60. So 142 gives 28.4
    // and 28, while 143 gives 28.6 and 29. At the ends 302 rounds to 60 and is not limited, but
    // 303 rounds to 61 and is; 19 rounds up to 4, while 17 rounds to 3 and is raised.
    const struct { int cpm, wpm; bool limited; } cases[] = {
        {140, 28, false}, {142, 28, false}, {143, 29, false}, {22, 4, false}, {20, 4, false},
        {19, 4, false}, {17, 4, true}, {5, 4, true}, {1, 4, true}, {302, 60, false}, {303, 60, true}, {499, 60, true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the function has to write it in both
        // cases.
        bool limited = !c.limited;
        EXPECT_EQ(cwdaemonWpm(c.cpm, limited), c.wpm) << c.cpm;
        EXPECT_EQ(limited, c.limited) << c.cpm;
    }
    // The request is the escape character, the code 2 and the speed in decimal, so "228" means 28
    // words a minute.
    EXPECT_EQ(cwdaemonSpeedRequest(28), ESC + "228");
    EXPECT_EQ(cwdaemonAbortRequest(), ESC + "4");
}

TEST(CwdaemonTexts, TheAddressComesFromTheEnvironment) {
    NetAddress a;
    std::string bad;
    unsetenv("KARVELO_CWDAEMON");
    ASSERT_TRUE(cwdaemonAddress(a, bad));
    EXPECT_EQ(formatNetAddress(a), "localhost:6789");
    setenv("KARVELO_CWDAEMON", "[::1]:7000", 1);
    ASSERT_TRUE(cwdaemonAddress(a, bad));
    EXPECT_EQ(formatNetAddress(a), "[::1]:7000");
    // The port is not a number; the whole text comes back in bad, ready to be shown to the user.
    setenv("KARVELO_CWDAEMON", "keyer:port", 1);
    EXPECT_FALSE(cwdaemonAddress(a, bad));
    EXPECT_EQ(bad, "keyer:port");
    unsetenv("KARVELO_CWDAEMON");
}

// A UDP socket standing for cwdaemon: it answers the reply request as
// cwdaemon does once the text after it has been played.
class FakeCwdaemon {
public:
    // Binds to port 0, so the system picks a free port, and getsockname then reads back which one
    // it was. Test runs side by side therefore do not collide.
    FakeCwdaemon() {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
    }
    ~FakeCwdaemon() { close(fd_); }
    int port() const { return port_; }
    // Everything that arrived within about timeoutMs of quiet; answers the
    // reply request.
    std::vector<std::string> received(int timeoutMs = 100) {
        std::vector<std::string> out;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return out;
            char buffer[512];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0) return out;
            std::string d(buffer, static_cast<size_t>(n));
            // Checked before the new datagram is examined, so the reply goes out on the datagram
            // after the request and not on the request itself. For ESC h followed by a blank, the
            // blank triggers it. The flag is a member, so a request read in one call can be
            // answered in the next.
            if (replyDue_) {
                sendto(fd_, "h\r\n", 3, 0, reinterpret_cast<sockaddr*>(&from), length);
                replyDue_ = false;
            }
            if (d == ESC + "h") replyDue_ = true;
            out.push_back(d);
        }
    }

private:
    int fd_ = -1;
    int port_ = 0;
    bool replyDue_ = false;
};

class CwdaemonTest : public ::testing::Test {
protected:
    // A member and not a local of SetUp, because gEditor keeps a pointer to it until resetEditor
    // in TearDown.
    QsoRecord record{};
    FakeCwdaemon peer;

    void SetUp() override {
        resetSettings();
        resetRules();
        resetLog();
        resetVideo();
        resetScreen();
        resetEditor();
        useTestKeys(true);
        useRecordingSound(true);
        gRules.selectedContest = 0;
        gRules.rows[0].messageContent = 3;
        gRules.rows[0].numberType = 1;
        std::strcpy(gUserInfo.ownCall, "OH2XYZ");
        gSettings.cwOutput = CW_OUTPUT_CWDAEMON;
        setenv("KARVELO_CWDAEMON", ("127.0.0.1:" + std::to_string(peer.port())).c_str(), 1);
        resetCwSend();
        // With the rules set above, the number 5 goes out as "TT5", three places with T for zero.
        record.numberSent = 5;
        std::strcpy(record.groupSent, "KAL");
        gEditor.active = true;
        gEditor.row = ROW;
        gEditor.record = &record;
        const char* call = "OH2AB";
        // Fills ten cells: the five characters of the call, then blanks. The test on c also keeps
        // the index within the literal.
        for (int c = 0; c < 10; ++c) gVideo.cells[ROW][6 + c].ch = c < 5 ? static_cast<uint8_t>(call[c]) : ' ';
    }
    void TearDown() override {
        resetKeyer();
        unsetenv("KARVELO_CWDAEMON");
        useRecordingSound(false);
        useTestKeys(false);
        resetEditor();
    }
    // Opens the output while the peer answers its check.
    void open() {
        // openCwOutput blocks until the check is answered, so the peer needs its own thread. That
        // thread ends only after 1.5 s without a datagram, which is the least each open() costs.
        // opening_ may be read only after the join.
        std::thread answer([this] { opening_ = peer.received(1500); });
        openCwOutput();
        answer.join();
        gCw.speed = 140;
    }
    std::vector<std::string> opening_;
};

TEST_F(CwdaemonTest, OpensWhenCwdaemonAnswersTheCheck) {
    open();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NETWORK);
    EXPECT_EQ(opening_, (std::vector<std::string>{ESC + "h", " "}));
    setCwSpeed(false);
    // Passing false aborts the text in progress before setting the speed; with true, as in the
    // test of the limit, only the speed is sent.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "4", ESC + "228"}));
}

TEST_F(CwdaemonTest, AMessageIsOneTextWithoutTheKeyerMarks) {
    open();
    handleCwKey(KEY_F1, record);
    handleCwKey(KEY_F1 + 1, record);  // "TU 5NN %N %S"
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"TEST OH2XYZ OH2XYZ TEST ", "TU 5NN TT5 KAL "}));
}

TEST_F(CwdaemonTest, TheCallGoesAsItStandsWhenTheMessageStarts) {
    open();
    handleCwKey(KEY_INS, record);  // "%C 5NN %N %S"
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    // The message has already gone out whole with the old call, so neither this correction nor
    // serviceCw adds a datagram.
    const char* corrected = "OH2AC";
    for (int c = 0; c < 5; ++c) gVideo.cells[ROW][6 + c].ch = static_cast<uint8_t>(corrected[c]);
    serviceCw();
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"OH2AB 5NN TT5 KAL "}));
}

TEST_F(CwdaemonTest, SpeedKeysEscAndTheSecondSpeed) {
    open();
    peer.received();
    gSettings.speedStep = 10;
    // One step of 10 takes 140 to 150, and 150 / 5 gives the 30 in "230".
    handleCwKey(KEY_ALT_F10, record);
    EXPECT_EQ(gCw.speed, 150);
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "230"}));
    gCwSend.secondCwSpeed = 120;
    handleCwKey(KEY_F12, record);
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "224"}));
    // Abort is followed by the speed again, and it is still the second one: 120 / 5 = 24.
    handleCwKey(KEY_ESC, record);
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "4", ESC + "224"}));
}

TEST_F(CwdaemonTest, ASpeedBeyondCwdaemonIsLimitedAndSaid) {
    open();
    peer.received();
    gCw.speed = 490;
    setCwSpeed(true);
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "260"}));
    std::string row;
    for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) row += static_cast<char>(gVideo.cells[STATUS_MESSAGE_ROW][c].ch);
    // The expected text is converted to code page 437 because the screen cells hold those bytes; a
    // result of 0 from rfind means that the row begins with it.
    EXPECT_EQ(row.rfind("cwdaemon: nopeus rajattu 60 WPM:iin"_cp, 0), 0u) << row;
    gCw.speed = 140;
    setCwSpeed(true);
    EXPECT_EQ(gVideo.cells[STATUS_MESSAGE_ROW][0].ch, ' ');
}

TEST_F(CwdaemonTest, KeyboardCharactersCountAsSentOnceHandedOn) {
    open();
    peer.received();
    sendCwChar('A');
    EXPECT_FALSE(hasSentChar());  // not yet handed on
    // Carriage return and backspace neither reach the peer nor come back as sent: the A is alone
    // in both.
    sendCwChar(0x0D);
    sendCwChar(0x08);
    ASSERT_TRUE(hasSentChar());
    EXPECT_EQ(nextSentChar(), 'A');
    EXPECT_FALSE(hasSentChar());
    EXPECT_EQ(peer.received(), (std::vector<std::string>{"A"}));
}

TEST_F(CwdaemonTest, APeerThatDoesNotAnswerLeavesCwOff) {
    // The peer's socket exists but never answers: the check waits its second.
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
    handleCwKey(KEY_F1, record);
    // The datagrams of the check are still waiting in the socket, so the test looks for the
    // message text and does not expect an empty list.
    std::vector<std::string> got = peer.received();
    for (const std::string& d : got) EXPECT_EQ(d.find("TEST"), std::string::npos);
}

TEST_F(CwdaemonTest, AClosedPortIsRefusedAtOnce) {
    int port;
    {
        // The inner scope closes the socket, which leaves a port number that nobody is bound to.
        FakeCwdaemon gone;
        port = gone.port();
    }
    setenv("KARVELO_CWDAEMON", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
}

}  // namespace
