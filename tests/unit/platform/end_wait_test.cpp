// SPDX-License-Identifier: GPL-3.0-or-later
// The long waits and the end signals: SIGTERM while the program thread waits
// for a child, a descriptor or a serial line ends the program there, through
// the external-end handler, with code 1; other threads and pauses are only
// cut short. Each case runs in a death test: the signal's end is for good.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/end_wait.h"
#include "platform/serial_line.h"
#include "platform/terminal.h"

namespace {
constexpr int RETURNED = 7;  // the wait came back instead of ending the program

pid_t sleepingChild = -1;

void endHandler() {
    if (sleepingChild > 0) kill(sleepingChild, SIGKILL);
    std::fputs("end handler ran\n", stderr);
}

// The handlers, the end handler, and SIGTERM from another thread a moment
// after the wait has begun.
void armTermSoon() {
    installSignalHandlers();
    setExternalEndHandler(endHandler);
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), SIGTERM);
    }).detach();
}

pid_t startSleeper() {
    pid_t pid = fork();
    if (pid == 0) {
        execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void waitForChild() {
    sleepingChild = startSleeper();
    armTermSoon();
    int status = 0;
    waitChildOrEnd(sleepingChild, status);
}

void pollIdlePipe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    armTermSoon();
    pollfd p{fds[0], POLLIN, 0};
    pollOrEnd(&p, 1, 10000);  // bounded, so a wait that misses the end fails the test
}

// A pseudo-terminal as the serial line: nobody answers on the other side.
int openQuietLine(int& master) {
    char name[128];
    int slave = -1;
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return -1;
    close(slave);
    setenv("KARVELO_COM1", name, 1);
    return openSerialLine(1, 9600);
}

void waitForSerialReply() {
    int master = -1;
    int fd = openQuietLine(master);
    armTermSoon();
    waitSerialInput(fd, 5000);
}

void waitForSerialRoom() {
    int master = -1;
    int fd = openQuietLine(master);
    uint8_t block[256] = {};
    // The kernel moves what was written on to the other side's buffer a
    // moment later, which makes room again: fill until the line has stayed
    // full for a while, so only the end signal can end the wait below.
    for (;;) {
        while (write(fd, block, sizeof block) > 0) {
        }
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 200) == 0) break;
    }
    armTermSoon();
    writeSerialByte(fd, 'x', 5000);
}

struct LongWait {
    const char* name;
    void (*wait)();
};
const LongWait LONG_WAITS[] = {
    {"child process", waitForChild},
    {"idle descriptor", pollIdlePipe},
    {"serial reply", waitForSerialReply},
    {"serial line without room", waitForSerialRoom},
};

class EndWait : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(EndWait, SigtermDuringALongWaitRunsTheEndAndExitsWithOne) {
    for (const LongWait& w : LONG_WAITS) {
        SCOPED_TRACE(w.name);
        EXPECT_EXIT(
            {
                w.wait();
                _exit(RETURNED);
            },
            testing::ExitedWithCode(1), "end handler ran");
    }
}

TEST_F(EndWait, AnotherThreadsWaitReturnsEndedWithoutRunningTheEnd) {
    EXPECT_EXIT(
        {
            int fds[2];
            if (pipe(fds) != 0) _exit(RETURNED);
            armTermSoon();
            int result = 0;
            std::thread waiter([&] {
                pollfd p{fds[0], POLLIN, 0};
                result = pollOrEnd(&p, 1, -1);
            });
            waiter.join();
            _exit(result == WAIT_ENDED ? 4 : RETURNED);
        },
        testing::ExitedWithCode(4), "");
}

// A pause may sit in the middle of work: it only ends early, and the end
// waits for the next wait.
TEST_F(EndWait, APauseIsCutShortButDoesNotRunTheEnd) {
    EXPECT_EXIT(
        {
            armTermSoon();
            bool full = sleepOrEnd(20000);
            _exit(full ? RETURNED : 3);
        },
        testing::ExitedWithCode(3), "");
}

// The handlers write to a wake pipe; when it is full that write fails, and
// the interrupted code must still find its own errno.
TEST_F(EndWait, SignalHandlersKeepErrno) {
    for (int sig : {SIGTERM, SIGHUP, SIGWINCH}) {
        SCOPED_TRACE(sig);
        EXPECT_EXIT(
            {
                installSignalHandlers();
                for (int i = 0; i < (1 << 17); ++i) wakeTerminalWait();
                errno = EDOM;
                raise(sig);
                _exit(errno == EDOM ? 5 : 6);
            },
            testing::ExitedWithCode(5), "");
    }
}
}  // namespace
