// SPDX-License-Identifier: GPL-3.0-or-later
// Sockets over POSIX: non-blocking connect to looked-up endpoints and I/O bounded by
// poll, eventfd for waking a thread.
#include "platform/net_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/program_clock.h"

namespace {

// Non-blocking from creation: connect then answers EINPROGRESS and send or recv EAGAIN instead of
// stalling, and the poll loops below rely on those answers to keep their deadlines.
int openNonBlocking(const NetEndpoint& e) {
    return socket(e.family, e.socketType | SOCK_NONBLOCK | SOCK_CLOEXEC, e.protocol);
}

const sockaddr* socketAddress(const NetEndpoint& e) { return reinterpret_cast<const sockaddr*>(e.address); }

// Clamped at 0, since the unsigned difference would wrap once the deadline has passed: deadline
// 1000 at time 1200 gives 0. Callers take 0 as time used up.
int msLeft(uint64_t deadline) {
    uint64_t now = monotonicMs();
    return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

// One address: connect and wait for the outcome until the deadline.
int connectOne(const NetEndpoint& e, uint64_t deadline) {
    int fd = openNonBlocking(e);
    if (fd < 0) return -1;
    if (connect(fd, socketAddress(e), e.length) == 0) return fd;
    // EINPROGRESS means the connect goes on in the background; another error settles this address
    // at once.
    if (errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        int n = poll(&p, 1, msLeft(deadline));
        // A signal does not lengthen the wait, as the next turn computes the time left from the
        // fixed deadline.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        int error = 0;
        socklen_t length = sizeof error;
        // Writable only tells that the attempt has ended, and a refused one wakes poll as well.
        // SO_ERROR holds the outcome, 0 for connected.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
        break;
    }
    close(fd);
    return -1;
}

}  // namespace

int tcpConnect(const NetAddress& address, int timeoutMs) { return tcpConnectOrWake(address, timeoutMs, -1); }

int tcpConnectOrWake(const NetAddress& address, int timeoutMs, int wakeFd) {
    // Taken before the look-up so that both steps share one budget: of 3000 ms, a look-up of 1200
    // ms leaves 1800 ms for connecting.
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs);
    NetEndpoints endpoints;
    if (lookUpName(address, NET_STREAM, timeoutMs, wakeFd, endpoints) != LOOKUP_FOUND) return -1;
    return tcpConnectTo(endpoints, msLeft(deadline));
}

int tcpConnectTo(const NetEndpoints& endpoints, int timeoutMs) {
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs);
    int fd = -1;
    // An address may use all the time that is left, not a share of it, so one that never answers
    // can keep the later ones from being tried. One that is refused costs little and the next
    // follows.
    for (int i = 0; i < endpoints.count && fd < 0 && msLeft(deadline) > 0; ++i) fd = connectOne(endpoints.list[i], deadline);
    if (fd >= 0) {
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // one short request at a time
    }
    return fd;
}

bool tcpSend(int fd, const char* data, size_t n, int timeoutMs) {
    if (fd < 0) return false;
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs);
    size_t done = 0;
    while (done < n) {
        // Tried before any poll, so even a timeout of 0 sends what the socket has room for. A
        // partial send moves done forward; after a false return some bytes may already be out.
        ssize_t sent = send(fd, data + done, n - done, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        int left = msLeft(deadline);
        if (left == 0) return false;
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, left) < 0 && errno != EINTR) return false;
    }
    return true;
}

int netReceive(int fd, char* buffer, size_t size, int timeoutMs) {
    if (fd < 0) return NET_FAILED;
    uint64_t deadline = monotonicMs() + static_cast<uint64_t>(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        ssize_t n = recv(fd, buffer, size, 0);
        if (n > 0) return static_cast<int>(n);
        // A read into an empty buffer also returns 0, which says nothing about the peer, so it
        // counts as a timeout.
        if (n == 0) return size == 0 ? NET_TIMEOUT : NET_CLOSED;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return NET_FAILED;
        int left = msLeft(deadline);
        if (left == 0) return NET_TIMEOUT;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) < 0 && errno != EINTR) return NET_FAILED;
    }
}

int udpConnectTo(const NetEndpoint& endpoint) {
    int fd = openNonBlocking(endpoint);
    // Connecting a UDP socket only fixes its peer and sends nothing, so there is no outcome to
    // poll for.
    if (fd >= 0 && connect(fd, socketAddress(endpoint), endpoint.length) != 0) {
        close(fd);
        fd = -1;
    }
    return fd;
}

bool udpSend(int fd, const char* data, size_t n) {
    if (fd < 0) return false;
    for (;;) {
        ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<size_t>(sent) == n;
        if (errno != EINTR) return false;
    }
}

void closeSocket(int fd) {
    if (fd >= 0) close(fd);
}

int waitSocketOrWake(int fd, int wakeFd, int timeoutMs) {
    // The wake event comes first so that a count of 1 leaves out a missing socket.
    pollfd p[2] = {{wakeFd, POLLIN, 0}, {fd, POLLIN, 0}};
    int count = fd >= 0 ? 2 : 1;
    int n = poll(p, static_cast<nfds_t>(count), timeoutMs);
    if (n <= 0) return 0;
    // The socket wins when both are ready. The wake event is not drained here, so it stays set for
    // a later call.
    if (count == 2 && p[1].revents) return 1;  // data, end of stream or an error: the reader sees which
    if (p[0].revents) return 2;
    return 0;
}

int openWakeEvent() { return eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

void fireWakeEvent(int wakeFd) {
    if (wakeFd < 0) return;
    uint64_t one = 1;
    ssize_t n = write(wakeFd, &one, sizeof one);
    (void)n;  // a full counter is still readable: the wake is not lost
}

void drainWakeEvent(int wakeFd) {
    if (wakeFd < 0) return;
    uint64_t value;
    // One read takes the whole counter back to 0, however often it was fired; with nothing fired
    // it returns at once, the descriptor being non-blocking.
    ssize_t n = read(wakeFd, &value, sizeof value);
    (void)n;
}

void closeWakeEvent(int wakeFd) {
    if (wakeFd >= 0) close(wakeFd);
}
