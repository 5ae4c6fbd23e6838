// SPDX-License-Identifier: GPL-3.0-or-later
// Key reading in the program's codes (1-255 characters, 256 + scan code for
// extended keys, 512 the radio's band change), the idle work done while
// waiting, the insert-mode cursor and the upper-casing of Finnish letters.
#include <chrono>

#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/program_clock.h"
#include "platform/video_memory.h"
#include "ui/idle_wait.h"
#include "ui/screen.h"
#include "ui/status_message.h"

namespace {

struct KeyHooks {
    IdleHook clockTick = nullptr;
    IdleHook cwService = nullptr;
    IdleHook everySecond = nullptr;
    EventCheck radioEvent = nullptr;
    EventCheck turnsNeeded = nullptr;
    KeyReadObserver observer = nullptr;
    uint64_t lastSecondMs = 0;  // when the once-a-second hook last ran (monotonic)
};
KeyHooks hooks;

// A poll that answers without waiting at all, many times in a row, is the test
// key queue run dry; the blocking read then ends the wait (it answers Esc and
// counts the starved read) instead of spinning for ever.
struct PollWatch {
    int quickEmpties = 0;
    bool stalled(std::chrono::steady_clock::time_point started) {
        auto spent = std::chrono::steady_clock::now() - started;
        if (spent >= std::chrono::milliseconds(1)) {
            quickEmpties = 0;
            return false;
        }
        return ++quickEmpties > 100000;
    }
};

int blockingRead() {
    for (;;) {
        int key = pollKey(-1);
        if (key != KEY_NONE) return key;
    }
}

// One slice of waiting: a key, or KEY_NONE after the slice (until the
// clock's next second, or a short turn while a part needs one).
int pollSlice(PollWatch& watch) {
    auto started = std::chrono::steady_clock::now();
    int key = pollKey(idleWaitMsNow());
    if (key == KEY_NONE && watch.stalled(started)) return blockingRead();
    return key;
}

}  // namespace

void runSecondWork() {
    if (!hooks.everySecond) return;
    // The idle wait wakes on the clock's seconds, a few milliseconds either
    // way: a turn a little early still counts as the next second.
    uint64_t now = monotonicMs();
    if (hooks.lastSecondMs != 0 && now - hooks.lastSecondMs < 900) return;
    hooks.lastSecondMs = now;
    hooks.everySecond();
}

namespace {
void runIdleWork() {
    if (hooks.clockTick) hooks.clockTick();
    if (hooks.cwService) hooks.cwService();
    runSecondWork();
}
}  // namespace

void setIdleTurnCheck(EventCheck check) { hooks.turnsNeeded = check; }
bool idleTurnsNeeded() { return hooks.turnsNeeded && hooks.turnsNeeded(); }
void setSecondHook(IdleHook everySecond) { hooks.everySecond = everySecond; }

void setIdleHooks(IdleHook clockTick, IdleHook cwService) {
    if (clockTick) hooks.clockTick = clockTick;
    if (cwService) hooks.cwService = cwService;
}
void setClockIdleHook(IdleHook clockTick) { hooks.clockTick = clockTick; }
void setCwIdleHook(IdleHook cwService) { hooks.cwService = cwService; }
void setRadioEventCheck(EventCheck check) { hooks.radioEvent = check; }
void setKeyReadObserver(KeyReadObserver observer) { hooks.observer = observer; }

namespace {
// Every key read ends a notice on the message row.
int keyRead(int key) {
    clearNoticeOnKey(key);
    return key;
}
}  // namespace

int readKey() {
    if (gScreen.restartPending) return KEY_ESC;  // every dialog returns to the main loop
    if (hooks.observer) hooks.observer();
    return keyRead(blockingRead());
}

int waitKey() {
    if (gScreen.restartPending) return KEY_ESC;  // every dialog returns to the main loop
    if (hooks.observer) hooks.observer();
    PollWatch watch;
    for (;;) {
        int key = pollSlice(watch);
        if (key != KEY_NONE) return keyRead(key);
        runIdleWork();
    }
}

int waitKeyOrEvent() {
    if (gScreen.restartPending) return KEY_ESC;  // every dialog returns to the main loop
    if (hooks.observer) hooks.observer();
    PollWatch watch;
    for (;;) {
        if (hooks.radioEvent && hooks.radioEvent()) return KEY_RADIO_EVENT;
        int key = pollSlice(watch);
        if (key != KEY_NONE) return keyRead(key);
        if (hooks.radioEvent && hooks.radioEvent()) return KEY_RADIO_EVENT;
        runIdleWork();
    }
}

// Block cursor while inserting, underline while overwriting (scan lines of
// the monochrome and the colour adapter).
void toggleInsertMode() {
    gScreen.insertMode = gScreen.insertMode ? 0 : 1;
    bool on = gScreen.insertMode != 0;
    if (gScreen.monochromeAdapter) {
        gVideo.cursorStartLine = on ? 9 : 11;
        gVideo.cursorEndLine = 12;
    } else {
        gVideo.cursorStartLine = on ? 4 : 6;
        gVideo.cursorEndLine = 7;
    }
}

uint8_t upcase(uint8_t ch) {
    switch (ch) {
        case 0x84: return 0x8E;  // ä -> Ä
        case 0x94: return 0x99;  // ö -> Ö
        case 0x86: return 0x8F;  // å -> Å
        case 0x81: return 0x9A;  // ü -> Ü
        default: break;
    }
    if (ch >= 'a' && ch <= 'z') return static_cast<uint8_t>(ch - 'a' + 'A');
    return ch;
}
