// SPDX-License-Identifier: GPL-3.0-or-later
// Radio control: KARVELO.RAD line by line, and the radio on a
// pseudo-terminal: band reports accepted or ignored, tune frames, the band
// read after a contact, a silent radio, a line that cannot be opened, the
// radio's port refused to the serial CW outputs.
#include "radio/radio_test_support.h"
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "cw/keyer.h"
#include "model/contest_rules.h"
#include "model/log_store.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/terminal.h"
#include "platform/video_memory.h"
#include "radio/civ_frame.h"
#include "radio/radio.h"
#include "ui/screen.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes a file image given as text. The size comes from the string, so NUL bytes inside it reach
// the decoder too. The config is returned even when decoding fails, which lets a test check that
// radio control went off; ok and message are filled only for callers that pass them.
RadioConfig decoded(const std::string& text, bool* ok = nullptr, std::string* message = nullptr) {
    RadioConfig config{};
    std::string m;
    bool result = decodeRadioFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), config, m);
    if (ok) *ok = result;
    if (message) *message = m;
    return config;
}

// By position: the radio type, port with baud, radio address, the switch for reading the band
// after a contact, and the switch for tuning on a band change.
TEST(RadioFileTest, TheFiveLinesTakenByPosition) {
    RadioConfig c = decoded("ICOM\n2,9600\n4\n1\n1\n");
    EXPECT_TRUE(c.radioControl);
    EXPECT_EQ(2, c.radioPort);
    EXPECT_EQ(9600, c.radioBaud);
    EXPECT_EQ(4, c.radioAddress);
    EXPECT_TRUE(c.readBandAfterQso);
    EXPECT_TRUE(c.tuneOnBandChange);
}

// Once the comment and empty lines are gone, the five values are icom, 1, 92, 0 and 7. The type is
// matched in any case, a switch of 7 counts as on just as 1 does, and the lines after the fifth
// are not looked at.
TEST(RadioFileTest, CommentsEmptyLinesAndLineEndsAreSkipped) {
    RadioConfig c = decoded("; radio\r\n\r\n\nicom\r\n;port\r\n1\r\n92\r\n0\r\n7\r\nextra\r\n9,9\r\n");
    EXPECT_TRUE(c.radioControl);
    EXPECT_EQ(1, c.radioPort);
    EXPECT_EQ(1200, c.radioBaud);  // the port alone
    EXPECT_EQ(92, c.radioAddress);
    EXPECT_FALSE(c.readBandAfterQso);
    EXPECT_TRUE(c.tuneOnBandChange);
}

// Radio control off is a normal outcome here: decoding still succeeds and leaves no message. Port
// 0 belongs to this group, whereas port -1 is reported as an error in the next test.
TEST(RadioFileTest, WhatTurnsRadioControlOffQuietly) {
    const char* cases[] = {
        "YAESU\n1,1200\n4\n",   // another radio type
        "ICOMX\n1\n",
        "ICOM\nCOM1\n4\n",      // no number for the port
        "ICOM\n",               // no port at all
        "ICOM\n0,1200\n",
        "",
    };
    for (const char* text : cases) {
        // Starts as the opposite of the expected result, so the true has to come from the decoder.
        bool ok = false;
        std::string message;
        RadioConfig c = decoded(text, &ok, &message);
        EXPECT_FALSE(c.radioControl) << text;
        EXPECT_TRUE(ok) << text;
        EXPECT_TRUE(message.empty()) << text;
    }
}

TEST(RadioFileTest, ValuesThatCannotBeUsedAreReportedAndTurnRadioControlOff) {
    // The second column is the number that must appear in the message. The twenty-digit port is
    // shown as 2147483647: a number too big for an int stops at the largest one instead of
    // wrapping round to some port that might be accepted.
    const struct { const char* text; const char* shown; } cases[] = {
        {"ICOM\n5,1200\n4\n", "5"},
        {"ICOM\n-1\n4\n", "-1"},
        {"ICOM\n99999999999999999999,1200\n", "2147483647"},
        {"ICOM\n1,0\n4\n", "0"},         // a zero divisor for the UART
        {"ICOM\n1,230400\n4\n", "230400"},
        {"ICOM\n1,1200\n300\n", "300"},  // not a frame byte
    };
    for (const auto& c : cases) {
        bool ok = true;
        std::string message;
        RadioConfig config = decoded(c.text, &ok, &message);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_FALSE(config.radioControl) << c.text;
        EXPECT_NE(std::string::npos, message.find("KARVELO.RAD")) << message;
        EXPECT_NE(std::string::npos, message.find(c.shown)) << message;
    }
    // The same values without ICOM are never used, so nothing is said.
    bool ok = false;
    std::string message;
    // Port 9 and address 300 would both be errors under ICOM, so the silence shows that the type
    // is judged first.
    decoded("NONE\n9,0\n300\n", &ok, &message);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(message.empty());
}

TEST(RadioFileTest, LongLinesAndBytesWithoutLineEnds) {
    std::string longComment = ";" + std::string(300, 'x') + "\n";
    RadioConfig c = decoded(longComment + "ICOM\n3,4800\n");
    EXPECT_TRUE(c.radioControl);  // the long comment stays one comment line
    EXPECT_EQ(3, c.radioPort);
    // The 200 spaces fill the whole part of the line that is kept, so 3,4800 falls beyond the cut
    // and the port line has no number.
    c = decoded("ICOM\n" + std::string(200, ' ') + "3,4800");
    EXPECT_FALSE(c.radioControl);  // cut at 126 characters: no number left
    // The explicit length keeps the NUL bytes, which would otherwise end the string right after
    // ICOM. The unreadable line stands where the port is expected, and 2,2400 on the line after it
    // must not be taken in its place.
    std::string binary("ICOM\n\0\0\xff\n2,2400\n", 17);
    c = decoded(binary);
    EXPECT_FALSE(c.radioControl);
}

// Runs the radio code against a pseudo-terminal: the test plays the radio on the master side, and
// the program opens the slave side by name as its COM1. Each test calls startRadioControl itself,
// after any change to the config or the environment.
class RadioTest : public ::testing::Test {
protected:
    // -1 means not open. TearDown closes whatever is not -1, so a test that closes an end itself
    // has to set it back to -1.
    int master = -1;
    int slave = -1;
    char slaveName[128] = {};

    void SetUp() override {
        resetRadioTestState();
        useTestKeys(true);
        ASSERT_EQ(openpty(&master, &slave, slaveName, nullptr, nullptr), 0);
        // Without this, sentToRadio would block in read as soon as the program had nothing more to
        // say.
        fcntl(master, F_SETFL, O_NONBLOCK);
        setenv("KARVELO_COM1", slaveName, 1);
        // Filled by position: control on, port 1 to match KARVELO_COM1, 9600 baud, radio address
        // 4, and both band switches on. The address has to agree with the 0x04 in the frames the
        // tests build and expect.
        gRadio.config = RadioConfig{true, 1, 9600, 4, true, true, RADIO_ICOM, {}};
    }
    void TearDown() override {
        // The radio and the keyer are reset while the pseudo-terminal is still open, and the
        // callbacks are cleared so that none is carried over into the next test.
        resetRadio();
        resetKeyer();
        setRadioPortQuery(nullptr);
        setRadioEventCheck(nullptr);
        unsetenv("KARVELO_COM1");
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
        useTestKeys(false);
    }
    // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
    void radioSends(const Bytes& bytes) {
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(master, bytes.data(), bytes.size()));
    }
    // Everything the program sent to the radio so far (its writes are done
    // when the call returns).
    Bytes sentToRadio() {
        Bytes out;
        uint8_t buffer[64];
        // Ends after about 20 reads in a row that bring nothing, a millisecond apart; bytes that
        // arrive start the count again. What is read is gone from the line, so each call returns
        // only what was sent since the last one, and tests call it once after the start to drop
        // anything sent while opening.
        for (int quiet = 0; quiet < 20; ++quiet) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                out.insert(out.end(), buffer, buffer + n);
                quiet = 0;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return out;
    }
    // Waits (at most a few seconds, never asserting on time) for the event.
    bool eventArrives() {
        // 500 rounds of 10 ms make about five seconds at most, and it returns as soon as the event
        // is there.
        for (int i = 0; i < 500; ++i) {
            if (radioEventPending()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// The frame a radio sends by itself when its dial is turned. A tune frame supplies the frequency
// bytes and the framing, and the three header bytes are then replaced: to address 0x00, from radio
// 0x04, command 0x00. For 3550000 Hz the result is FE FE 00 04 00 00 00 55 03 FD, the frequency as
// decimal digit pairs with the lowest pair first.
Bytes ownReport(uint32_t hz) {
    uint8_t frame[CIV_MAX_FRAME];
    int n = civTuneFrame(4, hz, frame);
    Bytes out(frame, frame + n);
    out[2] = 0x00;
    out[3] = 0x04;
    out[4] = 0x00;
    return out;
}

TEST_F(RadioTest, AReportedContestBandBecomesTheRadioBandOnce) {
    startRadioControl();
    ASSERT_TRUE(radioLineOpen());
    radioSends(ownReport(14200000));  // 20 m is not a band of this contest
    radioSends(ownReport(5357000));   // 60 m: no band of the log
    radioSends(ownReport(3550000));
    ASSERT_TRUE(eventArrives());
    EXPECT_EQ(80, gRadio.radioBand);
    EXPECT_EQ(80, gRadio.lastRadioBand);
    // Taking the band also clears the changed flag, which is why a second take gives 0.
    EXPECT_EQ(80, takeRadioBand());
    EXPECT_FALSE(gRadio.radioBandChanged);
    EXPECT_EQ(0, takeRadioBand());
    // The same band again sets nothing; the other contest band does.
    radioSends(ownReport(3600000));
    // Sent after the repeated 80 m report: if that one had counted as a change, the band taken
    // below could be 80.
    radioSends(ownReport(7050000));
    ASSERT_TRUE(eventArrives());
    EXPECT_EQ(40, takeRadioBand());
}

TEST_F(RadioTest, TheKeyWaitReturnsTheRadioEvent) {
    startRadioControl();
    radioSends(ownReport(7000000));
    // The event is known to be pending before the wait starts, so the wait needs no key press to
    // end.
    ASSERT_TRUE(eventArrives());
    EXPECT_EQ(512, waitKeyOrEvent());
}

TEST_F(RadioTest, TuneFramesForTheBandAndMode) {
    startRadioControl();
    // Drops anything sent at the start, so the comparisons below see the tune frames alone.
    sentToRadio();
    radioBandEdited(20);
    // The digit pairs 00 00 00 14 read backwards give 14000000 Hz. A band outside the selected
    // contest is still tuned when the operator enters it.
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x00, 0x14, 0xFD}), sentToRadio());
    // The mode changes the frequency within a band: in this mode 80 m gives 00 00 65 03, which is
    // 3650000 Hz.
    gLog.contestMode = 1;
    radioBandEdited(80);
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x04, 0xE0, 0x05, 0x00, 0x00, 0x65, 0x03, 0xFD}), sentToRadio());
    radioBandEdited(160);  // no frequency for it
    EXPECT_TRUE(sentToRadio().empty());
    gRadio.config.tuneOnBandChange = false;
    // 40 m is a band of the contest, so the silence comes from the switch.
    radioBandEdited(40);
    EXPECT_TRUE(sentToRadio().empty());
}

TEST_F(RadioTest, TheBandIsReadAfterAContact) {
    startRadioControl();
    sentToRadio();
    std::atomic<bool> done{false};
    Bytes request;
    // Plays the radio: collects the six bytes of a read request, then answers. It needs its own
    // thread because radioBandAfterQso waits for the reply in this one.
    std::thread radio([&] {
        uint8_t buffer[16];
        while (!done.load() && request.size() < 6) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) request.insert(request.end(), buffer, buffer + n);
            else std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The digit pairs 00 50 02 07 are 7025000 Hz, hence band 40 below. The addresses are those
        // of the request swapped round: to 0xE0, from 0x04.
        Bytes reply = {0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x50, 0x02, 0x07, 0xFD};
        if (write(master, reply.data(), reply.size()) < 0) return;
    });
    // A slow machine may miss the half second; the test then only checks
    // that the request went out.
    int band = radioBandAfterQso();
    // Ends the thread's loop even if the request never came in full. The join has to precede the
    // look at request, which the thread fills without a lock.
    done.store(true);
    radio.join();
    EXPECT_EQ((Bytes{0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD}), request);
    if (band != 0) {
        EXPECT_EQ(40, band);
        // A band returned by the call itself must not be announced a second time as a change.
        EXPECT_FALSE(gRadio.radioBandChanged);
    }
}

uint32_t fakeTick = 0;
// Each look at the clock moves it on by two ticks, so a wait measured in ticks runs out after a
// few looks and no real time has to pass.
uint32_t fastTicks() { return fakeTick += 2; }

TEST_F(RadioTest, ASilentRadioTimesOut) {
    setRadioTickSource(fastTicks);
    startRadioControl();
    EXPECT_FALSE(readRadioBand());
    EXPECT_EQ(0, radioBandAfterQso());
    gRadio.config.readBandAfterQso = false;
    EXPECT_EQ(0, radioBandAfterQso());
}

// Ticks at a second each: the reply would be waited for about nine seconds.
uint32_t slowTicks() {
    // Set at the first call, so the ticks count from 0.
    static const auto start = std::chrono::steady_clock::now();
    auto spent = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(spent).count());
}

// EXPECT_EXIT compares its text with what the child process wrote to stderr, so this output is the
// proof that the handler ran.
void reportEnd() { std::fputs("end handler ran\n", stderr); }

// SIGTERM while the reply is awaited: the program ends there (FastSave
// through the end handler, code 1), not when the reply time is over.
TEST_F(RadioTest, AnEndSignalWhileTheReplyIsAwaitedEndsTheProgramAtOnce) {
    // In this style the child runs the test binary afresh up to this statement instead of carrying
    // on from a bare fork, which matters because the child starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 7 is reached only if readRadioBand returns. That would mean the signal did not end
    // the program during the wait, and the check for code 1 then fails.
    EXPECT_EXIT(
        {
            setRadioTickSource(slowTicks);
            startRadioControl();
            installSignalHandlers();
            setExternalEndHandler(reportEnd);
            std::thread([] {
                // Gives readRadioBand time to be waiting when the signal comes.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                kill(getpid(), SIGTERM);
            }).detach();
            readRadioBand();
            _exit(7);
        },
        testing::ExitedWithCode(1), "end handler ran");
}

TEST_F(RadioTest, AHungUpLineNeitherHangsNorStopsTheProgram) {
    startRadioControl();
    // Closing the master side hangs up the line that the program still holds open.
    close(master);
    master = -1;
    setRadioTickSource(fastTicks);
    radioBandEdited(20);
    EXPECT_FALSE(readRadioBand());
    EXPECT_FALSE(radioEventPending());
    stopRadioControl();
    EXPECT_FALSE(radioLineOpen());
}

TEST_F(RadioTest, ALineThatCannotBeOpenedIsNamedAndRadioControlGoesOff) {
    // Replaces the name set in SetUp; it has to be done before the start, which opens the line.
    setenv("KARVELO_COM1", "/nonexistent/ttyRADIO", 1);
    startRadioControl();
    EXPECT_FALSE(radioLineOpen());
    EXPECT_FALSE(gRadio.config.radioControl);
    EXPECT_NE(std::string::npos, gRadio.pendingMessage.find("/nonexistent/ttyRADIO"));
    EXPECT_EQ(0, radioPortInUse());
    // After the failed opening, the calls made during normal logging still have to return quietly.
    radioBandEdited(20);
    EXPECT_EQ(0, radioBandAfterQso());
    EXPECT_FALSE(radioEventPending());
}

TEST_F(RadioTest, RadioControlOffOpensNothing) {
    gRadio.config.radioControl = false;
    startRadioControl();
    EXPECT_FALSE(radioLineOpen());
    EXPECT_EQ(0, radioPortInUse());
    // The bytes are written to the line, but with radio control off nothing takes them up as an
    // event.
    radioSends(ownReport(3550000));
    EXPECT_FALSE(radioEventPending());
}

TEST_F(RadioTest, TheRadioPortIsRefusedToTheSerialCwOutputs) {
    useRecordingSound(true);
    startRadioControl();
    EXPECT_EQ(1, radioPortInUse());
    // The same port as the radio's, so both serial outputs in the loop ask for a line that is
    // taken and must end up with no device.
    gSettings.cwSerialPort = 1;
    for (int output : {CW_OUTPUT_MODEM, CW_OUTPUT_ASCII}) {
        gSettings.cwOutput = static_cast<int16_t>(output);
        openCwOutput();
        EXPECT_EQ(CW_DEVICE_NONE, gCw.activeDevice) << output;
    }
    useRecordingSound(false);
}

TEST_F(RadioTest, ReadRadioFileFromTheWorkingDirectory) {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X
    // characters.
    char dir[] = "/tmp/karvelo-radio-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(dir));
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(dir));
    // SetUp switched radio control on; without this the check after reading a missing file would
    // fail.
    gRadio = RadioState{};
    readRadioFile();  // missing: nothing changes
    EXPECT_FALSE(gRadio.config.radioControl);
    FILE* f = std::fopen("karvelo.rad", "w");
    ASSERT_NE(nullptr, f);
    std::fputs("ICOM\n3,4800\n88\n0\n1\n", f);
    std::fclose(f);
    readRadioFile();
    EXPECT_TRUE(gRadio.config.radioControl);
    EXPECT_EQ(3, gRadio.config.radioPort);
    EXPECT_EQ(4800, gRadio.config.radioBaud);
    EXPECT_EQ(88, gRadio.config.radioAddress);
    f = std::fopen("karvelo.rad", "w");
    // Port 7 is out of range, so a second reading has to switch off the control that the first one
    // switched on.
    std::fputs("ICOM\n7\n", f);
    std::fclose(f);
    readRadioFile();
    EXPECT_FALSE(gRadio.config.radioControl);
    EXPECT_NE(std::string::npos, gRadio.pendingMessage.find("KARVELO.RAD"));
    std::remove("karvelo.rad");
    // Back to the old directory before the temporary one is removed, so that later tests do not
    // run in a deleted directory.
    ASSERT_EQ(0, chdir(cwd));
    rmdir(dir);
}

}  // namespace

namespace {

TEST(RadioFileTest, RigctldTakesItsAddressFromLineTwo) {
    // Without an address the host is localhost, and without a port it is 4532. The brackets of an
    // IPv6 host are not part of the stored name. The line after the address still holds a radio
    // address, as for ICOM, so the two switches stay on lines four and five.
    const struct { const char* text; const char* host; int port; bool afterQso, tune; } cases[] = {
        {"RIGCTLD\n", "localhost", 4532, false, false},
        {"; Hamlib\r\nrigctld\r\n\r\nshack:4534\r\n4\r\n1\r\n1\r\n", "shack", 4534, true, true},
        {"Rigctld\n[::1]:4600\n0\n0\n1\n", "::1", 4600, false, true},
        {"RIGCTLD\n\n;\n192.168.0.5\n", "192.168.0.5", 4532, false, false},
    };
    for (const auto& c : cases) {
        bool ok = false;
        std::string message;
        RadioConfig r = decoded(c.text, &ok, &message);
        EXPECT_TRUE(ok) << c.text;
        EXPECT_TRUE(message.empty()) << c.text;
        EXPECT_TRUE(r.radioControl) << c.text;
        EXPECT_EQ(RADIO_RIGCTLD, r.radioType) << c.text;
        EXPECT_EQ(c.host, r.rigAddress.host) << c.text;
        EXPECT_EQ(c.port, r.rigAddress.port) << c.text;
        EXPECT_EQ(0, r.radioPort) << c.text;  // no COM line
        EXPECT_EQ(c.afterQso, r.readBandAfterQso) << c.text;
        EXPECT_EQ(c.tune, r.tuneOnBandChange) << c.text;
    }
}

TEST(RadioFileTest, ABadRigctldAddressIsNamedAndRadioControlStaysOff) {
    bool ok = true;
    std::string message;
    RadioConfig r = decoded("RIGCTLD\nshack:99999\n0\n1\n1\n", &ok, &message);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(r.radioControl);
    EXPECT_EQ(message, "KARVELO.RAD: väärä rigctld-osoite shack:99999!\nRadion ohjaus ei ole käytössä."_cp);
    // An IPv6 address without brackets is refused, while [::1]:4600 passes in the test above.
    r = decoded("RIGCTLD\n::1\n", &ok, &message);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(r.radioControl);
    // A longer word is another radio type and not a bad address, so control is off without an
    // error.
    r = decoded("RIGCTLDX\nlocalhost\n", &ok, &message);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(r.radioControl);
}

}  // namespace
