// SPDX-License-Identifier: GPL-3.0-or-later
// The serial CW devices and keying lines on pseudo-terminals: the Modem's
// speed command, what Modem and Ascii pass on, the Modem's echo, and the
// devices that cannot be opened.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "cw/cw_serial.h"
#include "cw/keyer.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"
#include "platform/video_memory.h"
#include "ui/screen.h"

namespace {

// These tests put the program on the slave end of a pseudo-terminal and act as the device on the
// master end. SetUp passes the slave's name through KARVELO_COM1 and selects port 1. A test then
// chooses an output, calls openCwOutput, sends characters or a speed, and compares the bytes that
// received() reads. Writing to the master plays the device's echo. TearDown resets the keyer and
// clears the variables before the descriptors are closed.
class CwSerialTest : public ::testing::Test {
protected:
    int master = -1;
    // Kept open by the test itself: on Linux a read from the master fails once no slave descriptor
    // is open.
    int slave = -1;

    void SetUp() override {
        resetSettings();
        resetVideo();
        resetScreen();
        useTestKeys(true);
        useRecordingSound(true);  // the Modem's pauses pass at once
        useManualKeyer(false);
        char name[128];
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        fcntl(master, F_SETFL, O_NONBLOCK);
        setenv("KARVELO_COM1", name, 1);
        gSettings.cwSerialPort = 1;
    }
    void TearDown() override {
        resetKeyer();
        setRadioPortQuery(nullptr);
        unsetenv("KARVELO_COM1");
        unsetenv("KARVELO_COM2");
        unsetenv("KARVELO_LPT1");
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
        useRecordingSound(false);
        useTestKeys(false);
    }
    // Returns after about 100 ms of silence: 50 empty reads with 2 ms between them. Each read that
    // brings bytes restarts the count, so a long transfer is not cut off. The master is
    // non-blocking, which is why an empty line gives an error here and not a hang.
    std::string received() {
        std::string out;
        char buffer[256];
        for (int tries = 0; tries < 50; ++tries) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                out.append(buffer, static_cast<size_t>(n));
                tries = 0;
                continue;
            }
            usleep(2000);
        }
        return out;
    }
};

std::string shownScreen;
// Runs as the key read observer, so it copies the screen while the message box waits for its key.
// Rows are joined without a separator.
void keepScreen() {
    shownScreen.clear();
    for (int r = 0; r < SCREEN_ROWS; ++r)
        for (int c = 0; c < SCREEN_COLUMNS; ++c) shownScreen += static_cast<char>(gVideo.cells[r][c].ch);
}

TEST_F(CwSerialTest, ModemSpeedCommandInWordsPerMinute) {
    gSettings.cwOutput = CW_OUTPUT_MODEM;
    openCwOutput();
    ASSERT_EQ(gCw.activeDevice, CW_DEVICE_SERIAL);
    received();
    struct Case {
        int speed;
        const char* command;
    };
    // Five characters a minute make one word a minute: 140 / 5 = 28 and 45 / 5 = 9.
    for (Case c : {Case{140, "CW 28"}, Case{45, "CW 9"}}) {
        gCw.speed = c.speed;
        setCwSpeed(false);
        std::string expected = std::string("\x03R\x03X\rXM ON\r") + c.command + "\r\x03T";
        EXPECT_EQ(received(), expected) << c.speed;
    }
}

TEST_F(CwSerialTest, ModemPassesEverythingAndEchoesBack) {
    gSettings.cwOutput = CW_OUTPUT_MODEM;
    openCwOutput();
    received();
    for (char c : std::string("E\r\b")) sendCwChar(static_cast<uint8_t>(c));
    EXPECT_EQ(received(), "E\r\b");
    // No line end follows the E, so it arrives only if the line is not in canonical mode, where
    // input is held until a line is complete.
    ASSERT_EQ(write(master, "E", 1), 1);
    bool arrived = false;
    for (int i = 0; i < 500 && !arrived; ++i) {
        arrived = hasSentChar();
        if (!arrived) usleep(2000);
    }
    ASSERT_TRUE(arrived);
    EXPECT_EQ(nextSentChar(), 'E');
    EXPECT_FALSE(hasSentChar());
}

TEST_F(CwSerialTest, AsciiDropsCarriageReturnAndBackspaceAndHasNoSpeed) {
    gSettings.cwOutput = CW_OUTPUT_ASCII;
    openCwOutput();
    ASSERT_EQ(gCw.activeDevice, CW_DEVICE_SERIAL);
    gCw.speed = 140;
    setCwSpeed(false);
    for (char c : std::string("TU\r\b ")) sendCwChar(static_cast<uint8_t>(c));
    EXPECT_EQ(received(), "TU ");
    ASSERT_EQ(write(master, "X", 1), 1);
    usleep(20000);
    EXPECT_FALSE(hasSentChar());  // no echo from this device
}

// A device that takes nothing more costs one wait, not one per byte; the
// line is used again as soon as it takes bytes.
TEST_F(CwSerialTest, StalledLineIsNotWaitedForByteByByte) {
    gSettings.cwOutput = CW_OUTPUT_ASCII;
    openCwOutput();
    ASSERT_EQ(gCw.activeDevice, CW_DEVICE_SERIAL);
    // Nobody reads the master here, so the terminal's buffer fills up; the bound ends the loop if
    // the line never stalls.
    for (int i = 0; i < 1000000 && !cwSerialStalled(); ++i) sendCwChar('E');
    ASSERT_TRUE(cwSerialStalled());
    for (int i = 0; i < 50; ++i) sendCwChar('E');  // offered without a wait each
    EXPECT_TRUE(cwSerialStalled());
    // Also empties the backlog, so the single "T" read at the end shows that the characters
    // offered during the stall were not kept for later.
    received();  // the device reads again
    sendCwChar('T');
    EXPECT_FALSE(cwSerialStalled());
    EXPECT_EQ(received(), "T");
}

TEST_F(CwSerialTest, PortOfTheRadioIsRefused) {
    setRadioPortQuery([] { return 1; });
    gSettings.cwOutput = CW_OUTPUT_MODEM;
    // Queued beforehand because the box reads its key inside openCwOutput. The query's answer of 1
    // equals the port chosen in SetUp, which makes the clash.
    queueTestKeys({KEY_ESC});
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
    EXPECT_EQ(testKeysLeft(), 0);  // the message box was shown
    sendCwChar('E');
    EXPECT_EQ(received(), "");
}

TEST_F(CwSerialTest, MissingDevicesAreReportedWithTheirPath) {
    setenv("KARVELO_COM2", "/nonexistent/ttyCW", 1);
    setenv("KARVELO_LPT1", "/nonexistent/parportCW", 1);
    struct Case {
        int output;
        int port;
        const char* path;
    };
    // Output 5 is tried with port 1 while COM1 still names the working terminal, so finding the
    // LPT1 path shows that this output does not use the serial port setting.
    for (Case c : {Case{2, 2, "/nonexistent/ttyCW"}, Case{5, 1, "/nonexistent/parportCW"},
                   Case{CW_OUTPUT_ASCII, 2, "/nonexistent/ttyCW"}}) {
        gSettings.cwOutput = static_cast<int16_t>(c.output);
        gSettings.cwSerialPort = static_cast<int16_t>(c.port);
        // The first and last case expect the same path, so a screen left from an earlier case must
        // not count.
        shownScreen.clear();
        queueTestKeys({KEY_ESC});
        setKeyReadObserver(keepScreen);
        openCwOutput();
        setKeyReadObserver(nullptr);
        EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE) << c.output;
        EXPECT_NE(shownScreen.find(c.path), std::string::npos) << c.output << shownScreen;
        sendCwChar('E');  // nothing open: nothing happens
        setCwSpeed(false);
    }
}

TEST_F(CwSerialTest, DtrKeyingOnACom) {
    gSettings.cwOutput = 1;
    openCwOutput();
    ASSERT_EQ(gCw.activeDevice, CW_DEVICE_KEYER);
    gCw.speed = 499;
    setCwSpeed(false);
    sendCwChar('E');
    bool sent = false;
    // Waits at most 2.5 s, because here the keyer runs without keyerTick calls from the test.
    for (int i = 0; i < 500 && !sent; ++i) {
        sent = hasSentChar();
        if (!sent) usleep(5000);
    }
    EXPECT_TRUE(sent);
    closeCwOutput();
}

}  // namespace
