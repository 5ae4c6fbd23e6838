// SPDX-License-Identifier: GPL-3.0-or-later
// The rigctld connection thread: connect with a deadline, ask \chk_vfo,
// then wait for a request or for the peer, send one request at a time and
// take the next line as its reply, notice a closed or silent connection
// and reconnect.
//
// The thread's state lives in a shared record that the thread holds too:
// a thread caught in a name look-up or a connect when the program ends is
// let go (detached) and still has its state while it finishes.
#include "radio/rigctld.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/net_socket.h"
#include "platform/program_clock.h"
#include "radio/rigctld_protocol.h"

namespace {
constexpr int STOP_WAIT_MS = 400;    // the thread's last unkey fits in this
constexpr int UNKEY_AT_END_MS = 150;
constexpr int NO_PTT = -1;

std::atomic<int> linksAlive{0};

enum Exchange {
    EXCHANGE_DONE,     // the reply came in time
    EXCHANGE_LATE,     // it came, after RIGCTLD_REPLY_MS
    EXCHANGE_LOST,     // the connection closed or stayed silent
    EXCHANGE_STOPPED,  // the program asked the thread to end
};

struct RigLink {
    // Set before the thread starts, read-only while it runs.
    NetAddress address;
    RigFrequencyReport report = nullptr;
    int wake = -1;
    // The thread's alone.
    RigLineReader reader{};
    bool pttKeyed = false;  // the last PTT rigctld took was on
    // Under lock.
    std::mutex lock;
    std::condition_variable changed;
    bool stop = false;
    bool ended = false;
    bool readWanted = false;
    bool readOut = false;       // a read is out or waiting
    uint32_t tuneHz = 0;        // 0: no tune waiting
    uint32_t tunesAsked = 0;    // a read sent before a tune was asked reads the old band
    int pttWanted = NO_PTT;     // 0 or 1 waiting to go out
    RigPttOutcome pttOutcome = RIG_PTT_IDLE;
    bool connected = false;
    bool vfoMode = false;
    int firstResult = 0;        // 0 not yet known, 1 connected, -1 failed
    bool startGaveUp = false;   // start-up stopped waiting before firstResult
    bool lost = false;          // lost since the last connect
    RigctldNews news{};

    RigLink() { ++linksAlive; }
    ~RigLink() {
        closeWakeEvent(wake);
        --linksAlive;
    }
};

struct RigThread {
    std::shared_ptr<RigLink> link;
    std::thread thread;
};
RigThread rig;

bool stopAsked(RigLink& l) {
    std::lock_guard<std::mutex> guard(l.lock);
    return l.stop;
}

// Reads what came while nothing was asked (rigctld sends nothing unasked):
// false when the connection ended.
bool dropUnaskedInput(int fd, RigLink& l) {
    char buffer[256];
    for (;;) {
        int n = netReceive(fd, buffer, sizeof buffer, 0);
        if (n == NET_TIMEOUT) break;
        if (n < 0) return false;
    }
    resetRigLineReader(l.reader);
    return true;
}

// Sends one request and reads the next line as its reply. overdue, when
// given, runs once when RIGCTLD_REPLY_MS pass without the reply.
template <typename Overdue>
Exchange exchange(int fd, RigLink& l, const char* request, int length, RigReply& reply, Overdue overdue) {
    if (!tcpSend(fd, request, static_cast<size_t>(length), RIGCTLD_REPLY_MS)) return EXCHANGE_LOST;
    const uint64_t sent = monotonicMs();
    bool late = false;
    char buffer[128];
    for (;;) {
        uint64_t now = monotonicMs();
        if (!late && now - sent >= static_cast<uint64_t>(RIGCTLD_REPLY_MS)) {
            late = true;
            overdue();
        }
        if (now - sent >= static_cast<uint64_t>(RIGCTLD_SILENCE_MS)) return EXCHANGE_LOST;
        uint64_t until = sent + (late ? RIGCTLD_SILENCE_MS : RIGCTLD_REPLY_MS);
        int ready = waitSocketOrWake(fd, l.wake, static_cast<int>(until - now));
        if (ready == 2) {
            drainWakeEvent(l.wake);  // a new request waits its turn; a stop does not
            if (stopAsked(l)) return EXCHANGE_STOPPED;
            continue;
        }
        if (ready != 1) continue;
        int n = netReceive(fd, buffer, sizeof buffer, 0);
        if (n == NET_TIMEOUT) continue;
        if (n < 0) return EXCHANGE_LOST;
        for (int i = 0; i < n; ++i) {
            if (!rigFeedByte(l.reader, buffer[i])) continue;
            reply = parseRigReply(l.reader.line, static_cast<size_t>(l.reader.length));
            // One line a reply: what follows in this read came unasked.
            resetRigLineReader(l.reader);
            return late ? EXCHANGE_LATE : EXCHANGE_DONE;
        }
    }
}

Exchange exchange(int fd, RigLink& l, const char* request, int length, RigReply& reply) {
    return exchange(fd, l, request, length, reply, [] {});
}

// After connecting: rigctld's answer to \chk_vfo makes the connection.
bool greet(int fd, RigLink& l) {
    char request[RIG_REQUEST_MAX];
    int length = rigCheckVfoRequest(request);
    if (!tcpSend(fd, request, static_cast<size_t>(length), RIGCTLD_REPLY_MS)) return false;
    // The line itself is read here rather than through exchange(): its
    // words are not a reply parseRigReply knows.
    const uint64_t sent = monotonicMs();
    char buffer[128];
    for (;;) {
        uint64_t now = monotonicMs();
        if (now - sent >= static_cast<uint64_t>(RIGCTLD_SILENCE_MS)) return false;
        int ready = waitSocketOrWake(fd, l.wake, static_cast<int>(sent + RIGCTLD_SILENCE_MS - now));
        if (ready == 2) {
            drainWakeEvent(l.wake);
            if (stopAsked(l)) return false;
            continue;
        }
        if (ready != 1) continue;
        int n = netReceive(fd, buffer, sizeof buffer, 0);
        if (n == NET_TIMEOUT) continue;
        if (n < 0) return false;
        for (int i = 0; i < n; ++i) {
            if (!rigFeedByte(l.reader, buffer[i])) continue;
            bool vfo = rigVfoModeReply(l.reader.line, static_cast<size_t>(l.reader.length));
            resetRigLineReader(l.reader);
            std::lock_guard<std::mutex> guard(l.lock);
            l.vfoMode = vfo;
            return true;
        }
    }
}

void setConnected(RigLink& l) {
    std::lock_guard<std::mutex> guard(l.lock);
    if (l.firstResult == 0) l.firstResult = 1;
    if (l.lost) {
        l.lost = false;
        l.news.flags |= RIGCTLD_NEWS_BACK;
    }
    l.connected = true;
    l.changed.notify_all();
}

// A connect or its greeting failed, or a connection went.
void setDisconnected(RigLink& l) {
    std::lock_guard<std::mutex> guard(l.lock);
    if (l.firstResult == 0) {
        l.firstResult = -1;
        if (l.startGaveUp) {
            l.news.flags |= RIGCTLD_NEWS_UNREACHED;
            l.lost = true;  // a later connect is news too
        }
    }
    if (l.connected) {
        l.lost = true;
        l.news.flags |= RIGCTLD_NEWS_LOST;
        if (l.pttOutcome == RIG_PTT_PENDING) {  // its reply never came
            l.pttOutcome = RIG_PTT_FAILED;
            l.news.flags |= RIGCTLD_NEWS_PTT_FAILED;
            l.news.pttCode = 0;
        }
    }
    l.connected = false;
    l.vfoMode = false;
    // What was asked of a connection that is gone is dropped, but an unkey
    // never is: a transmitter keyed before the loss is unkeyed on the next.
    l.readWanted = l.readOut = false;
    l.tuneHz = 0;
    if (l.pttWanted == 1) l.pttWanted = NO_PTT;
    if (l.pttKeyed) l.pttWanted = 0;
    l.changed.notify_all();
}

void noteTuneFailure(RigLink& l, int code) {
    std::lock_guard<std::mutex> guard(l.lock);
    l.news.flags |= RIGCTLD_NEWS_TUNE_FAILED;
    l.news.tuneCode = code;
}

void notePttFailure(RigLink& l, int code) {
    std::lock_guard<std::mutex> guard(l.lock);
    if (l.pttWanted == NO_PTT) l.pttOutcome = RIG_PTT_FAILED;  // a newer request keeps it pending
    l.news.flags |= RIGCTLD_NEWS_PTT_FAILED;
    l.news.pttCode = code;
}

// One request that rigctld answers with "RPRT": the exchange's result, with
// reply holding what came. failed runs once when the request failed: at
// the reply deadline, or with rigctld's negative code.
template <typename Failed>
Exchange command(int fd, RigLink& l, const char* request, int length, RigReply& reply, Failed failed) {
    reply = RigReply{};
    bool saidFailed = false;
    Exchange result = exchange(fd, l, request, length, reply, [&] {
        saidFailed = true;
        failed(0);
    });
    bool ok = (result == EXCHANGE_DONE || result == EXCHANGE_LATE) && reply.kind == RIG_REPLY_REPORT && reply.code >= 0;
    if (!ok && !saidFailed && result != EXCHANGE_STOPPED) failed(reply.kind == RIG_REPLY_REPORT ? reply.code : 0);
    return result;
}

bool tookIt(Exchange result, const RigReply& reply) {
    return (result == EXCHANGE_DONE || result == EXCHANGE_LATE) && reply.kind == RIG_REPLY_REPORT && reply.code >= 0;
}

// Keys or unkeys. The transmitter counts as keyed from the moment a key
// request goes out until rigctld has taken an unkey, even a late one.
Exchange switchPtt(int fd, RigLink& l, bool on, bool vfo) {
    char request[RIG_REQUEST_MAX];
    int length = rigPttRequest(on, vfo, request);
    if (on) l.pttKeyed = true;
    RigReply reply;
    Exchange result = command(fd, l, request, length, reply, [&](int code) { notePttFailure(l, code); });
    if (tookIt(result, reply)) {
        std::lock_guard<std::mutex> guard(l.lock);
        if (!on) l.pttKeyed = false;
        if (result == EXCHANGE_DONE && l.pttWanted == NO_PTT) l.pttOutcome = RIG_PTT_DONE;
    }
    return result;
}

// Serves what is waiting, one request at a time, PTT first; false when the
// connection is gone.
bool serveRequests(int fd, RigLink& l) {
    for (;;) {
        int ptt;
        uint32_t tune, tunesAsked;
        bool read, vfo;
        {
            std::lock_guard<std::mutex> guard(l.lock);
            if (l.stop) return true;
            ptt = l.pttWanted;
            tune = l.tuneHz;
            read = l.readWanted;
            vfo = l.vfoMode;
            tunesAsked = l.tunesAsked;
            if (ptt != NO_PTT) l.pttWanted = NO_PTT;
            else if (tune != 0) l.tuneHz = 0;
            else if (read) l.readWanted = false;
            else return true;
        }
        Exchange result;
        RigReply reply{};
        char request[RIG_REQUEST_MAX];
        if (ptt != NO_PTT) {
            result = switchPtt(fd, l, ptt == 1, vfo);
        } else if (tune != 0) {
            int length = rigTuneRequest(tune, vfo, request);
            result = command(fd, l, request, length, reply, [&](int code) { noteTuneFailure(l, code); });
            if (result == EXCHANGE_DONE && tookIt(result, reply)) {
                std::lock_guard<std::mutex> guard(l.lock);
                l.news.flags |= RIGCTLD_NEWS_TUNED;
            }
        } else {
            int length = rigReadFrequencyRequest(vfo, request);
            result = exchange(fd, l, request, length, reply);
            std::lock_guard<std::mutex> guard(l.lock);
            l.readOut = l.readWanted;
            // Reported under the lock, so that nothing is reported once a
            // stop has been asked (the program may be ending).
            if (result == EXCHANGE_DONE && reply.kind == RIG_REPLY_FREQUENCY && l.report && !l.stop &&
                l.tunesAsked == tunesAsked)
                l.report(reply.hz);
        }
        if (result == EXCHANGE_LOST) return false;
        if (result == EXCHANGE_STOPPED) return true;
    }
}

// The last thing on a connection: a transmitter keyed through it is
// unkeyed, with a short wait for rigctld to take it.
void unkeyAtEnd(int fd, RigLink& l) {
    if (fd < 0 || !l.pttKeyed) return;
    bool vfo;
    {
        std::lock_guard<std::mutex> guard(l.lock);
        vfo = l.vfoMode;
    }
    char request[RIG_REQUEST_MAX];
    int length = rigPttRequest(false, vfo, request);
    if (!tcpSend(fd, request, static_cast<size_t>(length), UNKEY_AT_END_MS)) return;
    char buffer[64];
    netReceive(fd, buffer, sizeof buffer, UNKEY_AT_END_MS);
}

void connectionLoop(std::shared_ptr<RigLink> link) {
    RigLink& l = *link;
    int fd = -1;
    while (!stopAsked(l)) {
        bool alive = true;
        if (fd < 0) {
            fd = tcpConnect(l.address, RIGCTLD_CONNECT_MS);
            resetRigLineReader(l.reader);
            if (fd >= 0 && !greet(fd, l)) {
                closeSocket(fd);
                fd = -1;
            }
            if (fd < 0) {
                setDisconnected(l);
                if (stopAsked(l)) break;
                waitSocketOrWake(-1, l.wake, RIGCTLD_RECONNECT_MS);
                drainWakeEvent(l.wake);
                continue;
            }
            setConnected(l);  // what waits from before it (an unkey) goes out at once
        } else {
            int ready = waitSocketOrWake(fd, l.wake, -1);
            drainWakeEvent(l.wake);
            if (ready == 1 && !dropUnaskedInput(fd, l)) alive = false;  // unasked bytes, or the end
        }
        if (alive) alive = serveRequests(fd, l);
        if (!alive) {
            closeSocket(fd);
            fd = -1;
            setDisconnected(l);
        }
    }
    unkeyAtEnd(fd, l);
    closeSocket(fd);
    std::lock_guard<std::mutex> guard(l.lock);
    l.connected = false;
    l.ended = true;
    l.changed.notify_all();
}

}  // namespace

RigctldStart startRigctld(const NetAddress& address, RigFrequencyReport report) {
    stopRigctld();
    auto link = std::make_shared<RigLink>();
    link->address = address;
    link->report = report;
    link->wake = openWakeEvent();
    if (link->wake < 0) return RIGCTLD_START_FAILED;
    resetRigLineReader(link->reader);
    rig.link = link;
    rig.thread = std::thread(connectionLoop, link);
    std::unique_lock<std::mutex> wait(link->lock);
    link->changed.wait_for(wait, std::chrono::milliseconds(RIGCTLD_START_WAIT_MS),
                           [&] { return link->firstResult != 0; });
    if (link->firstResult == 0) {
        link->startGaveUp = true;
        return RIGCTLD_START_PENDING;
    }
    return link->firstResult == 1 ? RIGCTLD_START_CONNECTED : RIGCTLD_START_FAILED;
}

void stopRigctld() {
    std::shared_ptr<RigLink> link = std::move(rig.link);
    rig.link.reset();
    if (!rig.thread.joinable()) return;
    bool ended;
    {
        std::unique_lock<std::mutex> wait(link->lock);
        link->stop = true;
        fireWakeEvent(link->wake);
        ended = link->changed.wait_for(wait, std::chrono::milliseconds(STOP_WAIT_MS), [&] { return link->ended; });
    }
    if (ended)
        rig.thread.join();
    else
        rig.thread.detach();  // in a look-up or a connect: it ends by itself
}

bool rigctldRunning() { return rig.thread.joinable(); }

int rigctldConnectionsAlive() { return linksAlive.load(); }

bool rigctldConnected() {
    if (!rig.link) return false;
    std::lock_guard<std::mutex> guard(rig.link->lock);
    return rig.link->connected;
}

bool rigctldVfoMode() {
    if (!rig.link) return false;
    std::lock_guard<std::mutex> guard(rig.link->lock);
    return rig.link->connected && rig.link->vfoMode;
}

bool rigctldRequestFrequency() {
    if (!rig.link) return false;
    {
        std::lock_guard<std::mutex> guard(rig.link->lock);
        if (!rig.link->connected) return false;
        if (rig.link->readOut) return true;
        rig.link->readWanted = rig.link->readOut = true;
    }
    fireWakeEvent(rig.link->wake);
    return true;
}

void rigctldRequestTune(uint32_t hz) {
    if (hz == 0 || !rig.link) return;
    {
        std::lock_guard<std::mutex> guard(rig.link->lock);
        if (!rig.link->connected) return;
        rig.link->tuneHz = hz;
        ++rig.link->tunesAsked;
    }
    fireWakeEvent(rig.link->wake);
}

bool rigctldSetPtt(bool on) {
    if (!rig.link) return false;
    bool connected;
    {
        std::lock_guard<std::mutex> guard(rig.link->lock);
        connected = rig.link->connected;
        if (on && !connected) return false;
        rig.link->pttWanted = on ? 1 : 0;
        rig.link->pttOutcome = RIG_PTT_PENDING;
    }
    fireWakeEvent(rig.link->wake);
    return on ? connected : true;
}

RigPttOutcome rigctldPttOutcome() {
    if (!rig.link) return RIG_PTT_IDLE;
    std::lock_guard<std::mutex> guard(rig.link->lock);
    return rig.link->pttOutcome;
}

RigctldNews takeRigctldNews() {
    if (!rig.link) return RigctldNews{};
    std::lock_guard<std::mutex> guard(rig.link->lock);
    RigctldNews news = rig.link->news;
    rig.link->news = RigctldNews{};
    return news;
}
