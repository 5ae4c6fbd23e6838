// SPDX-License-Identifier: GPL-3.0-or-later
// Key input. The terminal path: flush the screen, sleep in poll() on standard
// input, the signal/wake pipe and the registered wake descriptors, and feed
// what arrives to the key decoder. The test path: a queue of key codes.
#include "platform/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/key_codes.h"
#include "platform/key_decoder.h"
#include "platform/program_clock.h"
#include "platform/terminal.h"

namespace {
constexpr int INPUT_FD = 0;
constexpr int MAX_WAKE_FDS = 8;

struct TestKeys {
    bool on = false;
    std::deque<int> queue;
    int starved = 0;
};
TestKeys testKeys;

struct TerminalKeys {
    KeyDecoder decoder{};
    std::deque<int> ready;     // decoded, not yet returned
    bool inputClosed = false;  // end of file on standard input
    std::vector<int> wakeFds;  // extra descriptors that end a wait
};
TerminalKeys terminalKeys;

// Reads what standard input holds now (never blocks: called after poll said
// so, or with a zero timeout) and decodes it.
void readInput(uint64_t now) {
    uint8_t buffer[256];
    ssize_t n = read(INPUT_FD, buffer, sizeof buffer);
    if (n == 0) {
        terminalKeys.inputClosed = true;  // the terminal is gone: like SIGHUP
        requestExternalEnd();
        return;
    }
    if (n < 0) {
        if (errno != EINTR && errno != EAGAIN) {
            terminalKeys.inputClosed = true;
            requestExternalEnd();
        }
        return;
    }
    std::vector<int> keys;
    decodeKeyBytes(terminalKeys.decoder, buffer, static_cast<size_t>(n), now, keys);
    terminalKeys.ready.insert(terminalKeys.ready.end(), keys.begin(), keys.end());
}

void expireDecoder(uint64_t now) {
    std::vector<int> keys;
    decodeKeyBytes(terminalKeys.decoder, nullptr, 0, now, keys);
    terminalKeys.ready.insert(terminalKeys.ready.end(), keys.begin(), keys.end());
}

int takeReady() {
    int k = terminalKeys.ready.front();
    terminalKeys.ready.pop_front();
    terminalKeyArrived();
    return k;
}

// One poll: waits at most waitMs (-1 for ever) for input or a wake. Returns
// false when a wake descriptor or the signal pipe ended the wait.
bool waitOnce(int waitMs, bool withExtras) {
    pollfd fds[2 + MAX_WAKE_FDS];
    int count = 0;
    bool withInput = !terminalKeys.inputClosed && terminalIsOpen();
    if (withInput) fds[count++] = {INPUT_FD, POLLIN, 0};
    int wake = terminalWakeFd();
    int wakeIndex = -1;
    if (wake >= 0) {
        wakeIndex = count;
        fds[count++] = {wake, POLLIN, 0};
    }
    int firstExtra = count;
    if (withExtras)
        for (int fd : terminalKeys.wakeFds) fds[count++] = {fd, POLLIN, 0};
    int r = poll(fds, count, waitMs);
    if (r <= 0) return true;  // timeout or EINTR
    bool woken = false;
    if (wakeIndex >= 0 && fds[wakeIndex].revents) {
        drainTerminalWake();
        woken = true;
    }
    for (int i = firstExtra; i < count; ++i)
        if (fds[i].revents) woken = true;
    if (withInput && fds[0].revents) {
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput(monotonicMs());
        if (fds[0].revents & POLLNVAL) {
            terminalKeys.inputClosed = true;
            requestExternalEnd();
        }
    }
    return !woken;
}
}  // namespace

void useTestKeys(bool on) {
    testKeys.on = on;
    testKeys.queue.clear();
    testKeys.starved = 0;
}

void queueTestKeys(std::initializer_list<int> keys) {
    for (int k : keys) testKeys.queue.push_back(k);
}

void queueTestText(const char* text) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        testKeys.queue.push_back(*p);
}

int testKeysLeft() { return static_cast<int>(testKeys.queue.size()); }

bool keyWaiting() {
    if (testKeys.on) return !testKeys.queue.empty();
    if (!terminalKeys.ready.empty()) return true;
    if (terminalKeys.inputClosed || !terminalIsOpen()) return false;
    pollfd p{INPUT_FD, POLLIN, 0};
    if (poll(&p, 1, 0) > 0) readInput(monotonicMs());
    expireDecoder(monotonicMs());
    return !terminalKeys.ready.empty();
}

int pollKey(int timeoutMs) {
    if (testKeys.on) {
        if (!testKeys.queue.empty()) {
            int k = testKeys.queue.front();
            testKeys.queue.pop_front();
            return k;
        }
        if (timeoutMs >= 0) return KEY_NONE;
        if (++testKeys.starved > 10000) {
            std::fprintf(stderr, "test key queue exhausted\n");
            std::abort();
        }
        return KEY_ESC;
    }

    serviceSignals();
    if (externalEndInProgress()) return KEY_ESC;  // on the way out: cancel every dialog
    if (!terminalKeys.ready.empty()) return takeReady();
    if (!terminalIsOpen()) {
        // No terminal (standard input is not one): nothing to read. A timed
        // wait still takes its time; a wait for ever would never end, so it
        // answers ESC, which cancels whatever asked.
        if (timeoutMs < 0) return KEY_ESC;
        waitOnce(timeoutMs, true);
        serviceSignals();
        return KEY_NONE;
    }
    flushScreen();

    uint64_t start = monotonicMs();
    for (;;) {
        uint64_t now = monotonicMs();
        expireDecoder(now);
        if (!terminalKeys.ready.empty()) return takeReady();
        int wait = -1;
        if (timeoutMs >= 0) {
            uint64_t elapsed = now - start;
            if (elapsed >= static_cast<uint64_t>(timeoutMs)) return KEY_NONE;
            wait = timeoutMs - static_cast<int>(elapsed);
        }
        int escWait = keyDecoderWaitMs(terminalKeys.decoder, now);
        if (escWait >= 0 && (wait < 0 || escWait < wait)) wait = escWait;
        if (terminalKeys.inputClosed && wait < 0) wait = 100;  // still watch the signals
        // A wait for ever is for a key only; the wake descriptors matter to
        // callers with a timeout, whose idle work serves them.
        bool keepWaiting = waitOnce(wait, timeoutMs >= 0);
        serviceSignals();
        if (!terminalKeys.ready.empty()) return takeReady();
        if (!keepWaiting) {
            flushScreen();  // a window resize or another part's event: show it
            expireDecoder(monotonicMs());
            if (!terminalKeys.ready.empty()) return takeReady();
            if (timeoutMs >= 0) return KEY_NONE;
        }
    }
}

void setExtraWakeFd(int fd) {
    if (fd < 0) return;
    auto& fds = terminalKeys.wakeFds;
    if (std::find(fds.begin(), fds.end(), fd) != fds.end()) return;
    if (static_cast<int>(fds.size()) < MAX_WAKE_FDS) fds.push_back(fd);
}

void clearExtraWakeFd(int fd) {
    auto& fds = terminalKeys.wakeFds;
    fds.erase(std::remove(fds.begin(), fds.end(), fd), fds.end());
}

void wakeKeyWait() { wakeTerminalWait(); }
