// SPDX-License-Identifier: GPL-3.0-or-later
// The CW output: the own keyer (speaker, a COM line's DTR, an LPT line's
// control bit 0) driven by the keyer thread, a serial CW device (Modem,
// Ascii), or cwdaemon over the network; the queue of characters to send, the element timing, the echo of
// sent characters and the millisecond delay.
//
// The keyer state is shared with the keyer thread: every access goes through
// these functions, which hold the keyer's lock.
#pragma once
#include <cstdint>
#include <vector>

#include "model/cw_state.h"

inline constexpr int CW_QUEUE_SIZE = 128;
inline constexpr int CW_DEVICE_NONE = 0;
inline constexpr int CW_DEVICE_SERIAL = 1;
inline constexpr int CW_DEVICE_KEYER = 2;
inline constexpr int CW_DEVICE_NETWORK = 3;  // cwdaemon
inline constexpr int CW_OUTPUT_SPEAKER = 0;
inline constexpr int CW_OUTPUT_MODEM = 8;
inline constexpr int CW_OUTPUT_ASCII = 9;
inline constexpr int CW_OUTPUT_NONE = 10;
inline constexpr int CW_OUTPUT_CWDAEMON = 11;
inline constexpr int SPEAKER_HZ = 597;  // 1193182 / 2000, the PC speaker's divisor
inline constexpr int MIN_CW_SPEED = 1;
inline constexpr int MAX_CW_SPEED = 499;

struct KeyerState {
    uint8_t cwQueue[CW_QUEUE_SIZE];
    int queueHead;   // next free slot
    int sendIndex;   // being sent or next to send
    int echoIndex;   // next sent character not yet fetched
    int16_t keyerDevice;
    uint16_t elementPattern;
    uint8_t elementsLeft;
    uint16_t tickCountdown;
    int16_t sendingSpeed;
    int16_t baseSpeed;         // gCw.speed as setCwSpeed applied it ('$')
    int16_t wordSpace;         // the settings, taken with each queued character
    int16_t groupLetterSpace;
    int16_t burstStep;
    uint8_t unitShift;
    uint8_t chainShift, chainLimit, chainCounter;
    uint16_t keyerTicks;
    int16_t keyerDivisorHigh;
    int unitDivisor;           // u: the timer divisor is u x 2048
    uint32_t biosTicks;        // interrupts that would go on to the BIOS clock
};

// One change of the key line, for tests: the tick it happened on.
struct KeyEvent {
    uint32_t tick;
    bool down;
};

// Opens the device of cwOutput, closing what was open; a device that cannot
// be opened is reported and left closed (gCw.activeDevice 0).
void openCwOutput();
void closeCwOutput();
// Start-up: open the output, the speeds from the settings, the rate. The
// program started at startedMs (of monotonicMs): a network output waits
// for its peer's name only within the start's first second.
void startCwOutput(uint64_t startedMs);
void setCwSpeed(bool keepQueue);
void sendCwChar(uint8_t ch);
bool hasSentChar();
// True while the keyer has an element, a pause or a queued character.
bool keyerBusy();
uint8_t nextSentChar();
void forgetSentChars();
// Waits about ms milliseconds.
void delayMs(int ms);

// The keyer's own steps (keyer thread; tests call keyerTick directly).
void keyerTick();
void setKeyerRate(int speed);
void queueCwChar(uint8_t ch, int device);
void flushKeyer();

// The radio's port while radio control is on (0: none), for the port check
// of the Modem and Ascii outputs; set by the radio code.
using RadioPortQuery = int (*)();
void setRadioPortQuery(RadioPortQuery query);

// Tests: no keyer thread (ticks come from keyerTick calls), no device opened
// for the keyer outputs, and every key change recorded with its tick.
void useManualKeyer(bool on);
std::vector<KeyEvent> recordedKeying();
KeyerState keyerSnapshot();
// Everything back to the start of a run (closes what is open).
void resetKeyer();
