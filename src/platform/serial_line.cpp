// SPDX-License-Identifier: GPL-3.0-or-later
// COM lines through termios and the modem-control ioctls.
#include "platform/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/end_wait.h"

namespace {
// Opens a COM line by number and moves bytes and modem lines over it. With a baud rate,
// openSerialLine sets raw 8-bit mode at the rate rateCode picks and raises DTR and RTS; with baud
// 0 it leaves the line settings alone and drops both. Reads return at once, so callers sleep in
// waitSerialInput or waitSerialEvent, while writeSerialByte does its own waiting.
struct RateEntry {
    int baud;
    speed_t code;
};
// The rates an 8250 reaches from 115200 / divisor that termios knows.
const RateEntry RATES[] = {
    {300, B300},   {600, B600},   {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

// The UART's rate for the divisor 115200 / baud, then the closest entry.
speed_t rateCode(int baud) {
    // Integer division, so 10000 baud gives divisor 11, an actual rate of 10472 and 9600 as the
    // closest entry. A baud of zero or less takes 12, which is 9600.
    int divisor = baud > 0 ? 115200 / baud : 12;
    // A baud above 115200 divides to 0, which would then be divided by.
    if (divisor < 1) divisor = 1;
    int actual = 115200 / divisor;
    const RateEntry* best = &RATES[0];
    for (const RateEntry& r : RATES)
        if (std::abs(r.baud - actual) < std::abs(best->baud - actual)) best = &r;
    return best->code;
}

bool setRawLine(int fd, int baud) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    // CLOCAL ignores the carrier line, so a device without one still works; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    t.c_cflag = (t.c_cflag & ~CSIZE) | CS8;
    // With both at zero a read returns at once with what is there, even nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    speed_t code = rateCode(baud);
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

void setModemBits(int fd, int bits, bool on) {
    // These ioctls change just the bits given and leave the other modem lines as they are.
    int value = bits;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &value);
}
}  // namespace

std::string serialLinePath(int port) {
    char name[16] = "KARVELO_COM0";
    name[11] = static_cast<char>('0' + port);
    const char* path = std::getenv(name);
    if (path && *path) return path;
    return "/dev/ttyS" + std::to_string(port - 1);
}

int openSerialLine(int port, int baud) {
    std::string path = serialLinePath(port);
    // O_NONBLOCK also keeps open from waiting for a carrier.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (baud == 0) {
        setModemBits(fd, TIOCM_DTR | TIOCM_RTS, false);
        return fd;
    }
    if (!setRawLine(fd, baud)) {
        close(fd);
        return -1;
    }
    setModemBits(fd, TIOCM_DTR | TIOCM_RTS, true);
    // Drops bytes queued before the new settings took effect.
    tcflush(fd, TCIOFLUSH);
    return fd;
}

void closeSerialLine(int fd) {
    if (fd >= 0) close(fd);
}

void setSerialDtr(int fd, bool on) {
    if (fd < 0) return;
    if (on) {
        // RTS falls before DTR rises, so this call never drives both high.
        setModemBits(fd, TIOCM_RTS, false);
        setModemBits(fd, TIOCM_DTR, true);
    } else {
        setModemBits(fd, TIOCM_DTR | TIOCM_RTS, false);
    }
}

void setSerialRts(int fd, bool on) {
    if (fd >= 0) setModemBits(fd, TIOCM_RTS, on);
}

void clearSerialModemLines(int fd) {
    if (fd >= 0) setModemBits(fd, TIOCM_DTR | TIOCM_RTS, false);
}

bool writeSerialByte(int fd, uint8_t ch, int timeoutMs) {
    if (fd < 0) return false;
    for (;;) {
        ssize_t n = write(fd, &ch, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        pollfd p{fd, POLLOUT, 0};
        int r = pollOrEnd(&p, 1, timeoutMs);
        if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
}

int readSerialBytes(int fd, uint8_t* buffer, int size) {
    if (fd < 0 || size <= 0) return 0;
    ssize_t n = read(fd, buffer, static_cast<size_t>(size));
    return n > 0 ? static_cast<int>(n) : 0;
}

bool waitSerialInput(int fd, int timeoutMs) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // A hangup or error alone also makes the count positive, hence the POLLIN test.
    return pollOrEnd(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

int waitSerialEvent(int fd, int timeoutMs) {
    if (fd < 0) return -1;
    pollfd p{fd, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r < 0) return errno == EINTR ? 0 : -1;
    if (r == 0) return 0;
    // Tested before giving up, so bytes that arrived ahead of a hangup are still read.
    if (p.revents & POLLIN) return 1;
    return -1;
}
