// SPDX-License-Identifier: GPL-3.0-or-later
// The printer back end: a raw device under /dev/, or a CUPS job through lp.
#include "platform/printer_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/end_wait.h"

namespace {

bool isExecutable(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// lp as execvp would find it.
bool lpOnPath() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        if (isExecutable(std::string(dir.empty() ? "." : dir) + "/lp")) return true;
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

// The device is non-blocking, so a printer that takes nothing is waited for
// in pollOrEnd, which an end signal ends.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) return false;
            pollfd p{fd, POLLOUT, 0};
            if (pollOrEnd(&p, 1, -1) <= 0 || (p.revents & (POLLERR | POLLNVAL))) return false;
            continue;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Runs lp with the job on its standard input (a temporary file, so a dying
// lp cannot stop the program with SIGPIPE); its own output goes nowhere, it
// would spoil the screen. True when lp exits with 0.
bool submitToLp(const std::string& queue, const std::string& job) {
    std::FILE* input = std::tmpfile();
    if (!input) return false;
    bool written = std::fwrite(job.data(), 1, job.size(), input) == job.size() && std::fflush(input) == 0;
    if (!written) {
        std::fclose(input);
        return false;
    }
    std::rewind(input);
    std::vector<std::string> words{"lp"};
    if (!queue.empty()) {
        words.push_back("-d");
        words.push_back(queue);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const int inputFd = ::fileno(input);
    std::fflush(nullptr);
    // Between fork and exec the child only makes system calls: the program
    // has other threads.
    pid_t pid = ::fork();
    if (pid < 0) {
        std::fclose(input);
        return false;
    }
    if (pid == 0) {
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(inputFd, 0);
        if (devNull >= 0) {
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        ::execvp("lp", argv.data());
        ::_exit(127);
    }
    std::fclose(input);
    int status = 0;
    if (!waitChildOrEnd(pid, status)) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string printerSetting(int port) {
    if (port < 0 || port > 2) port = 0;
    char name[] = "KARVELO_PRINTER1";
    name[sizeof name - 2] = static_cast<char>('1' + port);
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool openPrinter(PrinterDevice& printer, int port, bool convertToUtf8) {
    printer = PrinterDevice{-1, false, convertToUtf8, {}, {}};
    std::string setting = printerSetting(port);
    if (setting.rfind("/dev/", 0) == 0) {
        // Opened blocking, so the driver tells a printer that is off line;
        // written non-blocking, so the writes can watch the end signals.
        printer.fd = ::open(setting.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (printer.fd < 0) return false;
        int flags = ::fcntl(printer.fd, F_GETFL);
        if (flags >= 0) ::fcntl(printer.fd, F_SETFL, flags | O_NONBLOCK);
        return true;
    }
    printer.cups = true;
    printer.queue = setting;
    return lpOnPath();
}

bool printerWrite(PrinterDevice& printer, const char* data, size_t size) {
    if (printer.cups) {
        printer.pending.append(data, size);
        return true;
    }
    if (printer.fd < 0) return false;
    return writeAll(printer.fd, data, size);
}

bool closePrinter(PrinterDevice& printer, bool submit) {
    bool ok = true;
    if (printer.cups) {
        if (submit)
            ok = submitToLp(printer.queue, printer.convertToUtf8 ? cp437ToUtf8(printer.pending) : printer.pending);
        printer.pending.clear();
        printer.cups = false;
    }
    if (printer.fd >= 0) {
        if (::close(printer.fd) != 0) ok = false;
        printer.fd = -1;
    }
    return ok;
}
