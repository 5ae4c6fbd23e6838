// SPDX-License-Identifier: GPL-3.0-or-later
// The keyer thread: ticks on absolute monotonic times, idles on a condition.
#include "platform/keyer_thread.h"

#include <time.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
struct KeyerThread {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    bool stopping = false;
    // Atomic because run() reads it outside the mutex; a new period counts from the next deadline
    // computed, not for a sleep already under way.
    std::atomic<uint64_t> periodNs{0};
    KeyerTickFn tick = nullptr;
    // A thread still running at process end is stopped, not left to abort.
    ~KeyerThread() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }
};
KeyerThread keyerThread;
thread_local int64_t tickDueNs = 0;  // set on the keyer thread only

int64_t toNs(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Carries whole seconds out of the nanoseconds: 999000000 + 2000000 gives one more second and
// 1000000 left over.
void addNs(timespec& t, uint64_t ns) {
    uint64_t total = static_cast<uint64_t>(t.tv_nsec) + ns;
    t.tv_sec += static_cast<time_t>(total / 1000000000ull);
    t.tv_nsec = static_cast<long>(total % 1000000000ull);
}

void run() {
    KeyerThread& k = keyerThread;
    bool busy = false;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(k.mutex);
            if (!busy) {
                k.wake.wait(lock, [&] { return k.woken || k.stopping; });
                // The beat restarts here, so the first tick after idling comes one period after
                // the wake.
                clock_gettime(CLOCK_MONOTONIC, &next);
            }
            // Cleared before the tick, so a wake that arrives during it is kept and ends the next
            // idle wait at once.
            k.woken = false;
            if (k.stopping) return;
        }
        // Counts from the previous deadline, not from the current time, so late wake-ups do not
        // add up.
        addNs(next, k.periodNs.load());
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
        }
        // After a long stall (a suspended machine) take up the beat from now.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // Compares whole seconds: due 10.9 and now 12.0 restarts the beat, due 10.0 and now 11.9
        // catches up with ticks back to back.
        if (now.tv_sec > next.tv_sec + 1) next = now;
        tickDueNs = toNs(next);
        busy = k.tick();
    }
}
}  // namespace

bool startKeyerThread(KeyerTickFn tick, uint64_t periodNs) {
    KeyerThread& k = keyerThread;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (k.thread.joinable()) stopKeyerThread();
    k.tick = tick;
    k.periodNs.store(periodNs);
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        k.stopping = false;
        k.woken = false;
    }
    try {
        k.thread = std::thread(run);
    } catch (...) {
        return false;
    }
    return true;
}

void setKeyerThreadPeriod(uint64_t periodNs) { keyerThread.periodNs.store(periodNs); }

void wakeKeyerThread() {
    KeyerThread& k = keyerThread;
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        k.woken = true;
    }
    k.wake.notify_one();
}

// Joins, so it returns only after a sleep or tick in progress has ended; the tick itself must not
// call it.
void stopKeyerThread() {
    KeyerThread& k = keyerThread;
    if (!k.thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        k.stopping = true;
    }
    k.wake.notify_one();
    k.thread.join();
}

int64_t keyEdgeTimeNs() {
    // Within a tick this is the deadline, free of wake-up delay; other threads keep 0 and read the
    // clock.
    if (tickDueNs != 0) return tickDueNs;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return toNs(now);
}
