// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's life: raw mode and the alternate screen while the program
// runs, the window size, the signals, and giving everything back on every way
// out. Input is standard input, output standard output.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal_output.h"
#include "platform/video_memory.h"

namespace {
constexpr int INPUT_FD = 0;
constexpr int OUTPUT_FD = 1;
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct TerminalState {
    std::atomic<int> open{0};  // read by the signal handlers
    termios saved{};
    bool linuxConsole = false;
    TerminalFrame frame{};
    int columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    bool tooSmallShown = false;  // the message is on the screen now
    bool consoleDirty = false;
    bool atexitRegistered = false;
    bool handlersInstalled = false;
    bool ending = false;
    ExternalEndHandler endHandler = nullptr;
    int wakePipe[2] = {-1, -1};
    uint32_t drawnShown = 0;  // gVideo.drawn at the last flush
    int checkDrawn = -1;      // KARVELO_CHECK_DRAWN: -1 not read yet
    // Readable from the first SIGHUP or SIGTERM on and never emptied, so
    // every wait that polls it ends at once, however many waits follow.
    int endPipe[2] = {-1, -1};
    // What the signal handlers write: attributes, cursor, alternate screen.
    char restoreBytes[64] = {};
    int restoreLength = 0;
};
TerminalState term;

// Set by the handlers, which may run on any thread, and read by all of them:
// lock-free atomics, safe in a handler and free of data races.
std::atomic<int> endSignal{0};
std::atomic<int> resizeSignal{0};
std::atomic<int> resumeSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

bool writeAll(int fd, const char* data, size_t size) {
    int stalls = 0;
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        // A terminal that takes nothing must not hold back the end the
        // signal asked for (the FastSave file is written after this flush).
        if (n < 0 && errno == EINTR && !endSignal) continue;
        if (n < 0 && errno == EAGAIN && !endSignal && ++stalls < 50) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        return false;  // EIO after a hang-up and the like: nothing to do
    }
    return true;
}

// Async-signal-safe: only write() and tcsetattr().
void restoreFromSignal() {
    if (!term.open) return;
    term.open = 0;
    ssize_t ignored = write(OUTPUT_FD, term.restoreBytes, term.restoreLength);
    (void)ignored;
    tcsetattr(INPUT_FD, TCSANOW, &term.saved);
}

// Async-signal-safe. A full pipe (EAGAIN) already wakes its reader.
void writeWakeByte(int fd) {
    if (fd < 0) return;
    char b = 1;
    ssize_t ignored = write(fd, &b, 1);
    (void)ignored;
}

void wakeFromSignal() { writeWakeByte(term.wakePipe[1]); }

std::atomic<CrashAction> crashAction{nullptr};

// Handlers keep errno: the interrupted code may be about to read it.
void onFatalSignal(int sig) {
    int savedErrno = errno;
    if (CrashAction action = crashAction.load()) action();
    restoreFromSignal();
    signal(sig, SIG_DFL);
    errno = savedErrno;
    raise(sig);
}

void onEndSignal(int sig) {
    int savedErrno = errno;
    endSignal = sig;
    writeWakeByte(term.endPipe[1]);
    wakeFromSignal();
    errno = savedErrno;
}

void onResize(int) {
    int savedErrno = errno;
    resizeSignal = 1;
    wakeFromSignal();
    errno = savedErrno;
}

void onStop(int) {
    int savedErrno = errno;
    bool wasOpen = term.open;
    restoreFromSignal();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);  // stops here until SIGCONT
    struct sigaction sa {};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    if (wasOpen) resumeSignal = 1;
    wakeFromSignal();
    errno = savedErrno;
}

void ensurePipe(int (&fds)[2]) {
    if (fds[0] >= 0) return;
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) fds[0] = fds[1] = -1;
}

void ensureWakePipe() {
    ensurePipe(term.wakePipe);
    ensurePipe(term.endPipe);
}

void setRestoreBytes() {
    std::string s = terminalResetSequence(term.linuxConsole) + "\x1b[?1049l";
    size_t n = s.size() < sizeof term.restoreBytes ? s.size() : sizeof term.restoreBytes;
    std::memcpy(term.restoreBytes, s.data(), n);
    term.restoreLength = static_cast<int>(n);
}

// Raw mode: no echo, no line editing, no signals from keys (Ctrl-C is 3),
// no flow control (Ctrl-S and Ctrl-Q reach the program), no output mapping.
bool enterRawMode() {
    termios raw = term.saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return tcsetattr(INPUT_FD, TCSANOW, &raw) == 0;
}

void readWindowSize() {
    winsize ws{};
    int columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    if (ioctl(OUTPUT_FD, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        columns = ws.ws_col;
        rows = ws.ws_row;
    }
    if (columns != term.columns || rows != term.rows) {
        term.columns = columns;
        term.rows = rows;
        term.tooSmallShown = false;
        resetTerminalFrame(term.frame, term.linuxConsole);  // terminals reflow on resize
    }
}

bool windowTooSmall() { return term.columns < SCREEN_COLUMNS || term.rows < SCREEN_ROWS; }

void closeAtExit() { closeTerminal(); }

// KARVELO_CHECK_DRAWN=1 (the end-to-end tests): a flush with no mark since
// the last one compares all the same, and a changed cell is a writer that
// forgot markDrawn.
void checkNothingDrawn() {
    if (term.checkDrawn < 0) {
        const char* v = std::getenv("KARVELO_CHECK_DRAWN");
        term.checkDrawn = v && *v == '1';
    }
    if (!term.checkDrawn || !term.frame.valid || term.frame.monochrome != gVideo.monochrome) return;
    int cell = firstChangedCell(gVideo, term.frame);
    if (cell < 0) return;
    closeTerminal();
    std::fprintf(stderr, "KARVELO: row %d column %d changed without markDrawn\n", cell / SCREEN_COLUMNS,
                 cell % SCREEN_COLUMNS);
    std::abort();
}

[[noreturn]] void endNow() {
    closeTerminal();
    _exit(1);  // not exit(): the program's exit handler would delete the FastSave file
}
}  // namespace

bool openTerminal() {
    if (term.open) return true;
    if (!isatty(INPUT_FD) || !isatty(OUTPUT_FD)) return false;
    if (tcgetattr(INPUT_FD, &term.saved) != 0) return false;
    const char* termName = std::getenv("TERM");
    term.linuxConsole = termName && std::strncmp(termName, "linux", 5) == 0;
    gVideo.monochrome = terminalIsMonochrome();
    setRestoreBytes();
    installSignalHandlers();
    if (!enterRawMode()) return false;
    term.open = 1;
    if (!term.atexitRegistered) {
        std::atexit(closeAtExit);
        term.atexitRegistered = true;
    }
    static const char ENTER[] = "\x1b[?1049h\x1b[0m\x1b[H\x1b[2J";
    writeAll(OUTPUT_FD, ENTER, sizeof ENTER - 1);
    term.columns = term.rows = -1;
    readWindowSize();
    return true;
}

void closeTerminal() {
    if (!term.open) return;
    term.open = 0;
    writeAll(OUTPUT_FD, term.restoreBytes, term.restoreLength);
    tcsetattr(INPUT_FD, TCSANOW, &term.saved);
}

bool terminalIsOpen() { return term.open != 0; }

void flushScreen() {
    if (!term.open) return;
    if (resizeSignal) {
        resizeSignal = 0;
        readWindowSize();
    }
    std::string out;
    if (windowTooSmall()) {
        if (term.tooSmallShown) return;
        renderTooSmall(term.columns, term.rows, out);
        term.tooSmallShown = true;
        resetTerminalFrame(term.frame, term.linuxConsole);
    } else {
        term.tooSmallShown = false;
        out.reserve(256);
        bool drawn = gVideo.drawn != term.drawnShown;
        if (!drawn) checkNothingDrawn();
        term.drawnShown = gVideo.drawn;
        renderVideo(gVideo, term.frame, out, drawn);
    }
    if (!out.empty()) writeAll(OUTPUT_FD, out.data(), out.size());
}

void invalidateTerminal() { resetTerminalFrame(term.frame, term.linuxConsole); }

bool terminalIsMonochrome() { return terminalLacksColour(std::getenv("TERM"), std::getenv("NO_COLOR")); }

void terminalBell() {
    if (term.open) writeAll(OUTPUT_FD, "\a", 1);
    else if (isatty(OUTPUT_FD)) writeAll(OUTPUT_FD, "\a", 1);
}

bool writeTerminal(const char* bytes, size_t size) {
    if (!term.open && !isatty(OUTPUT_FD)) return false;
    return writeAll(OUTPUT_FD, bytes, size);
}

void noteConsoleOutput() {
    if (!term.open) return;
    term.frame.cursorX = term.frame.cursorY = -1;
    term.frame.attr = -1;
    term.consoleDirty = true;
}

void setExternalEndHandler(ExternalEndHandler handler) { term.endHandler = handler; }

void setCrashAction(CrashAction action) { crashAction.store(action); }

void installSignalHandlers() {
    ensureWakePipe();
    if (term.handlersInstalled) return;
    term.handlersInstalled = true;
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_RESETHAND;
    for (int sig : FATAL_SIGNALS) sigaction(sig, &sa, nullptr);
    sa.sa_flags = 0;
    sa.sa_handler = onEndSignal;
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sa.sa_handler = onResize;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = onStop;
    sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = SIG_IGN;
    sa.sa_flags = 0;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
    sigaction(SIGPIPE, &sa, nullptr);  // a dead pipe is an error to report, not death
    sigaction(SIGXFSZ, &sa, nullptr);  // a file-size limit fails the write (EFBIG) instead of killing
}

void serviceSignals() {
    if (resumeSignal) {
        resumeSignal = 0;
        if (!term.open && enterRawMode()) {
            term.open = 1;
            static const char ENTER[] = "\x1b[?1049h";
            writeAll(OUTPUT_FD, ENTER, sizeof ENTER - 1);
            term.columns = term.rows = -1;
            readWindowSize();
        }
    }
    if (resizeSignal) {
        resizeSignal = 0;
        readWindowSize();
    }
    if (endSignal && !term.ending) {
        term.ending = true;
        // The terminal first: the handler may end the process itself, and
        // after a hang-up nobody could see a screen anyway.
        closeTerminal();
        if (term.endHandler) term.endHandler();
        endNow();
    }
}

void requestExternalEnd() {
    endSignal = SIGHUP;
    ensureWakePipe();
    writeWakeByte(term.endPipe[1]);
}

bool endSignalArrived() { return endSignal != 0; }

int endSignalFd() {
    ensureWakePipe();
    return term.endPipe[0];
}

bool externalEndInProgress() { return term.ending; }

int terminalWakeFd() {
    ensureWakePipe();
    return term.wakePipe[0];
}

void drainTerminalWake() {
    if (term.wakePipe[0] < 0) return;
    char buffer[64];
    while (read(term.wakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

void wakeTerminalWait() {
    ensureWakePipe();
    wakeFromSignal();
}

void terminalKeyArrived() {
    if (term.consoleDirty) {
        term.consoleDirty = false;
        invalidateTerminal();
    }
}
