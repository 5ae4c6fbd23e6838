// SPDX-License-Identifier: GPL-3.0-or-later
// Modem lines for a pseudo-terminal, for the end-to-end tests (LD_PRELOAD):
// a pty has no DTR or RTS, so the program's TIOCMBIS, TIOCMBIC and TIOCMSET
// calls are answered here and every change of the lines is appended to the
// file KARVELO_MODEM_LOG names, as "<CLOCK_MONOTONIC ns> <dtr> <rts>". All
// other ioctl calls go on to the kernel.
#include <fcntl.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<int> lines{0};

void logLines(int value) {
    const char* path = std::getenv("KARVELO_MODEM_LOG");
    if (!path) return;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    char text[64];
    int n = std::snprintf(text, sizeof text, "%lld %d %d\n",
                          static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec,
                          (value & TIOCM_DTR) ? 1 : 0, (value & TIOCM_RTS) ? 1 : 0);
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ssize_t ignored = write(fd, text, static_cast<size_t>(n));
    (void)ignored;
    close(fd);
}
}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) __THROW {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if ((request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET) && arg) {
        int bits = *static_cast<const int*>(arg) & (TIOCM_DTR | TIOCM_RTS);
        int before = lines.load(), after = before;
        if (request == TIOCMBIS) after = before | bits;
        else if (request == TIOCMBIC) after = before & ~bits;
        else after = bits;
        lines.store(after);
        if (after != before) logLines(after);
        return 0;
    }
    if (request == TIOCMGET && arg) {
        *static_cast<int*>(arg) = lines.load();
        return 0;
    }
    return static_cast<int>(syscall(SYS_ioctl, fd, request, arg));
}
