// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups on detached POSIX threads, their answers in a small table of
// slots. The table is made once and never destroyed: a look-up thread may
// still be inside getaddrinfo when the program ends, and must find its slot
// there when it returns.
#include "platform/name_lookup.h"

#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/program_clock.h"

namespace {

constexpr int SLOTS = 8;                  // names looked up at the same time, at most
constexpr uint64_t KEEP_FOUND_MS = 30000; // an older answer is asked again
constexpr uint64_t KEEP_FAILED_MS = 2000; // a resolver that was down may be back
constexpr int WAIT_SLICE_MS = 10;

struct LookupSlot {
    bool used = false;
    bool running = false;
    bool disowned = false;    // forgotten while running: its answer is thrown away
    uint64_t generation = 0;  // tells a waiter that the slot went to another look-up
    std::string host;
    int port = 0;
    int kind = 0;
    int result = LOOKUP_FAILED;
    uint64_t answeredMs = 0;
    NetEndpoints endpoints;
};

struct LookupTable {
    std::mutex lock;
    LookupSlot slots[SLOTS];
    uint64_t generations = 0;
    std::atomic<int> delayMs{-1};  // -1: not yet read from the environment
};

LookupTable& table() {
    static LookupTable* t = new LookupTable;  // never freed, see above
    return *t;
}

struct LookupJob {
    int slot;
    uint64_t generation;
    std::string host;
    int port;
    int kind;
};

void pauseMs(int ms) {
    if (ms > 0) poll(nullptr, 0, ms);
}

int lookupDelay() {
    int delay = table().delayMs.load();
    if (delay >= 0) return delay;
    const char* text = std::getenv("KARVELO_TEST_LOOKUP_DELAY_MS");
    delay = text ? std::atoi(text) : 0;
    if (delay < 0) delay = 0;
    table().delayMs.store(delay);
    return delay;
}

// getaddrinfo itself; numericOnly never asks a resolver and so never blocks.
int resolveNow(const std::string& host, int port, int kind, bool numericOnly, NetEndpoints& found) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = kind == NET_STREAM ? SOCK_STREAM : SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    std::string portText = std::to_string(port);
    addrinfo* list = nullptr;
    found.count = 0;
    if (getaddrinfo(host.c_str(), portText.c_str(), &hints, &list) != 0) return LOOKUP_FAILED;
    for (addrinfo* a = list; a && found.count < NET_ENDPOINTS_MAX; a = a->ai_next) {
        if (a->ai_addrlen > NET_ENDPOINT_BYTES) continue;
        NetEndpoint& e = found.list[found.count++];
        e.family = a->ai_family;
        e.socketType = a->ai_socktype;
        e.protocol = a->ai_protocol;
        e.length = static_cast<unsigned>(a->ai_addrlen);
        std::memcpy(e.address, a->ai_addr, a->ai_addrlen);
    }
    freeaddrinfo(list);
    return found.count > 0 ? LOOKUP_FOUND : LOOKUP_FAILED;
}

void* runLookup(void* argument) {
    LookupJob* job = static_cast<LookupJob*>(argument);
    int delay = lookupDelay();
    pauseMs(delay);
    NetEndpoints found;
    int result = resolveNow(job->host, job->port, job->kind, false, found);
    {
        LookupTable& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        LookupSlot& s = t.slots[job->slot];
        if (s.generation == job->generation) {
            if (s.disowned) {
                s = LookupSlot{};
            } else {
                s.running = false;
                s.result = result;
                s.endpoints = found;
                s.answeredMs = monotonicMs();
            }
        }
    }
    delete job;
    return nullptr;
}

bool sameName(const LookupSlot& s, const NetAddress& address, int kind) {
    return s.used && !s.disowned && s.host == address.host && s.port == address.port && s.kind == kind;
}

bool fresh(const LookupSlot& s, uint64_t now) {
    uint64_t keep = s.result == LOOKUP_FOUND ? KEEP_FOUND_MS : KEEP_FAILED_MS;
    return s.running || now - s.answeredMs < keep;
}

// The slot for a new look-up: the name's own stale one, a free one, or the
// oldest answered one; -1 while every slot has a look-up running.
int slotFor(LookupTable& t, const NetAddress& address, int kind) {
    int chosen = -1;
    for (int i = 0; i < SLOTS; ++i) {
        const LookupSlot& s = t.slots[i];
        if (sameName(s, address, kind)) return s.running ? -1 : i;
        if (s.running) continue;
        if (chosen < 0 || !s.used || (t.slots[chosen].used && s.answeredMs < t.slots[chosen].answeredMs)) chosen = i;
    }
    return chosen;
}

// Starts the look-up in slot; false when no thread could be made.
bool startLookup(LookupTable& t, int slot, const NetAddress& address, int kind) {
    LookupSlot& s = t.slots[slot];
    s.used = true;
    s.running = true;
    s.generation = ++t.generations;
    s.host = address.host;
    s.port = address.port;
    s.kind = kind;
    LookupJob* job = new LookupJob{slot, s.generation, address.host, address.port, kind};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    int error = pthread_create(&thread, &attributes, runLookup, job);
    pthread_attr_destroy(&attributes);
    if (error == 0) return true;
    delete job;
    s = LookupSlot{};
    return false;
}

// True when wakeFd (if any) has fired within ms.
bool wokenWithin(int wakeFd, int ms) {
    if (wakeFd < 0) {
        pauseMs(ms);
        return false;
    }
    pollfd p{wakeFd, POLLIN, 0};
    return poll(&p, 1, ms) > 0 && (p.revents & POLLIN);
}

}  // namespace

int lookUpName(const NetAddress& address, int kind, int timeoutMs, int wakeFd, NetEndpoints& found) {
    // A numeric address is its own answer, at once.
    if (resolveNow(address.host, address.port, kind, true, found) == LOOKUP_FOUND) return LOOKUP_FOUND;
    LookupTable& t = table();
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    int slot = -1;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        uint64_t now = monotonicMs();
        for (int i = 0; i < SLOTS && slot < 0; ++i)
            if (sameName(t.slots[i], address, kind) && fresh(t.slots[i], now)) slot = i;
        if (slot < 0) {
            slot = slotFor(t, address, kind);
            if (slot < 0) return LOOKUP_PENDING;  // every slot busy: ask again later
            if (!startLookup(t, slot, address, kind)) return LOOKUP_FAILED;
        }
        generation = t.slots[slot].generation;
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(t.lock);
            const LookupSlot& s = t.slots[slot];
            if (s.generation != generation || s.disowned) return LOOKUP_PENDING;
            if (!s.running) {
                found = s.endpoints;
                return s.result;
            }
        }
        uint64_t now = monotonicMs();
        if (now >= deadline) return LOOKUP_PENDING;
        int left = static_cast<int>(deadline - now);
        if (wokenWithin(wakeFd, left < WAIT_SLICE_MS ? left : WAIT_SLICE_MS)) return LOOKUP_PENDING;
    }
}

void setNameLookupDelay(int ms) { table().delayMs.store(ms < 0 ? 0 : ms); }

void forgetNameLookups() {
    LookupTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    for (LookupSlot& s : t.slots) {
        // A running look-up keeps its slot until its thread returns; no
        // caller takes its answer.
        if (s.running) s.disowned = true;
        else s = LookupSlot{};
    }
}
