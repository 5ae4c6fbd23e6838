// SPDX-License-Identifier: GPL-3.0-or-later
// cwdaemon over UDP: address, reachability check, texts and requests.
#include "cw/cwdaemon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/net_socket.h"
#include "platform/program_clock.h"
#include "ui/dialogs.h"
#include "ui/status_message.h"

namespace {
// Characters gather in the single peer state until a carriage return, go out as one datagram, and
// are then copied to a ring from which they are read back as sent. Opening tries the addresses of
// the name in turn and fills peer only after one has answered, so a valid peer.fd is the sign that
// the output is open. Character and speed calls do nothing without it, and closing resets the
// whole state.
constexpr size_t TEXT_MAX = 256;
constexpr int SENT_RING = 256;
constexpr int MAX_ADDRESSES = 4;  // of a name; each silent one costs the probe's second

struct CwdaemonState {
    int fd = -1;
    NetAddress address;
    std::string pending;  // characters gathered up to the next carriage return
    uint8_t sent[SENT_RING];
    int sentHead = 0;     // next free
    int sentTail = 0;     // next not yet fetched
    bool limitShown = false;
};
CwdaemonState peer;

bool send(const std::string& text) { return udpSend(peer.fd, text.data(), text.size()); }

// Keeps at most 255 characters, since equal indices mean an empty ring. When the next head would
// meet the tail, the tail moves first, so the oldest unread character is lost and the newest text
// stays.
void rememberSent(const std::string& text) {
    for (char c : text) {
        int next = (peer.sentHead + 1) % SENT_RING;
        if (next == peer.sentTail) peer.sentTail = (peer.sentTail + 1) % SENT_RING;  // the oldest goes
        peer.sent[peer.sentHead] = static_cast<uint8_t>(c);
        peer.sentHead = next;
    }
}

// cwdaemon answers "h" once it has played the blank text that follows the
// reply request.
bool answers(int fd) {
    const char replyRequest[] = {static_cast<char>(CWDAEMON_ESC), 'h'};
    if (!udpSend(fd, replyRequest, sizeof replyRequest) || !udpSend(fd, " ", 1)) return false;
    // One deadline covers the whole wait: a datagram that does not begin with h is skipped, and
    // the next receive gets only the time left, so stray replies cannot prolong the probe.
    uint64_t deadline = monotonicMs() + CWDAEMON_PROBE_MS;
    char buffer[64];
    for (;;) {
        uint64_t now = monotonicMs();
        if (now >= deadline) return false;
        int n = netReceive(fd, buffer, sizeof buffer, static_cast<int>(deadline - now));
        if (n < 0 || n == NET_TIMEOUT) return false;  // refused, or silence
        if (buffer[0] == 'h') return true;
    }
}

void reportUnreachable(const NetAddress& address) {
    errorBox("cwdaemon ei vastaa osoitteessa\n%.60s\nCW:n anto ei ole käytössä."_cp, formatNetAddress(address).c_str());
}
}  // namespace

bool cwdaemonAddress(NetAddress& address, std::string& bad) {
    const char* text = std::getenv("KARVELO_CWDAEMON");
    bad = text ? text : "";
    return parseNetAddress(bad, "localhost", CWDAEMON_DEFAULT_PORT, address);
}

int cwdaemonWpm(int charactersPerMinute, bool& limited) {
    // Adding 2 before the integer division rounds to the nearest: 122 gives 124 / 5 = 24 and 123
    // gives 125 / 5 = 25. 17 comes out as 3 and is raised to 4 with limited set.
    int wpm = (charactersPerMinute + 2) / 5;
    limited = false;
    if (wpm < CWDAEMON_MIN_WPM) {
        wpm = CWDAEMON_MIN_WPM;
        limited = true;
    } else if (wpm > CWDAEMON_MAX_WPM) {
        wpm = CWDAEMON_MAX_WPM;
        limited = true;
    }
    return wpm;
}

std::string cwdaemonSpeedRequest(int wpm) { return std::string(1, static_cast<char>(CWDAEMON_ESC)) + "2" + std::to_string(wpm); }

std::string cwdaemonAbortRequest() { return std::string(1, static_cast<char>(CWDAEMON_ESC)) + "4"; }

bool openCwdaemon() {
    closeCwdaemon();
    NetAddress address;
    std::string bad;
    if (!cwdaemonAddress(address, bad)) {
        errorBox("KARVELO_CWDAEMON: väärä osoite\n%.40s\nCW:n anto ei ole käytössä."_cp, bad.c_str());
        return false;
    }
    int fd = -1;
    for (int n = 0; fd < 0 && n < MAX_ADDRESSES; ++n) {
        fd = udpConnect(address, n);
        if (fd < 0) break;  // no more addresses
        if (!answers(fd)) {
            closeSocket(fd);
            // Back to -1 so that the loop goes on to the next address.
            fd = -1;
        }
    }
    if (fd < 0) {
        reportUnreachable(address);
        return false;
    }
    peer.fd = fd;
    peer.address = address;
    return true;
}

void closeCwdaemon() {
    closeSocket(peer.fd);
    peer = CwdaemonState{};
}

bool cwdaemonOpen() { return peer.fd >= 0; }

void cwdaemonChar(uint8_t ch) {
    if (peer.fd < 0 || ch == 0x08) return;
    if (ch != 0x0D) {
        // Past 256 characters the rest of the message is dropped; the carriage return still sends
        // the first 256.
        if (peer.pending.size() < TEXT_MAX) peer.pending.push_back(static_cast<char>(ch));
        return;
    }
    if (peer.pending.empty()) return;
    // A datagram that does not go out is lost like a key the keyer drops;
    // the operator hears it and sends again.
    send(peer.pending);
    rememberSent(peer.pending);
    peer.pending.clear();
}

void cwdaemonSetSpeed(int charactersPerMinute, bool keepQueue) {
    if (peer.fd < 0) return;
    if (!keepQueue) {
        // Half-gathered text goes as well, or it would be joined to the start of the next message.
        peer.pending.clear();
        send(cwdaemonAbortRequest());
    }
    bool limited = false;
    int wpm = cwdaemonWpm(charactersPerMinute, limited);
    send(cwdaemonSpeedRequest(wpm));
    if (limited) {
        char text[64];
        std::snprintf(text, sizeof text, "cwdaemon: nopeus rajattu %d WPM:iin"_cp, wpm);
        showStatusMessage(text);
    } else if (peer.limitShown) {
        // The row is cleared only when the previous speed was limited, so ordinary speed changes
        // leave it alone.
        showStatusMessage("");
    }
    peer.limitShown = limited;
}

bool cwdaemonHasSentChar() { return peer.sentTail != peer.sentHead; }

uint8_t cwdaemonNextSentChar() {
    if (peer.sentTail == peer.sentHead) return 0;
    uint8_t c = peer.sent[peer.sentTail];
    peer.sentTail = (peer.sentTail + 1) % SENT_RING;
    return c;
}

void cwdaemonForgetSentChars() { peer.sentTail = peer.sentHead; }
