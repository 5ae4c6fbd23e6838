// SPDX-License-Identifier: GPL-3.0-or-later
// The rigctld connection thread: connect with a deadline, wait for a
// request or for the peer, send it and read its reply line with a
// deadline, notice a closed connection and reconnect.
#include "radio/rigctld.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/net_socket.h"
#include "platform/program_clock.h"
#include "radio/rigctld_protocol.h"

namespace {
constexpr int FIRST_CONNECT_WAIT_MS = 1000;  // a name look-up may take a while

enum Exchange { EXCHANGE_DONE, EXCHANGE_NO_REPLY, EXCHANGE_LOST };

struct RigLink {
    // Set before the thread starts, read-only while it runs.
    NetAddress address;
    RigFrequencyReport report = nullptr;
    int wake = -1;
    std::thread thread;
    // Under lock.
    std::mutex lock;
    std::condition_variable firstOutcome;
    bool stop = false;
    bool readWanted = false;
    uint32_t tuneHz = 0;        // 0: no tune waiting
    bool connected = false;
    int firstResult = 0;        // 0 not yet known, 1 connected, -1 failed
    bool lost = false;          // lost since the last successful connect
    RigctldEvent event = RIGCTLD_NO_NEWS;
};
RigLink rig;

bool stopAsked() {
    std::lock_guard<std::mutex> guard(rig.lock);
    return rig.stop;
}

// Drops what the peer sent unasked (a reply that came too late); LOST when
// the connection ended.
bool discardStaleInput(int fd, RigLineReader& reader) {
    char buffer[256];
    for (;;) {
        int n = netReceive(fd, buffer, sizeof buffer, 0);
        if (n == NET_TIMEOUT) break;
        if (n < 0) return false;
    }
    resetRigLineReader(reader);
    return true;
}

// Sends one request and waits for the reply of the kind it has; other lines
// (late replies to earlier requests) are passed over.
Exchange exchange(int fd, RigLineReader& reader, const char* request, int length, RigReplyKind wanted, RigReply& reply) {
    if (!discardStaleInput(fd, reader)) return EXCHANGE_LOST;
    uint64_t deadline = monotonicMs() + RIGCTLD_DEADLINE_MS;
    if (!tcpSend(fd, request, static_cast<size_t>(length), RIGCTLD_DEADLINE_MS)) return EXCHANGE_LOST;
    char buffer[128];
    for (;;) {
        uint64_t now = monotonicMs();
        if (now >= deadline) return EXCHANGE_NO_REPLY;
        int n = netReceive(fd, buffer, sizeof buffer, static_cast<int>(deadline - now));
        if (n == NET_TIMEOUT) return EXCHANGE_NO_REPLY;
        if (n < 0) return EXCHANGE_LOST;
        for (int i = 0; i < n; ++i) {
            if (!rigFeedByte(reader, buffer[i])) continue;
            RigReply r = parseRigReply(reader.line, static_cast<size_t>(reader.length));
            // A failed get answers with a report alone.
            if (r.kind == wanted || (r.kind == RIG_REPLY_REPORT && r.code != 0)) {
                reply = r;
                return EXCHANGE_DONE;
            }
        }
    }
}

void setConnected(bool connected) {
    std::lock_guard<std::mutex> guard(rig.lock);
    if (rig.firstResult == 0) {
        rig.firstResult = connected ? 1 : -1;
        rig.firstOutcome.notify_all();
    }
    if (connected && rig.lost) {
        rig.lost = false;
        rig.event = RIGCTLD_BACK;
    }
    if (!connected && rig.connected) {
        rig.lost = true;
        rig.event = RIGCTLD_LOST;
    }
    rig.connected = connected;
    if (!connected) {  // what was asked of a connection that is gone is dropped
        rig.readWanted = false;
        rig.tuneHz = 0;
    }
}

// Serves one connected turn; false when the connection is gone.
bool serveRequests(int fd, RigLineReader& reader) {
    bool read;
    uint32_t tune;
    {
        std::lock_guard<std::mutex> guard(rig.lock);
        read = rig.readWanted;
        tune = rig.tuneHz;
        rig.readWanted = false;
        rig.tuneHz = 0;
    }
    char request[RIG_REQUEST_MAX];
    RigReply reply{};
    if (tune != 0) {
        int length = rigTuneRequest(tune, request);
        if (exchange(fd, reader, request, length, RIG_REPLY_REPORT, reply) == EXCHANGE_LOST) return false;
    }
    if (read) {
        int length = rigReadFrequencyRequest(request);
        Exchange result = exchange(fd, reader, request, length, RIG_REPLY_FREQUENCY, reply);
        if (result == EXCHANGE_LOST) return false;
        if (result == EXCHANGE_DONE && reply.kind == RIG_REPLY_FREQUENCY && rig.report) rig.report(reply.hz);
    }
    return true;
}

void connectionLoop() {
    int fd = -1;
    RigLineReader reader;
    resetRigLineReader(reader);
    while (!stopAsked()) {
        if (fd < 0) {
            fd = tcpConnect(rig.address, RIGCTLD_DEADLINE_MS);
            setConnected(fd >= 0);
            if (fd < 0) {
                waitSocketOrWake(-1, rig.wake, RIGCTLD_RECONNECT_MS);
                drainWakeEvent(rig.wake);
                continue;
            }
            resetRigLineReader(reader);
        }
        int ready = waitSocketOrWake(fd, rig.wake, -1);
        drainWakeEvent(rig.wake);
        bool alive = true;
        if (ready == 1) alive = discardStaleInput(fd, reader);  // unasked bytes, or the end
        if (alive) alive = serveRequests(fd, reader);
        if (!alive) {
            closeSocket(fd);
            fd = -1;
            setConnected(false);
        }
    }
    closeSocket(fd);
    std::lock_guard<std::mutex> guard(rig.lock);
    rig.connected = false;
}

}  // namespace

bool startRigctld(const NetAddress& address, RigFrequencyReport report) {
    stopRigctld();
    rig.address = address;
    rig.report = report;
    rig.wake = openWakeEvent();
    if (rig.wake < 0) return false;
    {
        std::lock_guard<std::mutex> guard(rig.lock);
        rig.stop = false;
        rig.readWanted = false;
        rig.tuneHz = 0;
        rig.connected = false;
        rig.firstResult = 0;
        rig.lost = false;
        rig.event = RIGCTLD_NO_NEWS;
    }
    rig.thread = std::thread(connectionLoop);
    std::unique_lock<std::mutex> wait(rig.lock);
    rig.firstOutcome.wait_for(wait, std::chrono::milliseconds(FIRST_CONNECT_WAIT_MS),
                               [] { return rig.firstResult != 0; });
    return rig.firstResult == 1;
}

void stopRigctld() {
    if (rig.thread.joinable()) {
        {
            std::lock_guard<std::mutex> guard(rig.lock);
            rig.stop = true;
        }
        fireWakeEvent(rig.wake);
        rig.thread.join();
    }
    closeWakeEvent(rig.wake);
    rig.wake = -1;
    std::lock_guard<std::mutex> guard(rig.lock);
    rig.connected = false;
    rig.event = RIGCTLD_NO_NEWS;
}

bool rigctldRunning() { return rig.thread.joinable(); }

bool rigctldConnected() {
    std::lock_guard<std::mutex> guard(rig.lock);
    return rig.connected;
}

bool rigctldRequestFrequency() {
    {
        std::lock_guard<std::mutex> guard(rig.lock);
        if (!rig.connected) return false;
        rig.readWanted = true;
    }
    fireWakeEvent(rig.wake);
    return true;
}

void rigctldRequestTune(uint32_t hz) {
    if (hz == 0) return;
    {
        std::lock_guard<std::mutex> guard(rig.lock);
        if (!rig.connected) return;
        rig.tuneHz = hz;
    }
    fireWakeEvent(rig.wake);
}

RigctldEvent takeRigctldEvent() {
    std::lock_guard<std::mutex> guard(rig.lock);
    RigctldEvent event = rig.event;
    rig.event = RIGCTLD_NO_NEWS;
    return event;
}
