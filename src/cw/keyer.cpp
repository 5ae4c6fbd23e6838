// SPDX-License-Identifier: GPL-3.0-or-later
// The own keyer and the choice of CW output. The keyer's steps run on the
// keyer thread (the PC's timer interrupt); the program side changes the
// queue, the element state and the rate only while holding keyerMutex.
#include "cw/keyer.h"

#include <mutex>

#include "cw/cw_serial.h"
#include "cw/cwdaemon.h"
#include "cw/morse_table.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/keyer_thread.h"
#include "platform/parallel_port.h"
#include "platform/serial_line.h"
#include "platform/sound.h"
#include "ui/dialogs.h"

namespace {
// Routes CW characters to the chosen output and, for the own keyer, turns them into timed key-down
// and key-up edges. openCwOutput records the device in gCw.activeDevice, by which the send, speed
// and echo calls are then routed. In the keyer's ring queueCwChar appends at queueHead, tickLocked
// sends at sendIndex, and nextSentChar follows at echoIndex. Functions ending in Locked expect
// keyerMutex to be held; it is not recursive, so they must not call the public functions that take
// it.
constexpr double TIMER_HZ = 1193182.0;
constexpr int BEEP_SPEED_SET = 1200;

struct KeyerLines {
    // -1 when no line is open. setLine compares it with the queue's device, so a port that was not
    // opened is not keyed through another one's descriptor.
    int openedOutput = -1;  // cwOutput of the open keyer line
    int serialFd = -1;
    int parallelFd = -1;
    bool installed = false;
    bool manual = false;    // tests: no thread, no device, keying recorded
    uint32_t tickNumber = 0;
    std::vector<KeyEvent> events;
    RadioPortQuery radioPort = nullptr;
};

std::mutex keyerMutex;
KeyerState keyer;  // under keyerMutex
KeyerLines lines;  // devices: set before the thread starts, read under keyerMutex

int nextSlot(int index) { return (index + 1) % CW_QUEUE_SIZE; }

// A tick lasts u * 2048 counts of the PC timer clock: u = 32 gives 65536 counts, about 54.9 ms,
// and u = 1 about 1.7 ms.
uint64_t periodNs(int u) { return static_cast<uint64_t>(u * 2048.0 * 1e9 / TIMER_HZ); }

// --- key lines (under keyerMutex) ---------------------------------------
void setLine(bool down) {
    if (lines.manual) {
        lines.events.push_back({lines.tickNumber, down});
        return;
    }
    int device = keyer.keyerDevice;
    if (device >= 1 && device <= 4) {
        if (device == lines.openedOutput) setSerialDtr(lines.serialFd, down);
    } else if (device >= 5 && device <= 7) {
        if (device == lines.openedOutput) setParallelControl(lines.parallelFd, down ? 1 : 0);
    } else if (down) {
        speakerKeyDown(SPEAKER_HZ, keyEdgeTimeNs());
    } else {
        speakerKeyUp(keyEdgeTimeNs());
    }
}
void keyDown() { setLine(true); }
void keyUp() { setLine(false); }

// A countdown of k set before scaling lasts k + 1 units.
void scaleCountdown() {
    // With unitShift 1, a k of 2 becomes (3 << 1) - 1 = 5, which lasts six ticks, or three units
    // of two ticks.
    keyer.tickCountdown = static_cast<uint16_t>(((keyer.tickCountdown + 1) << keyer.unitShift) - 1);
}

void setKeyerRateLocked(int speed) {
    if (speed < MIN_CW_SPEED) speed = MIN_CW_SPEED;
    // Rounds 6991 / speed to the nearest, then halves it upwards. At speed 100 the quotient is 69
    // with remainder 91, so q = 70 and u = 35.
    unsigned q = 6991u / static_cast<unsigned>(speed);
    if (6991u % static_cast<unsigned>(speed) > static_cast<unsigned>(speed) / 2) ++q;
    unsigned u = (q + 1) / 2;
    if (u > 128) u = 128;
    if (u < 1) u = 1;
    keyer.unitShift = 0;
    // More than 32 steps would not fit the PC timer's 16-bit count, so a long unit is split into 2
    // or 4 ticks: u = 35 becomes 18 with unitShift 1. The cap of 128 above keeps this to two
    // halvings.
    while (u > 32) {
        u = (u + 1) / 2;
        ++keyer.unitShift;
    }
    keyer.unitDivisor = static_cast<int>(u);
    keyer.keyerTicks = 0;
    // High byte of the timer divisor u * 2048, which is u * 8 * 256; u = 32 wraps to 0, which the
    // PC timer takes as 65536.
    keyer.keyerDivisorHigh = static_cast<int16_t>((u * 8) & 0xFF);
    // Splits u into an odd part and a shift for tickLocked: 18 gives shift 1 and limit 9. The
    // search ends because u is at least 1 and so has a set bit.
    uint8_t shift = 0;
    while (((u >> shift) & 1) == 0) ++shift;
    keyer.chainShift = shift;
    keyer.chainLimit = static_cast<uint8_t>(u >> shift);
    if (lines.installed && !lines.manual) setKeyerThreadPeriod(periodNs(static_cast<int>(u)));
}

int clampSpeed(int speed) {
    if (speed < MIN_CW_SPEED) return MIN_CW_SPEED;
    if (speed > MAX_CW_SPEED) return MAX_CW_SPEED;
    return speed;
}

// The next character of the queue. Characters without a code are passed
// over in the same tick, so they leave no pause.
void takeCharacter() {
    while (keyer.sendIndex != keyer.queueHead) {
        uint8_t c = keyer.cwQueue[keyer.sendIndex];
        const MorseCode* code = morseCodeOf(c);
        bool control = c == ' ' || c == '_' || c == '+' || c == '-' || c == '$';
        if (control || (code && code->count != 0)) break;
        keyer.sendIndex = nextSlot(keyer.sendIndex);
    }
    if (keyer.sendIndex == keyer.queueHead) return;
    uint8_t c = keyer.cwQueue[keyer.sendIndex];
    switch (c) {
        case ' ':
            // The pause comes on top of the three units after a letter: a wordSpace of 3 lasts
            // four units, seven in all. The index moves on at once, so a space is echoed at the
            // start of its pause, a letter after its last element.
            keyer.tickCountdown = static_cast<uint16_t>(keyer.wordSpace);
            scaleCountdown();
            keyer.sendIndex = nextSlot(keyer.sendIndex);
            return;
        case '_':
            keyer.tickCountdown = static_cast<uint16_t>(keyer.groupLetterSpace);
            scaleCountdown();
            keyer.sendIndex = nextSlot(keyer.sendIndex);
            return;
        case '+':
        case '-': {
            int run = 0;
            int i = keyer.sendIndex;
            // A run of equal signs is one change in one tick: "+++" with burstStep 10 asks for 30
            // more, clamped once. No pause is set, so the next character is taken at the next
            // tick.
            while (i != keyer.queueHead && keyer.cwQueue[i] == c) {
                ++run;
                i = nextSlot(i);
            }
            int change = run * keyer.burstStep;
            keyer.sendingSpeed = static_cast<int16_t>(clampSpeed(keyer.sendingSpeed + (c == '+' ? change : -change)));
            setKeyerRateLocked(keyer.sendingSpeed);
            keyer.sendIndex = i;
            return;
        }
        case '$':
            keyer.sendingSpeed = keyer.baseSpeed;
            setKeyerRateLocked(keyer.sendingSpeed);
            keyer.sendIndex = nextSlot(keyer.sendIndex);
            return;
        default: break;
    }
    const MorseCode* code = morseCodeOf(c);
    if (code && code->count != 0) {
        // The key goes down in this same tick, but sendIndex stays until the last element is done,
        // so the slot is not reused or echoed meanwhile.
        keyer.elementsLeft = code->count;
        keyer.elementPattern = code->pattern;
        keyer.tickCountdown = 0;
        scaleCountdown();
        keyDown();
        return;
    }
}

void tickLocked() {
    ++lines.tickNumber;
    if (keyer.tickCountdown != 0) {
        --keyer.tickCountdown;
    } else if (keyer.elementPattern != 0) {
        // Bit 0 is the stretch just ended, the next bit the one that begins. Binary 1101 with
        // count 4 is a dot and a dash: key up after one unit, down after another, then two
        // adjacent set bits hold it two units longer, and the last step lifts it after three.
        bool ended = keyer.elementPattern & 1;
        keyer.elementPattern = static_cast<uint16_t>(keyer.elementPattern >> 1);
        bool begins = keyer.elementPattern & 1;
        if (!ended && begins) keyDown();
        else if (ended && !begins) keyUp();
        else if (ended && begins) keyer.tickCountdown = 1;  // the second half of a dash
        scaleCountdown();
        if (--keyer.elementsLeft == 0) {
            keyer.elementPattern = 0;
            keyer.sendIndex = nextSlot(keyer.sendIndex);
            keyer.tickCountdown = 2;  // three units after every character
            scaleCountdown();
        }
    } else if (keyer.sendIndex != keyer.queueHead) {
        takeCharacter();
    }
    ++keyer.keyerTicks;
    keyer.chainCounter = static_cast<uint8_t>((keyer.chainCounter + 1) % 32);
    // Keeps biosTicks at the BIOS rate whatever the tick length. With u = 18 it rises in 18 of 32
    // ticks, and 32 ticks of 18 * 2048 counts last as long as 18 ticks of 65536.
    if ((keyer.chainCounter >> keyer.chainShift) < keyer.chainLimit) ++keyer.biosTicks;
}

bool busyLocked() {
    return keyer.tickCountdown != 0 || keyer.elementPattern != 0 || keyer.sendIndex != keyer.queueHead;
}

// The keyer thread's tick: wakes the program when a character is done, so
// that its echo is served at once.
bool threadTick() {
    bool busy;
    bool sent;
    {
        std::lock_guard<std::mutex> lock(keyerMutex);
        int before = keyer.sendIndex;
        tickLocked();
        sent = keyer.sendIndex != before;
        busy = busyLocked();
    }
    // Called after the mutex is released, so that the woken program thread need not wait for it to
    // read the echo.
    if (sent) wakeKeyWait();
    return busy;
}

void flushLocked() {
    // echoIndex is left alone, so dropped characters count as passed; forgetSentChars takes them
    // out of the echo.
    keyer.sendIndex = keyer.queueHead;
    keyer.elementPattern = 0;
    keyer.elementsLeft = 0;
    keyer.tickCountdown = 0;
    // An element cut short would otherwise leave the key down.
    keyUp();
}

void initialKeyerState() {
    keyer = KeyerState{};
    keyer.chainShift = 0;
    keyer.chainLimit = 32;
    keyer.unitShift = 0;
    keyer.unitDivisor = 32;  // the BIOS rate until the first setKeyerRate
    keyer.wordSpace = gSettings.wordSpace;
    keyer.groupLetterSpace = gSettings.groupLetterSpace;
    keyer.burstStep = gSettings.burstStep;
}

// Opens the keying line of cwOutput 1-7; the speaker needs none.
bool openKeyerLine(int output) {
    lines.openedOutput = output;
    if (lines.manual || output < 1 || output > 7) return true;
    if (output <= 4) {
        lines.serialFd = openSerialLine(output, 0);
        if (lines.serialFd >= 0) return true;
        errorBox("CW-linjaa COM%d (%.48s) ei voi avata!"_cp, output, serialLinePath(output).c_str());
    } else {
        lines.parallelFd = openParallelPort(output - 4);
        if (lines.parallelFd >= 0) return true;
        errorBox("CW-linjaa LPT%d (%.48s) ei voi avata!"_cp, output - 4,
                 parallelPortPath(output - 4).c_str());
    }
    lines.openedOutput = -1;
    return false;
}

void closeKeyerLine() {
    closeSerialLine(lines.serialFd);
    closeParallelPort(lines.parallelFd);
    lines.serialFd = -1;
    lines.parallelFd = -1;
    lines.openedOutput = -1;
}

bool installKeyer() {
    if (!openKeyerLine(gSettings.cwOutput)) return false;
    {
        std::lock_guard<std::mutex> lock(keyerMutex);
        initialKeyerState();
        // Has to be set before keyUp, which picks its line by the device.
        keyer.keyerDevice = gSettings.cwOutput;
        keyUp();
        lines.installed = true;
    }
    if (!lines.manual && !startKeyerThread(threadTick, periodNs(32))) {
        errorBox("%s", "CW-ajastinta ei voi käynnistää!"_cp);
        std::lock_guard<std::mutex> lock(keyerMutex);
        // Undoes the opening, so that a failed start leaves no line open and later rate changes do
        // not go to the thread.
        lines.installed = false;
        closeKeyerLine();
        return false;
    }
    return true;
}

void removeKeyer() {
    // The thread is stopped before the mutex is taken, since its tick takes the same one. The
    // flush then lifts the key while the line is still open.
    stopKeyerThread();
    std::lock_guard<std::mutex> lock(keyerMutex);
    keyer.unitDivisor = 32;
    flushLocked();
    keyer.echoIndex = keyer.sendIndex;
    lines.installed = false;
    closeKeyerLine();
}

bool portTakenByRadio() {
    int radio = lines.radioPort ? lines.radioPort() : 0;
    return radio != 0 && radio == gSettings.cwSerialPort;
}

void sendModemSpeed() {
    const uint8_t part1[] = {0x03, 'R'};
    const uint8_t part2[] = {0x03, 'X', 0x0D};
    const uint8_t part3[] = {'X', 'M', ' ', 'O', 'N', 0x0D};
    for (uint8_t b : part1) cwSerialSend(b);
    delayMs(200);
    for (uint8_t b : part2) cwSerialSend(b);
    delayMs(200);
    for (uint8_t b : part3) cwSerialSend(b);
    delayMs(200);
    cwSerialSend('C');
    cwSerialSend('W');
    cwSerialSend(' ');
    // Integer division drops the rest: speed 124 goes out as 24, and 45 as a single 9 without a
    // leading zero. The pauses alone hold the calling thread for 800 ms.
    int wpm = gCw.speed / 5;
    if (wpm / 10 != 0) cwSerialSend(static_cast<uint8_t>('0' + (wpm / 10) % 10));
    cwSerialSend(static_cast<uint8_t>('0' + wpm % 10));
    cwSerialSend(0x0D);
    delayMs(200);
    cwSerialSend(0x03);
    cwSerialSend('T');
    if (gSettings.beeps) tone(BEEP_SPEED_SET, 150);
}
}  // namespace

void openCwOutput() {
    int output = gSettings.cwOutput;
    // "Not in use" closes what was open: the old device must not go on keying.
    if (gCw.activeDevice != CW_DEVICE_NONE) closeCwOutput();
    if (output == CW_OUTPUT_NONE || output < 0 || output > CW_OUTPUT_CWDAEMON) return;
    if (output == CW_OUTPUT_CWDAEMON) {
        // The device is recorded only after a successful opening; a failure leaves CW_DEVICE_NONE,
        // and sendCwChar then drops what it gets.
        if (openCwdaemon()) gCw.activeDevice = CW_DEVICE_NETWORK;
        return;
    }
    if (output == CW_OUTPUT_MODEM || output == CW_OUTPUT_ASCII) {
        if (portTakenByRadio()) {
            errorBox("%s", "Radion ohjaus ja MODEM- tai ASCII-CW:n anto\neivät voi käyttää samaa porttia yhtäaikaa!"_cp);
            return;
        }
        if (cwSerialOpen(gSettings.cwSerialPort, 8, gSettings.cwSerialBaud, 1, 0, 0))
            gCw.activeDevice = CW_DEVICE_SERIAL;
        return;
    }
    if (installKeyer()) gCw.activeDevice = CW_DEVICE_KEYER;
}

void closeCwOutput() {
    if (gCw.activeDevice == CW_DEVICE_SERIAL) cwSerialClose();
    else if (gCw.activeDevice == CW_DEVICE_KEYER) removeKeyer();
    else if (gCw.activeDevice == CW_DEVICE_NETWORK) closeCwdaemon();
    gCw.activeDevice = CW_DEVICE_NONE;
}

void setCwSpeed(bool keepQueue) {
    if (gCw.activeDevice == CW_DEVICE_NONE || gSettings.cwOutput == CW_OUTPUT_ASCII) return;
    if (gCw.activeDevice == CW_DEVICE_SERIAL) {
        if (gSettings.cwOutput == CW_OUTPUT_MODEM) sendModemSpeed();
        return;
    }
    if (gCw.activeDevice == CW_DEVICE_NETWORK) {
        cwdaemonSetSpeed(gCw.speed, keepQueue);
        return;
    }
    std::lock_guard<std::mutex> lock(keyerMutex);
    if (!keepQueue) flushLocked();
    keyer.baseSpeed = static_cast<int16_t>(clampSpeed(gCw.speed));
    // A burst made with + or - ends here even with keepQueue; the queued text goes on at the new
    // base speed.
    keyer.sendingSpeed = keyer.baseSpeed;
    setKeyerRateLocked(keyer.sendingSpeed);
}

void sendCwChar(uint8_t ch) {
    if (gCw.activeDevice == CW_DEVICE_NONE) return;
    if (gCw.activeDevice == CW_DEVICE_SERIAL) {
        if (gSettings.cwOutput == CW_OUTPUT_MODEM || (ch != 0x0D && ch != 0x08)) cwSerialSend(ch);
        return;
    }
    if (gCw.activeDevice == CW_DEVICE_NETWORK) {
        cwdaemonChar(ch);
        return;
    }
    if (ch == 0x0D || ch == 0x08) return;
    queueCwChar(ch, gSettings.cwOutput);
}

void queueCwChar(uint8_t ch, int device) {
    {
        std::lock_guard<std::mutex> lock(keyerMutex);
        // A full ring drops the character rather than overrun what is queued.
        if (nextSlot(keyer.queueHead) == keyer.sendIndex) return;
        // Applies to the whole ring: characters still waiting move to the new device too.
        keyer.keyerDevice = static_cast<int16_t>(device);
        keyer.wordSpace = gSettings.wordSpace;
        keyer.groupLetterSpace = gSettings.groupLetterSpace;
        keyer.burstStep = gSettings.burstStep;
        keyer.cwQueue[keyer.queueHead] = ch;
        keyer.queueHead = nextSlot(keyer.queueHead);
    }
    if (lines.installed && !lines.manual) wakeKeyerThread();
}

bool keyerBusy() {
    std::lock_guard<std::mutex> lock(keyerMutex);
    return busyLocked();
}

bool hasSentChar() {
    if (gCw.activeDevice == CW_DEVICE_SERIAL) return gSettings.cwOutput == CW_OUTPUT_MODEM && cwSerialAvailable();
    if (gCw.activeDevice == CW_DEVICE_NETWORK) return cwdaemonHasSentChar();
    std::lock_guard<std::mutex> lock(keyerMutex);
    return keyer.echoIndex != keyer.sendIndex;
}

uint8_t nextSentChar() {
    if (gCw.activeDevice == CW_DEVICE_SERIAL) return gSettings.cwOutput == CW_OUTPUT_MODEM ? cwSerialReceive() : 0;
    if (gCw.activeDevice == CW_DEVICE_NETWORK) return cwdaemonNextSentChar();
    std::lock_guard<std::mutex> lock(keyerMutex);
    // 0 means nothing to fetch. The modem branch above can wait up to a second before it gives 0,
    // so ask hasSentChar first.
    if (keyer.echoIndex == keyer.sendIndex) return 0;
    uint8_t ch = keyer.cwQueue[keyer.echoIndex];
    keyer.echoIndex = nextSlot(keyer.echoIndex);
    return ch;
}

void forgetSentChars() {
    if (gCw.activeDevice == CW_DEVICE_SERIAL) {
        cwSerialFlush();
        return;
    }
    if (gCw.activeDevice == CW_DEVICE_NETWORK) {
        cwdaemonForgetSentChars();
        return;
    }
    std::lock_guard<std::mutex> lock(keyerMutex);
    keyer.echoIndex = keyer.sendIndex;
}

void delayMs(int ms) { sleepMs(ms); }

void keyerTick() {
    std::lock_guard<std::mutex> lock(keyerMutex);
    tickLocked();
}

void setKeyerRate(int speed) {
    std::lock_guard<std::mutex> lock(keyerMutex);
    setKeyerRateLocked(speed);
}

void flushKeyer() {
    std::lock_guard<std::mutex> lock(keyerMutex);
    flushLocked();
}

void setRadioPortQuery(RadioPortQuery query) { lines.radioPort = query; }

void useManualKeyer(bool on) {
    // Comes before the lock because removing the keyer takes the mutex itself, and before the
    // switch so that a running keyer is closed in the mode it was opened in.
    closeCwOutput();
    std::lock_guard<std::mutex> lock(keyerMutex);
    lines.manual = on;
    lines.events.clear();
    lines.tickNumber = 0;
}

std::vector<KeyEvent> recordedKeying() {
    std::lock_guard<std::mutex> lock(keyerMutex);
    return lines.events;
}

// A copy made under the mutex, so its indices, pattern and countdown belong to the same tick.
KeyerState keyerSnapshot() {
    std::lock_guard<std::mutex> lock(keyerMutex);
    return keyer;
}

void resetKeyer() {
    closeCwOutput();
    std::lock_guard<std::mutex> lock(keyerMutex);
    initialKeyerState();
    lines.events.clear();
    lines.tickNumber = 0;
}
