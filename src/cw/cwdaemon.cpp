// SPDX-License-Identifier: GPL-3.0-or-later
// cwdaemon over UDP: address, the check that keys nothing, texts and
// requests, and the peer lost and found again.
#include "cw/cwdaemon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/cw_state.h"
#include "model/settings.h"
#include "platform/cp437.h"
#include "platform/name_lookup.h"
#include "platform/net_socket.h"
#include "platform/program_clock.h"
#include "ui/dialogs.h"
#include "ui/status_message.h"

namespace {
constexpr size_t TEXT_MAX = 256;
constexpr int SENT_RING = 256;

// What the message row says about the peer; each is said once.
enum PeerNews { NEWS_NONE, NEWS_NAME_PENDING, NEWS_NAME_UNKNOWN, NEWS_REFUSED };

struct CwdaemonState {
    bool open = false;  // the output is chosen; fd may still wait for the name or the peer
    int fd = -1;
    NetAddress address;
    std::string pending;  // characters gathered up to the next carriage return
    uint8_t sent[SENT_RING];
    int sentHead = 0;     // next free
    int sentTail = 0;     // next not yet fetched
    bool limitShown = false;
    PeerNews shown = NEWS_NONE;
};
CwdaemonState peer;
uint64_t openDeadline = 0;  // limitCwdaemonOpenTo, for the next open only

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

int currentWpm() {
    bool limited = false;
    return cwdaemonWpm(gCw.speed, limited);
}

// A refusal that came back for what fd sent (on one machine at once).
bool refused(int fd, int waitMs) {
    char buffer[64];
    for (;;) {
        int n = netReceive(fd, buffer, sizeof buffer, waitMs);
        if (n == NET_FAILED) return true;
        if (n <= 0) return false;  // silence: nothing refused it
        waitMs = 0;                // cwdaemon sends nothing unasked; read on to an error
    }
}

// The first endpoint that takes a speed request without refusing it, tried
// until deadline; -1 when every one refused.
int firstListening(const NetEndpoints& endpoints, uint64_t deadline) {
    std::string probe = cwdaemonSpeedRequest(currentWpm());
    for (int i = 0; i < endpoints.count; ++i) {
        int fd = udpConnectTo(endpoints.list[i]);
        if (fd < 0) continue;
        uint64_t now = monotonicMs();
        int wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
        if (wait > CWDAEMON_PROBE_MS) wait = CWDAEMON_PROBE_MS;
        if (udpSend(fd, probe.data(), probe.size()) && !refused(fd, wait)) return fd;
        closeSocket(fd);
    }
    return -1;
}

void tell(PeerNews news) {
    if (news == peer.shown) return;
    peer.shown = news;
    const char* lead = news == NEWS_NAME_PENDING   ? "cwdaemon: osoitetta haetaan: "_cp
                       : news == NEWS_NAME_UNKNOWN ? "cwdaemon: osoitetta ei löydy: "_cp
                       : news == NEWS_REFUSED      ? "cwdaemon ei vastaa: "_cp
                                                   : nullptr;
    std::string text = lead ? lead + formatNetAddress(peer.address) : std::string();
    if (text.size() > static_cast<size_t>(STATUS_MESSAGE_CELLS)) text.resize(STATUS_MESSAGE_CELLS);
    showStatusMessage(text.c_str());
}

// A socket to a listening cwdaemon, found again when there is none;
// NEWS_NONE when there is one, else what keeps it away.
PeerNews connect() {
    if (peer.fd >= 0) return NEWS_NONE;
    // A look-up's answer is kept only for a while: a name asked again may
    // need its quick look-up, one that is slow costs only this wait.
    uint64_t deadline = monotonicMs() + CWDAEMON_PROBE_MS;
    NetEndpoints endpoints;
    int result = lookUpName(peer.address, NET_DATAGRAM, CWDAEMON_PROBE_MS, -1, endpoints);
    if (result != LOOKUP_FOUND) return result == LOOKUP_PENDING ? NEWS_NAME_PENDING : NEWS_NAME_UNKNOWN;
    peer.fd = firstListening(endpoints, deadline);
    return peer.fd >= 0 ? NEWS_NONE : NEWS_REFUSED;
}

// One datagram to cwdaemon. A send that finds the peer gone closes the
// socket and tries once more through a fresh check, which finds a cwdaemon
// started again (perhaps on the name's other address). A datagram that
// does not go out is lost like a key the keyer drops; what kept it is the
// result (NEWS_NONE: it went).
PeerNews deliver(const std::string& datagram) {
    PeerNews problem = NEWS_REFUSED;
    for (int attempt = 0; attempt < 2; ++attempt) {
        problem = connect();
        if (problem != NEWS_NONE) break;
        if (udpSend(peer.fd, datagram.data(), datagram.size()) && !refused(peer.fd, 0)) {
            tell(NEWS_NONE);
            return NEWS_NONE;
        }
        closeSocket(peer.fd);
        peer.fd = -1;
        problem = NEWS_REFUSED;
    }
    return problem;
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
    uint64_t now = monotonicMs();
    uint64_t deadline = now + CWDAEMON_OPEN_MS;
    if (openDeadline != 0) {
        deadline = openDeadline < now + CWDAEMON_OPEN_LEAST_MS ? now + CWDAEMON_OPEN_LEAST_MS
                   : openDeadline < deadline                   ? openDeadline
                                                               : deadline;
        openDeadline = 0;
    }
    NetEndpoints endpoints;
    int result = lookUpName(address, NET_DATAGRAM, static_cast<int>(deadline - now), -1, endpoints);
    if (result == LOOKUP_FAILED) {
        errorBox("cwdaemon: osoitetta ei löydy\n%.60s\nCW:n anto ei ole käytössä."_cp, formatNetAddress(address).c_str());
        return false;
    }
    peer.address = address;
    if (result == LOOKUP_PENDING) {
        // The look-up goes on alone; the first message that finds the name
        // known uses it, one that comes before says so on the message row
        // (the start's screen is not drawn yet).
        peer.open = true;
        return true;
    }
    int fd = firstListening(endpoints, deadline);
    if (fd < 0) {
        reportUnreachable(address);
        peer = CwdaemonState{};
        return false;
    }
    peer.fd = fd;
    peer.open = true;
    return true;
}

void limitCwdaemonOpenTo(uint64_t deadlineMs) { openDeadline = deadlineMs; }

void closeCwdaemon() {
    closeSocket(peer.fd);
    if (peer.shown != NEWS_NONE) showStatusMessage("");
    peer = CwdaemonState{};
}

bool cwdaemonOpen() { return peer.open; }

void cwdaemonChar(uint8_t ch) {
    if (!peer.open || ch == 0x08) return;
    if (ch != 0x0D) {
        if (peer.pending.size() < TEXT_MAX) peer.pending.push_back(static_cast<char>(ch));
        return;
    }
    if (peer.pending.empty()) return;
    std::string text = cwdaemonText(peer.pending, gCw.speed, gSettings.burstStep);
    // The speed goes first every time: a cwdaemon started again since the
    // last text is back at its own default.
    if (!text.empty()) {
        PeerNews problem = deliver(cwdaemonSpeedRequest(currentWpm()));
        if (problem == NEWS_NONE) problem = deliver(text);
        // Only a text says on the message row what kept it: a speed request
        // also goes at the start, before the screen is drawn, and goes again
        // with the next text anyway.
        tell(problem);
    }
    rememberSent(peer.pending);
    peer.pending.clear();
}

void cwdaemonSetSpeed(int charactersPerMinute, bool keepQueue) {
    if (!peer.open) return;
    if (!keepQueue) {
        peer.pending.clear();
        deliver(cwdaemonAbortRequest());
    }
    bool limited = false;
    int wpm = cwdaemonWpm(charactersPerMinute, limited);
    deliver(cwdaemonSpeedRequest(wpm));
    if (limited) {
        char text[64];
        std::snprintf(text, sizeof text, "cwdaemon: nopeus rajattu %d WPM:iin"_cp, wpm);
        showStatusMessage(text);
    } else if (peer.limitShown) {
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
