// SPDX-License-Identifier: GPL-3.0-or-later
// The keyer driven tick by tick (no thread): the Morse table, the rate for a
// speed, element and space lengths in units, bursts, the queue and its echo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cw/keyer.h"
#include "cw/morse_table.h"
#include "model/settings.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

namespace {

// After the Morse table, the tests follow characters through the keyer: sendCwChar queues them,
// each keyerTick stands for one timer interrupt, and the key changes are recorded with their tick
// numbers. units() turns that recording into element lengths, and sentText() drains the echo of
// finished characters. Opening and setting the speed come before queueing, because
// setCwSpeed(false) empties the queue. The KeyerThread tests switch manual ticking off and let the
// keyer run by itself.
struct MorseCase {
    char ch;
    int count;
    int pattern;
};

TEST(MorseTable, CodesFollowTheBitRule) {
    // A dot is 1, a dash is 11 and a 0 stands between elements, read from the lowest bit; count is
    // the number of bits. A is dot, gap, dash: 1, 0, 1, 1 from the low end is 1101 in binary,
    // which is 13 with count 4. The bits are not time units: a dash has two bits but lasts three
    // units.
    const MorseCase cases[] = {
        {'E', 1, 1},
        {'T', 2, 3},
        {'A', 4, 13},
        {'0', 14, 0x36DB},          // 11 0 11 0 11 0 11 0 11
        {'5', 9, 0x155},            // 1 0 1 0 1 0 1 0 1
        {'/', 11, 1451},            // -..-.
        {'[', 9, 429},              // Ä .-.-
        {'\\', 10, 0b1011011011},  // Ö ---.
    };
    for (const MorseCase& c : cases) {
        const MorseCode* code = morseCodeOf(static_cast<uint8_t>(c.ch));
        ASSERT_NE(code, nullptr) << c.ch;
        EXPECT_EQ(code->count, c.count) << c.ch;
        EXPECT_EQ(code->pattern, c.pattern) << c.ch;
    }
}

TEST(MorseTable, CharactersWithoutCode) {
    // There are two ways of having no code: these characters have an entry with count 0, while
    // those below have no entry and give a null pointer. A caller has to handle both.
    for (char c : std::string(":;<>@")) EXPECT_EQ(morseCodeOf(static_cast<uint8_t>(c))->count, 0) << c;
    EXPECT_EQ(morseCodeOf('a'), nullptr);
    EXPECT_EQ(morseCodeOf(' '), nullptr);
    EXPECT_EQ(morseCodeOf('.'), nullptr);
    for (char c = 'A'; c <= 'Z'; ++c) EXPECT_GT(morseCodeOf(static_cast<uint8_t>(c))->count, 0) << c;
    for (char c : std::string("\\]^=?")) EXPECT_GT(morseCodeOf(static_cast<uint8_t>(c))->count, 0) << c;
}

// Manual mode is set before openCwOutput, so that the keyer advances only when a test calls
// keyerTick. At the default speed of 140 one tick is one unit, which the tests that count single
// ticks rely on.
class KeyerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettings();
        useRecordingSound(true);
        useManualKeyer(true);
        gSettings.cwOutput = CW_OUTPUT_SPEAKER;
        openCwOutput();
        ASSERT_EQ(gCw.activeDevice, CW_DEVICE_KEYER);
        speed(140);
    }
    void TearDown() override {
        resetKeyer();
        useManualKeyer(false);
        useRecordingSound(false);
    }
    void speed(int cpm) {
        gCw.speed = cpm;
        // False drops whatever is queued, so a test sets its speed first and queues afterwards.
        setCwSpeed(false);
    }
    void queue(const char* text) {
        for (; *text; ++text) sendCwChar(static_cast<uint8_t>(*text));
    }
    // Ticks until the keyer has nothing more to do (at most a bound).
    void runOut() {
        for (int i = 0; i < 100000; ++i) {
            KeyerState k = keyerSnapshot();
            // All three must hold: nothing left in the queue, no elements left of the current
            // character, and the last countdown finished. Without the countdown the loop could
            // stop in the middle of an element.
            if (k.sendIndex == k.queueHead && k.elementPattern == 0 && k.tickCountdown == 0) return;
            keyerTick();
        }
        FAIL() << "the keyer never ran out";
    }
    // Lengths of the key states in units: on, off, on, ... (the last off
    // runs to the end of the keyer's work).
    std::vector<int> units() {
        std::vector<KeyEvent> events = recordedKeying();
        // A unit is 1, 2 or 4 ticks in these tests, depending on the shift; dividing by it makes
        // results at different speeds comparable.
        int unitTicks = 1 << keyerSnapshot().unitShift;
        std::vector<int> out;
        // Key-up events before the first key-down are skipped, so the list always starts with an
        // "on" length.
        size_t first = 0;
        while (first < events.size() && !events[first].down) ++first;
        if (first == events.size()) return out;
        events.erase(events.begin(), events.begin() + static_cast<long>(first));
        // A length is added only when the state changes, so the silence after the last element
        // gives no entry.
        for (size_t i = 1; i < events.size(); ++i)
            if (events[i].down != events[i - 1].down)
                out.push_back(static_cast<int>(events[i].tick - events[i - 1].tick) / unitTicks);
        return out;
    }
    std::string sentText() {
        std::string text;
        while (hasSentChar()) text += static_cast<char>(nextSentChar());
        return text;
    }
};

struct RateCase {
    int speed;
    int divisor;     // u
    int unitShift;
    // High byte of the timer's count, u x 2048. For 25 that is 51200 = 200 x 256. For 32 it is
    // 65536, which leaves 0 in sixteen bits, and the timer takes a count of 0 as 65536.
    int divisorHigh;
    // One interrupt lasts u / 32 of a full 65536 count, so 32 interrupts at u = 25 must advance
    // the BIOS clock by 25 ticks to keep its time right.
    int chained;     // of 32 interrupts
};

TEST_F(KeyerTest, RateForASpeed) {
    const RateCase cases[] = {
        {140, 25, 0, 200, 25}, {495, 7, 0, 56, 7}, {499, 7, 0, 56, 7},
        {20, 32, 2, 0, 32},    {1, 32, 2, 0, 32},  {100, 18, 1, 144, 18},
    };
    for (const RateCase& c : cases) {
        setKeyerRate(c.speed);
        KeyerState k = keyerSnapshot();
        EXPECT_EQ(k.unitDivisor, c.divisor) << c.speed;
        EXPECT_EQ(k.unitShift, c.unitShift) << c.speed;
        EXPECT_EQ(k.keyerDivisorHigh, c.divisorHigh) << c.speed;
        EXPECT_EQ(k.keyerTicks, 0) << c.speed;
        uint32_t before = k.biosTicks;
        for (int i = 0; i < 32; ++i) keyerTick();
        EXPECT_EQ(keyerSnapshot().biosTicks - before, static_cast<uint32_t>(c.chained)) << c.speed;
    }
}

TEST_F(KeyerTest, SpeedZeroIsNoDivisionByZero) {
    // Zero ends at the slowest rate, the same divisor as speeds 1 and 20.
    setKeyerRate(0);
    EXPECT_EQ(keyerSnapshot().unitDivisor, 32);
}

TEST_F(KeyerTest, TestOnTheSpeakerInUnits) {
    for (int cpm : {140, 20}) {  // one tick per unit, and four
        SCOPED_TRACE(cpm);
        // units() reads the whole recording, so each speed starts from a reset keyer.
        resetKeyer();
        useManualKeyer(true);
        openCwOutput();
        speed(cpm);
        queue("TEST");
        runOut();
        // T is 3, E is 1, S is 1 1 1 1 1 and T is 3, with a 3 between letters.
        EXPECT_EQ(units(), (std::vector<int>{3, 3, 1, 3, 1, 1, 1, 1, 1, 3, 3}));
        EXPECT_EQ(sentText(), "TEST");
    }
}

// The element lengths in time, on the keyer's own schedule: at 140
// characters a minute a tick is 25 x 2048 periods of the 1193182 Hz timer
// (42.9 ms) and a unit one tick, so the T of "TE" is down 128.7 ms and the E
// 42.9 ms. (Whether the thread keeps that schedule is for the benchmark.)
TEST_F(KeyerTest, ElementLengthsInMillisecondsAt140) {
    queue("TE");
    runOut();
    KeyerState k = keyerSnapshot();
    double tickMs = k.unitDivisor * 2048 * 1000.0 / 1193182;
    std::vector<double> downMs;
    std::vector<KeyEvent> events = recordedKeying();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].down && !events[i].down)
            downMs.push_back((events[i].tick - events[i - 1].tick) * tickMs);
    ASSERT_EQ(downMs.size(), 2u);
    EXPECT_NEAR(downMs[0], 128.7, 0.1);
    EXPECT_NEAR(downMs[1], 42.9, 0.1);
}

TEST_F(KeyerTest, WordSpaceAndGroupSpace) {
    queue("E E");
    runOut();
    // The letter space of 3 is there after every character, and the blank adds 4 to it.
    EXPECT_EQ(units(), (std::vector<int>{1, 3 + 4, 1}));  // 7 units between words

    resetKeyer();
    useManualKeyer(true);
    gSettings.wordSpace = 5;
    gSettings.groupLetterSpace = 2;
    openCwOutput();
    speed(140);
    queue("E E_E");
    runOut();
    // Each setting adds one unit more than its value: word space 5 gives 6, group space 2 gives 3
    // for the underscore.
    EXPECT_EQ(units(), (std::vector<int>{1, 3 + 6, 1, 3 + 3, 1}));
}

TEST_F(KeyerTest, CharactersWithoutCodeLeaveNoPause) {
    // Covers both kinds of missing code: 'a' has no entry, ':' and '@' have an empty one. The gap
    // between the E's stays at 3 units, yet the characters are still echoed.
    queue("EaE:E@E");
    runOut();
    EXPECT_EQ(units(), (std::vector<int>{1, 3, 1, 3, 1, 3, 1}));
    EXPECT_EQ(sentText(), "EaE:E@E");
}

TEST_F(KeyerTest, BurstSpeedsUpAndDollarReturns) {
    gSettings.burstStep = 10;
    // Each plus adds the step of 10, so three take 140 to 170, and the dollar goes back to 140.
    // The snapshots between ticks never show 150 or 160, so the pluses are taken within one tick.
    queue("5NN +++5NN$");
    std::vector<int> speeds;
    std::vector<int> divisors;
    for (int i = 0; i < 100000; ++i) {
        KeyerState k = keyerSnapshot();
        if (speeds.empty() || speeds.back() != k.sendingSpeed) {
            speeds.push_back(k.sendingSpeed);
            divisors.push_back(k.unitDivisor);
        }
        if (k.sendIndex == k.queueHead && k.elementPattern == 0 && k.tickCountdown == 0) break;
        keyerTick();
    }
    EXPECT_EQ(speeds, (std::vector<int>{140, 170, 140}));
    EXPECT_EQ(divisors, (std::vector<int>{25, 21, 25}));
}

TEST_F(KeyerTest, BurstsStayWithinTheSpeedLimits) {
    gSettings.burstStep = 100;
    // One step would reach 550, above the maximum; below, two steps down from 50 would fall under
    // zero. Both are held at the limit.
    speed(450);
    queue("+E");
    runOut();
    EXPECT_EQ(keyerSnapshot().sendingSpeed, MAX_CW_SPEED);
    speed(50);
    queue("--E");
    runOut();
    EXPECT_EQ(keyerSnapshot().sendingSpeed, MIN_CW_SPEED);
}

TEST_F(KeyerTest, ACharacterCountsAsSentAfterItsLastElement) {
    // The first tick puts the key down, the dash lasts three ticks, and the fourth tick lifts the
    // key and releases the echo.
    queue("T");
    keyerTick();  // key down
    EXPECT_FALSE(hasSentChar());
    keyerTick();
    keyerTick();
    EXPECT_FALSE(hasSentChar());
    keyerTick();  // key up: done
    EXPECT_TRUE(hasSentChar());
    EXPECT_EQ(nextSentChar(), 'T');
    EXPECT_FALSE(hasSentChar());
}

TEST_F(KeyerTest, CarriageReturnAndBackspaceAreNotQueued) {
    queue("E\r\bE");
    EXPECT_EQ(keyerSnapshot().queueHead, 2);
}

TEST_F(KeyerTest, FlushDropsTheQueueAndLiftsTheKey) {
    queue("TEST TEST");
    keyerTick();
    keyerTick();
    // The speed is unchanged, so what is seen here comes from the flush alone. Two ticks into the
    // three of the first T the key is still down, and the flush has to lift it.
    speed(140);  // without keeping the queue
    KeyerState k = keyerSnapshot();
    EXPECT_EQ(k.sendIndex, k.queueHead);
    EXPECT_EQ(k.elementPattern, 0);
    std::vector<KeyEvent> events = recordedKeying();
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back().down);
    forgetSentChars();
    EXPECT_FALSE(hasSentChar());
}

TEST_F(KeyerTest, SpeedChangeKeepingTheQueue) {
    queue("EEE");
    // One tick puts the first E in progress, so the new speed arrives in the middle of sending.
    keyerTick();
    gCw.speed = 495;
    setCwSpeed(true);
    KeyerState k = keyerSnapshot();
    EXPECT_NE(k.sendIndex, k.queueHead);
    EXPECT_EQ(k.unitDivisor, 7);
    runOut();
    EXPECT_EQ(sentText(), "EEE");
}

TEST_F(KeyerTest, AFullQueueDropsWhatDoesNotFit) {
    for (int i = 0; i < 200; ++i) sendCwChar('E');
    KeyerState k = keyerSnapshot();
    // The queue is a ring that holds one character less than its size, because equal indexes mean
    // empty. Adding the size keeps the difference from going negative when the head has wrapped.
    EXPECT_EQ((k.queueHead - k.sendIndex + CW_QUEUE_SIZE) % CW_QUEUE_SIZE, CW_QUEUE_SIZE - 1);
    runOut();
    EXPECT_EQ(sentText(), std::string(CW_QUEUE_SIZE - 1, 'E'));
}

TEST_F(KeyerTest, NothingOpenSendsNothing) {
    gSettings.cwOutput = CW_OUTPUT_NONE;
    closeCwOutput();
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
    sendCwChar('E');
    setCwSpeed(false);
    EXPECT_FALSE(hasSentChar());
}

TEST_F(KeyerTest, DelayIsRealMilliseconds) {
    delayMs(150);
    ASSERT_FALSE(recordedTones().empty());
    // A pause is recorded as a tone of 0 Hz with its length in milliseconds.
    EXPECT_EQ(recordedTones().back().hz, 0);
    EXPECT_EQ(recordedTones().back().ms, 150);
}

// The real keyer thread on the recording speaker: the characters come back
// as sent and each element was one gated tone.
TEST(KeyerThread, SendsOnItsOwnThread) {
    resetSettings();
    useManualKeyer(false);
    useRecordingSound(true);
    gSettings.cwOutput = CW_OUTPUT_SPEAKER;
    openCwOutput();
    ASSERT_EQ(gCw.activeDevice, CW_DEVICE_KEYER);
    gCw.speed = 495;
    setCwSpeed(false);
    for (char c : std::string("EIE")) sendCwChar(static_cast<uint8_t>(c));
    std::string sent;
    for (int i = 0; i < 500 && sent.size() < 3; ++i) {
        while (hasSentChar()) sent += static_cast<char>(nextSentChar());
        pollKey(10);
    }
    closeCwOutput();
    EXPECT_EQ(sent, "EIE");
    int tones = 0;
    for (const ToneEvent& t : recordedTones()) tones += t.hz == SPEAKER_HZ;
    EXPECT_EQ(tones, 4);
    useRecordingSound(false);
    resetKeyer();
}

TEST(KeyerThread, OpenAndCloseRepeatedlyWhileSending) {
    resetSettings();
    useManualKeyer(false);
    useRecordingSound(true);
    gSettings.cwOutput = CW_OUTPUT_SPEAKER;
    // No round closes the output, so each openCwOutput after the first meets a keyer that is
    // already open. Twenty T's at this speed take over a second, so the second setCwSpeed is meant
    // to cut in while they are still being sent.
    for (int round = 0; round < 5; ++round) {
        openCwOutput();
        gCw.speed = 499;
        setCwSpeed(false);
        for (int i = 0; i < 20; ++i) sendCwChar('T');
        pollKey(5);
        (void)hasSentChar();
        setCwSpeed(false);
    }
    closeCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
    useRecordingSound(false);
    resetKeyer();
}

}  // namespace

namespace {
TEST_F(KeyerTest, NotInUseClosesTheOpenKeyer) {
    queue("TEST");
    // One tick leaves the key down in the first T. Opening with no output selected then has to
    // close the keyer and lift the key without a closeCwOutput call.
    keyerTick();
    gSettings.cwOutput = CW_OUTPUT_NONE;
    openCwOutput();
    EXPECT_EQ(gCw.activeDevice, CW_DEVICE_NONE);
    EXPECT_FALSE(hasSentChar());
    std::vector<KeyEvent> events = recordedKeying();
    ASSERT_FALSE(events.empty());
    EXPECT_FALSE(events.back().down);  // the key is left up
}
}  // namespace
