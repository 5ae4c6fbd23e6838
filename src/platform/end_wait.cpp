// SPDX-License-Identifier: GPL-3.0-or-later
// Long waits that also watch the end signals' descriptor (terminal.cpp).
#include "platform/end_wait.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/program_clock.h"
#include "platform/terminal.h"

namespace {
constexpr int MAX_FDS = 8;
constexpr int CHILD_POLL_MS = 10;  // without a pidfd: how often the child is looked at

// The main thread's id is the process id.
bool onMainThread() { return syscall(SYS_gettid) == getpid(); }

// The time left of timeoutMs since start (-1 stays -1).
int remainingMs(int timeoutMs, uint64_t start) {
    if (timeoutMs < 0) return -1;
    uint64_t spent = monotonicMs() - start;
    return spent >= static_cast<uint64_t>(timeoutMs) ? 0 : timeoutMs - static_cast<int>(spent);
}

int openPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}
}  // namespace

bool endIfSignalled() {
    if (!endSignalArrived()) return false;
    if (onMainThread()) serviceSignals();  // does not return unless the end already runs
    return true;
}

int pollOrEnd(pollfd* fds, int count, int timeoutMs) {
    if (count < 0 || count > MAX_FDS) return -1;
    if (endIfSignalled()) return WAIT_ENDED;
    pollfd all[MAX_FDS + 1];
    for (int i = 0; i < count; ++i) all[i] = fds[i];
    int endFd = endSignalFd();
    all[count] = {endFd, POLLIN, 0};
    int total = endFd >= 0 ? count + 1 : count;
    uint64_t start = monotonicMs();
    for (;;) {
        int r = poll(all, total, remainingMs(timeoutMs, start));
        if (endIfSignalled()) return WAIT_ENDED;
        if (r < 0 && errno == EINTR) continue;
        for (int i = 0; i < count; ++i) fds[i].revents = all[i].revents;
        return r;
    }
}

bool sleepOrEnd(int ms) {
    if (ms <= 0) return !endSignalArrived();
    int endFd = endSignalFd();
    uint64_t start = monotonicMs();
    for (;;) {
        if (endSignalArrived()) return false;
        int left = remainingMs(ms, start);
        if (left == 0) return true;
        pollfd p{endFd, POLLIN, 0};
        poll(&p, endFd >= 0 ? 1 : 0, left);
    }
}

bool waitChildOrEnd(pid_t pid, int& status) {
    int pidFd = openPidFd(pid);
    for (;;) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            if (pidFd >= 0) close(pidFd);
            return false;
        }
        // A pidfd becomes readable when the child ends; without one the
        // child is looked at every few milliseconds.
        pollfd p{pidFd, POLLIN, 0};
        int r = pidFd >= 0 ? pollOrEnd(&p, 1, -1) : pollOrEnd(nullptr, 0, CHILD_POLL_MS);
        if (r == WAIT_ENDED) {
            if (pidFd >= 0) close(pidFd);
            return false;
        }
    }
    if (pidFd >= 0) close(pidFd);
    return true;
}
