// SPDX-License-Identifier: GPL-3.0-or-later
// Waits that can last longer than a key wait: a child process (lp), a
// device's reply or its room for the next byte, a pause. Each one watches the
// end signals (SIGHUP, SIGTERM) beside its own descriptor, so a window closed
// while the program waits there still gets the FastSave file written and the
// program ended at once, not when the wait is over.
//
// On the main thread an end signal runs the program's end right there
// (serviceSignals: FastSave file, exit code 1; the call does not return).
// On other threads, and while that end is already running, the wait returns
// WAIT_ENDED at once instead, so nothing on the way out waits either.
#pragma once
#include <poll.h>
#include <sys/types.h>

inline constexpr int WAIT_ENDED = -2;

// poll() over fds, which also ends when the end signal arrived. Other
// signals (EINTR) do not shorten the timeout (-1: no timeout). Returns what
// poll returns (> 0 ready, 0 timed out, -1 failed) or WAIT_ENDED.
int pollOrEnd(pollfd* fds, int count, int timeoutMs);

// Sleeps ms milliseconds; false when the end signal cut the sleep short. A
// pause never runs the end itself (it may sit in the middle of work such as
// a FastSave); the next wait does, a moment later.
bool sleepOrEnd(int ms);

// Waits for the child pid to end. True with its wait status; false when it
// could not be waited for, or (WAIT_ENDED cases) the end came first, in which
// case the child is left to finish on its own.
bool waitChildOrEnd(pid_t pid, int& status);

// Runs the end when an end signal arrived and this is the main thread (does
// not return then); otherwise returns, true when an end signal arrived. For
// waits that cannot poll a descriptor (a condition variable's short turns).
bool endIfSignalled();
