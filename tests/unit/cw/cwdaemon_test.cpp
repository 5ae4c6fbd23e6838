// SPDX-License-Identifier: GPL-3.0-or-later
// The cwdaemon output against a small UDP peer of the test's own: the
// check that keys nothing, the texts of messages (no "$", no "_" in the
// group, the call as it stands, the national letters, bursts undone), the
// speed before every text, abort, a peer that goes away and comes back, and
// a name whose look-up is slow.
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
#include "platform/name_lookup.h"
#include "platform/program_clock.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"
#include "ui/status_message.h"

namespace {
constexpr int ROW = 15;
// Kept apart from the digits because a hex escape takes every hex digit that follows: "\x1b228"
// would be read as one character.
const std::string ESC(1, '\x1b');

TEST(CwdaemonTexts, Requests) {
    // After ESC the first digit names the request, 2 for speed, and the rest is its value, 28
    // words a minute.
    EXPECT_EQ(cwdaemonSpeedRequest(28), ESC + "228");
    EXPECT_EQ(cwdaemonAbortRequest(), ESC + "4");
}

TEST(CwdaemonTexts, TheAddressComesFromTheEnvironment) {
    NetAddress a;
    std::string bad;
    // A value inherited from the shell running the tests would hide the default address.
    unsetenv("KARVELO_CWDAEMON");
    ASSERT_TRUE(cwdaemonAddress(a, bad));
    EXPECT_EQ(formatNetAddress(a), "localhost:6789");
    setenv("KARVELO_CWDAEMON", "[::1]:7000", 1);
    ASSERT_TRUE(cwdaemonAddress(a, bad));
    EXPECT_EQ(formatNetAddress(a), "[::1]:7000");
    // The port is not a number, so the address is refused and the whole text comes back in bad for
    // a message.
    setenv("KARVELO_CWDAEMON", "keyer:port", 1);
    EXPECT_FALSE(cwdaemonAddress(a, bad));
    EXPECT_EQ(bad, "keyer:port");
    unsetenv("KARVELO_CWDAEMON");
}

// A UDP socket standing for cwdaemon on a port of its own (or a given one).
class FakeCwdaemon {
public:
    explicit FakeCwdaemon(int port = 0) { start(port); }
    ~FakeCwdaemon() { stop(); }
    // Binds port (0: any free one); false when it is taken.
    bool start(int port) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        bool bound = bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        socklen_t length = sizeof a;
        // With port 0 the system picks the number, so it is read back from the socket before
        // anyone can be told where to send.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        return bound;
    }
    // Gone: its port is closed.
    void stop() {
        if (fd_ >= 0) close(fd_);
        // Lets stop run twice: a test may stop the peer and the destructor stops it again, without
        // closing a descriptor that by then belongs to something else.
        fd_ = -1;
    }
    int port() const { return port_; }
    // Everything that arrived within about timeoutMs of quiet.
    std::vector<std::string> received(int timeoutMs = 100) {
        std::vector<std::string> out;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            // The wait starts anew after each datagram, so the list ends at the first quiet spell.
            // Each datagram stays an element of its own, which lets the tests check where one
            // request ends and the next begins.
            if (poll(&p, 1, timeoutMs) <= 0) return out;
            char buffer[512];
            ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0) return out;
            out.push_back(std::string(buffer, static_cast<size_t>(n)));
        }
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

class CwdaemonTest : public ::testing::Test {
protected:
    QsoRecord record{};
    // Constructed with the fixture, before SetUp runs, so its port is already bound when SetUp
    // puts it into KARVELO_CWDAEMON.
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
        forgetNameLookups();
        // Speeds are held as five times the words a minute: 140 goes out as 28, 150 as 30.
        gCw.speed = 140;
        gRules.selectedContest = 0;
        gRules.rows[0].messageContent = 3;
        gRules.rows[0].numberType = 1;
        std::strcpy(gUserInfo.ownCall, "OH2XYZ");
        gSettings.cwOutput = CW_OUTPUT_CWDAEMON;
        setenv("KARVELO_CWDAEMON", ("127.0.0.1:" + std::to_string(peer.port())).c_str(), 1);
        resetCwSend();
        record.numberSent = 5;
        std::strcpy(record.groupSent, "KAL");
        gEditor.active = true;
        gEditor.row = ROW;
        gEditor.record = &record;
        const char* call = "OH2AB";
        // The call stands in the editor's row from column 6, five letters and then blanks up to
        // ten cells. Messages take the call from these screen cells, not from the record.
        for (int c = 0; c < 10; ++c) gVideo.cells[ROW][6 + c].ch = c < 5 ? static_cast<uint8_t>(call[c]) : ' ';
    }
    void TearDown() override {
        resetKeyer();
        setNameLookupDelay(0);
        forgetNameLookups();
        unsetenv("KARVELO_CWDAEMON");
        useRecordingSound(false);
        useTestKeys(false);
        // gEditor.record points into the fixture, so the editor is reset before the fixture goes.
        resetEditor();
    }
    void open() {
        openCwOutput();
        // Takes the datagrams of the opening out of the socket, so that a later received() holds
        // only what the test itself caused.
        opening_ = peer.received();
    }
    std::string messageRow() {
        std::string row;
        // Cells hold code page 437 bytes, so the row is compared with _cp literals where it has
        // national letters. A blank row comes back as "".
        for (int c = 0; c < STATUS_MESSAGE_CELLS; ++c) row += static_cast<char>(gVideo.cells[STATUS_MESSAGE_ROW][c].ch);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        return row;
    }
    std::string address() { return "127.0.0.1:" + std::to_string(peer.port()); }
    std::vector<std::string> opening_;
};

const std::string SPEED_28 = ESC + "228";

TEST_F(CwdaemonTest, TheCheckIsASpeedRequestAndKeysNothing) {
    open();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NETWORK);
    EXPECT_EQ(opening_, (std::vector<std::string>{SPEED_28}));
    setCwSpeed(false);
    // With false the abort goes out ahead of the speed; with true, as in the limit test below, the
    // speed goes alone.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "4", SPEED_28}));
}

TEST_F(CwdaemonTest, AMessageIsOneTextWithoutTheKeyerMarks) {
    open();
    handleCwKey(KEY_F1, record);
    handleCwKey(KEY_F1 + 1, record);  // "TU 5NN %N %S"
    // The number 5 is sent as TT5, with T for the leading zeros, and %S becomes the record's KAL.
    // Each text is one datagram with a speed request just before it.
    EXPECT_EQ(peer.received(),
              (std::vector<std::string>{SPEED_28, "TEST OH2XYZ OH2XYZ TEST ", SPEED_28, "TU 5NN TT5 KAL "}));
}

TEST_F(CwdaemonTest, TheCallGoesAsItStandsWhenTheMessageStarts) {
    open();
    handleCwKey(KEY_INS, record);  // "%C 5NN %N %S"
    // No part of the call is left waiting after the key, so the correction written to the screen
    // next comes too late: the text received still has OH2AB.
    EXPECT_EQ(gCwSend.callSendState, CALL_NOTHING_PENDING);
    const char* corrected = "OH2AC";
    for (int c = 0; c < 5; ++c) gVideo.cells[ROW][6 + c].ch = static_cast<uint8_t>(corrected[c]);
    serviceCw();
    EXPECT_EQ(peer.received(), (std::vector<std::string>{SPEED_28, "OH2AB 5NN TT5 KAL "}));
}

TEST_F(CwdaemonTest, SpeedKeysEscAndTheSecondSpeed) {
    open();
    peer.received();
    gSettings.speedStep = 10;
    handleCwKey(KEY_ALT_F10, record);
    EXPECT_EQ(gCw.speed, 150);
    // 150 / 5 = 30. A change of speed by key sends no abort, so it does not cut a text off.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "230"}));
    gCwSend.secondCwSpeed = 120;
    handleCwKey(KEY_F12, record);
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "224"}));
    handleCwKey(KEY_ESC, record);
    // Esc aborts and then repeats the speed in force, which is still the second one, 120 / 5 = 24,
    // and not the 30 set before it.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "4", ESC + "224"}));
}

TEST_F(CwdaemonTest, ASpeedBeyondCwdaemonIsLimitedAndSaid) {
    open();
    peer.received();
    gCw.speed = 490;
    setCwSpeed(true);
    // 490 / 5 = 98 is above the limit, so 60 is sent and the message row says so. The next speed
    // within the limit clears the row.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{ESC + "260"}));
    EXPECT_EQ(messageRow(), "cwdaemon: nopeus rajattu 60 WPM:iin"_cp);
    gCw.speed = 140;
    setCwSpeed(true);
    EXPECT_EQ(gVideo.cells[STATUS_MESSAGE_ROW][0].ch, ' ');
}

TEST_F(CwdaemonTest, KeyboardCharactersCountAsSentOnceHandedOn) {
    open();
    peer.received();
    sendCwChar('A');
    EXPECT_FALSE(hasSentChar());  // not yet handed on
    sendCwChar(0x0D);
    sendCwChar(0x08);
    ASSERT_TRUE(hasSentChar());
    EXPECT_EQ(nextSentChar(), 'A');
    // Reading takes the character away. The control characters 0x0D and 0x08 are neither reported
    // as sent nor part of the text, which is just "A".
    EXPECT_FALSE(hasSentChar());
    EXPECT_EQ(peer.received(), (std::vector<std::string>{SPEED_28, "A"}));
}

TEST_F(CwdaemonTest, NationalLettersAndBurstsAsCwdaemonKeysThem) {
    open();
    std::strcpy(record.groupSent, "K\x8E\x8EP\x8E");  // KÄÄPÄ
    std::strcpy(gSettings.cwMessages[CW_MSG_F1], "J\x9ARI %S ++EEE");  // JÜRI, then a burst
    handleCwKey(KEY_F1, record);
    // The letters go from code page 437 to Latin-1: 0x9A becomes 0xDC and 0x8E becomes 0xC4.
    // cwdaemon keeps a speed raised by "+", so the two plus signs are matched by "--" at the end,
    // or the next text would start too fast.
    EXPECT_EQ(peer.received(), (std::vector<std::string>{SPEED_28, "J\xDCRI K\xC4\xC4P\xC4 ++EEE --"}));
}

TEST_F(CwdaemonTest, APeerThatGoesAwayIsSaidOnceAndUsedAgainWhenBack) {
    open();
    // Kept because the peer must come back on the very port the output already sends to.
    int port = peer.port();
    peer.stop();
    handleCwKey(KEY_F1, record);
    EXPECT_EQ(messageRow(), "cwdaemon ei vastaa: 127.0.0.1:"_cp + std::to_string(port));
    // The row is emptied so that a second notice would show.
    showStatusMessage("");
    handleCwKey(KEY_F1, record);
    EXPECT_EQ(messageRow(), "");  // said once
    ASSERT_TRUE(peer.start(port));  // started again, at its own default speed
    handleCwKey(KEY_F1 + 2, record);  // "TU %O TEST"
    std::vector<std::string> got = peer.received();
    ASSERT_FALSE(got.empty());
    // Only the last two datagrams are fixed, the speed and then the text, as others may come
    // before them on the return.
    EXPECT_EQ(got.back(), "TU OH2XYZ TEST ");
    EXPECT_EQ(got[got.size() - 2], SPEED_28);
}

TEST_F(CwdaemonTest, ANameStillLookedUpLeavesTheOutputWaitingForIt) {
    setNameLookupDelay(CWDAEMON_OPEN_MS + 300);  // longer than opening waits
    setenv("KARVELO_CWDAEMON", ("localhost:" + std::to_string(peer.port())).c_str(), 1);
    openCwOutput();
    // An address still unknown is not a failure: the device is chosen and the message row tells
    // what it waits for when a key is pressed.
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NETWORK);
    handleCwKey(KEY_F1, record);
    EXPECT_EQ(messageRow(), "cwdaemon: osoitetta haetaan: localhost:"_cp + std::to_string(peer.port()));
    NetEndpoints found;
    // The test waits here for the look-up to end, so that the next key finds the address known,
    // sends its text and clears the notice.
    ASSERT_EQ(lookUpName(NetAddress{"localhost", peer.port()}, NET_DATAGRAM, 10000, -1, found), LOOKUP_FOUND);
    handleCwKey(KEY_F1 + 2, record);
    std::vector<std::string> got = peer.received();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "TU OH2XYZ TEST ");
    EXPECT_EQ(messageRow(), "");
}

TEST_F(CwdaemonTest, TheStartSharesItsSecondWithThePeersBefore) {
    // The start's second is gone (rigctld took it): the open waits only a
    // moment, so a look-up of 400 ms is left to go on alone.
    setNameLookupDelay(400);
    setenv("KARVELO_CWDAEMON", ("localhost:" + std::to_string(peer.port())).c_str(), 1);
    // A limit of now leaves the open no time of its own. The 400 ms look-up outlasts that, yet
    // fits within the full wait of the second open.
    limitCwdaemonOpenTo(monotonicMs());
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NETWORK);
    // A timeout of 0 only looks at what has already arrived.
    EXPECT_TRUE(peer.received(0).empty());  // not checked yet: the name is not known
    // The limit held for that open only: the next one waits its second.
    openCwOutput();
    EXPECT_EQ(peer.received(), (std::vector<std::string>{SPEED_28}));
}

TEST_F(CwdaemonTest, AClosedPortIsRefusedAtOnce) {
    int port;
    {
        // Borrows a free port and gives it up at the end of the block, which leaves a number where
        // nobody listens.
        FakeCwdaemon gone;
        port = gone.port();
    }
    setenv("KARVELO_CWDAEMON", ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
    openCwOutput();
    // Unlike a name still being looked up, a refusal is a definite answer, so no device is left
    // active.
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
}

}  // namespace
